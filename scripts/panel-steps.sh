# Playing a few steps through the real panel on a virtual screen (Xvfb and
# openbox, by scripts/virtual-screen.sh), for the runs of the Windows build
# under wine and of the installed Debian package. Sourced, not run.

# shellcheck source=virtual-screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual-screen.sh"

# Waits up to $2 seconds for a window whose title matches $1; prints its id.
wait_window() {
  local id
  for _ in $(seq $(($2 * 4))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.25
  done
  return 1
}

# Waits up to $2 seconds for file $1 to exist and differ from the text $3.
wait_file_change() {
  for _ in $(seq $(($2 * 4))); do
    [[ -f $1 && $(cat "$1") != "$3" ]] && return 0
    sleep 0.25
  done
  return 1
}

# Clicks at a point of the window's client area and types text there.
click_at() {
  local window=$1 x=$2 y=$3 left top
  # xwininfo, not xdotool: under a window manager that reparents, xdotool's
  # position is off by the frame.
  left=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
  top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove $((left + x)) $((top + y)) click 1
  sleep 0.3
}
type_at() {
  click_at "$1" "$2" "$3"
  xdotool type --delay 50 "$4"
}

# In the panel $1 with its game in folder $2: sends 5 from A to B, answers
# the box, waits for the autosave, closes the panel and checks what it left.
play_transfer_and_close() {
  local panel=$1 game=$2 before
  before=$(cat "$game/zuzhra.dat")
  type_at "$panel" 596 66 A  # Kdo
  type_at "$panel" 676 66 B  # Komu
  type_at "$panel" 764 66 5  # Kolik
  click_at "$panel" 684 104  # Poslat peníze
  local box
  # The box's title carries the program's version.
  box=$(wait_window "^ZUZhra ${VERSION//./\\.}\$" 20) || {
    echo "no box titled ZUZhra $VERSION after the command" >&2
    return 1
  }
  xdotool windowactivate --sync "$box" key Return
  wait_file_change "$game/zuzhra.dat" 20 "$before" || {
    echo "the command did not change zuzhra.dat" >&2
    return 1
  }
  close_panel "$panel"
  local lines money
  lines=$(wc -l <"$game/zuzhra.dat")
  money=$(sed -n '512,513p' "$game/zuzhra.dat" | tr -d '\r' | tr '\n' ' ')
  echo "zuzhra.dat: $lines lines, money of A and B: $money"
  [[ $lines == 2137 && $money == "995 1005 " ]]
}

# Closes the panel $1 without a command and waits until it is gone.
close_panel() {
  xdotool windowactivate --sync "$1" key alt+F4
  for _ in $(seq 80); do
    xdotool search --name 'Ovládací panel' >/dev/null 2>&1 || return 0
    sleep 0.25
  done
  return 1
}
