// A frame: a rectangle of a surface plus a draw offset; it survives its surface being evicted
// and is attached again to the reloaded one.
#pragma once

#include <string>

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

class MAniSurface;
class MSurfaceBase;

class MAniFrame {
public:
    MAniFrame();
    // Leaves the frame set of its surface.
    virtual ~MAniFrame();
    MAniFrame(const MAniFrame&) = delete;
    MAniFrame& operator=(const MAniFrame&) = delete;

    // Cell index of a sheet of cellWidth x cellHeight cells numbered row by row. A cell wider
    // than the picture (or not positive) ends the program with a fatal message naming the file.
    void CutCell(MAniSurface* pSurface, int index, int cellWidth, int cellHeight);
    // The rectangle passed, or the whole surface without one.
    void SetRect(MAniSurface* pSurface, const MRect* pRect);
    void SetOffset(int x, int y);
    // Attaches the frame to (another or a reloaded) surface and joins its frame set.
    void AttachSurface(MAniSurface* pSurface);
    // Called by the surface when it is released: forgets it, keeps the rectangle and the name.
    void DetachSurface() { m_pMAniSurface = nullptr; }

    // Draws the frame (or a rectangle relative to its top-left corner) at (x, y) plus the
    // offset, and keeps its surface in the cache for another idle budget. Returns 30000.
    int Draw(MSurfaceBase* pDest, int x, int y, const MRect* pRect, MColor color, MColor light);
    // Keeps the surface in the cache for another idle budget, as a draw does.
    void KeepSurface();
    // The surface's pixel at (left + x, top + y); 0 without a surface or outside the picture.
    int GetPixel(int x, int y, unsigned char out[4]);
    int SetPixel(int x, int y, MColor color);

    MAniSurface* GetSurface() const { return m_pMAniSurface; }
    const MRect& GetRect() const { return m_rect; }
    int GetWidth() const { return m_rect.right - m_rect.left; }
    int GetHeight() const { return m_rect.bottom - m_rect.top; }
    int GetOffsetX() const { return m_nOffsetX; }
    int GetOffsetY() const { return m_nOffsetY; }
    const std::string& GetFileName() const { return m_strFileName; }

private:
    MAniSurface* m_pMAniSurface = nullptr;
    MRect m_rect;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    std::string m_strFileName;
};
