#!/usr/bin/env bash
# Runs the real Pairwick under Xvfb from a fresh folder, clicks Play, Start and the rules'
# Close like a player, and checks that a game is in progress: tile faces cover the board area
# (the setup screen has few there) and the picture changed from the setup screen.
# Usage: xvfb_game.sh <Pairwick executable> <output folder>
set -euo pipefail
program=$1
out=$2
shots=$out
source "$(dirname "$0")/../Support/xvfb.sh"

xvfb_reexec 1024x768 "$0" "$@"

# A private copy: fresh settings (the rules show before the first game), no saved game.
xvfb_game_copy "$program" "$out"
./Pairwick &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Pairwick\$" | head -n 1)
[ -n "$window" ] || { echo "no Pairwick window"; exit 1; }

shot() { import -window "$window" "$out/$1.png"; }
# Share of light tile-face pixels in a region of a screenshot.
tile_share() { convert "$out/$1.png" -crop "$2" -fx "(r>0.85&&g>0.8&&b>0.7)?1:0" -format "%[fx:mean]" info:; }

wait_for_play 330 540 60

click 400 528          # Play
shot setup
click 496 542          # Start: the rules open first
shot rules
click 613 539 2        # the rules' Close: the game starts
shot game

size=$(identify -format "%w %h" "$out/game.png")
[ "$size" = "800 600" ] || { echo "window is $size, not 800 600"; exit 1; }
board=$(tile_share game 640x360+80+100)
setup_share=$(tile_share setup 640x360+80+100)
changed=$(compare -metric AE "$out/setup.png" "$out/game.png" null: 2>&1 || true)
echo "tile faces cover $board of the board area (setup screen: $setup_share), pixels changed $changed"
awk -v s="$board" 'BEGIN { exit !(s > 0.3) }' || { echo "the board is not drawn"; exit 1; }
[ "${changed%% *}" -gt 100000 ] || { echo "the game screen did not replace the setup screen"; exit 1; }
# SIGTERM (a logout, a shutdown) during a game saves it as a close does and ends the program by
# itself: exit code 0, not the 128 + 15 of the watchdog that ends it after its grace period.
rm -f "$out/game/Save.dat"
sent=$(date +%s%3N)
kill -TERM "$pid"
while kill -0 "$pid" 2>/dev/null && ! ps -o stat= -p "$pid" | grep -q Z && [ $(( $(date +%s%3N) - sent )) -lt 10000 ]; do
  sleep 0.02
done
set +e
wait "$pid"
status=$?
set -e
took=$(( $(date +%s%3N) - sent ))
echo "SIGTERM: exit code $status after $took ms"
[ "$status" -eq 0 ] || { echo "the program did not end by itself on SIGTERM"; exit 1; }
[ -s "$out/game/Save.dat" ] || { echo "the game was not saved on SIGTERM"; exit 1; }
echo "the game was saved on SIGTERM"
trap - EXIT
echo "ok"
