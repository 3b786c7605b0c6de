#!/usr/bin/env bash
# Installs the build into a scratch prefix and starts a game from the menu's
# launcher the way a new user would: the game folder is made from the samples.
set -euo pipefail
BUILD_DIR=$1
PREFIX=$(mktemp -d)
HOME_DIR=$(mktemp -d)
trap 'rm -rf "$PREFIX" "$HOME_DIR"' EXIT

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null
for f in bin/ZUZhra bin/zuzhra-start share/applications/zuzhra.desktop \
         share/icons/hicolor/scalable/apps/zuzhra.svg share/icons/hicolor/48x48/apps/zuzhra.png \
         share/icons/hicolor/256x256/apps/zuzhra.png share/metainfo/cz.zuzhra.ZUZhra.metainfo.xml \
         share/doc/zuzhra/copyright share/doc/zuzhra/changelog.gz share/man/man1/ZUZhra.1.gz \
         share/zuzhra/examples/ipcka.txt share/zuzhra/examples/vynosy.txt; do
  [[ -e "$PREFIX/$f" ]] || { echo "missing after install: $f"; exit 1; }
done
grep -q '^Exec=zuzhra-start' "$PREFIX/share/applications/zuzhra.desktop"
grep -q '^Name\[cs\]=' "$PREFIX/share/applications/zuzhra.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$PREFIX/share/applications/zuzhra.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$PREFIX/share/metainfo/cz.zuzhra.ZUZhra.metainfo.xml" >/dev/null
fi
# The guide, where pandoc made it, is the one with the Linux set-up.
if [[ -e $PREFIX/share/doc/zuzhra/navod.html ]]; then
  grep -q 'domovské složce' "$PREFIX/share/doc/zuzhra/navod.html"
  if grep -q 'Dokumenty\\ZUZhra-hra' "$PREFIX/share/doc/zuzhra/navod.html"; then
    echo "the installed guide has the Windows set-up"
    exit 1
  fi
fi

# The launcher with a stand-in for the program: it must make the game folder
# from the samples and start the program inside it.
printf '#!/bin/sh\npwd > "%s/started-in"\n' "$HOME_DIR" > "$PREFIX/bin/ZUZhra"
chmod +x "$PREFIX/bin/ZUZhra"
HOME=$HOME_DIR "$PREFIX/bin/zuzhra-start"
[[ $(cat "$HOME_DIR/started-in") == "$HOME_DIR/ZUZhra-hra" ]]
cmp "$HOME_DIR/ZUZhra-hra/vynosy.txt" "$PREFIX/share/zuzhra/examples/vynosy.txt"
# A second start keeps the organiser's files.
echo "10.1.1.1" > "$HOME_DIR/ZUZhra-hra/ipcka.txt"
HOME=$HOME_DIR "$PREFIX/bin/zuzhra-start"
[[ $(cat "$HOME_DIR/ZUZhra-hra/ipcka.txt") == "10.1.1.1" ]]
echo "install: 1 passed, 0 failed"
