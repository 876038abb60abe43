#!/usr/bin/env bash
# Starts the installed /usr/games/pairwick on the current X display from an empty home, waits
# for its Play button (drawn once the pack, read from the installed data folder, has loaded),
# clicks Play, then the setup screen's Exit button, and expects the program to end by itself
# with status 0 and without an error log. Screenshots go to the work folder.
# Usage: play_installed.sh <work folder>   (run under xvfb-run)
set -euo pipefail
work=$1
shots=$work
source "$(dirname "$0")/../Support/xvfb.sh"
rm -rf "$work" && mkdir -p "$work/home" "$work/cwd"
export HOME="$work/home"
unset XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_HOME SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
cd "$work/cwd"

/usr/games/pairwick --windowed > "$work/stdout" 2> "$work/stderr" &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true' EXIT

window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Pairwick\$" | head -n 1 || true)
[ -n "$window" ] || { echo "no Pairwick window"; cat "$work/stderr"; exit 1; }

shot() { import -window "$window" "$work/$1.png"; }

program_log=$work/stderr
wait_for_play 330 540 120

click 400 528   # Play
shot setup
click 92 544    # the setup screen's Exit

status=timeout
for attempt in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    break
  fi
  sleep 0.1
done
trap - EXIT
[ "$status" = 0 ] || { kill -9 "$pid" 2>/dev/null || true; echo "the game did not end cleanly after Exit: $status"; cat "$work/stderr"; exit 1; }
if [ -d "$HOME/.local/state/pairwick" ]; then
  echo "the game logged errors:"; cat "$HOME/.local/state/pairwick"/*; exit 1
fi
echo "loaded, reached the setup screen and quit with status 0"
