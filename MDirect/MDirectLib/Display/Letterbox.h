// Where a fixed-size frame lies in a larger or smaller output when scaled to fit with its aspect kept.
#pragma once

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

namespace pw {

// The largest rectangle of the frame's aspect that fits the output, centred (bars on two sides
// when the aspects differ). An empty output gives an empty rectangle.
MRect LetterboxRect(int outputWidth, int outputHeight, int frameWidth, int frameHeight);

// The scale, in whole numbers, from which the frame is shown with hard pixel edges.
inline constexpr int kCrispScaleFrom = 2;

// Where the frame is shown in an output, and how it is scaled there.
struct PicturePlacement {
    MRect rect;          // the frame's rectangle in the output; empty for an empty output
    bool crisp = false;  // scaled by a whole number (1 included): nearest-neighbour pixels
};

// The frame as large as the output holds it, aspect kept, centred, bars around it. From twice its
// size on it is scaled by the largest whole number that fits, so each of its pixels is a sharp
// square of output pixels; below that by the exact factor with a filtered scale (at exactly its
// own size it is copied pixel for pixel).
PicturePlacement PlacePicture(int outputWidth, int outputHeight, int frameWidth, int frameHeight);

// Maps a point of the output back into frame coordinates through the letterbox rectangle,
// clamped to the frame (a point on a bar lands on the nearest edge). Integer arithmetic, so
// an output of exactly the frame's size maps every point to itself.
void OutputToFrame(const MRect& letterbox, int frameWidth, int frameHeight, int x, int y, int* frameX, int* frameY);

}  // namespace pw
