#!/usr/bin/env bash
# Runs the real Pairwick under Xvfb on a 1600x1200 screen with no window manager, as a player
# who wants it large: started in full screen, the window must cover the screen and show the
# picture at scale 2 with hard pixel edges (every picture pixel a 2x2 square of one colour, no
# blended pixel between two), and clicks at that scale must reach their buttons (Play, Start,
# the rules' Close). Back in a window and resized to the screen's size, the picture is again
# crisp at scale 2; the settings file then keeps that size.
# Usage: xvfb_scaled.sh <Pairwick executable> <output folder>
set -euo pipefail
program=$1
out=$2
shots=$out
source "$(dirname "$0")/../Support/xvfb.sh"

xvfb_reexec 1600x1200 "$0" "$@"

xvfb_game_copy "$program" "$out"
./Pairwick --fullscreen &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true' EXIT

timeout 30 xdotool search --sync --onlyvisible --name "^Pairwick\$" > /dev/null || { echo "no Pairwick window"; exit 1; }

shot() { import -window root "$out/$1.png"; }
# A point of the 800x600 picture at scale 2, filling the screen: the middle of its 2x2 square.
click2() {
  xdotool mousemove $(($1 * 2 + 1)) $(($2 * 2 + 1))
  sleep 0.3
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep "${3:-1}"
}
tile_share() { convert "$out/$1.png" -crop "$2" -fx "(r>0.85&&g>0.8&&b>0.7)?1:0" -format "%[fx:mean]" info:; }
# Pixels of a screenshot's region that differ from their 2x2 square's top-left pixel: 0 when the
# picture was scaled by 2 with nearest-neighbour pixels.
soft_pixels() {
  convert "$out/$1.png" -crop "$2" +repage "$out/$1-region.png"
  convert "$out/$1-region.png" -sample 50% -sample 200% "$out/$1-blocks.png"
  compare -metric AE "$out/$1-region.png" "$out/$1-blocks.png" null: 2>&1 || true
}
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }

wait_for_play 661 1081 60
# The display may have had the window made anew when it attached: the one left is the game's.
window=$(xdotool search --onlyvisible --name "^Pairwick\$" | tail -n 1)
size=$(geometry)
echo "full screen window: $size"
[ "$size" = "1600x1200" ] || { echo "the full-screen window does not cover the 1600x1200 screen"; exit 1; }

click2 400 528          # Play
click2 496 542          # Start: the rules open first
click2 613 539 2        # the rules' Close: the game starts
shot full
board=$(tile_share full 1280x720+160+200)
soft=$(soft_pixels full 1600x1200+0+0)
echo "full screen: tile faces cover $board of the board area, $soft pixels off their 2x2 squares"
awk -v s="$board" 'BEGIN { exit !(s > 0.3) }' || { echo "no board on the screen: the clicks at scale 2 missed"; exit 1; }
[ "$soft" = "0" ] || { echo "the picture at scale 2 has blended pixels"; exit 1; }

# Back to a window, then made as large as the screen as a player would drag it.
xdotool key --window "$window" alt+Return
sleep 1
size=$(geometry)
echo "window after Alt+Enter: $size"
[ "$size" = "800x600" ] || { echo "the window did not come back at its own size"; exit 1; }
xdotool windowmove "$window" 0 0
xdotool windowsize "$window" 1600 1200
sleep 1.5
shot window
board=$(tile_share window 1280x720+160+200)
soft=$(soft_pixels window 1600x1200+0+0)
echo "window at 1600x1200: tile faces cover $board of the board area, $soft pixels off their 2x2 squares"
awk -v s="$board" 'BEGIN { exit !(s > 0.3) }' || { echo "the board is not drawn at scale 2 in the window"; exit 1; }
[ "$soft" = "0" ] || { echo "the window's picture at scale 2 has blended pixels"; exit 1; }

# Ended by SIGTERM as at a logout: the settings keep the window's size.
kill -TERM "$pid"
set +e
wait "$pid"
status=$?
set -e
trap - EXIT
[ "$status" -eq 0 ] || { echo "the program did not end cleanly (exit code $status)"; exit 1; }
grep -q "^WindowWidth=1600" Pairwick.ini && grep -q "^WindowHeight=1200" Pairwick.ini ||
  { echo "the window's size is not in the settings file:"; cat Pairwick.ini; exit 1; }
echo "ok"
