// Primitive drawing into a 565 surface: lines, rectangles, polygons and ellipses.
#pragma once

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

class MSurfaceBase;

// Operations in slot order. Colours are 0xAARRGGBB, the top byte the opacity. Nothing is ever
// written outside the destination.
class MGDI {
public:
    virtual ~MGDI() = default;
    virtual void DrawLine(MSurfaceBase* pDest, int x1, int y1, int x2, int y2, MColor color) = 0;
    // bFill 0: four lines including column x2 and row y2; 1: fills right and bottom exclusive.
    virtual void DrawRect(MSurfaceBase* pDest, int x1, int y1, int x2, int y2, MColor color, int bFill) = 0;
    virtual void DrawPolygon(MSurfaceBase* pDest, const MPoint* pPoints, int nCount, MColor color, int bFill) = 0;
    virtual void DrawEllipse(MSurfaceBase* pDest, int cx, int cy, int rx, int ry, MColor color, int bFill) = 0;
};
