#!/usr/bin/env bash
# Builds the Debian package of the console and proves it on this machine.
#
#   scripts/package-linux.sh
#
# Installs the Debian packages it needs (nothing when they are there), builds
# build-deb/zuzhra_<version>_amd64.deb with CPack (depending on Debian's own
# Qt 6 libraries and Qt's Czech texts, carrying none of them), checks it with
# lintian and its AppStream metadata with appstreamcli, installs it with
# apt-get, starts the menu's launcher on a virtual screen in a new home,
# plays two commands through the real panel, checks the game folder, and
# purges the package again together with whatever its installation brought,
# so that the machine's packages are as they were. Ends non-zero when any
# step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build-deb
JOBS=${ZUZHRA_JOBS:-$(nproc)}
log() { printf '\n== %s\n' "$*"; }

ZUZHRA_WITH_X=1 scripts/install-deps.sh
scripts/install-missing.sh dpkg-dev lintian appstream
SUDO=()
[[ $(id -u) -ne 0 ]] && SUDO=(sudo)
# The virtual screen, the steps played through the panel and VERSION;
# sourced before the first trap that ends the screen, which would stop at an
# unknown command and never purge the package.
# shellcheck source=panel-steps.sh
source scripts/panel-steps.sh

DEB=$BUILD/zuzhra_${VERSION}_amd64.deb

log "Building $(basename "$DEB")"
# Debian's hardening flags, as its own packages are built with.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DZUZHRA_BUILD_TESTS=OFF -DZUZHRA_BUILD_BENCH=OFF -DZUZHRA_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS" >/dev/null
rm -f "$DEB"
(cd "$BUILD" && cpack -G DEB >/dev/null)
[[ -f $DEB ]] || { echo "cpack made no $DEB" >&2; exit 1; }
dpkg-deb --info "$DEB" | sed -n 's/^ \(Package\|Version\|Depends\|Installed-Size\):/  \1:/p'

log "lintian"
# Errors fail the package; warnings are shown. The Debian changelog and the
# copyright are what a package made outside Debian's archive can have.
# lintian's own remark on running as root is left out.
lintian --tag-display-limit 0 "$DEB" 2> >(grep -v 'root privileges' >&2) >"$BUILD/lintian.out" || true
cat "$BUILD/lintian.out"
if grep -q '^E:' "$BUILD/lintian.out"; then
  echo "lintian reports errors" >&2
  exit 1
fi
echo "lintian: $(grep -c '^E:' "$BUILD/lintian.out") errors, $(grep -c '^W:' "$BUILD/lintian.out") warnings"

log "appstreamcli validate"
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$DEB" "$contents"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$contents/usr/share/applications/zuzhra.desktop"

# --- installed on this machine ---------------------------------------------

if dpkg-query -W -f='${Status}' zuzhra 2>/dev/null | grep -q 'install ok installed'; then
  echo "zuzhra is installed on this machine already; remove it first (apt-get purge zuzhra)" >&2
  exit 1
fi
packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}\n' | awk '$1 == "ii" {print $2}' | sort; }
before=$(packages)
work=$(mktemp -d)
chmod 755 "$work" # apt reads the package as its own user
cp "$DEB" "$work/"
# The package and whatever its installation brought go again, whatever
# happens from here on.
purge() {
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zuzhra >/dev/null 2>&1 || true
  local brought
  brought=$(comm -13 <(echo "$before") <(packages))
  if [[ -n $brought ]]; then
    # shellcheck disable=SC2086
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $brought >/dev/null 2>&1 || true
  fi
}
trap 'stop_virtual_screen; purge; rm -rf "$contents" "$work"' EXIT

log "apt-get install ./$(basename "$DEB")"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work/$(basename "$DEB")" >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  exit 1
}
for f in /usr/bin/ZUZhra /usr/bin/zuzhra-start /usr/share/applications/zuzhra.desktop \
  /usr/share/icons/hicolor/48x48/apps/zuzhra.png /usr/share/icons/hicolor/scalable/apps/zuzhra.svg \
  /usr/share/metainfo/cz.zuzhra.ZUZhra.metainfo.xml /usr/share/zuzhra/examples/ipcka.txt \
  /usr/share/doc/zuzhra/navod.html /usr/share/qt6/translations/qtbase_cs.qm; do
  [[ -e $f ]] || { echo "missing after the installation: $f" >&2; exit 1; }
done
grep -q 'domovské složce' /usr/share/doc/zuzhra/navod.html && ! grep -q 'Dokumenty\\ZUZhra-hra' /usr/share/doc/zuzhra/navod.html || {
  echo "the installed guide is not the one for Linux" >&2
  exit 1
}

log "Playing two commands through the installed program"
mkdir -m 700 "$work/home" "$work/runtime"
GAME=$work/home/ZUZhra-hra
start_virtual_screen 1366x768
# From the menu's entry, as a new user's first start: the launcher makes the
# game folder from the samples and starts the program in it.
(cd / && exec env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  "$(sed -n 's/^Exec=//p' /usr/share/applications/zuzhra.desktop)" >"$work/ZUZhra.log" 2>&1) &
game_ok=0
if panel=$(wait_window 'Ovládací panel' 30) && wait_file_change "$GAME/zuzhra.dat" 20 ""; then
  play_transfer "$panel" "$GAME" && play_purchase "$panel" "$GAME" &&
    close_and_check "$panel" "$GAME" "895 1005" && game_ok=1
else
  echo "the panel did not appear, or did not save its first game" >&2
fi
stop_virtual_screen
((game_ok)) && cmp -s "$GAME/ipcka.txt" /usr/share/zuzhra/examples/ipcka.txt || {
  echo "the game through the installed program failed; its output:" >&2
  cat "$work/ZUZhra.log" >&2
  exit 1
}

log "apt-get purge zuzhra"
purge
after=$(packages)
[[ $after == "$before" && ! -e /usr/bin/ZUZhra && ! -e /usr/share/zuzhra ]] || {
  echo "the machine's packages are not as they were:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  exit 1
}

log "Done"
echo "Built: $DEB ($(du -h "$DEB" | cut -f1))"
echo "Proved: lintian without errors, AppStream and desktop entry valid; installed by apt-get,"
echo "  started from the menu's entry in a new home, a transfer and a purchase played and saved"
echo "  in ~/ZUZhra-hra; purged, the machine's packages as they were"
