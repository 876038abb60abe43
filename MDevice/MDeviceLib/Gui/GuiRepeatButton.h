// A button that keeps reporting clicks while it is held down (the scroll bar's arrows).
#pragma once

#include <cstdint>

#include "MDevice/MDeviceLib/Gui/GuiButton.h"

// Held down over the button, it steps once 400 ms after the press (the first 300 ms decide that
// the press is a hold), then every 100 ms, and once more on release through the ordinary click.
// Moving off the button pauses the repeat; moving back resumes it.
class CGuiRepeatButton : public CGuiButton {
public:
    CGuiRepeatButton() = default;

    int Update() override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;

protected:
    std::int64_t m_nRepeatClock = 0;
    int m_nRepeatInterval = 0;
    int m_bStarted = 0;
};
