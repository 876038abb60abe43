// Turns mouse positions in the window into the game's logical 800x600 coordinates.
#pragma once

#include "MDevice/MDeviceLib/Core/Constants.h"

namespace pw {

inline constexpr int kSmallClientWidth = 640;
inline constexpr int kSmallClientHeight = 480;
// Desktops at most this wide get the small window (and start in full screen).
inline constexpr int kSmallDesktopWidth = 800;

struct MouseMapping {
    // The window's real size, in a window and in full screen alike: the picture is placed in
    // it the same way the display places it (PlacePicture).
    int windowWidth = kFrameWidth;
    int windowHeight = kFrameHeight;
};

// Through the picture's place in the window: a window pixel goes to the logical pixel whose area
// holds its top-left corner (integer arithmetic), so at a whole-number scale n every one of the
// n x n window pixels showing a logical pixel maps to it, an 800x600 window maps each point to
// itself and a 640x480 one maps x to x * 800 / 640. A point on a bar lands on the picture's
// nearest edge.
void MapMouseToLogical(const MouseMapping& mapping, int x, int y, int* logicalX, int* logicalY);

}  // namespace pw
