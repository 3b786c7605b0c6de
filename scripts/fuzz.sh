#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each of them.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#       fuzzes each target for SECONDS (default 60), growing its corpus in
#       build-fuzz/corpus/<target> from the seeds in fuzz/corpus/<target>.
#   scripts/fuzz.sh --smoke [SECONDS] [TARGET...]
#       starts each target from its seeds alone, with a fixed random seed, for
#       SECONDS (default 10): the short run ./test.sh makes.
# A target with a fuzz/<target>.dict is given its tokens.
#
# Prints how many inputs each target ran. A crash, a sanitizer report or a
# failed check stops that target, leaves the input in build-fuzz/artifacts and
# makes the script end non-zero after the remaining targets have run.
# ZUZHRA_FUZZ_BUILD names another build folder than build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZUZHRA_FUZZ_BUILD:-build-fuzz}

smoke=0
if [[ "${1:-}" == --smoke ]]; then
  smoke=1
  shift
fi
seconds=${1:-$((smoke ? 10 : 60))}
shift || true

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target zuzhra_fuzz

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in fuzz/fuzz_*.cpp; do
    name=${source#fuzz/fuzz_}
    targets+=("${name%.cpp}")
  done
fi

mkdir -p "$build"/artifacts "$build"/logs
failed=()
for target in "${targets[@]}"; do
  if ((smoke)); then
    corpus=$(mktemp -d)
    options=(-seed=1)
  else
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    options=()
  fi
  if [[ -f fuzz/$target.dict ]]; then
    options+=(-dict=fuzz/"$target".dict)
  fi
  log=$build/logs/$target.log
  status=0
  # New inputs go to the first folder only, so the seeds stay as committed.
  "$build"/fuzz/fuzz_"$target" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build"/artifacts/"$target"- "$corpus" fuzz/corpus/"$target" \
    >"$log" 2>&1 || status=$?
  ((smoke)) && rm -rf "$corpus"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if ((status == 0)); then
    printf 'fuzz_%-14s %10s inputs in %s s: no failure\n' "$target" "${runs:-?}" "$seconds"
  else
    printf 'fuzz_%-14s FAILED after %s inputs (exit %d), see %s:\n' "$target" "${runs:-?}" "$status" "$log"
    grep -m3 -E 'check failed|runtime error|ERROR: |Test unit written' "$log" || tail -5 "$log"
    failed+=("$target")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzz targets that failed: ${failed[*]}"
  exit 1
fi
