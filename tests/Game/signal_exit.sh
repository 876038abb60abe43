#!/usr/bin/env bash
# Starts the real Pairwick (dummy video and audio) once for each of SIGTERM, SIGINT and SIGHUP,
# sends it the signal once its frame loop runs, and checks that it ends by itself with exit code
# 0: the watchdog, which guarantees the two seconds, would end it with 128 + the signal, and the
# signal's default action would kill it likewise.
# Usage: signal_exit.sh <Pairwick executable> <output folder>
set -euo pipefail
program=$1
out=$2

rm -rf "$out" && mkdir -p "$out"
bin_dir=$(dirname "$program")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0
# The debug channel says when the frame loop runs.
export PAIRWICK_DEBUG=1
export XDG_DATA_HOME="$out/data" XDG_STATE_HOME="$out/state"

now_ms() { date +%s%3N; }
running() { grep -q "the frame loop runs" "$1"; }

pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true' EXIT
for name in TERM INT HUP; do
  game="$out/$name"
  mkdir -p "$game"
  cp "$program" "$bin_dir/Pairwick.qvt" "$bin_dir/cur.ani" "$game/"
  (cd "$game" && exec ./Pairwick > "$game/output.txt" 2>&1) &
  pid=$!
  for attempt in $(seq 1 600); do
    running "$game/output.txt" && break
    kill -0 "$pid" 2>/dev/null || { echo "SIG$name: Pairwick ended before the signal"; cat "$game/output.txt"; exit 1; }
    sleep 0.05
  done
  running "$game/output.txt" || { echo "SIG$name: Pairwick's frame loop never ran"; exit 1; }
  sent=$(now_ms)
  kill -s "$name" "$pid"
  # Poll rather than wait, so that a program that never ends cannot hang the test.
  while kill -0 "$pid" 2>/dev/null && [ $(( $(now_ms) - sent )) -lt 10000 ]; do
    if ! ps -o stat= -p "$pid" | grep -q Z; then sleep 0.02; else break; fi
  done
  set +e
  wait "$pid"
  status=$?
  set -e
  took=$(( $(now_ms) - sent ))
  pid=""
  echo "SIG$name: exit code $status after $took ms"
  [ "$status" -eq 0 ] || { echo "SIG$name: expected exit code 0"; tail -n 5 "$game/output.txt"; exit 1; }
done
trap - EXIT
echo "ok"
