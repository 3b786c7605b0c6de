#!/usr/bin/env bash
# A station of the Windows build joins a Linux console on this computer's
# loopback, on a virtual screen with openbox: the console is the real
# console's code (tests/net/console_peer: the panel, the board's server and
# the stations' hub on 127.0.0.1, its boxes told on its output), built here
# for Linux; ZUZhra.exe of the portable folder starts under wine with
# --pripojit and the console's code, and the console must list it as
# "Stanice 1 (127.0.0.1)". Then 5 sent from A to B on the station's panel
# must show its box on the station, none on the console, and leave the
# console's game saved with A 995 and B 1005 and the journal's row entered by
# "Stanice 1".
# Pictures of the screen, the console's game folder and both programs' output
# stay in build-windows/station/.
#   scripts/station-under-wine.sh    (after scripts/windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
scripts/install-missing.sh g++ cmake ninja-build qt6-base-dev qt6-websockets-dev libgtest-dev \
  xvfb openbox x11-utils xdotool imagemagick
# shellcheck source=panel-steps.sh
source scripts/panel-steps.sh
prepare_program wine
OUT=$BUILD/station
PEER_BUILD=$BUILD/linux-peer
CONSOLE=$OUT/console
rm -rf "$OUT" && mkdir -p "$CONSOLE"

# Only the console's program of a Linux build beside the Windows one.
echo "Building the Linux console (console_peer) in $PEER_BUILD"
cmake -S . -B "$PEER_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUZHRA_BUILD_BENCH=OFF >"$OUT/peer-build.log" 2>&1 &&
  cmake --build "$PEER_BUILD" -j"${ZUZHRA_WINDOWS_JOBS:-$(nproc)}" --target console_peer >>"$OUT/peer-build.log" 2>&1 || {
  tail -30 "$OUT/peer-build.log"
  echo "the Linux console did not build; its log is $OUT/peer-build.log" >&2
  exit 1
}

# The console's game: two computers and a yield table, as its tests have it.
printf '10.0.0.1\r\n10.0.0.2\r\n' >"$CONSOLE/ipcka.txt"
printf '1000\t2000\t3000\t4000\t5000\r\n' >"$CONSOLE/vynosy.txt"
peer=
stop_peer() {
  [[ -n $peer ]] || return 0
  kill "$peer" 2>/dev/null || true
  wait "$peer" 2>/dev/null || true
  peer=
}
trap 'stop_peer; stop_program; rm -rf "$GAME"' EXIT
coproc PEER {
  cd "$CONSOLE" && exec env QT_QPA_PLATFORM=offscreen "$PEER_BUILD/tests/net/console_peer" 2>"$OUT/console.err"
}
peer=$PEER_PID
# Everything the console prints goes to console.out too.
peer_in=${PEER[1]} peer_out=${PEER[0]}
# The console's next line, within $1 seconds.
peer_line() {
  local line
  IFS= read -r -t "$1" -u "$peer_out" line || return 1
  printf '%s\n' "$line" >>"$OUT/console.out"
  printf '%s\n' "$line"
}
# The code of the box line $1 ("box Kód pro novou stanici: 123 456 …").
code_of() { sed -n 's/^box [^0-9]*\([0-9]\{3\}\) \([0-9]\{3\}\).*/\1\2/p' <<<"$1"; }

line=$(peer_line 20) && port=${line#port } && [[ $port =~ ^[0-9]+$ ]] &&
  line=$(peer_line 20) && code=$(code_of "$line") && [[ -n $code ]] || {
  echo "the Linux console did not tell its port and a station's code; see $OUT" >&2
  exit 1
}
echo "the Linux console listens on 127.0.0.1:$port, the station's code $code"

start_virtual_screen 1366x768
start_program --pripojit "127.0.0.1:$port" --kod "$code"
station=$(wait_window 'stanice konzole .*jako Stanice' 90) || {
  echo "no station's panel joined under wine; its title: \"$(xdotool search --name 'stanice konzole' getwindowname 2>/dev/null)\"" >&2
  exit 1
}
sleep 2
import -window root "$OUT/station-joined.png"
echo "the station's title under wine: \"$(xdotool getwindowname "$station")\""

# "stanice" makes the console tell the stations it has; the lines before its
# "stanice" line, which nothing the station did should have made (its boxes
# are the station's), are printed as a fault.
listed() {
  local line others=''
  printf 'stanice\n' >&"$peer_in"
  while line=$(peer_line 10); do
    if [[ $line == stanice\ * ]]; then
      [[ -z $others ]] || printf 'the console printed: %s\n' "$others" >&2
      echo "${line#stanice }"
      [[ -z $others ]]
      return
    fi
    others+="$line; "
  done
  echo "the console did not list its stations" >&2
  return 1
}
stations=$(listed) && echo "the Linux console lists: $stations" &&
  [[ $stations == *"Stanice 1 (127.0.0.1)"* ]] || {
  echo "the Linux console does not list the station as Stanice 1 (127.0.0.1)" >&2
  exit 1
}

# A money transfer on the station's panel: its box on the station, the game
# changed in the console's folder.
failed=0
if play_transfer "$station" "$CONSOLE"; then
  sleep 1
  import -window root "$OUT/station-sent.png"
  money=$(sed -n '512,513p' "$CONSOLE/zuzhra.dat" | tr -d '\r' | tr '\n' ' ')
  row=$(tail -1 "$CONSOLE/denik.csv" | iconv -f CP1250 -t UTF-8 | tr -d '\r')
  echo "the console's zuzhra.dat: money of A and B: $money"
  echo "the console's last journal row: $row"
  [[ $money == "995 1005 " ]] || {
    echo "the console's game does not have A 995 and B 1005" >&2
    failed=1
  }
  [[ $row == *';Stanice 1;'* ]] || {
    echo "the journal's row does not name Stanice 1" >&2
    failed=1
  }
  stations=$(listed) || failed=1
else
  echo "the station's transfer did not reach the console's game" >&2
  failed=1
fi

# The station's panel closed ends the program; wine goes with the screen.
xdotool windowactivate --sync "$station" key alt+F4 2>/dev/null || true
for _ in $(seq 40); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.25
done
stop_program
stop_peer
((failed == 0)) || {
  echo "the console's errors:" && cat "$OUT/console.err"
  exit 1
}
