#!/usr/bin/env bash
# A box in front of the control panel after a click on the panel, on a
# virtual screen with openbox: "Poslat peníze" with its fields empty opens
# "Špatný vstup!", a click on the panel away from the box follows, and the
# box must stay above the panel in the window manager's stacking order.
# Takes a picture of the screen into $OUT/box-in-front-<name>.png.
#   scripts/box-in-front.sh wine   the Windows build under wine (after scripts/windows.sh)
#   scripts/box-in-front.sh linux  build/ZUZhra (after cmake --build build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
# The screen, the window manager, the clicks and the picture.
scripts/install-missing.sh xvfb openbox x11-utils xdotool imagemagick
# shellcheck source=panel-steps.sh
source scripts/panel-steps.sh
kind=${1:-wine}
if [[ $kind == wine ]]; then
  BUILD=$ROOT/build-windows
  # shellcheck source=windows/wine-env.sh
  source scripts/windows/wine-env.sh
fi
GAME=$(mktemp -d)
program=
# The program, wine and the screen end with the script, whichever step it
# stops at.
stop() {
  kill "$program" 2>/dev/null || true
  [[ $kind == wine ]] && { "$WINESERVER" --kill 2>/dev/null || true; }
  stop_virtual_screen
}
trap 'stop; rm -rf "$GAME"' EXIT

start_virtual_screen 1366x768
case $kind in
  wine)
    OUT=$BUILD/scaling
    cp -r "$(ls -d "$BUILD"/stage/ZUZhra-*-windows-x64)"/. "$GAME"
    unset QT_QPA_PLATFORM # wine draws, not Qt
    (cd "$GAME" && exec "$WINE" ZUZhra.exe >/dev/null 2>&1) &
    ;;
  linux)
    OUT=$ROOT/build
    cp examples/ipcka.txt examples/vynosy.txt "$GAME"
    (cd "$GAME" && exec "$ROOT/build/ZUZhra" >/dev/null 2>&1) &
    ;;
  *) echo "usage: $0 wine|linux" >&2 && exit 2 ;;
esac
program=$!
picture=$OUT/box-in-front-$kind.png
mkdir -p "$OUT"

panel=$(wait_window 'Ovládací panel' 60) || {
  echo "no control panel appeared" >&2
  exit 1
}
sleep 2
click_at "$panel" 684 104 # Poslat peníze, its fields empty
box=$(wait_box) || {
  echo "no box after the command" >&2
  exit 1
}
sleep 1
click_at "$panel" 500 545 # the panel's empty bottom, away from the box
sleep 2
import -window root "$picture"
# The stacking order, bottom first: the box's frame must come after the panel's.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
position() {
  local i=0 id
  for id in $stacking; do
    [[ $((id)) == $(($1)) ]] && echo $i && return
    i=$((i + 1))
  done
  echo -1
}
panel_at=$(position "$panel") box_at=$(position "$box")
title=$(xdotool getwindowname "$box")
stop
echo "$picture: panel at $panel_at, box at $box_at in the stacking order; the box's title \"$title\""
[[ $box_at -gt $panel_at && $panel_at -ge 0 ]]
