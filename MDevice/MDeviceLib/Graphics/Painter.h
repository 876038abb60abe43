// The drawing interface every control and game object receives in its Draw.
#pragma once

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

// The image handle of a control (path of an image definition file, title, frame index); it
// belongs to the GUI library, which defines it.
class CToyAniData;

// Implemented by CGraphicsSystem, and by recording painters in tests. The operations keep this
// order. Alpha: when its low byte is 255 the colour passes unchanged, otherwise alpha replaces the
// colour's top byte (a control's fade becomes the opacity of everything it draws).
class CPainter {
public:
    virtual ~CPainter() = default;

    // Draws the handle's frame at (x, y). A source rectangle is relative to the frame's top-left
    // corner; left == right takes the frame's full width, top == bottom its full height. Null
    // rectangle: the whole frame. Returns 0 when nothing could be drawn (null handle).
    virtual int DrawAni(int x, int y, const CToyAniData* pAniData, const MRect* pSrcRect, int nAlpha, MColor color) = 0;

    // Draws text in a bitmap font with its top-left at (x, y); spacing is added after each
    // character. Returns 0 for a null text.
    virtual int DrawText(int x, int y, MColor color, const char* pText, const char* pFontName, int nSpacing,
                         int nAlpha) = 0;

    virtual int DrawLine(int x1, int y1, int x2, int y2, MColor color, int nAlpha) = 0;

    // bFill 1: fills the rectangle (right and bottom excluded); 0: its four edges as lines.
    virtual int DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill, int nAlpha) = 0;

    // 1 and size = {width, height} of the text in pixels; 0 for a null text.
    virtual int MeasureText(const char* pText, const char* pFontName, int nSpacing, int size[2]) = 0;
};
