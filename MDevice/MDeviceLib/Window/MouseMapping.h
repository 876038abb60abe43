// Turns mouse positions in the window into the game's logical 800x600 coordinates.
#pragma once

namespace pw {

inline constexpr int kLogicalWidth = 800;
inline constexpr int kLogicalHeight = 600;
inline constexpr int kSmallClientWidth = 640;
inline constexpr int kSmallClientHeight = 480;
// Desktops at most this wide get the small window (and start in full screen).
inline constexpr int kSmallDesktopWidth = 800;

struct MouseMapping {
    bool fullScreen = false;
    int clientWidth = kLogicalWidth;   // the window's client size when not full screen
    int clientHeight = kLogicalHeight;
    int outputWidth = 0;               // the window's current size in full screen
    int outputHeight = 0;
};

// In a window: unchanged at 800x600, scaled with integer division from 640x480 (x * 800 / 640).
// In full screen: through the letterbox the frame is shown in, clamped to the frame.
void MapMouseToLogical(const MouseMapping& mapping, int x, int y, int* logicalX, int* logicalY);

}  // namespace pw
