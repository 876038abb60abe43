#!/usr/bin/env bash
# Runs the real Pairwick under Xvfb with a window manager (Openbox), which frames the window and
# carries out maximize and full-screen requests itself. The window cannot be made smaller than
# 640x480; full screen (F11, Alt+Enter, the maximize box) covers the screen, and the window comes
# back from it at its own size and place, to the pixel, however often; the settings file keeps
# that size and place and the next start uses them.
# Usage: xvfb_window_manager.sh <Pairwick executable> <output folder>
set -euo pipefail
program=$1
out=$2
shots=$out
source "$(dirname "$0")/../Support/xvfb.sh"

xvfb_reexec 1600x1200 "$0" "$@"

xvfb_game_copy "$program" "$out"

openbox > "$out/openbox.log" 2>&1 &
wm=$!
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

start() {
  ./Pairwick "$@" >> "$out/pairwick.log" 2>&1 &
  pid=$!
  timeout 30 xdotool search --sync --onlyvisible --name "^Pairwick\$" > /dev/null ||
    { echo "no Pairwick window"; exit 1; }
  # The display may have the window made anew when it attaches: the one left is the game's.
  sleep 3
  window=$(xdotool search --onlyvisible --name "^Pairwick\$" | tail -n 1)
}
stop() {
  kill -TERM "$pid"
  set +e
  wait "$pid"
  local status=$?
  set -e
  pid=
  [ "$status" -eq 0 ] || { echo "the program did not end cleanly (exit code $status)"; exit 1; }
}
# The window's inside: "x,y wxh" on the screen.
where() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y " " w "x" h}'
}
expect() {
  local got
  got=$(where)
  echo "$1: $got"
  [ "$got" = "$2" ] || { echo "expected $2"; exit 1; }
}

start --windowed
xdotool windowsize "$window" 300 200
sleep 1
size=$(where | cut -d' ' -f2)
echo "asked for 300x200: $size"
[ "$size" = "640x480" ] || { echo "the window is smaller than 640x480"; exit 1; }

xdotool windowsize "$window" 1000 750
sleep 1
place=$(where)
echo "the window's own place and size: $place"
for way in F11 alt+Return F11 alt+Return maximize; do
  if [ "$way" = maximize ]; then
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  else
    xdotool key --window "$window" "$way"
  fi
  sleep 1.5
  expect "full screen by $way" "0,0 1600x1200"
  xdotool key --window "$window" F11
  sleep 1.5
  expect "back from full screen" "$place"
done
stop
grep -q "^WindowWidth=1000" Pairwick.ini && grep -q "^WindowHeight=750" Pairwick.ini ||
  { echo "the window's size is not in the settings file:"; cat Pairwick.ini; exit 1; }

start
expect "started again" "$place"
xdotool key --window "$window" F11
sleep 1.5
stop
start
expect "started again in full screen" "0,0 1600x1200"
xdotool key --window "$window" alt+Return
sleep 1.5
expect "back from full screen" "$place"
stop
echo "ok"
