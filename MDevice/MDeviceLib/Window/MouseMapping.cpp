// Mouse coordinate mapping for the window sizes and the full-screen letterbox.
#include "MDevice/MDeviceLib/Window/MouseMapping.h"

#include "MDirect/MDirectLib/Display/Letterbox.h"

namespace pw {

void MapMouseToLogical(const MouseMapping& mapping, int x, int y, int* logicalX, int* logicalY)
{
    if (mapping.fullScreen) {
        const MRect box = LetterboxRect(mapping.outputWidth, mapping.outputHeight, kLogicalWidth, kLogicalHeight);
        if (box.right > box.left && box.bottom > box.top) {
            OutputToFrame(box, kLogicalWidth, kLogicalHeight, x, y, logicalX, logicalY);
            return;
        }
    }
    if (mapping.clientWidth > 0 && mapping.clientWidth != kLogicalWidth) x = x * kLogicalWidth / mapping.clientWidth;
    if (mapping.clientHeight > 0 && mapping.clientHeight != kLogicalHeight) y = y * kLogicalHeight / mapping.clientHeight;
    *logicalX = x;
    *logicalY = y;
}

}  // namespace pw
