// Repeating clicks while an arrow button is held.
#include "MDevice/MDeviceLib/Gui/GuiRepeatButton.h"

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Gui/private/GuiConstants.h"

int CGuiRepeatButton::Update()
{
    CGuiButton::Update();
    // Repeats run only while the button is armed and shown down. Meanwhile the clock keeps its
    // value, so coming back after the interval has run out fires at once.
    if (m_bPressed == 0 || m_nState != kButtonDown) {
        return 1;
    }
    const std::int64_t now = pw::NowMs();
    if (now - m_nRepeatClock < m_nRepeatInterval) {
        return 1;
    }
    m_nRepeatClock = now;
    // The first expiry only switches to the repeat interval. Each later expiry reports a click.
    if (m_bStarted != 0) {
        InvokeGuiCallback(m_pClickCallback, 0, 0);
    } else {
        m_nRepeatInterval = pw::gui::kRepeatIntervalMs;
        m_bStarted = 1;
    }
    return 1;
}

int CGuiRepeatButton::OnLButtonDown(int x, int y)
{
    const int result = CGuiButton::OnLButtonDown(x, y);
    if (result == kGuiHandled && m_bPressed != 0) {
        m_bStarted = 0;
        m_nRepeatInterval = pw::gui::kRepeatFirstDelayMs;
        m_nRepeatClock = pw::NowMs();
    }
    return result;
}

int CGuiRepeatButton::OnLButtonUp(int x, int y)
{
    // The repeat state is cleared before the base handles the release. The base's own click is
    // then the last report.
    m_nRepeatClock = 0;
    m_nRepeatInterval = 0;
    m_bStarted = 0;
    return CGuiButton::OnLButtonUp(x, y);
}
