// CSelectRadio: the layout radio of the setup screen: the chosen layout gets a two-frame
// animated mark, the others are dimmed.
#pragma once

#include <cstdint>

#include "MDevice/MDeviceLib/Gui/GuiRadio.h"

class CGraphicsSystem;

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

    // The mark is drawn straight through the graphics system (which must outlive the radio).
    explicit CSelectRadio(CGraphicsSystem& graphics) : m_Graphics(graphics) {}

    bool OnCreate() override;
    int Update() override;
    void Draw(CPainter* painter) override;

    int GetFrame() const { return m_nCurFrame; }

private:
    CGraphicsSystem& m_Graphics;
    int m_nFrameCount = kMarkFrames;
    int m_nCurFrame = 0;
    // 0: the mark animates forever; n: it stops on the last frame after n rounds.
    int m_nRepeat = 0;
    int m_nInterval = kMarkIntervalMs;
    std::int64_t m_nClock = 0;
};
