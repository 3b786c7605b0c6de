#!/usr/bin/env bash
# Installs what is missing, builds the console and starts it on the game
# folder game/ (made from examples/ the first time, never overwritten).
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build -j"$(nproc)" --target ZUZhra

if [[ ! -e game ]]; then
  mkdir game
  cp examples/ipcka.txt examples/vynosy.txt game/
fi
cd game
exec "$ROOT/build/ZUZhra"
