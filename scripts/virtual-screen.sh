# shellcheck shell=bash
# A virtual X screen with a window manager, as a game master's desktop is:
# Xvfb on a display of its own and openbox. The one place that starts them,
# for the measuring scripts, the Windows runs under wine and the window tests.
#
# Sourced:
#   start_virtual_screen WIDTHxHEIGHT   sets DISPLAY and QT_QPA_PLATFORM=xcb,
#                                       and XVFB_PID and OPENBOX_PID
#   VIRTUAL_SCREEN_MONITORS             when set, splits the screen into
#                                       monitors, separated by ";", each as
#                                       xrandr --setmonitor takes it
#                                       ("NAME W/mmxH/mm+X+Y"), the first on
#                                       the screen's output
#   stop_virtual_screen                 ends both and waits for them
# Run:
#   scripts/virtual-screen.sh WIDTHxHEIGHT COMMAND [ARG...]
#       runs COMMAND on a screen of its own and ends with its exit status
#       (2 when the screen did not start); the screen ends with it.

start_virtual_screen() {
  local size=${1%x24} fifo number
  # -displayfd lets the server pick a free display, so two runs side by side
  # never meet on one. -noreset: a server that its last client leaves starts
  # afresh, and a client that comes in the middle of it (openbox, after the
  # check below) is refused.
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  if ! read -r -t 10 number <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=:$number QT_QPA_PLATFORM=xcb
  local answered=''
  for _ in $(seq 300); do
    if xdpyinfo >/dev/null 2>&1; then
      answered=1
      break
    fi
    sleep 0.1
  done
  if [[ -z $answered ]]; then
    echo "Xvfb on $DISPLAY does not answer (xdpyinfo, of x11-utils)" >&2
    return 1
  fi
  openbox >/dev/null 2>&1 &
  OPENBOX_PID=$!
  # openbox takes the screen once it has set its check window on the root;
  # on a busy machine that can take several seconds, and a command run
  # before it would see a screen with no window manager.
  local ready=''
  for _ in $(seq 300); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      ready=1
      break
    fi
    kill -0 "$OPENBOX_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $ready ]]; then
    echo "openbox did not start" >&2
    return 1
  fi
  if [[ -n ${VIRTUAL_SCREEN_MONITORS:-} ]] && ! set_virtual_monitors "$VIRTUAL_SCREEN_MONITORS"; then
    echo "xrandr did not set the monitors" >&2
    return 1
  fi
}

# Asks the X server for the monitors until it lists all of them.
set_virtual_monitors() {
  local -a monitors
  local monitor output
  IFS=';' read -r -a monitors <<<"$1"
  for _ in $(seq 20); do
    output=screen
    for monitor in "${monitors[@]}"; do
      # shellcheck disable=SC2086 # the monitor's name and geometry
      xrandr --setmonitor $monitor "$output" >/dev/null 2>&1
      output=none
    done
    xrandr --listmonitors 2>/dev/null | head -1 | grep -qx "Monitors: ${#monitors[@]}" && return 0
    sleep 0.1
  done
  return 1
}

stop_virtual_screen() {
  kill "${OPENBOX_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true
  wait "${OPENBOX_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true
  OPENBOX_PID='' XVFB_PID=''
  unset DISPLAY
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -u
  if (($# < 2)); then
    echo "usage: $0 WIDTHxHEIGHT COMMAND [ARG...]" >&2
    exit 2
  fi
  size=$1
  shift
  trap stop_virtual_screen EXIT
  trap 'exit 143' TERM INT
  start_virtual_screen "$size" || exit 2
  "$@" &
  command_pid=$!
  # A signal to this script ends the command too, before the screen goes.
  trap 'kill "$command_pid" 2>/dev/null; wait "$command_pid"; exit 143' TERM INT
  wait "$command_pid"
fi
