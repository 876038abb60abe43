// The progress bar: a horizontal bar picture cut to the reached fraction of a range.
#pragma once

#include <memory>

#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

// minimum <= position <= maximum holds after every SetRange and SetPos.
class CGuiProgress : public CGuiWnd {
public:
    CGuiProgress();

    // Takes the bounds in either order; the position goes back to the minimum.
    void SetRange(int a, int b);
    void SetPos(int position);
    void SetBarImage(std::unique_ptr<CToyAniData> image) { m_pBarImage = std::move(image); }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    int GetPos() const { return m_nPos; }
    // Width in pixels of the part of the bar picture shown for the current position.
    int BarWidth() const;

    void Draw(CPainter* painter) override;

protected:
    int m_nMin = 0;
    int m_nMax = 100;
    std::unique_ptr<CToyAniData> m_pBarImage;
    int m_nPos = 0;
};
