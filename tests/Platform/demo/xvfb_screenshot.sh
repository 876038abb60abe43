#!/usr/bin/env bash
# Runs a Pairwick window program under Xvfb, waits for its first frames, takes a screenshot of
# its window and checks that the window is 800x600 and drawn (not one flat colour).
# Usage: xvfb_screenshot.sh <program> <window title> <output folder> [self-closing]
set -euo pipefail
program=$1
title=$2
out=$3
self_closing=${4:-0}
mkdir -p "$out"
[ -x "$program" ] || { echo "no program $program (build it first)"; exit 1; }

source "$(dirname "$0")/../../Support/xvfb.sh"
xvfb_reexec 1024x768 "$0" "$@"

xvfb_program_environment
[ "$self_closing" = 1 ] && export PAIRWICK_DEMO_SECONDS=12
cd "$(dirname "$program")"
"$program" &
pid=$!
# A close request after loading only leads the game to its setup screen, so a program that has
# not ended shortly after being asked to is killed: an orphan would outlive the X server.
stop_program() {
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
}
trap stop_program EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1 || true)
[ -n "$window" ] || { echo "no window titled $title"; exit 1; }
shot="$out/screenshot.png"
# The first frames may take a moment (a software GL driver compiles its shaders first).
for attempt in 1 2 3 4 5 6 7 8; do
  sleep 1
  import -window "$window" "$shot"
  size=$(identify -format "%w %h" "$shot")
  deviation=$(convert "$shot" -format "%[fx:standard_deviation]" info:)
  echo "attempt $attempt: window $window size $size deviation $deviation"
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.01) }' && break
done
[ "$size" = "800 600" ] || { echo "window is $size, not 800 600"; exit 1; }
awk -v d="$deviation" 'BEGIN { exit !(d > 0.01) }' || { echo "window looks blank"; exit 1; }

if [ "$self_closing" = 1 ]; then
  # The program closes its own window; it must end cleanly.
  wait "$pid"
  status=$?
  trap - EXIT
  [ "$status" = 0 ] || { echo "exit status $status"; exit 1; }
fi
echo "ok"
