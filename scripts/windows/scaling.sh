#!/usr/bin/env bash
# Pictures of both windows of ZUZhra.exe under wine at Windows display
# scaling: 125 % on a 1366 x 768 screen, 150 % on a 1920 x 1080 one and
# 200 % on a 2560 x 1440 one.
# Run after scripts/windows.sh; the pictures go to build-windows/scaling/.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$PWD/build-windows
STAGE=$(ls -d "$BUILD"/stage/ZUZhra-*-windows-x64)
OUT=$BUILD/scaling
# shellcheck source=wine-env.sh
source scripts/windows/wine-env.sh
# shellcheck source=../panel-steps.sh
source scripts/panel-steps.sh
# Wine and the screen end with the script, whichever step it stops at.
trap '"$WINESERVER" --kill 2>/dev/null || true; stop_virtual_screen' EXIT
mkdir -p "$OUT"

for setting in 1.25:1366x768 1.5:1920x1080 2:2560x1440; do
  scale=${setting%%:*} size=${setting#*:}
  name=$OUT/scale-$scale-$size
  rm -rf "$OUT/game" && cp -r "$STAGE" "$OUT/game"
  start_virtual_screen "$size" && unset QT_QPA_PLATFORM # wine draws, not Qt
  (cd "$OUT/game" && WINEQT_SCALE_FACTOR=$scale "$WINE" ZUZhra.exe >/dev/null 2>&1) &
  panel=$(wait_window 'Ovládací panel' 60)
  sleep 2
  import -window root "$name-panel.png"
  # "Spustit vizualizaci", its centre in the panel's design pixels, scaled.
  click_at "$panel" "$(awk "BEGIN { print int(684 * $scale) }")" "$(awk "BEGIN { print int(360 * $scale) }")"
  # On one screen the players' window opens behind the panel: brought
  # forward for its picture.
  vis=$(wait_window '^Vizualizace$' 20)
  xdotool windowactivate "$vis" 2>/dev/null || true
  sleep 3
  import -window root "$name-vis.png"
  xwininfo -root -tree | grep -E 'Ovládací|Vizualizace' >"$name-windows.txt" || true
  "$WINESERVER" --kill 2>/dev/null || true
  stop_virtual_screen
  echo "$name-panel.png $name-vis.png"
done
rm -rf "$OUT/game"
