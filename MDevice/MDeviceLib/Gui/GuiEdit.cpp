// The edit box: validation of the hidden field's changes, text, selection and caret drawing.
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"

#include <algorithm>
#include <cstring>

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Gui/private/GuiConstants.h"
#include "MDevice/MDeviceLib/Input/TextEditModel.h"

// m_dwCursorColor is initialised from the text colour the base left, before the body replaces that
// colour with kColorUnchanged. The caret and selection therefore keep the base's colour unless
// SetCursorColor is called.
CGuiEdit::CGuiEdit() : m_dwCursorColor(m_dwTextColor)
{
    m_nType = kGuiTypeEdit;
    m_dwTextColor = kColorUnchanged;
}

void CGuiEdit::SetText(const std::string& text)
{
    m_strText = text;
    // The caret goes to the end of the new text: "abc" gives 3.
    m_nCaret = static_cast<int>(m_strText.size());
    // An unfocused box leaves the hidden field alone, because another box may own it.
    if (HasFocus()) {
        PutTextIntoEditWindow();
    }
}

void CGuiEdit::TakeFocus(bool take)
{
    if (take && !HasFocus()) {
        SetFocus(this);
    } else if (!take && HasFocus()) {
        SetFocus(nullptr);
    }
}

void CGuiEdit::SelectAll()
{
    if (HasFocus()) {
        if (pw::TextEditModel* field = GetEditWindow()) {
            field->SetSelection(0, -1);
        }
        return;
    }
    // The request waits for the next PutTextIntoEditWindow, which consumes it when the box gains
    // the focus.
    m_bSelectAllPending = 1;
}

int CGuiEdit::Update()
{
    const int result = CGuiWnd::Update();
    // What the field itself refused (a character no font of ours draws, a full line) never
    // reaches OnTextChanged: its count tells.
    if (HasFocus()) {
        // The count is compared, never reset. Several refusals within one frame therefore start a
        // single flash.
        if (pw::TextEditModel* field = GetEditWindow(); field != nullptr && field->RefusalCount() != m_nSeenRefusals) {
            m_nSeenRefusals = field->RefusalCount();
            StartRefuseFeedback();
        }
    }
    if (m_nRefuseClock.has_value() &&
        pw::NowMs() - *m_nRefuseClock >= 2 * pw::gui::kEditRefuseFlashes * pw::gui::kEditRefuseFlashMs) {
        m_nRefuseClock.reset();
    }
    return result;
}

void CGuiEdit::StartRefuseFeedback()
{
    m_nRefuseClock = pw::NowMs();
    InvokeGuiCallback(m_pRefuseCallback, 0, 0);
}

void CGuiEdit::DrawRefuseFrame(CPainter& painter)
{
    // The elapsed time divided by the phase length gives the phase index. Even phases draw and odd
    // ones skip: with a 100 ms phase, 250 ms elapsed is phase 2 and is drawn.
    if (!m_nRefuseClock.has_value() || (pw::NowMs() - *m_nRefuseClock) / pw::gui::kEditRefuseFlashMs % 2 != 0) {
        return;
    }
    // Just outside the box, as the keyboard focus frame is drawn.
    for (int i = 0; i < pw::gui::kEditRefuseThickness; ++i) {
        // Each pass grows the rectangle by one pixel on every side, giving a frame
        // kEditRefuseThickness pixels thick.
        painter.DrawRect(m_rcWnd.left - 1 - i, m_rcWnd.top - 1 - i, m_rcWnd.right + i, m_rcWnd.bottom + i,
                         pw::gui::kEditRefuseColor, 0, m_byAlpha);
    }
}

void CGuiEdit::Draw(CPainter* pPainter)
{
    if (pPainter == nullptr) {
        return;
    }
    CPainter& painter = *pPainter;
    CGuiWnd::Draw(pPainter);
    if (!IsShown()) {
        return;
    }
    const int x = m_ptDraw.x + m_ptTextOffset.x;
    const int y = m_ptDraw.y + m_ptTextOffset.y;
    if (m_bPassword != 0) {
        // A password shows one '*' per byte of text. The caret and selection are then measured on
        // the mask, not on the real text.
        m_strShown.assign(m_strText.size(), '*');
    } else {
        m_strShown.assign(m_strText);
    }
    painter.DrawText(x, y, m_dwTextColor, m_strShown.c_str(), m_strFontName.c_str(), m_nFontSize, m_byAlpha);
    if (HasFocus()) {
        DrawSelectionAndCaret(painter, x, y);
    }
    // The refuse frame is drawn whether or not the box is focused, so a flash outlives a focus
    // loss.
    DrawRefuseFrame(painter);
}

void CGuiEdit::Destroy()
{
    CGuiWnd::Destroy();
    // The clocks are cleared so that a recreated box starts with no blink or flash timed from
    // before.
    m_nBlinkInterval = 0;
    m_nBlinkClock.reset();
    m_nRefuseClock.reset();
}

bool CGuiEdit::OnCreate()
{
    // The text is emptied and the caret reset to 0 before the base's creation runs.
    SetText("");
    return CGuiWnd::OnCreate();
}

