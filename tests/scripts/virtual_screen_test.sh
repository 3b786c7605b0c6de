#!/usr/bin/env bash
# The window tests' verdicts come back through scripts/virtual-screen.sh: it
# must run the command on a screen with openbox already there and end with
# the command's own exit status.
set -euo pipefail
SCRIPT=$1
for tool in Xvfb openbox xprop xdpyinfo; do
  command -v "$tool" >/dev/null || {
    echo "needs $tool"
    exit 77
  }
done

status=0
bash "$SCRIPT" 640x480 bash -c \
  'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || exit 4; exit 3' || status=$?
case $status in
  3) ;;
  4) echo "the command found no window manager on the screen" && exit 1 ;;
  *) echo "exit status $status, not the command's 3" && exit 1 ;;
esac
bash "$SCRIPT" 640x480 true || {
  echo "a command that succeeded came back as a failure"
  exit 1
}
echo "virtual_screen: 1 passed, 0 failed"
