// The push button's state machine and drawing.
#include "MDevice/MDeviceLib/Gui/GuiButton.h"

// Drives the push button through its states. A press inside sets the pressed flag and the down
// state. Moves inside then show down or hover depending on that flag. A release inside a pressed
// button clears the flag and fires the click callback, while a release outside cancels the press.
// Drawing uses the current state's picture, falling back to the normal one, and a disabled button
// keeps its state through every mouse event.
CGuiButton::CGuiButton() { m_nType = kGuiTypeButton; }

void CGuiButton::SetStateImage(int state, std::unique_ptr<CToyAniData> image)
{
    if (state >= 0 && state < kStateCount) {
        m_pStateImages[static_cast<size_t>(state)] = std::move(image);
    }
}

const CToyAniData* CGuiButton::GetStateImage(int state) const
{
    if (state < 0 || state >= kStateCount) {
        return nullptr;
    }
    return m_pStateImages[static_cast<size_t>(state)].get();
}

void CGuiButton::Enable(bool enable)
{
    CGuiWnd::Enable(enable);
    // Clearing the press here means a release arriving after re-enabling cannot fire a click.
    m_bPressed = 0;
    m_nState = enable ? kButtonNormal : kButtonDisabled;
}

void CGuiButton::Draw(CPainter* pPainter)
{
    if (pPainter == nullptr) {
        return;
    }
    CPainter& painter = *pPainter;
    if (!IsShown()) {
        return;
    }
    const CToyAniData* image = GetStateImage(m_nState);
    // Null comes from an unset picture or a state outside 0..3; either case draws the normal
    // picture instead.
    if (image == nullptr) {
        image = m_pStateImages[kButtonNormal].get();
    }
    if (image != nullptr) {
        painter.DrawAni(m_ptDraw.x, m_ptDraw.y, image, nullptr, m_byAlpha, kColorUnchanged);
    }
    CGuiWnd::Draw(pPainter);
}

bool CGuiButton::OnCreate()
{
    CGuiWnd::OnCreate();
    m_bPressed = 0;
    m_nState = kButtonNormal;
    return true;
}

int CGuiButton::OnLButtonDown(int x, int y)
{
    if (!IsShown()) {
        return kGuiPass;
    }
    if (OfferToChildren(kGuiMouseLDown, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (!PtInRect(x, y)) {
        return kGuiPass;
    }
    // A press on a disabled button is still consumed but changes nothing.
    if (m_nState != kButtonDisabled) {
        m_bPressed = 1;
        m_nState = kButtonDown;
    }
    return kGuiHandled;
}

int CGuiButton::OnLButtonUp(int x, int y)
{
    if (!IsShown()) {
        return kGuiPass;
    }
    if (OfferToChildren(kGuiMouseLUp, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (PtInRect(x, y)) {
        if (m_nState == kButtonDisabled) {
            return kGuiHandled;
        }
        m_nState = kButtonNormal;
        if (m_bPressed != 0) {
            m_bPressed = 0;
            // Last thing done: the callback may close the window this button lives in.
            InvokeGuiCallback(m_pClickCallback, 0, 0);
        }
        return kGuiHandled;
    }
    // A release outside an enabled button cancels the press, and the event is still passed on to
    // other windows.
    if (m_nState != kButtonDisabled) {
        m_bPressed = 0;
        m_nState = kButtonNormal;
    }
    return kGuiPass;
}

int CGuiButton::OnMouseMove(int x, int y)
{
    if (!IsShown()) {
        return kGuiPass;
    }
    if (OfferToChildren(kGuiMouseMove, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (m_nState == kButtonDisabled) {
        return kGuiPass;
    }
    if (PtInRect(x, y)) {
        // Outside the button the state is normal even while pressed; the flag survives, so coming
        // back inside shows it down again.
        m_nState = m_bPressed != 0 ? kButtonDown : kButtonHover;
    } else {
        m_nState = kButtonNormal;
    }
    return kGuiPass;
}
