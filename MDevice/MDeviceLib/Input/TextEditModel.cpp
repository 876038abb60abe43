// The single-line text-input model: editing keys, selection, clipboard and change reports.
#include "MDevice/MDeviceLib/Input/TextEditModel.h"

#include <algorithm>
#include <cstring>

namespace pw {

namespace {

bool IsPrintableAscii(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Space through tilde; control bytes, DEL and every byte from 0x80 on fail.
    return byte >= 0x20 && byte <= 0x7E;
}

// A pasted text keeps only its first line, the way a single-line field takes it.
std::string_view FirstLine(std::string_view text)
{
    // Example: "ab\r\ncd" gives "ab"; a text without a line break is kept whole.
    const size_t lineEnd = text.find_first_of("\r\n");
    return lineEnd == std::string_view::npos ? text : text.substr(0, lineEnd);
}

}  // namespace

void TextEditModel::SetText(std::string_view text)
{
    // The cut counts bytes, so a longer text simply loses its tail.
    m_text.assign(text.substr(0, std::min<size_t>(text.size(), kMaxChars)));
    m_caret = m_anchor = Length();
    // Keeps the before-edit pair inside the new text, since no user edit has happened on it yet.
    RememberSelection();
}

int TextEditModel::GetText(char* buffer, int size) const
{
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // One byte is held back for the terminator. Example: size 4 with "hello" copies "hel" and
    // returns 3.
    const int count = std::min(Length(), size - 1);
    std::memcpy(buffer, m_text.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

void TextEditModel::SetSelection(int start, int end)
{
    const int length = Length();
    // Example: with text "abc", SetSelection(-1, 1) puts caret and anchor at 1, while
    // SetSelection(0, -1) selects 0..3.
    const int caret = (end < 0 || end > length) ? length : end;
    m_caret = caret;
    m_anchor = start < 0 ? caret : std::min(start, length);
}

void TextEditModel::GetSelection(int* start, int* end) const
{
    if (start != nullptr) {
        *start = SelectionLow();
    }
    if (end != nullptr) {
        *end = SelectionHigh();
    }
}

void TextEditModel::GetSelectionBeforeEdit(int* anchor, int* caret) const
{
    if (anchor != nullptr) {
        *anchor = m_anchorBeforeEdit;
    }
    if (caret != nullptr) {
        *caret = m_caretBeforeEdit;
    }
}

void TextEditModel::SetFocused(bool focused)
{
    // Repeated focus reports with the same value do not call the handler again.
    if (m_focused == focused) {
        return;
    }
    m_focused = focused;
    if (m_onFocus) {
        m_onFocus(focused);
    }
}

void TextEditModel::OnTextInput(std::string_view utf8)
{
    // Multi-byte characters consist of bytes >= 0x80 only, so dropping every byte outside
    // printable ASCII drops them whole.
    const std::string printable = Printable(utf8);
    if (printable.empty()) {
        return;
    }
    ReplaceSelection(printable);
}

std::string TextEditModel::Printable(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    for (char c : text) {
        if (IsPrintableAscii(c)) {
            printable.push_back(c);
        }
    }
    // One refusal is counted per call, however many bytes were dropped.
    if (printable.size() != text.size()) {
        ++m_refusals;
    }
    return printable;
}

bool TextEditModel::OnKey(EditKey key, unsigned modifiers)
{
    const bool shift = (modifiers & kEditModShift) != 0;
    const bool ctrl = (modifiers & kEditModCtrl) != 0;
    switch (key) {
    case EditKey::Left:
        // With a selection and no Shift, Left collapses to the selection's low end instead of
        // moving. MoveCaret clamps, so Left at 0 stays at 0.
        if (HasSelection() && !shift) {
            MoveCaret(SelectionLow(), false);
        } else {
            MoveCaret(m_caret - 1, shift);
        }
        return true;
    case EditKey::Right:
        if (HasSelection() && !shift) {
            MoveCaret(SelectionHigh(), false);
        } else {
            MoveCaret(m_caret + 1, shift);
        }
        return true;
    case EditKey::Home: MoveCaret(0, shift); return true;
    case EditKey::End: MoveCaret(Length(), shift); return true;
    case EditKey::Backspace:
        if (HasSelection()) {
            DeleteRange(SelectionLow(), SelectionHigh());
        } else if (m_caret > 0) {
            DeleteRange(m_caret - 1, m_caret);
        }
        return true;
    case EditKey::Delete:
        // With nothing selected, Copy does nothing and the empty DeleteRange returns, so the key
        // is still consumed without effect.
        if (shift && !ctrl) {  // Shift+Delete is the old cut key
            Copy();
            DeleteRange(SelectionLow(), SelectionHigh());
        } else if (HasSelection()) {
            DeleteRange(SelectionLow(), SelectionHigh());
        } else if (m_caret < Length()) {
            DeleteRange(m_caret, m_caret + 1);
        }
        return true;
    case EditKey::Insert:
        if (ctrl && !shift) {
            Copy();
            return true;
        }
        if (shift && !ctrl) {
            Paste();
            return true;
        }
        return false;
    case EditKey::A:
        if (!ctrl) {
            return false;
        }
        // Only the selection changes, so no change is reported.
        m_anchor = 0;
        m_caret = Length();
        return true;
    case EditKey::C:
        if (!ctrl) {
            return false;
        }
        Copy();
        return true;
    case EditKey::X:
        if (!ctrl) {
            return false;
        }
        Copy();
        DeleteRange(SelectionLow(), SelectionHigh());
        return true;
    case EditKey::V:
        if (!ctrl) {
            return false;
        }
        Paste();
        return true;
    }
    // Reached only by a value outside the listed keys.
    return false;
}

void TextEditModel::MoveCaret(int position, bool extend)
{
    m_caret = std::clamp(position, 0, Length());
    if (!extend) {
        m_anchor = m_caret;
    }
}

void TextEditModel::ReplaceSelection(std::string_view printable)
{
    const int low = SelectionLow();
    const int high = SelectionHigh();
    // Room is what the line can take once the selection is removed. Example: 125 characters with 3
    // selected leave 127 - 122 = 5, so a 7-character paste keeps 5 and counts a refusal.
    const int room = kMaxChars - (Length() - (high - low));
    const int take = std::min<int>(static_cast<int>(printable.size()), std::max(room, 0));
    if (take < static_cast<int>(printable.size())) {
        ++m_refusals;
    }
    // When something is selected, the edit goes on even with nothing to insert, and the selection
    // is deleted.
    if (take == 0 && low == high) {
        return;  // full: the keystroke has no effect, like a field at its limit
    }
    // Recorded before the text changes, so GetSelectionBeforeEdit can restore the state the user
    // edited from.
    RememberSelection();
    m_text.replace(static_cast<size_t>(low), static_cast<size_t>(high - low), printable.substr(0, take));
    // The caret lands after the inserted text with the selection collapsed.
    m_caret = m_anchor = low + take;
    if (m_onChange) {
        m_onChange();
    }
}

void TextEditModel::DeleteRange(int from, int to)
{
    // An empty range changes nothing and reports nothing.
    if (from >= to) {
        return;
    }
    RememberSelection();
    m_text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    m_caret = m_anchor = from;
    if (m_onChange) {
        m_onChange();
    }
}

void TextEditModel::RememberSelection()
{
    m_anchorBeforeEdit = m_anchor;
    m_caretBeforeEdit = m_caret;
}

void TextEditModel::Copy()
{
    // Without a selection, the clipboard keeps its old contents.
    if (m_pClipboard != nullptr && HasSelection()) {
        m_pClipboard->SetText(
            m_text.substr(static_cast<size_t>(SelectionLow()), static_cast<size_t>(SelectionHigh() - SelectionLow())));
    }
}

void TextEditModel::Paste()
{
    if (m_pClipboard == nullptr) {
        return;
    }
    const std::string clip = m_pClipboard->GetText();
    // Lines after the first are dropped silently; only unprintable bytes in the first line count a
    // refusal.
    const std::string printable = Printable(FirstLine(clip));
    // A clip with nothing printable leaves the selection in place instead of deleting it.
    if (!printable.empty()) {
        ReplaceSelection(printable);
    }
}

}  // namespace pw