int CGuiEdit::OnLButtonDown(int x, int y)
{
    if (OfferToChildren(kGuiMouseLDown, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (PtInRect(x, y)) {
        if (IsEnabled()) {
            // A disabled box still swallows the press but does not start typing.
            TakeFocus(true);
        }
        return kGuiHandled;
    }
    // A press elsewhere gives up the focus if this box held it, and passes the event on.
    TakeFocus(false);
    return kGuiPass;
}

void CGuiEdit::OnKillFocus()
{
    m_nBlinkInterval = 0;
    m_nBlinkClock.reset();
}

void CGuiEdit::OnSetFocus()
{
    PutTextIntoEditWindow();
    // Refusals while another box held the field were that box's to show.
    if (pw::TextEditModel* field = GetEditWindow()) {
        // The current count becomes the baseline, so only refusals from now on flash this box.
        m_nSeenRefusals = field->RefusalCount();
    }
    m_nBlinkInterval = pw::gui::kCaretBlinkMs;
    m_nBlinkClock = pw::NowMs();
    // The caret is visible at once when the focus arrives, and the blink is timed from now.
    m_bCaretShown = 1;
}

void CGuiEdit::OnTextChanged()
{
    pw::TextEditModel* field = GetEditWindow();
    if (field == nullptr) {
        return;
    }
    char buffer[pw::gui::kEditBufferSize];
    // The field's text is copied into a fixed buffer of kEditBufferSize bytes. The returned length
    // is what gets validated.
    const int length = field->GetText(buffer, static_cast<int>(sizeof(buffer)));
    if (Accepts(buffer, length)) {
        m_strText.assign(buffer, static_cast<size_t>(length));
        return;
    }
    // Refused: the keystroke simply has no effect. The selection goes back to where the field
    // had it before the edit; the caret seen at the last frame can be stale when several keys
    // arrive within one frame.
    int anchor = m_nCaret;
    int caret = m_nCaret;
    field->GetSelectionBeforeEdit(&anchor, &caret);
    // The old text is restored before the selection, so the selection indexes refer to that text.
    field->SetText(m_strText);
    field->SetSelection(anchor, caret);
    StartRefuseFeedback();
}

bool CGuiEdit::Accepts(const char* text, int length) const
{
    // The length is in bytes. With a limit of 8, a 9-byte text is refused; -1 skips the test.
    if (m_nMaxCharCount != -1 && m_nMaxCharCount < length) {
        return false;
    }
    if (m_strLimitChar.empty()) {
        return true;
    }
    for (int i = 0; i < length; ++i) {
        // Every byte must occur somewhere in the allowed set. One byte outside it refuses the
        // whole text.
        if (std::memchr(m_strLimitChar.data(), text[i], m_strLimitChar.size()) == nullptr) {
            return false;
        }
    }
    return true;
}

void CGuiEdit::PutTextIntoEditWindow()
{
    pw::TextEditModel* field = GetEditWindow();
    if (field == nullptr) {
        return;
    }
    field->SetText(m_strText);
    // A pending select-all wins over the stored caret, and it is used only once.
    if (m_bSelectAllPending != 0) {
        m_bSelectAllPending = 0;
        field->SetSelection(0, -1);
        return;
    }
    field->SetSelection(m_nCaret, m_nCaret);
}

bool CGuiEdit::MeasurePrefix(CPainter& painter, int count, int size[2])
{
    const int length = static_cast<int>(m_strShown.size());
    // The count is clamped to 0..length. A caret beyond a shortened text therefore measures the
    // whole string.
    m_strPrefix.assign(m_strShown, 0, static_cast<size_t>(std::clamp(count, 0, length)));
    // A zero from MeasureText counts as failure, and the callers then skip drawing.
    return painter.MeasureText(m_strPrefix.c_str(), m_strFontName.c_str(), m_nFontSize, size) != 0;
}

void CGuiEdit::DrawSelectionAndCaret(CPainter& painter, int x, int y)
{
    int start = m_nCaret;
    int end = m_nCaret;
    if (pw::TextEditModel* field = GetEditWindow()) {
        field->GetSelection(&start, &end);
    }
    // The start of the field's selection serves as the caret. Without a field, the last known
    // caret is used.
    const int caret = start;

    if (start != end) {
        int lowSize[2] = {0, 0};
        int highSize[2] = {0, 0};
        // The selection may run either way, so min and max order its ends. The highlight's height
        // comes from the longer prefix.
        if (MeasurePrefix(painter, std::min(start, end), lowSize) &&
            MeasurePrefix(painter, std::max(start, end), highSize)) {
            painter.DrawRect(x + lowSize[0], y, x + highSize[0], y + highSize[1], m_dwCursorColor, 0, m_byAlpha);
        }
    }

    if (m_nBlinkClock.has_value()) {
        const std::int64_t now = pw::NowMs();
        // The caret toggles at most once per drawn frame, however much time has passed.
        if (now - *m_nBlinkClock >= m_nBlinkInterval) {
            m_nBlinkClock = now;
            m_bCaretShown = m_bCaretShown != 0 ? 0 : 1;
        }
    }
    if (caret != m_nCaret) {
        // A moved caret shows at once, so the player sees where it went.
        m_bCaretShown = 1;
        // m_nCaret follows the field. OnTextChanged falls back to it, and PutTextIntoEditWindow
        // restores it on the next focus.
        m_nCaret = caret;
    }
    if (m_bCaretShown != 0) {
        int size[2] = {0, 0};
        if (MeasurePrefix(painter, caret, size)) {
            painter.DrawLine(x + size[0], y, x + size[0], y + size[1], m_dwCursorColor, m_byAlpha);
        }
    }
}
