// Small value types shared by every drawing interface of the engine (rectangles, colours).
#pragma once

#include <cstdint>

// A rectangle in pixels, right and bottom exclusive.
struct MRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A point, such as a corner of a polygon.
struct MPoint {
    int x = 0;
    int y = 0;
};

// Colours are 0xAARRGGBB: 0xFFFFFFFF draws a picture unchanged, otherwise the top byte is the
// opacity and the low 24 bits a tint. Callers often pass -1 for "unchanged".
using MColor = std::uint32_t;

inline constexpr MColor kColorUnchanged = 0xFFFFFFFFu;
