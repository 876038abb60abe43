// CSelectRadio: the layout radio of the setup screen: the chosen layout gets a two-frame
// animated mark, the others are dimmed.
#pragma once

#include <cstdint>

#include "MDevice/MDeviceLib/Gui/GuiRadio.h"

class CSelectRadio : public CGuiRadio {
public:
    static constexpr const char* kMarkAniPath = "ani\\gui\\GameSetWnd.Ani";
    static constexpr const char* kMarkTitle = "SelectRadio";
    static constexpr int kMarkFrames = 2;
    static constexpr int kMarkIntervalMs = 100;
    // The mark is drawn this far above and left of the radio's rectangle.
    static constexpr int kMarkOffsetX = -14;
    static constexpr int kMarkOffsetY = -13;
    // Opacity of the black veil over an unselected layout's picture.
    static constexpr int kDimAlpha = 112;

    bool OnCreate() override;
    int Update() override;
    void Draw(CPainter* painter) override;

    int GetFrame() const { return m_nCurFrame; }

private:
    int m_nFrameCount = kMarkFrames;
    int m_nCurFrame = 0;
    // 0: the mark animates forever; n: it stops on the last frame after n rounds.
    int m_nRepeat = 0;
    int m_nInterval = kMarkIntervalMs;
    std::int64_t m_nClock = 0;
};
