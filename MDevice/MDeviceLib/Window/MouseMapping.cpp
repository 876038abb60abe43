// Mouse coordinate mapping through the picture's place in the window.
#include "MDevice/MDeviceLib/Window/MouseMapping.h"

#include "MDirect/MDirectLib/Display/Letterbox.h"

namespace pw {

void MapMouseToLogical(const MouseMapping& mapping, int x, int y, int* logicalX, int* logicalY)
{
    const PicturePlacement placement =
        PlacePicture(mapping.windowWidth, mapping.windowHeight, kFrameWidth, kFrameHeight);
    const MRect& box = placement.rect;
    if (box.right > box.left && box.bottom > box.top) {
        OutputToFrame(box, kFrameWidth, kFrameHeight, x, y, logicalX, logicalY);
        return;
    }
    *logicalX = x;
    *logicalY = y;
}

}  // namespace pw
