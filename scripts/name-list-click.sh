#!/usr/bin/env bash
# One click on "Chránit" and on "Zrušit službu" while the field's list of
# names is open, on a virtual screen with openbox, as the game master's mouse
# gives it: the game has the service "Posta"; part of its name typed opens the
# list; Down and Enter put the name in without a box; its last letter taken
# back and typed again opens the list again, and one click on the button must show the command's
# box, once, and save the game with the service protected, then cancelled.
#   scripts/name-list-click.sh wine   the Windows build under wine (after scripts/windows.sh)
#   scripts/name-list-click.sh linux  build/ZUZhra (after cmake --build build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
scripts/install-missing.sh xvfb openbox x11-utils xdotool
# shellcheck source=panel-steps.sh
source scripts/panel-steps.sh
prepare_program "${1:-wine}"

# A game of three periods with one service, "Posta", not protected.
game=tests/ui/data/scripted_game.dat
name_line=$(grep -n '^Posta' "$game" | cut -d: -f1)
slot=$((name_line - 537))        # 1 period, 255 owners, 255 trees, 26 players
type_line=$((name_line + 100))   # then 100 names, 100 categories,
state_line=$((name_line + 200))  # 100 states

cp examples/ipcka.txt examples/vynosy.txt "$GAME"
sed "${state_line}s/.*/0\r/" "$game" >"$GAME/zuzhra.dat"
start_virtual_screen 1366x768
start_program

panel=$(wait_window 'Ovládací panel' 60) || {
  echo "no control panel appeared" >&2
  exit 1
}
sleep 2
xdotool windowmove "$panel" 0 0
sleep 1

# The number of boxes of the program on the screen.
boxes() {
  xdotool search --onlyvisible --name "^ZUZhra ${VERSION//./\\.}\$" 2>/dev/null | wc -l
}
# Whether a list is open: a window the window manager does not frame, as
# wide as a field at least (the program keeps a 1 × 1 one off the screen).
list_open() {
  local w
  for w in $(xdotool search --onlyvisible --maxdepth 1 --class '' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Width:/ {wide = $2 >= 100} /Override Redirect State: yes/ {free = 1}
      END {exit !(wide && free)}' && return 0
  done
  return 1
}
line() { sed -n "$1p" "$GAME/zuzhra.dat" | tr -d '\r'; }

failed=0
# $1 the command, $2 $3 its field, $4 $5 its button, $6 the line that must
# become $7.
one_click() {
  local what=$1 before box
  type_at "$panel" "$2" "$3" pos
  sleep 1
  list_open || {
    echo "$what: no list of names after typing part of the name" >&2
    failed=1
    return
  }
  xdotool key Down Return
  sleep 2
  if list_open || [[ $(boxes) != 0 ]]; then
    echo "$what: Enter in the list left it open or showed a box" >&2
    failed=1
    return
  fi
  # The last letter taken back and typed again: the whole name in the field
  # and the list open over the field's group.
  xdotool key BackSpace
  xdotool type a
  sleep 1
  list_open || {
    echo "$what: no list of names over the whole name" >&2
    failed=1
    return
  }
  before=$(cat "$GAME/zuzhra.dat")
  click_at "$panel" "$4" "$5"
  box=$(wait_box) || {
    echo "$what: no box after one click on the button" >&2
    failed=1
    return
  }
  sleep 1
  echo "$what: after one click, $(boxes) box(es): \"$(xdotool getwindowname "$box")\""
  xdotool windowactivate --sync "$box" key Return
  wait_file_change "$GAME/zuzhra.dat" 20 "$before" || {
    echo "$what: the game was not saved" >&2
    failed=1
    return
  }
  sleep 2
  if [[ $(boxes) != 0 ]]; then
    echo "$what: a second box came" >&2
    failed=1
  fi
  echo "$what: zuzhra.dat line $6 is \"$(line "$6")\""
  [[ $(line "$6") == "$7" ]] || {
    echo "$what: line $6 should be \"$7\"" >&2
    failed=1
  }
}
one_click protect 760 442 920 444 "$state_line" 1 # Ochránit službu: the field, "Chránit"
one_click cancel 112 442 252 437 "$type_line" 0   # Zrušení služby: the field, "Zrušit službu"
if [[ -f $GAME/denik.csv ]]; then
  echo "the service's slot $slot; the end of denik.csv:"
  iconv -f CP1250 -t UTF-8 "$GAME/denik.csv" | tail -2
fi
close_panel "$panel" || true
[[ $failed == 0 ]]
