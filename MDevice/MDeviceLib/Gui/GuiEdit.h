// The edit box: one line of text drawn by the GUI, edited through the hidden text field.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

// Whichever edit box holds the keyboard focus owns the hidden text field (CGuiWnd's edit
// window): it copies its text there on gaining focus, validates every change the field reports
// (allowed characters, maximum length) and either takes the new text or puts the old one back.
// Each frame it draws its text, and while focused the field's selection and a blinking caret.
// A refused character (not allowed, beyond the length, or one the field itself cannot hold) is
// shown: the box's frame flashes briefly and the refuse callback reports it (the game plays a
// sound), so a key that does nothing never goes unnoticed.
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
    // The text is offered to be replaced: the next time the box takes the focus, all of it is
    // selected (so typing replaces it) instead of the caret going to its end.
    void SelectAll();
    // Called with (0, 0) each time a refused character starts the frame's flash.
    void SetRefuseCallback(std::unique_ptr<CGuiCallback> callback) { m_pRefuseCallback = std::move(callback); }
    bool IsRefuseFlashing() const { return m_nRefuseClock.has_value(); }

    int GetCaret() const { return m_nCaret; }
    bool IsBlinking() const { return m_nBlinkClock.has_value(); }

    void Draw(CPainter* painter) override;
    int Update() override;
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
    [[nodiscard]] bool MeasurePrefix(CPainter& painter, int count, int size[2]);
    void DrawSelectionAndCaret(CPainter& painter, int x, int y);
    void StartRefuseFeedback();
    void DrawRefuseFrame(CPainter& painter);

    int m_nCaret = 0;
    std::string m_strText;
    MColor m_dwCursorColor;
    int m_nBlinkInterval = 0;
    std::optional<std::int64_t> m_nBlinkClock;  // empty: not blinking
    int m_bCaretShown = 0;
    int m_nMaxCharCount = -1;
    std::string m_strLimitChar;
    int m_bPassword = 0;
    GuiPoint m_ptTextOffset;
    int m_bSelectAllPending = 0;
    // The field's refusals already answered (see TextEditModel::RefusalCount).
    int m_nSeenRefusals = 0;
    std::optional<std::int64_t> m_nRefuseClock;  // empty: no flash runs
    std::unique_ptr<CGuiCallback> m_pRefuseCallback;

private:
    // Reused every frame, so drawing allocates nothing once they have grown.
    std::string m_strShown;
    std::string m_strPrefix;
};
