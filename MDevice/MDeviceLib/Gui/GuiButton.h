// The push button: four picture states and a click reported through a callback.
#pragma once

#include <array>
#include <memory>

#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

enum GuiButtonState : int {
    kButtonNormal = 0,
    kButtonDown = 1,
    kButtonDisabled = 2,
    kButtonHover = 3,
};

// A click is a press inside followed by a release inside; dragging out keeps the press (the
// button shows its normal picture) and dragging back shows it down again; a release outside
// cancels. Moves are never consumed, so every button near the cursor tracks its hover state.
class CGuiButton : public CGuiWnd {
public:
    static constexpr int kStateCount = 4;

    CGuiButton();

    void SetClickCallback(std::unique_ptr<CGuiCallback> callback) { m_pClickCallback = std::move(callback); }
    // Picture of one state (GuiButtonState); a missing one falls back to the normal picture.
    void SetStateImage(int state, std::unique_ptr<CToyAniData> image);
    const CToyAniData* GetStateImage(int state) const;

    int GetState() const { return m_nState; }
    bool IsPressed() const { return m_bPressed != 0; }

    void Enable(bool enable) override;
    void Draw(CPainter* painter) override;
    bool OnCreate() override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    bool IsKeyFocusable() const override { return IsShown() && IsEnabled(); }

protected:
    int m_bPressed = 0;
    std::unique_ptr<CGuiCallback> m_pClickCallback;
    int m_nState = kButtonNormal;
    std::array<std::unique_ptr<CToyAniData>, kStateCount> m_pStateImages;
};
