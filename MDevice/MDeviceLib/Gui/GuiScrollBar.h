// The scroll bar: an integer position in a range, set by two repeating arrows, a thumb and, when
// it has a page, presses on the bare track.
#pragma once

#include <memory>

#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiRepeatButton.h"
#include "MDevice/MDeviceLib/Gui/GuiScrollThumb.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

enum GuiScrollBarType : int {
    kScrollVertical = 0,
    kScrollHorizontal = 1,  // any non-zero value is horizontal
};

// Reports (position, 0) on every SetPos (arrow steps, thumb release, track pages, creation,
// programmatic) and on every thumb movement during a drag. By default an arrow steps by 1 and a
// press on the bare track does nothing; a step and a page change both.
class CGuiScrollBar : public CGuiWnd {
public:
    CGuiScrollBar() = default;

    // Both stored as given: no swap, no clamp of the position.
    void SetRange(int minimum, int maximum);
    void SetPos(int position);
    int GetPos() const { return m_nPos; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    void SetCallback(std::unique_ptr<CGuiCallback> callback) { m_pCallback = std::move(callback); }
    void SetOrientation(int orientation);
    void SetArrowSize(int width, int height);
    void SetThumb(int width, int height, std::unique_ptr<CToyAniData> image);
    void SetArrowImages(std::unique_ptr<CToyAniData> first, std::unique_ptr<CToyAniData> second);
    // Arrow step (1 and below: one unit). Above 1 an arrow goes to the next multiple of the step,
    // counted from the minimum, in its direction.
    void SetStep(int step) { m_nStep = step; }
    // Page of a press on the bare track (0 and below: none). The press moves the position by a
    // page toward the press, stopping at the position whose thumb would be centred on it.
    void SetPage(int page) { m_nPage = page; }
    int GetPage() const { return m_nPage; }

    // Screen position of the thumb's first free pixel and its last possible position.
    int TrackStart() const;
    int TrackEnd() const;
    // Track pixels the thumb can travel, and that length per unit of the range (0 for an empty
    // range).
    int FreePixels() const;
    double PixelsPerUnit() const;
    // Thumb offset from the track start for a position, and the position of an offset, both
    // truncated toward zero.
    int OffsetOfPosition(int position) const;
    int PositionOfOffset(int offset) const;

    CGuiRepeatButton& FirstArrow() { return m_btnFirst; }
    CGuiRepeatButton& SecondArrow() { return m_btnSecond; }
    CGuiScrollThumb& Thumb() { return m_thumb; }

    void MoveBy(int dx, int dy) override;
    bool OnCreate() override;
    int OnLButtonDown(int x, int y) override;

    // Reports of the children.
    void OnFirstArrow(int, int);
    void OnSecondArrow(int, int);
    void OnThumbMoved(int, int);
    void OnThumbReleased(int, int);

protected:
    bool IsHorizontal() const { return m_nOrientation != kScrollVertical; }
    MRect DragRange() const;
    int Stepped(int direction) const;
    void PageToward(int x, int y);

    int m_nPos = 0;
    int m_nMax = 0;
    int m_nMin = 0;
    CGuiRepeatButton m_btnFirst;
    CGuiRepeatButton m_btnSecond;
    CGuiScrollThumb m_thumb;
    int m_nArrowWidth = 0;
    int m_nArrowHeight = 0;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
    int m_nOrientation = kScrollVertical;
    int m_nStep = 1;
    int m_nPage = 0;
    std::unique_ptr<CGuiCallback> m_pCallback;
};
