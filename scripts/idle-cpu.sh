#!/usr/bin/env bash
# CPU time the console spends in a minute of doing nothing: the players'
# window shown, a countdown running, nobody typing. Runs a program (default
# build/ZUZhra) in a fresh sample game folder on Xvfb with a window manager,
# presses "Spustit vizualizaci" and the countdown's "Spustit", waits, and
# prints the CPU milliseconds of the measured span.
#
#   scripts/idle-cpu.sh [--overview] [SECONDS] [PROGRAM]   (default 60, build/ZUZhra)
#
# --overview opens the game master's overview (F2) as well, to compare.
set -euo pipefail
cd "$(dirname "$0")/.."
overview=
if [ "${1:-}" = --overview ]; then overview=1; shift; fi
seconds=${1:-60}
program=$(realpath "${2:-build/ZUZhra}")

ZUZHRA_WITH_X=1 ./scripts/install-deps.sh
work=$(mktemp -d)
cp -r examples "$work/game"
# shellcheck source=panel-steps.sh
source scripts/panel-steps.sh
trap 'kill "${app:-}" 2>/dev/null || true; stop_virtual_screen; rm -rf "$work"' EXIT
start_virtual_screen 1920x1080
(cd "$work/game" && exec "$program") >/dev/null 2>&1 &
app=$!
panel=$(wait_window 'Ovládací panel' 10) || { echo "no control panel appeared" >&2; exit 1; }
sleep 1
# Spustit vizualizaci, then the countdown's Spustit (30 minutes), by their
# places on the panel.
click_at "$panel" 684 360
sleep 1
click_at "$panel" 568 508
sleep 2
wait_window 'Vizualizace' 1 >/dev/null || { echo "the players' window did not open" >&2; exit 1; }
if [ -n "$overview" ]; then
  xdotool windowactivate --sync "$panel" 2>/dev/null || true
  xdotool key F2
  sleep 2
  wait_window 'Přehled' 1 >/dev/null || { echo "the overview did not open" >&2; exit 1; }
fi
# Nanoseconds on the CPU, all of the program's threads together.
cpu() { cat /proc/"$app"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }
before=$(cpu)
sleep "$seconds"
after=$(cpu)
echo "CPU in ${seconds} s idle: $(( (after - before) / 1000000 )) ms"
