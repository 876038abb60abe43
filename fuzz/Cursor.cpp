// Fuzz target: the cursor file parser (animated RIFF ACON cursors and static cursor/icon files).
#include <cstddef>
#include <cstdint>

#include "MDevice/MDeviceLib/Window/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pw::CursorAnimation animation;
    if (pw::ParseCursorFile(data, size, animation)) {
        // Whatever is accepted must be self-consistent for the cursor player.
        for (const pw::CursorImage& frame : animation.frames) {
            if (frame.argb.size() != size_t(frame.width) * size_t(frame.height)) __builtin_trap();
            if (frame.hotX < 0 || frame.hotX >= frame.width || frame.hotY < 0 || frame.hotY >= frame.height)
                __builtin_trap();
        }
        for (const pw::CursorStep& step : animation.steps) {
            if (step.frame < 0 || size_t(step.frame) >= animation.frames.size()) __builtin_trap();
        }
    }
    pw::CursorImage image;
    pw::ParseIconResource(data, size, image);
    return 0;
}
