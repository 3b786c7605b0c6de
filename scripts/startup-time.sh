#!/usr/bin/env bash
# Exec to the painted control panel, against a bare Qt window of the same size,
# both measured by tools/first_paint on Xvfb with a window manager, in
# interleaved runs. Prints each median and the ratio.
#
#   scripts/startup-time.sh [RUNS] [PROGRAM]
#       RUNS defaults to 20; PROGRAM to build/ZUZhra (built first), e.g. an
#       older build to compare with.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
program=${2:-}

ZUZHRA_WITH_X=1 ./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build -j"$(nproc)" --target ZUZhra bare_window first_paint >/dev/null

work=$(mktemp -d)
source scripts/virtual-screen.sh
trap 'stop_virtual_screen; rm -rf "$work"' EXIT
start_virtual_screen 1366x768

panel=$(realpath "${program:-build/ZUZhra}") bare=$PWD/build/tools/bare_window probe=$PWD/build/tools/first_paint
: >"$work/panel" && : >"$work/bare"
for _ in $(seq "$runs"); do
  # A new game folder each time, as a game master's first start finds it.
  rm -rf "$work/game" && cp -r examples "$work/game"
  (cd "$work/game" && "$probe" "$panel") >>"$work/panel"
  "$probe" "$bare" >>"$work/bare"
done

median() { sort -n -k"$2" "$1" | awk -v k="$2" '{v[NR]=$k} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
for what in panel bare; do
  printf '%-6s mapped %6s ms, painted %6s ms (median of %d)\n' "$what" \
    "$(median "$work/$what" 1)" "$(median "$work/$what" 2)" "$runs"
done
awk -v p="$(median "$work/panel" 2)" -v b="$(median "$work/bare" 2)" \
  'BEGIN {printf "painted panel / painted bare window: %.2f\n", p / b}'
