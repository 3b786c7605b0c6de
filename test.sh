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
