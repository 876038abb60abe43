#!/bin/sh
# The engine and the game reach the desktop only through the platform layer (MDirect/): no file
# of theirs includes or calls SDL or FluidSynth, or starts a process. Prints each offending line
# and fails when there is one.
set -eu
root=${1:?usage: check_platform_calls.sh SOURCE_DIR}
cd "$root"
pattern='SDL_[A-Za-z]|#[[:space:]]*include[[:space:]]*[<"](SDL|fluidsynth|spawn\.h)|fluid_[a-z]|posix_spawn|\bexec[lv]p?e?\('
if grep -rnE --include='*.h' --include='*.cpp' --include='*.c' "$pattern" BaseCode MDevice Game; then
    echo "platform calls outside MDirect/ (above): move them behind the platform layer's interfaces" >&2
    exit 1
fi
