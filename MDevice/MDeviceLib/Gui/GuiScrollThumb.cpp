// Dragging the scroll thumb within its track.
#include "MDevice/MDeviceLib/Gui/GuiScrollThumb.h"

namespace {

// Moves the span [low, high] by delta along one axis, then pushes it back inside
// [rangeLow, rangeHigh] keeping its length: the thumb stops at the track's ends.
void SlideWithin(int& low, int& high, int delta, int rangeLow, int rangeHigh)
{
    low += delta;
    high += delta;
    if (low < rangeLow) {
        high += rangeLow - low;
        low = rangeLow;
    } else if (high > rangeHigh) {
        low -= high - rangeHigh;
        high = rangeHigh;
    }
}

}  // namespace

int CGuiScrollThumb::OnLButtonDown(int x, int y)
{
    if (OfferToChildren(kGuiMouseLDown, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (PtInRect(x, y)) {
        m_ptLastMouse = GuiPoint{x, y};
        m_rcDragStart = m_rcWnd;
        m_bDragging = 1;
    }
    // Passed on either way: the bar, which contains the thumb, consumes the press.
    return kGuiPass;
}

int CGuiScrollThumb::OnMouseMove(int x, int y)
{
    if (OfferToChildren(kGuiMouseMove, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (m_bDragging == 0) {
        return kGuiPass;
    }
    MRect moved = m_rcWnd;
    if (IsHorizontal()) {
        SlideWithin(moved.left, moved.right, x - m_ptLastMouse.x, m_rcDragRange.left, m_rcDragRange.right);
    } else {
        SlideWithin(moved.top, moved.bottom, y - m_ptLastMouse.y, m_rcDragRange.top, m_rcDragRange.bottom);
    }
    m_ptLastMouse = GuiPoint{x, y};
    if (moved.left != m_rcWnd.left || moved.top != m_rcWnd.top) {
        MoveToRect(moved.left, moved.top, moved.right, moved.bottom);
        InvokeGuiCallback(m_pMovedCallback, 0, 0);
    }
    return kGuiHandled;
}

int CGuiScrollThumb::OnLButtonUp(int x, int y)
{
    if (m_bDragging != 0) {
        m_bDragging = 0;
        if (m_rcWnd.left != m_rcDragStart.left || m_rcWnd.top != m_rcDragStart.top) {
            InvokeGuiCallback(m_pReleasedCallback, 0, 0);
        }
    }
    return OfferToChildren(kGuiMouseLUp, x, y);
}
