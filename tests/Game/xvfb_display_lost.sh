#!/usr/bin/env bash
# The X server goes away under the real Pairwick (killed, as a session that logs out may end it
# before any signal reaches the game): during a game, the game is saved and the program ends by
# itself with exit code 1; while loading, it ends as promptly, with nothing to save.
# Usage: xvfb_display_lost.sh <Pairwick executable> <output folder>
set -euo pipefail
program=$1
out=$2
shots=$out
source "$(dirname "$0")/../Support/xvfb.sh"

xserver=""
number=""
pid=""
# A server killed leaves its lock and socket behind: they go with it.
stop_server() {
  [ -n "$xserver" ] || return 0
  kill -9 "$xserver" 2>/dev/null || true
  wait "$xserver" 2>/dev/null || true
  rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
  xserver=""
}
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  stop_server
}
trap cleanup EXIT

# A server of our own, so that the test can end it: the first free display number from 90.
start_server() {
  for number in $(seq 90 150); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
  done
  Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp > "$out/xvfb-$1.txt" 2>&1 &
  xserver=$!
  export DISPLAY=":$number"
  for _ in $(seq 1 100); do
    xdpyinfo > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the X server did not start"
  exit 1
}

# Kills the server and waits for the program to end; sets status to its exit code. A watchdog
# kills the program after 10 s and fails the test: an ending process passes through states
# (its main thread a zombie while the others are still torn down) that polling could misread.
# It runs in this shell, not in a command substitution, which could not wait for the program.
lose_display() {
  stop_server
  rm -f "$out/killed"
  (sleep 10 && kill -9 "$pid" 2>/dev/null && touch "$out/killed") &
  local watchdog=$!
  set +e
  wait "$pid"
  status=$?
  set -e
  pid=""
  pkill -P "$watchdog" sleep 2>/dev/null || true
  wait "$watchdog" 2>/dev/null || true
  if [ -e "$out/killed" ]; then
    echo "the program did not end within 10 s of losing its display"
    exit 1
  fi
}

# --- during a game -------------------------------------------------------------------------
xvfb_game_copy "$program" "$out"
export XDG_STATE_HOME="$out/state"
start_server game
program_log="$out/game-output.txt"
./Pairwick > "$program_log" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Pairwick\$" | head -n 1)
[ -n "$window" ] || { echo "no Pairwick window"; exit 1; }
shot() { import -window "$window" "$out/$1.png"; }
wait_for_play 330 540 60
click 400 528          # Play
click 496 542          # Start: the rules open first
click 613 539 2        # the rules' Close: the game starts
rm -f Save.dat
lose_display
echo "display lost during a game: exit code $status"
[ "$status" -eq 1 ] || { echo "expected exit code 1"; cat "$program_log"; exit 1; }
[ -s Save.dat ] || { echo "the game was not saved"; cat "$program_log"; exit 1; }
grep -rqs "connection to the display is lost" "$out/state" || { echo "the log does not say why the program ended"; exit 1; }
echo "the game was saved"

# --- while loading ---------------------------------------------------------------------------
start_server loading
rm -f Save.dat
./Pairwick > "$out/loading-output.txt" 2>&1 &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --name "^Pairwick\$" > /dev/null
lose_display
echo "display lost while loading: exit code $status"
[ "$status" -eq 1 ] || { echo "expected exit code 1"; cat "$out/loading-output.txt"; exit 1; }
[ ! -e Save.dat ] || { echo "a game was saved from the loading screen"; exit 1; }

trap - EXIT
echo "ok"
