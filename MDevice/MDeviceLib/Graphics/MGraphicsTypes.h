// Small value types shared by every drawing interface of the engine (rectangles, colours).
#pragma once

#include <cstdint>

#include "MDevice/MDeviceLib/Core/Constants.h"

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

// MColor and the colours with a fixed meaning live with the other shared values.
