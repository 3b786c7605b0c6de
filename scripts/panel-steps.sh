# shellcheck shell=bash
# Playing a few steps through the real panel on a virtual screen (Xvfb and
# openbox, by scripts/virtual-screen.sh), for the runs of the Windows build
# under wine and of the installed Debian package. Sourced, not run.

# shellcheck source=virtual-screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual-screen.sh"

# The program's version, which the title of each of its boxes carries.
VERSION=$(sed -n 's/^project(ZUZhra VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt")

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

# Waits up to 20 seconds for a box of the program; prints its id.
wait_box() {
  wait_window "^ZUZhra ${VERSION//./\\.}\$" 20
}

# Presses the button at $2 $3 of the panel $1 whose game is in folder $4,
# answers the box the command shows and waits for the game to be saved.
press_and_answer() {
  local panel=$1 x=$2 y=$3 game=$4 before box
  before=$(cat "$game/zuzhra.dat")
  click_at "$panel" "$x" "$y"
  box=$(wait_box) || {
    echo "no box titled ZUZhra $VERSION after the command" >&2
    return 1
  }
  xdotool windowactivate --sync "$box" key Return
  wait_file_change "$game/zuzhra.dat" 20 "$before" || {
    echo "the command did not change zuzhra.dat" >&2
    return 1
  }
}

# Sends 5 from A to B in the panel $1 with its game in folder $2.
play_transfer() {
  type_at "$1" 596 66 A # Kdo
  type_at "$1" 676 66 B # Komu
  type_at "$1" 764 66 5 # Kolik
  press_and_answer "$1" 684 104 "$2" # Poslat peníze
}

# A buys a tree for 100 in the panel $1 with its game in folder $2.
play_purchase() {
  type_at "$1" 68 506 A    # Kdo
  type_at "$1" 164 506 100 # Za kolik
  press_and_answer "$1" 252 501 "$2" # Koupit strom
}

# Closes the panel $1 and checks the game it left in folder $2: a whole
# zuzhra.dat with the money of A and B as $3 (e.g. "995 1005").
close_and_check() {
  local lines money
  close_panel "$1" || return 1
  lines=$(wc -l <"$2/zuzhra.dat")
  money=$(sed -n '512,513p' "$2/zuzhra.dat" | tr -d '\r' | tr '\n' ' ')
  echo "zuzhra.dat: $lines lines, money of A and B: $money"
  [[ $lines == 2137 && $money == "$3 " ]]
}

# In the panel $1 with its game in folder $2: sends 5 from A to B, closes the
# panel and checks what it left.
play_transfer_and_close() {
  play_transfer "$1" "$2" && close_and_check "$1" "$2" "995 1005"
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

# The program for a script that clicks it: `kind` wine (the portable folder
# scripts/windows.sh left in build-windows/stage) or linux (build/ZUZhra), in
# a new game folder $GAME, ended with the script, with wine and the virtual
# screen, whichever step the script stops at. start_program starts it there,
# with the program's options given to it.
prepare_program() {
  kind=$1
  case $kind in
    wine | linux) ;;
    *) echo "usage: $0 wine|linux" >&2 && exit 2 ;;
  esac
  if [[ $kind == wine ]]; then
    BUILD=$ROOT/build-windows
    # shellcheck source=windows/wine-env.sh
    source "$(dirname "${BASH_SOURCE[0]}")/windows/wine-env.sh"
  fi
  GAME=$(mktemp -d)
  program=
  trap 'stop_program; rm -rf "$GAME"' EXIT
  [[ $kind == wine ]] || return 0
  # No portable folder (scripts/windows.sh did not get that far) must stop
  # here: an empty name would copy the whole file system.
  local stage
  stage=$(ls -d "$BUILD"/stage/ZUZhra-*-windows-x64 2>/dev/null | head -1)
  [[ -n $stage && -f $stage/ZUZhra.exe ]] || {
    echo "no portable folder in $BUILD/stage: run scripts/windows.sh first" >&2
    exit 1
  }
  cp -r "$stage"/. "$GAME"
}
start_program() {
  if [[ $kind == wine ]]; then
    # wine draws, not Qt
    (cd "$GAME" && unset QT_QPA_PLATFORM && exec "$WINE" ZUZhra.exe "$@" >/dev/null 2>&1) &
  else
    (cd "$GAME" && exec "$ROOT/build/ZUZhra" "$@" >/dev/null 2>&1) &
  fi
  program=$!
}
stop_program() {
  kill "$program" 2>/dev/null || true
  [[ $kind == wine ]] && { "$WINESERVER" --kill 2>/dev/null || true; }
  stop_virtual_screen
}
