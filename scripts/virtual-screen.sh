# Sourced by the measuring scripts: a virtual X screen with a window manager,
# as a game master's desktop is, for the windows to be timed on.
#
#   start_virtual_screen WIDTHxHEIGHT   sets DISPLAY and QT_QPA_PLATFORM, and
#                                       xvfb and wm to the two processes
#   stop_virtual_screen                 ends both

start_virtual_screen() {
  # -displayfd lets the server pick a free display, so two runs side by side
  # never meet on one.
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  local number
  read -r -t 10 number <"$fifo" || { echo "Xvfb did not start" >&2; return 1; }
  rm -f "$fifo"
  export DISPLAY=:$number QT_QPA_PLATFORM=xcb
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1  # openbox takes the screen
}

stop_virtual_screen() {
  kill "${wm:-}" "${xvfb:-}" 2>/dev/null || true
}
