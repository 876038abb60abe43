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
// Makes the cursor the one shown over the program's window, now and whenever the pointer comes
// back to it.
void ShowColorCursor(ColorCursor* cursor);
// One step of an animation: shown only where it can be seen, when the pointer is over the
// program's window and not hidden; otherwise the window keeps the last cursor shown until the
// next step.
void StepColorCursor(ColorCursor* cursor);

}  // namespace pw
