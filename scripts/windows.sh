#!/usr/bin/env bash
# Builds the console for 64-bit Windows on Debian and tests it under wine.
#
#   scripts/windows.sh
#
# Installs the Debian packages it needs (nothing when they are there), builds
# Qt for Windows from Debian's own qtbase source once into a cache outside the
# clone, cross-builds the console and its tests with MinGW-w64, runs every
# test under wine, plays a short game through the real ZUZhra.exe under Xvfb,
# and leaves the portable zip and the installer in build-windows/.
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
WINE=/usr/lib/wine/wine64 # Debian's wine64 keeps its program off the PATH
log() { printf '\n== %s\n' "$*"; }

# --- Debian packages --------------------------------------------------------

PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools
  wine wine64 xvfb xauth openbox x11-utils imagemagick
  nsis zip pandoc xdotool wmctrl libgtest-dev fonts-crosextra-carlito fonts-dejavu-core
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  log "Installing: ${missing[*]}"
  SUDO=()
  [[ $(id -u) -ne 0 ]] && SUDO=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

VERSION=$(sed -n 's/^project(ZUZhra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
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
QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  # The host tools (moc, rcc, uic) are Debian's own, of the same version.
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  # Only what the console needs: Core, Gui, Widgets and Test.
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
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
  cat cmake/mingw-w64-x86_64.cmake
  "$MINGW-g++-posix" --version | head -1
) | sha256sum | cut -c1-12)
QT=$CACHE/qt-$QT_HASH

if [[ ! -f $QT/.complete ]]; then
  log "Building Qt $HOST_QT_VERSION for Windows into $QT (once; about 15 minutes on 8 cores)"
  src=$(fetch_source qt6-base "$HOST_QT_VERSION")
  rm -rf "$QT" "$QT.build"
  mkdir -p "$QT"
  # Qt's own toolchain file keeps pointing at this one; the copy in the
  # cache outlives the clone that built it.
  cp cmake/mingw-w64-x86_64.cmake "$QT/mingw-w64-x86_64.cmake"
  cmake -S "$src" -B "$QT.build" -G Ninja -DCMAKE_INSTALL_PREFIX="$QT" \
    -DCMAKE_TOOLCHAIN_FILE="$QT/mingw-w64-x86_64.cmake" "${QT_OPTIONS[@]}" >"$QT.configure.log"
  cmake --build "$QT.build" -j"$JOBS"
  cmake --install "$QT.build" >/dev/null
  rm -rf "$QT.build"
  touch "$QT/.complete"
fi
log "Qt for Windows: $QT"

# --- GoogleTest for Windows -------------------------------------------------

# The same GoogleTest as the Linux build uses, from Debian's source.
GTEST_VERSION=$(dpkg-query -W -f='${source:Version}' libgtest-dev)
GTEST_HASH=$( (
  echo "$GTEST_VERSION"
  cat cmake/mingw-w64-x86_64.cmake
  "$MINGW-g++-posix" --version | head -1
) | sha256sum | cut -c1-12)
GTEST=$CACHE/googletest-$GTEST_HASH
if [[ ! -f $GTEST/.complete ]]; then
  log "Building GoogleTest $GTEST_VERSION for Windows into $GTEST"
  src=$(fetch_source googletest "$GTEST_VERSION")
  rm -rf "$GTEST" "$GTEST.build"
  cmake -S "$src" -B "$GTEST.build" -G Ninja -DCMAKE_INSTALL_PREFIX="$GTEST" \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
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

# One wine prefix inside the build folder, so nothing of the user's own wine
# is touched. Mono and Gecko are not needed and not offered.
export WINEPREFIX=$BUILD/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINE_RUN=$BUILD/wine-run
cat >"$WINE_RUN" <<RUN
#!/bin/sh
# Runs a Windows program of this build under wine with Qt's DLLs on its path.
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
export WINEPATH='$WINE_DLL_PATH'
# wine hands no QT_ variable to a Windows program, only WINEQT_ ones renamed.
for name in \$(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE\$name=\"\\\$\$name\""
done
# Absolute paths become Windows paths on drive Z:, so that a program that
# changes its folder to one on C: still finds them.
count=\$#
for arg in "\$@"; do
  case \$arg in
    /*) arg="Z:\$(printf '%s' "\$arg" | tr / '\\\\')" ;;
  esac
  set -- "\$@" "\$arg"
done
shift "\$count"
exec '$WINE' "\$@"
RUN
chmod +x "$WINE_RUN"
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  log "Making the wine prefix $WINEPREFIX"
  "$WINE" wineboot --init >/dev/null 2>&1
fi

# --- the console for Windows ------------------------------------------------

log "Building the console for Windows in $BUILD/build"
"$QT/bin/qt-cmake" -S . -B "$BUILD/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$GTEST" -DCMAKE_FIND_ROOT_PATH="$GTEST" \
  -DZUZHRA_BUILD_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE_RUN" >/dev/null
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
/usr/lib/wine/wineserver64 --kill 2>/dev/null || true
/usr/lib/wine/wineserver64 --persistent
trap '/usr/lib/wine/wineserver64 --kill 2>/dev/null || true' EXIT
QT_QPA_PLATFORM=offscreen QT_FORCE_STDERR_LOGGING=1 QT_QPA_FONTDIR="$(winpath "$FONTS")" ctest --test-dir "$BUILD/build" --output-on-failure -j"$JOBS" |
  tee "$BUILD/ctest.out"
