# The start-up the screenshot tests share, sourced by the scripts that drive a real program
# under Xvfb: the private X server, the private copy of the game, and reading and clicking its
# window. The functions read the caller's $window (the program's window) and $shots (the folder
# its screenshots go to).

# Runs the calling script again inside a fresh Xvfb server whose screen has the given size
# ("1024x768"); inside it, returns at once. Usage: xvfb_reexec SIZE "$0" "$@"
xvfb_reexec() {
  local size=$1
  shift
  if [ -z "${PAIRWICK_IN_XVFB:-}" ]; then
    export PAIRWICK_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 ${size}x24" "$@"
  fi
}

# The real display and silent audio; leaks are not what these tests look for.
xvfb_program_environment() {
  unset SDL_VIDEODRIVER
  export SDL_AUDIODRIVER=dummy
  export ASAN_OPTIONS=detect_leaks=0
}

# A private copy of the game in OUT/game (fresh settings, no saved game, no best times) with its
# pack and cursor, made the current folder. Usage: xvfb_game_copy PROGRAM OUT
xvfb_game_copy() {
  rm -rf "$2" && mkdir -p "$2/game"
  local bin_dir
  bin_dir=$(dirname "$1")
  cp "$1" "$bin_dir/Pairwick.qvt" "$bin_dir/cur.ani" "$2/game/"
  xvfb_program_environment
  cd "$2/game"
}

# "r g b" of one pixel of a screenshot. Usage: pixel NAME X Y
pixel() { convert "$shots/$1.png" -crop "1x1+$2+$3" -depth 8 -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n" info:; }

# A left click at a point of the window, then a pause (a second unless given) for the program to
# answer. Usage: click X Y [SECONDS]
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep "${3:-1}"
}

# Waits for the red Play button the game draws once loading is done: takes "loading" screenshots
# (with the caller's shot) until the pixel at X Y is red, for at most TRIES half-seconds, and
# fails the test when it never is or the program ($pid) has ended; $program_log, when set, is
# shown then. Usage: wait_for_play X Y TRIES
wait_for_play() {
  local r=0 g=0 b=0 attempt
  for attempt in $(seq 1 "$3"); do
    sleep 0.5
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the game ended while loading"
      [ -n "${program_log:-}" ] && cat "$program_log"
      exit 1
    fi
    shot loading
    read -r r g b < <(pixel loading "$1" "$2")
    [ "$r" -gt $((g + 60)) ] && return 0
  done
  echo "no Play button at ($1, $2) after loading (pixel $r $g $b)"
  exit 1
}
