#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest
# on Qt's offscreen platform. Ends non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"

# Xvfb and openbox let the window tests see a real window manager.
ZUZHRA_WITH_CLANG=1 ZUZHRA_WITH_X=1 ./scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
JOBS=$(nproc)

# Runs a CTest suite and remembers how many tests it ran, for the last line.
total=0
run_ctest() {
  local dir=$1
  shift
  "$@" ctest --test-dir "$dir" --output-on-failure -j"$JOBS" | tee "$dir/ctest.out"
  local ran
  ran=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$dir/ctest.out")
  total=$((total + ${ran:-0}))
}

cmake --preset release
cmake --build build -j"$JOBS"
run_ctest build

# The whole suite once more under AddressSanitizer and UBSan. Qt's own
# libraries are not instrumented; what they do is not checked.
cmake --preset asan
cmake --build build-asan -j"$JOBS"
run_ctest build-asan env UBSAN_OPTIONS=print_stacktrace=1

# Every fuzz target for a few seconds from its seeds (build-fuzz, clang).
smoke=$(mktemp)
./scripts/fuzz.sh --smoke 10 | tee "$smoke"
fuzzed=$(grep -c ': no failure$' "$smoke")
rm -f "$smoke"

echo "test.sh: $((total + fuzzed)) passed, 0 failed"
