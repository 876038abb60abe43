// The check box's toggling and drawing.
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"

CGuiCheckBox::CGuiCheckBox() { m_nType = kGuiTypeCheckBox; }

void CGuiCheckBox::Draw(CPainter* pPainter)
{
    if (pPainter == nullptr) {
        return;
    }
    CPainter& painter = *pPainter;
    CGuiWnd::Draw(pPainter);
    if (!IsShown()) {
        return;  // a hidden box shows nothing of its own either
    }
    // A non-zero m_bChecked picks the check picture, otherwise the uncheck picture. When the
    // picture for the current state is not set, only the base window draws.
    const CToyAniData* image = m_bChecked != 0 ? m_pCheckImage.get() : m_pUnCheckImage.get();
    if (image != nullptr) {
        painter.DrawAni(m_ptDraw.x, m_ptDraw.y, image, nullptr, m_byAlpha, kColorUnchanged);
    }
}

bool CGuiCheckBox::OnCreate()
{
    CGuiWnd::OnCreate();
    m_bPressed = 0;
    return true;
}

int CGuiCheckBox::OnLButtonDown(int x, int y)
{
    // Children see the press first, so only a press they refuse can arm the box.
    if (OfferToChildren(kGuiMouseLDown, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (!PtInRect(x, y)) {
        return kGuiPass;
    }
    m_bPressed = 1;
    return kGuiHandled;
}

int CGuiCheckBox::OnLButtonUp(int x, int y)
{
    if (OfferToChildren(kGuiMouseLUp, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (PtInRect(x, y)) {
        if (m_bPressed != 0) {
            // The flag flips before Notify runs, so the report carries the new state. CGuiRadio
            // overrides Notify to report its index instead.
            m_bChecked = m_bChecked != 0 ? 0 : 1;
            Notify();
        }
        // A release inside is taken even when no press armed the box, so it never reaches the
        // windows behind.
        return kGuiHandled;
    }
    m_bPressed = 0;
    return kGuiPass;
}

void CGuiCheckBox::Notify() { InvokeGuiCallback(m_pCallback, m_bChecked, 0); }
