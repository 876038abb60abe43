// The check box: a checked flag toggled by a click and drawn with one of two pictures.
#pragma once

#include <memory>

#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

// The pressed flag is cleared only by a release outside the box or by OnCreate, not by a
// release inside: after one click, a press that starts elsewhere and is released inside the box
// toggles it again. Screens rely on the box reacting exactly like that, so it stays.
class CGuiCheckBox : public CGuiWnd {
public:
    CGuiCheckBox();

    // Sets the flag without reporting it.
    void SetCheck(bool checked) { m_bChecked = checked ? 1 : 0; }
    bool GetCheck() const { return m_bChecked != 0; }
    void SetCallback(std::unique_ptr<CGuiCallback> callback) { m_pCallback = std::move(callback); }
    void SetCheckImage(std::unique_ptr<CToyAniData> image) { m_pCheckImage = std::move(image); }
    void SetUnCheckImage(std::unique_ptr<CToyAniData> image) { m_pUnCheckImage = std::move(image); }
    bool IsPressed() const { return m_bPressed != 0; }

    void Draw(CPainter* painter) override;
    bool OnCreate() override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    bool IsKeyFocusable() const override { return IsShown() && IsEnabled(); }
    // Reports a toggle made by the user: (checked flag, 0).
    virtual void Notify();  // 21

protected:
    int m_bChecked = 0;
    std::unique_ptr<CToyAniData> m_pCheckImage;
    std::unique_ptr<CToyAniData> m_pUnCheckImage;
    std::unique_ptr<CGuiCallback> m_pCallback;
    int m_bPressed = 0;
};
