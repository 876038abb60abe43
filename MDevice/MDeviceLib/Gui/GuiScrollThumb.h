// The scroll bar's thumb: dragged along the track between the arrows.
#pragma once

#include <memory>

#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

// The mouse walk offers moves and releases to every child wherever the cursor is, so a drag
// goes on and ends correctly while the cursor is outside the thumb or the bar.
class CGuiScrollThumb : public CGuiWnd {
public:
    CGuiScrollThumb() = default;

    // 0 vertical, anything else horizontal.
    void SetOrientation(int orientation) { m_nOrientation = orientation; }
    void SetMovedCallback(std::unique_ptr<CGuiCallback> callback) { m_pMovedCallback = std::move(callback); }
    void SetReleasedCallback(std::unique_ptr<CGuiCallback> callback) { m_pReleasedCallback = std::move(callback); }
    // The screen rectangle the thumb may move in (the track between the arrows).
    void SetDragRange(const MRect& range) { m_rcDragRange = range; }
    const MRect& GetDragRange() const { return m_rcDragRange; }
    bool IsDragging() const { return m_bDragging != 0; }

    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(int x, int y) override;

protected:
    bool IsHorizontal() const { return m_nOrientation != 0; }

    int m_nOrientation = 0;
    std::unique_ptr<CGuiCallback> m_pMovedCallback;
    std::unique_ptr<CGuiCallback> m_pReleasedCallback;
    MRect m_rcDragRange;
    int m_bDragging = 0;
    GuiPoint m_ptLastMouse;
    MRect m_rcDragStart;
};
