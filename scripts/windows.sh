#!/usr/bin/env bash
# Builds the console for 64-bit Windows on Debian and tests it under wine.
#
#   scripts/windows.sh
#
# Installs the Debian packages it needs (nothing when they are there), builds
# Qt for Windows from Debian's own qtbase and qtwebsockets sources once into a
# cache outside the clone, cross-builds the console and its tests with
# MinGW-w64, runs every test under wine, plays a short game through the real
# ZUZhra.exe under Xvfb, joins it as a station to a Linux console, and leaves
# the portable zip and the installer in build-windows/.
#
# ZUZHRA_WINDOWS_CACHE  where Qt and GoogleTest for Windows are kept
#                       (default ${XDG_CACHE_HOME:-$HOME/.cache}/zuzhra-windows)
# ZUZHRA_WINDOWS_JOBS   parallel jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

JOBS=${ZUZHRA_WINDOWS_JOBS:-$(nproc)}
CACHE=${ZUZHRA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zuzhra-windows}
BUILD=$ROOT/build-windows
MINGW=x86_64-w64-mingw32
# shellcheck source=windows/wine-env.sh
source scripts/windows/wine-env.sh
log() { printf '\n== %s\n' "$*"; }

# Runs a step of Qt's build with its output in LOG, which is shown (its end)
# only when the step fails, as WHAT.
#   logged LOG WHAT COMMAND...
logged() {
  local file=$1 what=$2
  shift 2
  "$@" >"$file" 2>&1 || {
    tail -50 "$file"
    echo "$what; its log is $file" >&2
    exit 1
  }
}

# --- Debian packages --------------------------------------------------------

PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools qt6-websockets-dev
  wine wine64 xvfb openbox x11-utils imagemagick
  nsis zip pandoc xdotool libgtest-dev fonts-crosextra-carlito fonts-dejavu-core
  # The Linux console that a station under wine joins.
  g++
  # Qt's Czech texts: the .qm file is the same on every system.
  qt6-translations-l10n
)
scripts/install-missing.sh "${PACKAGES[@]}"

# The virtual screen, the steps played through the panel and VERSION.
# shellcheck source=panel-steps.sh
source scripts/panel-steps.sh

mkdir -p "$CACHE" "$BUILD"

# --- Debian source packages -------------------------------------------------

