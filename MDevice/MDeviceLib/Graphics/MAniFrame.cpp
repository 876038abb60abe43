// Frames: cutting cells and rectangles from surfaces, drawing them with their offset.
#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"

#include <algorithm>
#include <climits>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"

namespace {

// The sum is formed in 64 bits and saturated to int's range, so an out-of-range coordinate becomes
// INT_MIN or INT_MAX instead of wrapping.
int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

MAniFrame::MAniFrame() = default;

MAniFrame::~MAniFrame()
{
    // The frame is taken out of its surface's frame set so that set never holds a destroyed frame.
    if (m_pMAniSurface) m_pMAniSurface->RemoveFrame(this);
}

void MAniFrame::AttachSurface(MAniSurface* pSurface)
{
    // Moving to a different surface first removes the frame from the old surface's set. A null
    // surface only detaches.
    if (m_pMAniSurface && m_pMAniSurface != pSurface) m_pMAniSurface->RemoveFrame(this);
    m_pMAniSurface = pSurface;
    if (pSurface) pSurface->AddFrame(this);
}

void MAniFrame::CutCell(MAniSurface* pSurface, int index, int cellWidth, int cellHeight)
{
    ASSERT(pSurface);
    const int pictureWidth = pSurface->GetWidth();
    // A width that is not positive, or wider than the picture, is reported and leaves the frame
    // unchanged. This check also keeps the column count below at 1 or more.
    if (cellWidth <= 0 || cellWidth > pictureWidth) {
        ErrorBox("Cell width %d does not fit the picture %s (width %d)", cellWidth, pSurface->GetFileName().c_str(),
                 pictureWidth);
        return;
    }
    // Cells are numbered row by row. For a picture 100 wide with 32x16 cells there are 3 columns,
    // so index 4 is column 1, row 1, giving the rectangle {32,16,64,32}. The 4 leftover pixels on
    // the right are never used.
    const int columns = pictureWidth / cellWidth;
    const long long left = static_cast<long long>(cellWidth) * (index % columns);
    const long long top = static_cast<long long>(cellHeight) * (index / columns);
    m_rect = MRect{ClampToInt(left), ClampToInt(top), ClampToInt(left + cellWidth), ClampToInt(top + cellHeight)};
    m_strFileName = pSurface->GetFileName();
    AttachSurface(pSurface);
}

void MAniFrame::SetRect(MAniSurface* pSurface, const MRect* pRect)
{
    ASSERT(pSurface);
    // Without a rectangle the frame covers the whole surface.
    m_rect = pRect ? *pRect : MRect{0, 0, pSurface->GetWidth(), pSurface->GetHeight()};
    m_strFileName = pSurface->GetFileName();
    AttachSurface(pSurface);
}

void MAniFrame::SetOffset(int x, int y)
{
    // The offset moves where the frame lands in Draw; it does not change which pixels are read.
    m_nOffsetX = x;
    m_nOffsetY = y;
}

int MAniFrame::Draw(MSurfaceBase* pDest, int x, int y, const MRect* pRect, MColor color, MColor light)
{
    ASSERT(m_pMAniSurface);
    MRect source = m_rect;
    // A given rectangle is relative to the frame's top-left, so frame {32,16,64,32} with {0,0,8,8}
    // reads surface {32,16,40,24}. The rectangle is not cut to the frame here.
    if (pRect) {
        source = MRect{ClampToInt(static_cast<long long>(m_rect.left) + pRect->left),
                       ClampToInt(static_cast<long long>(m_rect.top) + pRect->top),
                       ClampToInt(static_cast<long long>(m_rect.left) + pRect->right),
                       ClampToInt(static_cast<long long>(m_rect.top) + pRect->bottom)};
    }
    m_pMAniSurface->Draw(pDest, ClampToInt(static_cast<long long>(x) + m_nOffsetX),
                         ClampToInt(static_cast<long long>(y) + m_nOffsetY), &source, color, light);
    // Every draw pushes the surface's idle budget back up to the full budget.
    KeepSurface();
    return pw::kSurfaceIdleBudgetMs;
}

void MAniFrame::KeepSurface()
{
    if (m_pMAniSurface == nullptr) return;
    // The budget is only ever raised here. A surface that already has more time left keeps it.
    if (m_pMAniSurface->GetIdleBudget() < pw::kSurfaceIdleBudgetMs)
        m_pMAniSurface->SetIdleBudget(pw::kSurfaceIdleBudgetMs);
}

int MAniFrame::GetPixel(int x, int y, unsigned char out[4])
{
    if (!m_pMAniSurface) return 0;
    // Coordinates are taken relative to the frame's rectangle and are not checked against it here.
    // The surface decides what lies out of range.
    return m_pMAniSurface->GetPixel(ClampToInt(static_cast<long long>(m_rect.left) + x),
                                    ClampToInt(static_cast<long long>(m_rect.top) + y), out);
}

int MAniFrame::SetPixel(int x, int y, MColor color)
{
    if (!m_pMAniSurface) return 0;
    return m_pMAniSurface->SetPixel(ClampToInt(static_cast<long long>(m_rect.left) + x),
                                    ClampToInt(static_cast<long long>(m_rect.top) + y), color);
}
