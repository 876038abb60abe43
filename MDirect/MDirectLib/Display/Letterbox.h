// Where a fixed-size frame lies in a larger or smaller output when scaled to fit with its aspect kept.
#pragma once

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

namespace pw {

// The largest rectangle of the frame's aspect that fits the output, centred (bars on two sides
// when the aspects differ). An empty output gives an empty rectangle.
MRect LetterboxRect(int outputWidth, int outputHeight, int frameWidth, int frameHeight);

// Maps a point of the output back into frame coordinates through the letterbox rectangle,
// clamped to the frame (a point on a bar lands on the nearest edge). Integer arithmetic, so
// an output of exactly the frame's size maps every point to itself.
void OutputToFrame(const MRect& letterbox, int frameWidth, int frameHeight, int x, int y,
                   int* frameX, int* frameY);

}  // namespace pw
