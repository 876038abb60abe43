// The edit box: one line of text drawn by the GUI, edited through the hidden text field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

// Whichever edit box holds the keyboard focus owns the hidden text field (CGuiWnd's edit
// window): it copies its text there on gaining focus, validates every change the field reports
// (allowed characters, maximum length) and either takes the new text or puts the old one back.
// Each frame it draws its text, and while focused the field's selection and a blinking caret.
class CGuiEdit : public CGuiWnd {
public:
    CGuiEdit();

    // Sets the text and puts the caret at its end (also in the hidden field when focused).
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_strText; }
    void SetTextOffset(int x, int y) { m_ptTextOffset = GuiPoint{x, y}; }
    void SetCursorColor(MColor color) { m_dwCursorColor = color; }
    // -1: no limit.
    void SetMaxCharCount(int count) { m_nMaxCharCount = count; }
    // Empty: any character.
    void SetLimitChar(const std::string& allowed) { m_strLimitChar = allowed; }
    void SetPassword(bool password) { m_bPassword = password ? 1 : 0; }
    // true takes the focus unless already held; false gives it up when held.
    void TakeFocus(bool take);

    int GetCaret() const { return m_nCaret; }
    bool IsCaretShown() const { return m_bCaretShown != 0; }
    bool IsBlinking() const { return m_nBlinkClock.has_value(); }

    void Draw(CPainter* painter) override;
    void Destroy() override;
    bool OnCreate() override;
    int OnLButtonDown(int x, int y) override;
    void OnKillFocus() override;
    void OnSetFocus() override;
    void OnTextChanged() override;
    bool IsKeyFocusable() const override { return IsShown() && IsEnabled(); }
    // Reached by the keys, the box is typed in; left by them, it gives the typing up.
    void OnKeyFocus(bool gained) override { TakeFocus(gained); }

protected:
    bool Accepts(const char* text, int length) const;
    void PutTextIntoEditWindow();
    // The first count characters of the shown string, measured in the control's font.
    bool MeasurePrefix(CPainter& painter, int count, int size[2]);
    void DrawSelectionAndCaret(CPainter& painter, int x, int y);

    int m_nCaret = 0;
    std::string m_strText;
    MColor m_dwCursorColor;
    int m_nBlinkInterval = 0;
    std::optional<std::int64_t> m_nBlinkClock;  // empty: not blinking
    int m_bCaretShown = 0;
    int m_nMaxCharCount = -1;
    std::string m_strLimitChar;
    int m_bPassword = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    GuiPoint m_ptTextOffset;

private:
    // Reused every frame, so drawing allocates nothing once they have grown.
    std::string m_strShown;
    std::string m_strPrefix;
};
