// Scroll bar layout, position mapping and the reports of its arrows and thumb.
#include "MDevice/MDeviceLib/Gui/GuiScrollBar.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// 64-bit results are clamped into int range instead of wrapping.
int SaturateToInt(std::int64_t value)
{
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

void CGuiScrollBar::SetRange(int minimum, int maximum)
{
    m_nMin = minimum;
    m_nMax = maximum;
}

void CGuiScrollBar::SetOrientation(int orientation)
{
    m_nOrientation = orientation;
    m_thumb.SetOrientation(orientation);
}

void CGuiScrollBar::SetArrowSize(int width, int height)
{
    m_nArrowWidth = width;
    m_nArrowHeight = height;
}

void CGuiScrollBar::SetThumb(int width, int height, std::unique_ptr<CToyAniData> image)
{
    m_nThumbWidth = width;
    m_nThumbHeight = height;
    m_thumb.SetImage(std::move(image));
}

void CGuiScrollBar::SetArrowImages(std::unique_ptr<CToyAniData> first, std::unique_ptr<CToyAniData> second)
{
    m_btnFirst.SetImage(std::move(first));
    m_btnSecond.SetImage(std::move(second));
}

int CGuiScrollBar::TrackStart() const
{
    // The track starts at the first pixel past the first arrow.
    return IsHorizontal() ? m_rcWnd.left + m_nArrowWidth : m_rcWnd.top + m_nArrowHeight;
}

int CGuiScrollBar::TrackEnd() const
{
    // This is the last position for the thumb's leading edge: from there its far edge meets the
    // second arrow.
    return IsHorizontal() ? m_rcWnd.right - m_nThumbWidth - m_nArrowWidth
                          : m_rcWnd.bottom - m_nThumbHeight - m_nArrowHeight;
}

int CGuiScrollBar::FreePixels() const
{
    // A bar 100 wide with arrows and a thumb 15 wide each leaves 100 - 30 - 15 = 55 free pixels.
    return IsHorizontal() ? (m_rcWnd.right - m_rcWnd.left) - 2 * m_nArrowWidth - m_nThumbWidth
                          : (m_rcWnd.bottom - m_rcWnd.top) - 2 * m_nArrowHeight - m_nThumbHeight;
}

double CGuiScrollBar::PixelsPerUnit() const
{
    // Equal bounds give 0 rather than dividing by zero.
    if (m_nMax == m_nMin) {
        return 0.0;
    }
    return FreePixels() / (static_cast<double>(m_nMax) - static_cast<double>(m_nMin));
}

// Both mappings are done in exact integer arithmetic rather than through the real-valued pixels
// per unit: dividing by a rounded ratio turned the very end of some tracks (55 free pixels for
// 0..100, say) into 99.999... and so into the position before the maximum.
int CGuiScrollBar::OffsetOfPosition(int position) const
{
    const std::int64_t range = static_cast<std::int64_t>(m_nMax) - m_nMin;
    if (range == 0) {
        return 0;
    }
    // For 0..100 with 55 free pixels, position 50 gives 55 * 50 / 100 = 2750 / 100, truncated to
    // 27.
    return SaturateToInt(static_cast<std::int64_t>(FreePixels()) * (static_cast<std::int64_t>(position) - m_nMin) /
                         range);
}

int CGuiScrollBar::PositionOfOffset(int offset) const
{
    const std::int64_t range = static_cast<std::int64_t>(m_nMax) - m_nMin;
    const std::int64_t free = FreePixels();
    if (range == 0 || free == 0) {
        return m_nMin;
    }
    // (offset / pixels per unit + minimum), truncated toward zero as a whole.
    return SaturateToInt((static_cast<std::int64_t>(offset) * range + static_cast<std::int64_t>(m_nMin) * free) / free);
}

void CGuiScrollBar::SetPos(int position)
{
    if (position < m_nMin) {
        m_nPos = m_nMin;
    } else if (position > m_nMax) {
        m_nPos = m_nMax;
    } else {
        m_nPos = position;
    }
    int offset = 0;
    // At the maximum the thumb goes straight to TrackEnd. When the bounds are equal, the position
    // maps to TrackStart.
    if (m_nPos == m_nMax && m_nMax != m_nMin) {
        offset = TrackEnd();  // exactly at the end, whatever the rounding
    } else {
        offset = TrackStart() + OffsetOfPosition(m_nPos);
    }
    const MRect& thumb = m_thumb.GetRect();
    if (IsHorizontal()) {
        // Only the coordinate along the bar's axis changes. The other values come from the thumb's
        // current rectangle.
        m_thumb.MoveToRect(offset, thumb.top, thumb.right, thumb.bottom);
    } else {
        m_thumb.MoveToRect(thumb.left, offset, thumb.right, thumb.bottom);
    }
    // The position is reported on every call, even when it did not change.
    InvokeGuiCallback(m_pCallback, m_nPos, 0);
}

void CGuiScrollBar::MoveBy(int dx, int dy)
{
    CGuiWnd::MoveBy(dx, dy);
    // The drag range is built from m_rcWnd, so it has to be rebuilt after each move.
    m_thumb.SetDragRange(DragRange());
}

bool CGuiScrollBar::OnCreate()
{
    CGuiWnd::OnCreate();
    // The callbacks are installed on every creation, before the children are created.
    m_btnFirst.SetClickCallback(MakeGuiCallback(this, &CGuiScrollBar::OnFirstArrow));
    m_btnSecond.SetClickCallback(MakeGuiCallback(this, &CGuiScrollBar::OnSecondArrow));
    m_thumb.SetMovedCallback(MakeGuiCallback(this, &CGuiScrollBar::OnThumbMoved));
    m_thumb.SetReleasedCallback(MakeGuiCallback(this, &CGuiScrollBar::OnThumbReleased));

    const int width = m_rcWnd.right - m_rcWnd.left;
    const int height = m_rcWnd.bottom - m_rcWnd.top;
    if (IsHorizontal()) {
        // The arrows are centred across the bar: a bar 20 high with 16-pixel arrows gives 2.
        const int arrowY = (height - m_nArrowHeight) / 2;
        m_btnFirst.Create(0, arrowY, m_nArrowWidth, m_nArrowHeight, this);
        m_btnSecond.Create(width - m_nArrowWidth, arrowY, m_nArrowWidth, m_nArrowHeight, this);
        m_thumb.Create(m_nArrowWidth, (height - m_nThumbHeight) / 2, m_nThumbWidth, m_nThumbHeight, this);
    } else {
        const int arrowX = (width - m_nArrowWidth) / 2;
        m_btnFirst.Create(arrowX, 0, m_nArrowWidth, m_nArrowHeight, this);
        m_btnSecond.Create(arrowX, height - m_nArrowHeight, m_nArrowWidth, m_nArrowHeight, this);
        m_thumb.Create((width - m_nThumbWidth) / 2, m_nArrowHeight, m_nThumbWidth, m_nThumbHeight, this);
    }
    // The drag range is set once the children exist. SetPos then places the thumb for the kept
    // position and reports it.
    m_thumb.SetDragRange(DragRange());
    SetPos(m_nPos);
    return true;
}

int CGuiScrollBar::OnLButtonDown(int x, int y)
{
    if (OfferToChildren(kGuiMouseLDown, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (!PtInRect(x, y)) {
        return kGuiPass;
    }
    // The thumb takes every press inside the bar on to its own drag test, so a press on the thumb
    // itself comes back here too and must not page.
    if (m_nPage > 0 && !m_thumb.PtInRect(x, y) && DragRange().left <= x && x < DragRange().right &&
        DragRange().top <= y && y < DragRange().bottom) {
        PageToward(x, y);
    }
    return kGuiHandled;
}

int CGuiScrollBar::Stepped(int direction) const
{
    const std::int64_t position = m_nPos;
    // With no step, or a position below the minimum, the position simply moves by the step or by
    // 1.
    if (m_nStep <= 1 || position < m_nMin) {
        return SaturateToInt(position + direction * static_cast<std::int64_t>(m_nStep > 1 ? m_nStep : 1));
    }
    const std::int64_t step = m_nStep;
    const std::int64_t fromMin = position - m_nMin;
    // The position snaps to the grid min + k * step. With min 0 and step 10, position 25 goes up
    // to 30 and down to 20; 30 goes down to 20.
    const std::int64_t index = direction > 0 ? fromMin / step + 1 : (fromMin + step - 1) / step - 1;
    return SaturateToInt(m_nMin + index * step);
}

void CGuiScrollBar::PageToward(int x, int y)
{
    const int half = IsHorizontal() ? m_nThumbWidth / 2 : m_nThumbHeight / 2;
    // The target is the position that would centre the thumb on the pressed point.
    int target = PositionOfOffset((IsHorizontal() ? x : y) - TrackStart() - half);
    if (target < m_nMin) {
        target = m_nMin;
    } else if (target > m_nMax) {
        target = m_nMax;
    }
    const std::int64_t page = m_nPage;
    std::int64_t next = m_nPos;
    if (target > m_nPos) {
        // Each press moves at most one page toward the target and never past it.
        next = std::min<std::int64_t>(next + page, target);
    } else if (target < m_nPos) {
        next = std::max<std::int64_t>(next - page, target);
    }
    SetPos(SaturateToInt(next));
}

void CGuiScrollBar::OnFirstArrow(int, int) { SetPos(Stepped(-1)); }

void CGuiScrollBar::OnSecondArrow(int, int) { SetPos(Stepped(1)); }

void CGuiScrollBar::OnThumbMoved(int, int)
{
    const MRect& thumb = m_thumb.GetRect();
    int position = PositionOfOffset((IsHorizontal() ? thumb.left : thumb.top) - TrackStart());
    // The position is read from the thumb's leading edge and capped at the maximum. m_nPos is set
    // directly, leaving the dragged thumb where it is.
    if (position > m_nMax) {
        position = m_nMax;
    }
    m_nPos = position;
    InvokeGuiCallback(m_pCallback, m_nPos, 0);
}

// On release, SetPos snaps the thumb to the exact offset of the position reached, and reports that
// position again.
void CGuiScrollBar::OnThumbReleased(int, int) { SetPos(m_nPos); }

MRect CGuiScrollBar::DragRange() const
{
    // The drag range is the whole bar minus both arrows along its axis, at full size across it.
    MRect range = m_rcWnd;
    if (IsHorizontal()) {
        range.left += m_nArrowWidth;
        range.right -= m_nArrowWidth;
    } else {
        range.top += m_nArrowHeight;
        range.bottom -= m_nArrowHeight;
    }
    return range;
}
