#!/usr/bin/env bash
# Installs the Debian packages the console needs to build, test and show its
# windows. Does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev desktop-file-utils
  libgtest-dev libgmock-dev libbenchmark-dev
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

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  SUDO=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