# Fetches the source of a Debian package, the version given, into $CACHE/src
# and prints the folder it unpacked to. A deb-src entry for each of the
# machine's own Debian suites lives in a private apt configuration for this
# one call: the machine's sources are never changed.
fetch_source() {
  local package=$1 version=$2 dest=$CACHE/src/$1-$2
  if [[ -f $dest/.unpacked ]]; then
    echo "$dest"
    return
  fi
  local apt
  apt=$(mktemp -d)
  trap 'rm -rf "$apt"' RETURN
  chmod 755 "$apt" # apt fetches as its own user
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Identifier: Packages' 'Origin: Debian' | sort -u |
    while read -r uri suite component; do
      echo "deb-src $uri $suite $component"
    done >"$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  apt-get "${opts[@]}" -qq update >&2
  rm -rf "$dest" && mkdir -p "$dest.dl"
  # apt checks every file against the signed Sources index before it keeps it.
  (cd "$dest.dl" && apt-get "${opts[@]}" -qq source --download-only "$package=$version" >&2)
  dpkg-source -x "$dest.dl"/*.dsc "$dest" >&2
  rm -rf "$dest.dl" "$CACHE/src/${package}_"*
  touch "$dest/.unpacked"
  echo "$dest"
}

# --- Qt for Windows ---------------------------------------------------------

HOST_QT_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev)
# Qt WebSockets is its own Debian source, of the same Qt version.
WEBSOCKETS_VERSION=$(dpkg-query -W -f='${source:Version}' qt6-websockets-dev)
# What both Qt builds share.
QT_COMMON_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  # The host tools (moc, rcc, uic) are Debian's own, of the same version.
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
QT_OPTIONS=(
  "${QT_COMMON_OPTIONS[@]}"
  # Only what the console needs: Core, Gui, Widgets, Test and Network (with
  # Qt WebSockets on top, for the stations and the board in a browser).
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
  # The game's network is plain HTTP and websockets on the local network: no
  # TLS, so no OpenSSL to carry and no Schannel plugin. Nor the system's proxy:
  # a proxy set for the Internet must not stand between a station and the
  # console in the same room.
  -DFEATURE_network=ON -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF
  -DFEATURE_system_proxies=OFF
  # Debian's source lacks the header that the tablet support includes.
  -DFEATURE_tabletevent=OFF
  # The Windows platform plugin of this version does not build without it.
  -DFEATURE_opengl=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_icu=OFF
)
# The cache is named after everything that decides what is built, so a change
# of options, toolchain or Debian's Qt builds a new one beside the old.
QT_HASH=$( (
  echo "$HOST_QT_VERSION"
  printf '%s\n' "${QT_OPTIONS[@]}"
  echo "qt6-websockets $WEBSOCKETS_VERSION"
  cat cmake/mingw-w64-x86_64.cmake
  "$MINGW-g++-posix" --version | head -1
) | sha256sum | cut -c1-12)
QT=$CACHE/qt-$QT_HASH

# Qt WebSockets goes into qtbase's own prefix, as a Qt module expects, so that
# one folder holds the whole Qt of the console. A build stopped after qtbase
# goes on with Qt WebSockets.
if [[ ! -f $QT/.complete ]]; then
  if [[ ! -f $QT/.qtbase-complete ]]; then
    log "Building Qt $HOST_QT_VERSION for Windows into $QT (once; about 7 minutes on 8 cores)"
    src=$(fetch_source qt6-base "$HOST_QT_VERSION")
    rm -rf "$QT" "$QT.build"
    mkdir -p "$QT"
    # Qt's own toolchain file keeps pointing at this one; the copy in the
    # cache outlives the clone that built it.
    cp cmake/mingw-w64-x86_64.cmake "$QT/mingw-w64-x86_64.cmake"
    logged "$QT.configure.log" "Qt could not be configured for Windows" \
      cmake -S "$src" -B "$QT.build" -G Ninja -DCMAKE_INSTALL_PREFIX="$QT" \
      -DCMAKE_TOOLCHAIN_FILE="$QT/mingw-w64-x86_64.cmake" "${QT_OPTIONS[@]}"
    # Qt's own sources warn by the thousand under MinGW; the log keeps them,
    # and is shown only when the build fails.
    logged "$QT.build.log" "Qt did not build for Windows" cmake --build "$QT.build" -j"$JOBS"
    cmake --install "$QT.build" >/dev/null
    rm -rf "$QT.build"
    touch "$QT/.qtbase-complete"
  fi
  log "Building Qt WebSockets $WEBSOCKETS_VERSION for Windows into $QT"
  src=$(fetch_source qt6-websockets "$WEBSOCKETS_VERSION")
  rm -rf "$QT.build"
  # qt-cmake brings the toolchain that qtbase was built with. The log keeps
  # the warnings about Qt Quick, which this Qt leaves out, and with it Qt
  # WebSockets' QML plugin.
  logged "$QT.websockets.configure.log" "Qt WebSockets could not be configured for Windows" \
    "$QT/bin/qt-cmake" -S "$src" -B "$QT.build" -G Ninja -DCMAKE_INSTALL_PREFIX="$QT" \
    "${QT_COMMON_OPTIONS[@]}"
  logged "$QT.websockets.build.log" "Qt WebSockets did not build for Windows" \
    cmake --build "$QT.build" -j"$JOBS"
  cmake --install "$QT.build" >/dev/null
  rm -rf "$QT.build"
  touch "$QT/.complete"
fi
log "Qt for Windows: $QT"

# --- GoogleTest for Windows -------------------------------------------------

# The same GoogleTest as the Linux build uses, from Debian's source.
GTEST_VERSION=$(dpkg-query -W -f='${source:Version}' libgtest-dev)
GTEST_OPTIONS=(-DCMAKE_BUILD_TYPE=Release)
GTEST_HASH=$( (
  echo "$GTEST_VERSION"
  printf '%s\n' "${GTEST_OPTIONS[@]}"
  cat cmake/mingw-w64-x86_64.cmake
  "$MINGW-g++-posix" --version | head -1
) | sha256sum | cut -c1-12)
GTEST=$CACHE/googletest-$GTEST_HASH
if [[ ! -f $GTEST/.complete ]]; then
  log "Building GoogleTest $GTEST_VERSION for Windows into $GTEST"
  src=$(fetch_source googletest "$GTEST_VERSION")
  rm -rf "$GTEST" "$GTEST.build"
  cmake -S "$src" -B "$GTEST.build" -G Ninja -DCMAKE_INSTALL_PREFIX="$GTEST" \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" "${GTEST_OPTIONS[@]}" >/dev/null
  cmake --build "$GTEST.build" -j"$JOBS" >/dev/null
  cmake --install "$GTEST.build" >/dev/null
  rm -rf "$GTEST.build"
  touch "$GTEST/.complete"
fi

# --- wine -------------------------------------------------------------------

# Windows paths of the folders whose DLLs a program needs: Qt's and the
# MinGW runtime's.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
RUNTIME_DLLS=()
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  RUNTIME_DLLS+=("$("$MINGW-g++-posix" -print-file-name="$dll")")
done
WINE_DLL_PATH="$(winpath "$QT/bin")"
for dll in "${RUNTIME_DLLS[@]}"; do WINE_DLL_PATH+=";$(winpath "$(dirname "$dll")")"; done

# What the runners scripts/windows/wine-run and wine-test need of this build:
# the set-up of wine-env.sh and the DLLs' path.
WINE_ENV=$BUILD/wine.env
printf 'WINE=%q\nWINEPREFIX=%q\nWINEDEBUG=%q\nWINEDLLOVERRIDES=%q\nWINEPATH=%q\n' \
  "$WINE" "$WINEPREFIX" "$WINEDEBUG" "$WINEDLLOVERRIDES" "$WINE_DLL_PATH" >"$WINE_ENV"
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  log "Making the wine prefix $WINEPREFIX"
  "$WINE" wineboot --init >/dev/null 2>&1
fi
# Wine links Documents, Desktop and the like to the user's home; the
# installer's test makes its game folder in Documents, which must stay inside
# the build folder.
for link in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
  if [[ -L $link ]]; then
    rm "$link" && mkdir "$link"
  fi
done

# --- the console for Windows ------------------------------------------------

log "Building the console for Windows in $BUILD/build"
"$QT/bin/qt-cmake" -S . -B "$BUILD/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$GTEST" -DCMAKE_FIND_ROOT_PATH="$GTEST" \
  -DZUZHRA_BUILD_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/windows/wine-test;$WINE_ENV" >/dev/null
cmake --build "$BUILD/build" -j"$JOBS"

# Qt's offscreen platform on Windows reads its fonts from one folder, not
# from the system: the faces the Linux build falls back to. Inconsolata is
# left out: its file lacks the fixed-width flag that this font database reads
# (Windows' own, under wine, does see it as fixed), and DejaVu Sans Mono, the
# next fallback, has it.
FONTS=$BUILD/fonts
mkdir -p "$FONTS"
cp /usr/share/fonts/truetype/crosextra/Carlito-*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$FONTS/"
# Qt Test writes to the debugger instead of the console when it sees no
# console window, as under wine; QT_FORCE_STDERR_LOGGING keeps it on the console.
log "Running the tests under wine"
# One wine server for all the tests: many programs starting at once each
# starting their own server sometimes lose the race and never start.
"$WINESERVER" --kill 2>/dev/null || true
"$WINESERVER" --persistent
# Wine's own services start with the first program and inherit its output;
# started here, they hold no test's output open after the test has ended.
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1
trap '"$WINESERVER" --kill 2>/dev/null || true; stop_virtual_screen' EXIT
# Every test's line goes to ctest.out; what is shown is the count, or the
# failures with their output.
QT_QPA_PLATFORM=offscreen QT_FORCE_STDERR_LOGGING=1 QT_QPA_FONTDIR="$(winpath "$FONTS")" \
  ctest --test-dir "$BUILD/build" --output-on-failure -j"$JOBS" >"$BUILD/ctest.out" 2>&1 || true
if ! grep -q '^100% tests passed' "$BUILD/ctest.out"; then
  sed -n '/tests passed, .* tests failed/,$p' "$BUILD/ctest.out"
  grep -B2 -A40 '\*\*\*Failed\|Failed  \|Exception\|Timeout' "$BUILD/ctest.out" | head -400
  echo "Tests failed under wine; every test's output is in $BUILD/ctest.out" >&2
  exit 1
fi
grep '^100% tests passed' "$BUILD/ctest.out"

# --- the portable folder ----------------------------------------------------

NAME=ZUZhra-$VERSION-windows-x64
STAGE=$BUILD/stage/$NAME
log "Putting together $NAME"
rm -rf "$BUILD/stage"
mkdir -p "$STAGE/platforms" "$STAGE/styles"
cp "$BUILD/build/ZUZhra.exe" "$STAGE/"
cp "$QT/plugins/platforms/qwindows.dll" "$STAGE/platforms/"
cp "$QT/plugins/styles/qwindowsvistastyle.dll" "$STAGE/styles/"
# Every DLL that the program and its plugins import, found among Qt's and the
# MinGW runtime's, and nothing else: Windows brings the rest.
deploy_imports() {
  local dll found dir
  for dll in $("$MINGW-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'); do
    [[ -f $STAGE/$dll ]] && continue
    found=
    for dir in "$QT/bin" $(printf '%s\n' "${RUNTIME_DLLS[@]}" | xargs -n1 dirname); do
      [[ -f $dir/$dll ]] && found=$dir/$dll && break
    done
    if [[ -n $found ]]; then
      cp "$found" "$STAGE/"
      deploy_imports "$found"
    fi
  done
}
for file in "$STAGE/ZUZhra.exe" "$STAGE"/platforms/*.dll "$STAGE"/styles/*.dll; do
  deploy_imports "$file"
done
cp examples/ipcka.txt examples/vynosy.txt "$STAGE/"
# Debug information makes up most of the MinGW and Qt libraries' size.
find "$STAGE" \( -name '*.dll' -o -name '*.exe' \) -exec "$MINGW-strip" --strip-unneeded {} +
# Qt's own Czech texts (the buttons of its boxes), which the program looks
# for in translations/ beside itself: Debian's file, the same on every system.
mkdir -p "$STAGE/translations"
cp /usr/share/qt6/translations/qtbase_cs.qm "$STAGE/translations/"
# The guide with the Windows set-up, as one HTML file with its pictures inside.
scripts/guide.sh windows "$STAGE/navod.html"

# --- a game through the real program ----------------------------------------

log "Playing a short game through ZUZhra.exe under wine"
SMOKE=$BUILD/smoke
rm -rf "$SMOKE" && mkdir -p "$SMOKE"
cp -r "$STAGE" "$SMOKE/game"
start_virtual_screen 1366x768 && unset QT_QPA_PLATFORM # wine draws, not Qt
# Without Qt's folder on the path: the folder must run on its own.
(cd "$SMOKE/game" && exec env -u WINEPATH "$WINE" ZUZhra.exe >"$SMOKE/ZUZhra.log" 2>&1) &
smoke_pid=$!
smoke_ok=0
if panel=$(wait_window 'Ovládací panel' 60) && wait_file_change "$SMOKE/game/zuzhra.dat" 20 ""; then
  import -window root "$SMOKE/panel.png"
  play_transfer_and_close "$panel" "$SMOKE/game" && smoke_ok=1
else
  echo "The panel did not appear, or did not save its first game." >&2
fi
# A closed panel ends the program by itself; wine is ended only after that, or
# when it has not come to an end in ten seconds.
for _ in $(seq 40); do
  kill -0 "$smoke_pid" 2>/dev/null || break
  sleep 0.25
done
"$WINESERVER" --kill 2>/dev/null || true
wait "$smoke_pid" 2>/dev/null || true
stop_virtual_screen
((smoke_ok)) || {
  echo "The game through ZUZhra.exe failed; see $SMOKE" >&2
  exit 1
}

# --- the zip and the installer ----------------------------------------------

log "Packing $NAME.zip"
rm -f "$BUILD/$NAME.zip"
(cd "$BUILD/stage" && zip -qr9 "$BUILD/$NAME.zip" "$NAME")

log "Building ZUZhra-$VERSION-setup.exe"
cp data/zuzhra.ico "$BUILD/stage/zuzhra.ico"
cp "$BUILD/build/zuzhra-start.exe" "$BUILD/stage/"
"$MINGW-strip" --strip-unneeded "$BUILD/stage/zuzhra-start.exe"
# The uninstaller removes exactly what was installed.
(cd "$STAGE" && find . -type f ! -path ./ipcka.txt ! -path ./vynosy.txt | sed 's|^\./||; s|/|\\|g' | sort |
  sed 's|^|  Delete "$INSTDIR\\|; s|$|"|'
  find . -mindepth 1 -type d | sed 's|^\./||; s|/|\\|g' | sort -r |
  sed 's|^|  RMDir "$INSTDIR\\|; s|$|"|') >"$BUILD/stage/uninstall-files.nsh"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSTAGE="$STAGE" \
  -DOUTFILE="$BUILD/ZUZhra-$VERSION-setup.exe" scripts/windows/zuzhra.nsi

# --- the installer under wine -----------------------------------------------

log "Installing, starting from the Start menu and uninstalling under wine"
DOCUMENTS=$WINEPREFIX/drive_c/users/$(id -un)/Documents
INSTALLED=$WINEPREFIX/drive_c/Program\ Files/ZUZhra
ENTRY="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ZUZhra/ZUZhra – Velká hra.lnk"
# What an earlier run that stopped half-way left in this prefix goes first.
rm -rf "$DOCUMENTS/ZUZhra-hra" "$INSTALLED" "$(dirname "$ENTRY")"
# The installer runs on the screen that the game then starts on: wine's
# services stay with the display of the program that started them.
start_virtual_screen 1366x768 && unset QT_QPA_PLATFORM # wine draws, not Qt
# Wine's netsh is a stub that makes no firewall rule but tells what it was
# asked: the installer's and the uninstaller's command lines are read there.
WINEDEBUG=-all,fixme+netsh env -u WINEPATH "$WINE" "$BUILD/ZUZhra-$VERSION-setup.exe" /S 2>"$BUILD/netsh-install.log"
[[ -f $INSTALLED/ZUZhra.exe && -f $INSTALLED/examples/ipcka.txt && -f $ENTRY &&
  -f $INSTALLED/translations/qtbase_cs.qm ]] || {
  echo "The installer did not install the program and its Start-menu entry." >&2
  exit 1
}
# Every file of the portable folder but the samples, the same bytes: the
# installer's list is the folder itself, and a plugin or a DLL that only one
# part of the program loads late would not be missed at its start.
not_installed=$(cd "$STAGE" && find . -type f ! -path ./ipcka.txt ! -path ./vynosy.txt |
  while read -r file; do cmp -s "$file" "$INSTALLED/$file" || echo "$file"; done)
[[ -z $not_installed ]] || {
  echo "The installer did not install these files of the portable folder as they are:" >&2
  echo "$not_installed" >&2
  exit 1
}
# The inbound rule for the installed program, on private and domain networks.
firewall_asked() { grep -F 'fixme:netsh:wmain stub:' "$1" | grep -F "L\"$2\" L\"rule\""; }
PROGRAM_ON_WINDOWS='L"program=C:\\Program Files\\ZUZhra\\ZUZhra.exe"'
rule=$(firewall_asked "$BUILD/netsh-install.log" add) || true
for word in 'L"dir=in"' 'L"action=allow"' 'L"protocol=TCP"' 'L"profile=private,domain"' "$PROGRAM_ON_WINDOWS"; do
  [[ $rule == *"$word"* ]] || {
    echo "The installer did not ask netsh for an inbound rule with $word; netsh was asked: ${rule:-nothing}" >&2
    exit 1
  }
done
# The samples only where the entry takes them from: a game started in the
# program's folder would play where a standard user cannot write.
[[ ! -e $INSTALLED/ipcka.txt && ! -e $INSTALLED/vynosy.txt ]] || {
  echo "The installer put samples into the program's folder." >&2
  exit 1
}
grep -q 'Dokumenty\\ZUZhra-hra' "$INSTALLED/navod.html" && ! grep -q 'domovské složce' "$INSTALLED/navod.html" || {
  echo "The installed guide is not the one for Windows." >&2
  exit 1
}
env -u WINEPATH "$WINE" start /unix "$ENTRY"
install_ok=0
if panel=$(wait_window 'Ovládací panel' 60) &&
  wait_file_change "$DOCUMENTS/ZUZhra-hra/zuzhra.dat" 20 ""; then
  play_transfer_and_close "$panel" "$DOCUMENTS/ZUZhra-hra" && install_ok=1
fi
# The second start goes on with the game in the folder, which it never
# overwrites from the samples.
if ((install_ok)); then
  install_ok=0
  game_before=$(cat "$DOCUMENTS/ZUZhra-hra/zuzhra.dat")
  printf '10.9.9.9\r\n' >>"$DOCUMENTS/ZUZhra-hra/ipcka.txt"
  env -u WINEPATH "$WINE" start /unix "$ENTRY"
  if panel=$(wait_window 'Ovládací panel' 60) && sleep 2 && close_panel "$panel" &&
    grep -q 10.9.9.9 "$DOCUMENTS/ZUZhra-hra/ipcka.txt" &&
    [[ $(cat "$DOCUMENTS/ZUZhra-hra/zuzhra.dat") == "$game_before" ]]; then
    install_ok=1
  fi
fi
((install_ok)) || {
  echo "The Start-menu entry did not start a game in Documents\\ZUZhra-hra." >&2
  exit 1
}
WINEDEBUG=-all,fixme+netsh env -u WINEPATH "$WINE" "$INSTALLED/uninstall.exe" /S 2>"$BUILD/netsh-uninstall.log"
# The uninstaller copies itself away and goes on from there.
for _ in $(seq 40); do
  [[ -e $INSTALLED || -e $ENTRY ]] || break
  sleep 0.25
done
"$WINESERVER" --kill 2>/dev/null || true
stop_virtual_screen
[[ ! -e $INSTALLED && ! -e $ENTRY && -f $DOCUMENTS/ZUZhra-hra/zuzhra.dat ]] || {
  echo "The uninstaller left the program, or took the game folder with it." >&2
  exit 1
}
[[ $(firewall_asked "$BUILD/netsh-uninstall.log" delete) == *"$PROGRAM_ON_WINDOWS"* ]] || {
  echo "The uninstaller did not ask netsh to delete the program's firewall rule." >&2
  exit 1
}

# The real clicks only a window manager gives: a box stays in front of every
# window of the program, and one click runs a command with the name list open.
log "Clicks under wine: the box in front, the name list"
scripts/box-in-front.sh wine || {
  echo "A box did not stay in front of the program's windows under wine." >&2
  exit 1
}
scripts/name-list-click.sh wine || {
  echo "One click with the name list open did not run the command under wine." >&2
  exit 1
}
log "A station under wine joins a Linux console"
scripts/station-under-wine.sh || {
  echo "The station under wine did not join the Linux console, or its command did not reach it." >&2
  exit 1
}

size() { du -h "$1" | cut -f1; }
log "Done"
echo "Built:"
echo "  $BUILD/$NAME.zip ($(size "$BUILD/$NAME.zip"))"
echo "  $BUILD/ZUZhra-$VERSION-setup.exe ($(size "$BUILD/ZUZhra-$VERSION-setup.exe"))"
echo "Proved under wine:"
echo "  $(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)/\1 tests passed/p' "$BUILD/ctest.out")"
echo "  the portable folder played a money transfer through ZUZhra.exe and saved it"
echo "  the installer installed every file of the portable folder, the samples in examples\\ only and the Windows guide;"
echo "  the Start-menu entry started a game in Documents\\ZUZhra-hra, played it and kept it on a second start;"
echo "  the installer asked netsh for ZUZhra.exe's inbound rule on private and domain networks (wine's netsh makes none),"
echo "  the uninstaller to delete it"
echo "  the uninstaller removed the program and kept the game folder"
echo "  a box stayed in front after a click on the panel, the players' window and the overview;"
echo "  one click on Chránit and on Zrušit službu ran them with the name list open"
echo "  ZUZhra.exe --pripojit joined a Linux console on loopback as Stanice 1 and sent money from its panel:"
echo "  its box on the station, none on the console, the game and the journal's row by Stanice 1 in the console's folder"
