#!/usr/bin/env bash
# A box in front of every window of the program after a click on each, on a
# virtual screen with openbox: with the players' window and the overview
# open beside the panel, "Poslat peníze" with its fields empty opens
# "Špatný vstup!"; a click on the panel away from the box, then on the
# players' window, then on the overview follow, and after each the box must
# be the top window in the window manager's stacking order.
# Takes a picture of the screen after each click into
# $OUT/box-in-front-<name>-<window>.png.
#   scripts/box-in-front.sh wine   the Windows build under wine (after scripts/windows.sh)
#   scripts/box-in-front.sh linux  build/ZUZhra (after cmake --build build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
# The screen, the window manager, the clicks and the picture.
scripts/install-missing.sh xvfb openbox x11-utils xdotool imagemagick
# shellcheck source=panel-steps.sh
source scripts/panel-steps.sh
prepare_program "${1:-wine}"
OUT=$ROOT/build
[[ $kind == wine ]] && OUT=$BUILD/scaling
[[ $kind == linux ]] && cp examples/ipcka.txt examples/vynosy.txt "$GAME"
start_virtual_screen 1920x1080
start_program
mkdir -p "$OUT"

panel=$(wait_window 'Ovládací panel' 60) || {
  echo "no control panel appeared" >&2
  exit 1
}
sleep 2
xdotool windowmove "$panel" 0 0
sleep 1
click_at "$panel" 684 360 # Spustit vizualizaci
players=$(wait_window '^Vizualizace$' 20) || {
  echo "no players' window appeared" >&2
  exit 1
}
click_at "$panel" 500 545
xdotool key F2
overview=$(wait_window 'Přehled' 20) || {
  echo "no overview appeared" >&2
  exit 1
}
# Apart, each with a part that neither the others nor the box cover.
xdotool windowsize "$players" 700 500 windowmove "$players" 1150 40
xdotool windowsize "$overview" 900 280 windowmove "$overview" 40 740
sleep 1
click_at "$panel" 684 104 # Poslat peníze, its fields empty
box=$(wait_box) || {
  echo "no box after the command" >&2
  exit 1
}
sleep 1
# The stacking order, bottom first: the box's frame must come last.
position() {
  local i=0 id stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  for id in $stacking; do
    [[ $((id)) == $(($1)) ]] && echo $i && return
    i=$((i + 1))
  done
  echo -1
}
top_of_stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | awk '{print $NF}'
}
failed=0
for clicked in panel players overview; do
  case $clicked in
    panel) click_at "$panel" 500 545 ;; # the panel's empty bottom, away from the box
    players) click_at "$players" 30 470 ;;
    overview) click_at "$overview" 30 250 ;;
  esac
  sleep 2
  picture=$OUT/box-in-front-$kind-$clicked.png
  import -window root "$picture"
  window_at=$(position "${!clicked}") box_at=$(position "$box")
  on_top=$(top_of_stacking)
  echo "$picture: after a click on the $clicked, it is at $window_at and the box at $box_at in the stacking order"
  if [[ $window_at -lt 0 || $box_at -le $window_at || $((on_top)) != $((box)) ]]; then
    echo "the box is not in front after a click on the $clicked" >&2
    failed=1
  fi
done
title=$(xdotool getwindowname "$box")
stop_program
echo "the box's title \"$title\""
[[ $failed == 0 ]]
