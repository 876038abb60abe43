// Letterbox geometry shared by the SDL display (where to draw) and the window system (mouse mapping).
#include "MDirect/MDirectLib/Display/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace pw {

MRect LetterboxRect(int outputWidth, int outputHeight, int frameWidth, int frameHeight)
{
    MRect rect;
    // Any size that is not positive gives the default, empty rectangle.
    if (outputWidth <= 0 || outputHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return rect;
    // Compare outputW/outputH with frameW/frameH without rounding: the side that limits decides.
    const int64_t wideness = int64_t(outputWidth) * frameHeight - int64_t(outputHeight) * frameWidth;
    int width = outputWidth;
    int height = outputHeight;
    // A positive wideness means the output is wider than the frame, so the height limits the
    // picture. For a 1920x1080 output and an 800x600 frame, the width is 1080*800/600 = 1440 and
    // left is 240.
    if (wideness > 0) {
        width = static_cast<int>(int64_t(outputHeight) * frameWidth / frameHeight);
    } else if (wideness < 0) {
        height = static_cast<int>(int64_t(outputWidth) * frameHeight / frameWidth);
    }
    // Integer halving puts an odd leftover pixel on the right or bottom bar.
    rect.left = (outputWidth - width) / 2;
    rect.top = (outputHeight - height) / 2;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
}

PicturePlacement PlacePicture(int outputWidth, int outputHeight, int frameWidth, int frameHeight)
{
    PicturePlacement placement;
    if (outputWidth <= 0 || outputHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return placement;
    // This is the largest whole scale that fits both axes. 1920x1080 with 800x600 gives min(2, 1)
    // = 1, so it falls through to the letterbox.
    const int whole = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    if (whole >= kCrispScaleFrom) {
        const int width = frameWidth * whole;
        const int height = frameHeight * whole;
        placement.rect.left = (outputWidth - width) / 2;
        placement.rect.top = (outputHeight - height) / 2;
        placement.rect.right = placement.rect.left + width;
        placement.rect.bottom = placement.rect.top + height;
        placement.crisp = true;
        return placement;
    }
    placement.rect = LetterboxRect(outputWidth, outputHeight, frameWidth, frameHeight);
    // Below kCrispScaleFrom, only a letterbox of exactly the frame's size (scale 1) is crisp.
    placement.crisp = placement.rect.right - placement.rect.left == frameWidth &&
                      placement.rect.bottom - placement.rect.top == frameHeight;
    return placement;
}

static int MapAxis(int value, int from, int to, int frameSize)
{
    const int span = to - from;
    if (span <= 0 || frameSize <= 0) return 0;
    // 64-bit arithmetic keeps the product from overflowing, and the division truncates toward
    // zero.
    const int64_t mapped = int64_t(value - from) * frameSize / span;
    // Points on a bar, or beyond the rectangle, are clamped to the first or last frame pixel.
    return static_cast<int>(std::clamp<int64_t>(mapped, 0, frameSize - 1));
}

void OutputToFrame(const MRect& letterbox, int frameWidth, int frameHeight, int x, int y, int* frameX, int* frameY)
{
    if (frameX) *frameX = MapAxis(x, letterbox.left, letterbox.right, frameWidth);
    if (frameY) *frameY = MapAxis(y, letterbox.top, letterbox.bottom, frameHeight);
}

}  // namespace pw
