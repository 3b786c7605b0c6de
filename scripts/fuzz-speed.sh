#!/usr/bin/env bash
# Compares how fast two builds of the fuzz targets run, on the same inputs.
#
#   scripts/fuzz-speed.sh OLD_BUILD NEW_BUILD [SECONDS] [TARGET...]
#
# OLD_BUILD and NEW_BUILD are build folders that hold fuzz/fuzz_<target>
# (build them first, e.g. with scripts/fuzz.sh or cmake --preset fuzz). The
# targets default to game and commands. For each target and build it prints
#   fuzzing: libFuzzer's own average inputs per second over SECONDS (default
#            30) of fuzzing with a fixed random seed, starting from a copy of
#            this tree's seeds in fuzz/corpus/<target> and its dictionary;
#   replay:  inputs per second when the seeds are only run, three times each,
#            which is the harness and the code under test without libFuzzer's
#            bookkeeping between inputs.
# The two builds run one after the other, so a busy machine skews both alike
# only if it stays busy; repeat a comparison before trusting a small difference.
# Not part of ./test.sh: it measures, it does not test.
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# < 2)); then
  echo "usage: $0 OLD_BUILD NEW_BUILD [SECONDS] [TARGET...]" >&2
  exit 2
fi
builds=("$1" "$2")
shift 2
seconds=${1:-30}
shift || true
targets=("$@")
((${#targets[@]} > 0)) || targets=(game commands)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for target in "${targets[@]}"; do
  seeds=fuzz/corpus/$target
  count=$(find "$seeds" -type f | wc -l)
  options=(-seed=1 -max_total_time="$seconds" -print_final_stats=1)
  [[ -f fuzz/$target.dict ]] && options+=(-dict=fuzz/"$target".dict)
  for build in "${builds[@]}"; do
    binary=$build/fuzz/fuzz_$target
    if [[ ! -x $binary ]]; then
      echo "$binary: not built" >&2
      exit 1
    fi
    rm -rf "$work"/corpus
    mkdir "$work"/corpus
    cp "$seeds"/* "$work"/corpus/
    # The seeds are copied so that the run's new inputs do not reach the tree.
    # A failure ends the run early; its rate so far still counts, and the
    # input that failed is kept in the build's artifacts folder.
    mkdir -p "$build"/artifacts
    note=
    "$binary" "${options[@]}" -artifact_prefix="$build"/artifacts/speed-"$target"- "$work"/corpus \
      >"$work"/log 2>&1 || note="  (stopped by a failure: $(grep -m1 -E 'check failed|ERROR: ' "$work"/log))"
    fuzzing=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work"/log)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work"/log)
    start=$(date +%s.%N)
    # A seed that fails ends the replay early, which would pass for speed.
    find "$seeds" -type f -print0 | xargs -0 "$binary" -runs=3 >"$work"/replay 2>&1 ||
      note="$note  (replay stopped by a failure: $(grep -m1 -E 'check failed|ERROR: ' "$work"/replay))"
    end=$(date +%s.%N)
    replay=$(awk -v n="$count" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", 3 * n / (e - s) }')
    printf 'fuzz_%-10s %-28s fuzzing %6s inputs/s (%s inputs)   replay %6s inputs/s%s\n' \
      "$target" "$build" "$fuzzing" "$runs" "$replay" "$note"
  done
done
