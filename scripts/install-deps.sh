#!/usr/bin/env bash
# Installs the Debian packages the console needs to build, test and show its
# windows. Does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev desktop-file-utils
  # A second game master's station and the board in a browser.
  qt6-websockets-dev
  # The tests read the board's QR code back and load its page in a real browser.
  zbar-tools chromium
  # Qt's own Czech texts (the buttons of its boxes), which the program loads.
  qt6-translations-l10n
  # The guide as one HTML file, which cmake --install puts beside the program.
  pandoc
  libgtest-dev libbenchmark-dev
  fonts-crosextra-carlito fonts-inconsolata fonts-dejavu-core fontconfig
)
# For the window-manager tests and for timing the start and the idle program
# on a virtual screen (scripts/startup-time.sh, scripts/idle-cpu.sh).
if [[ "${ZUZHRA_WITH_X:-0}" == 1 ]]; then
  PACKAGES+=(xvfb x11-utils x11-xserver-utils openbox xdotool libx11-dev libxdamage-dev)
fi
# Optional extras for the sanitizer and fuzz builds.
if [[ "${ZUZHRA_WITH_CLANG:-0}" == 1 ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

exec "$(dirname "$0")/install-missing.sh" "${PACKAGES[@]}"
