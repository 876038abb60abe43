#!/usr/bin/env bash
# Runs the real Pairwick with --help, --version and an unknown option from a copy in an empty
# folder, with an empty home and no display: each must answer at once with its exit status and
# leave no file anywhere (no settings, no log, no data folder), which also shows that none of
# them opened a window (there is no display to open one on).
# Usage: command_line.sh <Pairwick executable> <expected version> <work folder>
set -euo pipefail
program=$1
version=$2
work=$3

rm -rf "$work" && mkdir -p "$work/bin" "$work/home" "$work/cwd"
cp "$program" "$work/bin/Pairwick"
export HOME="$work/home"
unset XDG_DATA_HOME XDG_STATE_HOME DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
export ASAN_OPTIONS=detect_leaks=0
cd "$work/cwd"

fail() { echo "FAIL: $*"; exit 1; }
# run <expected status> <stdout file> <stderr file> args...
run() {
  local expected=$1 out=$2 err=$3 status=0
  shift 3
  timeout 20 "$work/bin/Pairwick" "$@" > "$out" 2> "$err" || status=$?
  [ "$status" = "$expected" ] || fail "Pairwick $* exited $status, not $expected: $(cat "$err")"
}

run 0 "$work/help.out" "$work/help.err" --help
grep -q "^Usage: Pairwick \[--fullscreen | --windowed\]" "$work/help.out" || fail "help: $(cat "$work/help.out")"
[ ! -s "$work/help.err" ] || fail "help wrote to stderr: $(cat "$work/help.err")"

run 0 "$work/version.out" "$work/version.err" --version
[ "$(cat "$work/version.out")" = "Pairwick $version" ] || fail "version: $(cat "$work/version.out")"

run 2 "$work/bad.out" "$work/bad.err" --no-such-option
[ ! -s "$work/bad.out" ] || fail "refusal wrote to stdout"
grep -q "^Usage: Pairwick " "$work/bad.err" || fail "no usage line: $(cat "$work/bad.err")"

left=$(find "$work/bin" "$work/home" "$work/cwd" -mindepth 1 ! -path "$work/bin/Pairwick")
[ -z "$left" ] || fail "files were made: $left"
echo "ok"
