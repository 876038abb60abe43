// The desktop's colour cursors, made from pixels.
#pragma once

#include <cstdint>

namespace pw {

// One cursor picture the desktop can show; only this file's functions make, show and free it.
struct ColorCursor;

// A cursor from width x height ARGB pixels (rows from the top) with its hot spot; null (logged)
// when the desktop refuses it.
ColorCursor* CreateColorCursor(const uint32_t* argb, int width, int height, int hotX, int hotY);
void FreeColorCursor(ColorCursor* cursor);
// Makes the cursor the one shown over the program's window.
void ShowColorCursor(ColorCursor* cursor);

}  // namespace pw
