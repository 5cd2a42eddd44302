#!/usr/bin/env bash
# Starts a program built on the platform layer under a virtual X server (Xvfb)
# and saves a PNG picture of its main window. The layer takes the picture itself:
# with ARD_SCREENSHOT naming a file, the application grabs the screen around its
# main window ARD_SCREENSHOT_DELAY milliseconds (default 800) after showing it,
# then ends its message loop.
#
#   tools/screenshot.sh <out.png> <program> [arguments...]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 <out.png> <program> [arguments...]" >&2
  exit 2
fi
out=$(realpath -m "$1")
shift
command -v xvfb-run >/dev/null || { echo "screenshot.sh: xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }
rm -f "$out"
status=0
env -u QT_QPA_PLATFORM ARD_SCREENSHOT="$out" xvfb-run -a -s "-screen 0 1024x768x24" "$@" || status=$?
if [ ! -s "$out" ]; then
  echo "screenshot.sh: the program saved no picture (exit code $status)" >&2
  exit 1
fi
echo "$out"
exit "$status"
