// Dragging the scroll thumb within its track.
#include "MDevice/MDeviceLib/Gui/GuiScrollThumb.h"

int CGuiScrollThumb::OnLButtonDown(int x, int y) {
    if (OfferToChildren(&CGuiWnd::OnLButtonDown, x, y) == kGuiHandled) {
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

int CGuiScrollThumb::OnMouseMove(int x, int y) {
    if (OfferToChildren(&CGuiWnd::OnMouseMove, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (m_bDragging == 0) {
        return kGuiPass;
    }
    MRect moved = m_rcWnd;
    if (IsHorizontal()) {
        const int dx = x - m_ptLastMouse.x;
        moved.left += dx;
        moved.right += dx;
        if (moved.left < m_rcDragRange.left) {
            moved.right += m_rcDragRange.left - moved.left;
            moved.left = m_rcDragRange.left;
        } else if (moved.right > m_rcDragRange.right) {
            moved.left -= moved.right - m_rcDragRange.right;
            moved.right = m_rcDragRange.right;
        }
    } else {
        const int dy = y - m_ptLastMouse.y;
        moved.top += dy;
        moved.bottom += dy;
        if (moved.top < m_rcDragRange.top) {
            moved.bottom += m_rcDragRange.top - moved.top;
            moved.top = m_rcDragRange.top;
        } else if (moved.bottom > m_rcDragRange.bottom) {
            moved.top -= moved.bottom - m_rcDragRange.bottom;
            moved.bottom = m_rcDragRange.bottom;
        }
    }
    m_ptLastMouse = GuiPoint{x, y};
    if (moved.left != m_rcWnd.left || moved.top != m_rcWnd.top) {
        MoveToRect(moved.left, moved.top, moved.right, moved.bottom);
        InvokeGuiCallback(m_pMovedCallback, 0, 0);
    }
    return kGuiHandled;
}

int CGuiScrollThumb::OnLButtonUp(int x, int y) {
    if (m_bDragging != 0) {
        m_bDragging = 0;
        if (m_rcWnd.left != m_rcDragStart.left || m_rcWnd.top != m_rcDragStart.top) {
            InvokeGuiCallback(m_pReleasedCallback, 0, 0);
        }
    }
    return OfferToChildren(&CGuiWnd::OnLButtonUp, x, y);
}
