// The edit box: validation of the hidden field's changes, text, selection and caret drawing.
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"

#include <algorithm>
#include <cstring>

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Gui/private/GuiConstants.h"
#include "MDevice/MDeviceLib/Input/TextEditModel.h"

CGuiEdit::CGuiEdit() : m_dwCursorColor(m_dwTextColor) {
    m_nType = kGuiTypeEdit;
    m_dwTextColor = kColorUnchanged;
}

void CGuiEdit::SetText(const std::string& text) {
    m_strText = text;
    m_nCaret = static_cast<int>(m_strText.size());
    if (HasFocus()) {
        PutTextIntoEditWindow();
    }
}

void CGuiEdit::TakeFocus(bool take) {
    if (take && !HasFocus()) {
        SetFocus(this);
    } else if (!take && HasFocus()) {
        SetFocus(nullptr);
    }
}

void CGuiEdit::Draw(CPainter* pPainter) {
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
        m_strShown.assign(m_strText.size(), '*');
    } else {
        m_strShown.assign(m_strText);
    }
    painter.DrawText(x, y, m_dwTextColor, m_strShown.c_str(), m_strFontName.c_str(), m_nFontSize, m_byAlpha);
    if (HasFocus()) {
        DrawSelectionAndCaret(painter, x, y);
    }
}

void CGuiEdit::Destroy() {
    CGuiWnd::Destroy();
    m_nBlinkInterval = 0;
    m_nBlinkClock.reset();
}

bool CGuiEdit::OnCreate() {
    SetText("");
    return CGuiWnd::OnCreate();
}

int CGuiEdit::OnLButtonDown(int x, int y) {
    if (OfferToChildren(kGuiMouseLDown, x, y) == kGuiHandled) {
        return kGuiHandled;
    }
    if (PtInRect(x, y)) {
        if (IsEnabled()) {
            TakeFocus(true);
        }
        return kGuiHandled;
    }
    TakeFocus(false);
    return kGuiPass;
}

void CGuiEdit::OnKillFocus() {
    m_nBlinkInterval = 0;
    m_nBlinkClock.reset();
}

void CGuiEdit::OnSetFocus() {
    PutTextIntoEditWindow();
    m_nBlinkInterval = pw::gui::kCaretBlinkMs;
    m_nBlinkClock = pw::NowMs();
    m_bCaretShown = 1;
}

void CGuiEdit::OnTextChanged() {
    pw::TextEditModel* field = GetEditWindow();
    if (field == nullptr) {
        return;
    }
    char buffer[pw::gui::kEditBufferSize];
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
    field->SetText(m_strText);
    field->SetSelection(anchor, caret);
}

bool CGuiEdit::Accepts(const char* text, int length) const {
    if (m_nMaxCharCount != -1 && m_nMaxCharCount < length) {
        return false;
    }
    if (m_strLimitChar.empty()) {
        return true;
    }
    for (int i = 0; i < length; ++i) {
        if (std::memchr(m_strLimitChar.data(), text[i], m_strLimitChar.size()) == nullptr) {
            return false;
        }
    }
    return true;
}

void CGuiEdit::PutTextIntoEditWindow() {
    pw::TextEditModel* field = GetEditWindow();
    if (field == nullptr) {
        return;
    }
    field->SetText(m_strText);
    field->SetSelection(m_nCaret, m_nCaret);
}

bool CGuiEdit::MeasurePrefix(CPainter& painter, int count, int size[2]) {
    const int length = static_cast<int>(m_strShown.size());
    m_strPrefix.assign(m_strShown, 0, static_cast<size_t>(std::clamp(count, 0, length)));
    return painter.MeasureText(m_strPrefix.c_str(), m_strFontName.c_str(), m_nFontSize, size) != 0;
}

void CGuiEdit::DrawSelectionAndCaret(CPainter& painter, int x, int y) {
    int start = m_nCaret;
    int end = m_nCaret;
    if (pw::TextEditModel* field = GetEditWindow()) {
        field->GetSelection(&start, &end);
    }
    m_nSelStart = start;
    m_nSelEnd = end;
    const int caret = start;

    if (start != end) {
        int lowSize[2] = {0, 0};
        int highSize[2] = {0, 0};
        if (MeasurePrefix(painter, std::min(start, end), lowSize) &&
            MeasurePrefix(painter, std::max(start, end), highSize)) {
            painter.DrawRect(x + lowSize[0], y, x + highSize[0], y + highSize[1], m_dwCursorColor, 0, m_byAlpha);
        }
    }

    if (m_nBlinkClock.has_value()) {
        const std::int64_t now = pw::NowMs();
        if (now - *m_nBlinkClock >= m_nBlinkInterval) {
            m_nBlinkClock = now;
            m_bCaretShown = m_bCaretShown != 0 ? 0 : 1;
        }
    }
    if (caret != m_nCaret) {
        // A moved caret shows at once, so the player sees where it went.
        m_bCaretShown = 1;
        m_nCaret = caret;
    }
    if (m_bCaretShown != 0) {
        int size[2] = {0, 0};
        if (MeasurePrefix(painter, caret, size)) {
            painter.DrawLine(x + size[0], y, x + size[0], y + size[1], m_dwCursorColor, m_byAlpha);
        }
    }
}
