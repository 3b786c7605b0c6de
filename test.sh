#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest
# on Qt's offscreen platform. Ends non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"

ZUZHRA_WITH_CLANG=1 ./scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
JOBS=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

# The whole suite once more under AddressSanitizer and UBSan. Qt's own
# libraries are not instrumented; what they do is not checked.
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZUZHRA_SANITIZE=ON -DZUZHRA_BUILD_BENCH=OFF
cmake --build build-asan -j"$JOBS"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$JOBS"

# Every fuzz target for a few seconds from its seeds (build-fuzz, clang).
./scripts/fuzz.sh --smoke 10
