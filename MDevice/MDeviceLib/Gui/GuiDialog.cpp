// Dialog behaviour: fades, modal input, dragging within the parent and the close report.
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Gui/private/GuiConstants.h"

namespace {

constexpr int kFadeModeOn = 1;

}  // namespace

CGuiDialog::CGuiDialog() : m_byFadeStep(pw::gui::kFadeStep) { m_nType = kGuiTypeDialog; }

void CGuiDialog::Draw(CPainter* pPainter)
{
    if (pPainter == nullptr) {
        return;
    }
    CPainter& painter = *pPainter;
    // Before the visibility test: a created but hidden dialog still darkens the screen. A dialog
    // that is not open darkens nothing.
    if (m_dwMaskColor != 0 && m_bCreated != 0) {
        painter.DrawRect(0, 0, pw::kFrameWidth, pw::kFrameHeight, m_dwMaskColor, 1, pw::gui::kOpaque);
    }
    CGuiWnd::Draw(pPainter);
}

void CGuiDialog::Close(int result)
{
    if (m_bCreated == 0) {
        return;  // not open: nothing to close and nothing to report
    }
    m_nResult = result;
    if (m_nFadeMode == kFadeModeOn && m_bFadeOut != 0) {
        StartFade(kFadeOut);  // closes at the end of the fade
        return;
    }
    StopFade();
    SetAlpha(pw::gui::kOpaque);
    FinishClose();
}

int CGuiDialog::Update()
{
    CGuiWnd::Update();
    if (!m_nFadeClock.has_value()) {
        return 1;
    }
    const std::int64_t now = pw::NowMs();
    if (now < *m_nFadeClock + m_nFadeInterval) {
        return 1;
    }
    m_nFadeClock = now;
    if (m_nFadeMode == kFadeModeOn && m_nFadeState == kFadeIn) {
        StepFadeIn();
    } else if (m_nFadeMode == kFadeModeOn && m_nFadeState == kFadeOut) {
        StepFadeOut();
    } else {
        // The fade mode was changed under a running fade: stop it rather than leave the dialog
        // swallowing input forever.
        StopFade();
    }
    return 1;
}

bool CGuiDialog::OnCreate()
{
    CGuiWnd::OnCreate();
    m_bDragging = 0;
    StopFade();  // a dialog destroyed in the middle of a fade starts afresh
    if (m_nFadeMode == kFadeModeOn) {
        SetAlpha(0);
        StartFade(kFadeIn);
    }
    return true;
}

int CGuiDialog::OnRButtonDown(int x, int y)
{
    if (const std::optional<int> early = MousePrologue()) {
        return *early;
    }
    if (OfferToChildren(kGuiMouseRDown, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    return SwallowOrPass(x, y);
}

int CGuiDialog::OnRButtonUp(int x, int y)
{
    if (const std::optional<int> early = MousePrologue()) {
        return *early;
    }
    if (OfferToChildren(kGuiMouseRUp, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    return SwallowOrPass(x, y);
}

int CGuiDialog::OnLButtonDown(int x, int y)
{
    if (const std::optional<int> early = MousePrologue()) {
        return *early;
    }
    if (OfferToChildren(kGuiMouseLDown, x, y) == kGuiHandled) {
        return kGuiHandled;  // a control took the press: no drag
    }
    if (PtInRect(x, y)) {
        m_ptLastMouse = GuiPoint{x, y};
        m_bDragging = 1;
    }
    return SwallowOrPass(x, y);
}

int CGuiDialog::OnLButtonUp(int x, int y)
{
    if (const std::optional<int> early = MousePrologue()) {
        return *early;
    }
    m_bDragging = 0;  // a release ends the drag, whoever takes it
    if (OfferToChildren(kGuiMouseLUp, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    return SwallowOrPass(x, y);
}

int CGuiDialog::OnMouseMove(int x, int y)
{
    if (const std::optional<int> early = MousePrologue()) {
        return *early;
    }
    if (OfferToChildren(kGuiMouseMove, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (m_bDragging != 0) {
        int dx = x - m_ptLastMouse.x;
        int dy = y - m_ptLastMouse.y;
        if (m_pParent != nullptr) {
            const MRect& bounds = m_pParent->GetRect();
            if (m_rcWnd.left + dx < bounds.left) {
                dx = bounds.left - m_rcWnd.left;
            }
            if (m_rcWnd.right + dx > bounds.right) {
                dx = bounds.right - m_rcWnd.right;
            }
            if (m_rcWnd.top + dy < bounds.top) {
                dy = bounds.top - m_rcWnd.top;
            }
            if (m_rcWnd.bottom + dy > bounds.bottom) {
                dy = bounds.bottom - m_rcWnd.bottom;
            }
        }
        if (m_bMovable != 0) {
            MoveToRect(m_rcWnd.left + dx, m_rcWnd.top + dy, m_rcWnd.right + dx, m_rcWnd.bottom + dy);
        }
        m_ptLastMouse = GuiPoint{x, y};
    }
    return SwallowOrPass(x, y);
}

int CGuiDialog::SwallowOrPass(int x, int y) const { return (m_bModal != 0 || PtInRect(x, y)) ? kGuiHandled : kGuiPass; }

void CGuiDialog::StartFade(int state)
{
    m_nFadeState = state;
    m_nFadeInterval = pw::gui::kFadeIntervalMs;
    m_nFadeClock = pw::NowMs();
}

void CGuiDialog::StopFade()
{
    m_nFadeState = kFadeIdle;
    m_nFadeInterval = 0;
    m_nFadeClock.reset();
}

void CGuiDialog::StepFadeIn()
{
    if (pw::gui::kOpaque - m_byAlpha < m_byFadeStep) {
        SetAlpha(pw::gui::kOpaque);
        StopFade();
    } else {
        SetAlpha(static_cast<std::uint8_t>(m_byAlpha + m_byFadeStep));
    }
}

void CGuiDialog::StepFadeOut()
{
    if (m_byAlpha < m_byFadeStep) {
        // Opaque again, so re-opening without a fade shows the dialog fully.
        SetAlpha(pw::gui::kOpaque);
        StopFade();
        FinishClose();
    } else {
        SetAlpha(static_cast<std::uint8_t>(m_byAlpha - m_byFadeStep));
    }
}

void CGuiDialog::FinishClose()
{
    CGuiWnd::Close(m_nResult);
    InvokeGuiCallback(m_pCloseCallback, m_nResult, 0);
}
