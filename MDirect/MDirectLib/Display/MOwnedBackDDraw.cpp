// The back-surface side both displays share: forwards to the surface kept in our memory.
#include "MDirect/MDirectLib/Display/private/MOwnedBackDDraw.h"

#include <algorithm>

// If nothing has been written to the back surface through this interface since the last present,
// ShowUnchanged is called instead, and it compares nothing.
int MOwnedBackDDraw::PresentUnchanged() { return m_backWritten ? Present() : ShowUnchanged(); }

void MOwnedBackDDraw::LimitChanges(const MRect* bands, int count)
{
    // A null list, no bands or too many bands clears the limit. TakeChangedBands then returns 0,
    // which the window display treats as the whole frame to compare.
    if (bands == nullptr || count <= 0 || count > kMaxChangedBands) {
        m_limitCount = 0;
        return;
    }
    std::copy(bands, bands + count, m_limits.begin());
    // The bands are sorted by top so that a consumer can walk them downward.
    // MSdlDDraw::TakeChangedRects relies on this with its nextRow cursor.
    std::sort(m_limits.begin(), m_limits.begin() + count, [](const MRect& a, const MRect& b) { return a.top < b.top; });
    m_limitCount = count;
}

int MOwnedBackDDraw::TakeChangedBands(std::array<MRect, kMaxChangedBands>& bands)
{
    const int count = m_limitCount;
    std::copy(m_limits.begin(), m_limits.begin() + count, bands.begin());
    // The bands apply to one present only; taking them clears them.
    m_limitCount = 0;
    return count;
}

int MOwnedBackDDraw::BltToBack(int x, int y, const MDDrawSurface* source, const MRect* sourceRect)
{
    // These writes can touch pixels outside any declared bands, so the limit is dropped and the
    // next present compares the whole frame.
    m_backWritten = true;
    m_limitCount = 0;
    return m_back.BltFrom(x, y, source, sourceRect);
}

int MOwnedBackDDraw::TouchBack(int a, int b, int c)
{
    m_backWritten = true;
    m_limitCount = 0;
    return m_back.Touch(a, b, c);
}

void MOwnedBackDDraw::FillBack(uint16_t pixel)
{
    m_backWritten = true;
    m_limitCount = 0;
    m_back.Fill(pixel);
}

MDDrawSurface* MOwnedBackDDraw::CreateOffscreenSurface(int width, int height)
{
    // The surface object is small; its pixel block is what may be refused, leaving it empty.
    MDDrawSurface* surface = new MDDrawSurface(width, height);
    // A width of 0 means SetSize refused the size or the memory. An empty surface is never
    // returned.
    if (surface->Width() == 0) {
        delete surface;
        return nullptr;
    }
    return surface;
}
