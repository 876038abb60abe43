// The single-line text-input model that collects typed text for the focused edit box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pw {

// Where cut, copy and paste go. The platform layer implements it over the system clipboard;
// tests use a plain string.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

// Keys the model understands. The platform layer maps its key events onto these; letters are
// only acted on with Ctrl held (Ctrl+A select all, Ctrl+C copy, Ctrl+X cut, Ctrl+V paste).
enum class EditKey {
    Left,
    Right,
    Home,
    End,
    Backspace,
    Delete,
    Insert,  // Ctrl+Insert copies, Shift+Insert pastes
    A,
    C,
    X,
    V,
};

enum EditModifier : unsigned {
    kEditModNone = 0,
    kEditModShift = 1u << 0,
    kEditModCtrl = 1u << 1,
};

// One line of at most kMaxChars printable ASCII characters with a caret and a selection anchor.
// Typing, deleting, caret movement and the clipboard keys change it like a system single-line
// edit field does; every change of the text made by the user is reported through the change
// handler, never a change made by the program (SetText), so the GUI can write back a refused
// text without hearing about it again. Pure logic: the platform feeds it events.
class TextEditModel {
public:
    // The GUI reads the text through a 128-byte buffer, so the line never grows beyond this.
    static constexpr int kMaxChars = 127;

    TextEditModel() = default;
    TextEditModel(const TextEditModel&) = delete;
    TextEditModel& operator=(const TextEditModel&) = delete;

    void SetClipboard(TextClipboard* clipboard) { m_pClipboard = clipboard; }
    // Called after every user edit that changed the text.
    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    // Called when the keyboard focus enters (true) or leaves (false) the model, so the platform
    // can start or stop collecting text input.
    void SetFocusHandler(std::function<void(bool)> handler) { m_onFocus = std::move(handler); }

    // --- program side (the GUI); none of these report a change ---
    // Replaces the text (cut to kMaxChars bytes, kept as given otherwise); caret and anchor go to
    // its end.
    void SetText(std::string_view text);
    const std::string& GetText() const { return m_text; }
    // Copies at most size - 1 bytes and a terminating zero; returns the number copied.
    int GetText(char* buffer, int size) const;
    // Anchor = start, caret = end, both clamped to the text. start -1 drops the selection (the
    // anchor joins the caret); end -1 means the end of the text.
    void SetSelection(int start, int end);
    // The selection with start <= end; equal when nothing is selected (both at the caret).
    void GetSelection(int* start, int* end) const;
    int Caret() const { return m_caret; }
    int Anchor() const { return m_anchor; }
    // Anchor and caret as they were just before the last user edit that changed the text, so a
    // refused edit can be undone completely with SetText and SetSelection(anchor, caret).
    void GetSelectionBeforeEdit(int* anchor, int* caret) const;

    // How many times typed or pasted input had characters the line cannot hold (outside printable
    // ASCII, or beyond kMaxChars) and dropped them. Only ever grows: the edit box holding the
    // focus compares it with what it saw last to tell the player that a key did nothing.
    int RefusalCount() const { return m_refusals; }

    // Whether keystrokes go to this model (the edit field holds the system keyboard focus).
    void SetFocused(bool focused);
    bool IsFocused() const { return m_focused; }

    // --- platform side ---
    // Typed text in UTF-8; characters outside printable ASCII are dropped. Replaces the
    // selection; what does not fit into kMaxChars is dropped. Either drop counts a refusal.
    void OnTextInput(std::string_view utf8);
    // Returns true when the key is one of the model's editing keys (consumed).
    bool OnKey(EditKey key, unsigned modifiers);

private:
    bool HasSelection() const { return m_caret != m_anchor; }
    int SelectionLow() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    int SelectionHigh() const { return m_caret < m_anchor ? m_anchor : m_caret; }
    void MoveCaret(int position, bool extend);
    void RememberSelection();
    // Keeps the printable ASCII of the text; a dropped character counts a refusal.
    std::string Printable(std::string_view text);
    void ReplaceSelection(std::string_view printable);
    void DeleteRange(int from, int to);
    void Copy();
    void Paste();
    int Length() const { return static_cast<int>(m_text.size()); }

    std::string m_text;
    int m_caret = 0;
    int m_anchor = 0;
    int m_anchorBeforeEdit = 0;
    int m_caretBeforeEdit = 0;
    bool m_focused = false;
    int m_refusals = 0;
    TextClipboard* m_pClipboard = nullptr;
    std::function<void()> m_onChange;
    std::function<void(bool)> m_onFocus;
};

}  // namespace pw
