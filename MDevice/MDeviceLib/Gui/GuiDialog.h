// The base of every dialog: modal input, dragging, a screen mask, fades and the close report.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

enum GuiFadeState : int {
    kFadeIdle = 0,
    kFadeIn = 1,
    kFadeOut = 2,
};

// Opened by creating it under the window that owns it, closed by EndDialog with a result code
// that the close callback receives after the dialog has left the tree (so the callback may open
// it again). Dialogs stack by the tree alone: the latest is the front child, drawn on top and
// offered input first; a modal one swallows every mouse event. Fades advance only while the
// dialog is drawn, so a dialog under a hidden ancestor does not fade.
class CGuiDialog : public CGuiWnd {
public:
    CGuiDialog();

    void SetMovable(bool movable) { m_bMovable = movable ? 1 : 0; }
    void SetModal(bool modal) { m_bModal = modal ? 1 : 0; }
    // Non-zero: a filled rectangle of this colour (its own alpha) covers the screen behind.
    void SetMaskColor(MColor color) { m_dwMaskColor = color; }
    // 1: fade in on creation and out on closing.
    void SetFadeMode(int mode) { m_nFadeMode = mode; }
    // With fade mode 1, whether EndDialog fades out (the default) or closes at once: a dialog
    // whose answer hands the screen below back to the player goes at once, so that the
    // player's next click is not swallowed by its fade.
    void SetFadeOut(bool fadeOut) { m_bFadeOut = fadeOut ? 1 : 0; }
    // Fading out: answered, and gone once the fade ends.
    bool IsClosing() const override { return m_nFadeState == kFadeOut; }
    void SetCloseCallback(std::unique_ptr<CGuiCallback> callback) { m_pCloseCallback = std::move(callback); }
    // Stores the result and closes, at once or after the fade-out.
    void EndDialog(int result) { Close(result); }

    int GetFadeState() const { return m_nFadeState; }
    int GetResult() const { return m_nResult; }
    bool IsDragging() const { return m_bDragging != 0; }

    void Draw(CPainter* painter) override;
    void Close(int result) override;
    int Update() override;
    bool OnCreate() override;
    int OnRButtonDown(int x, int y) override;
    int OnRButtonUp(int x, int y) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    bool IsKeyFading() const override { return m_nFadeState != kFadeIdle; }

protected:
    // Pass flag for an event the children did not take: modal or inside swallows it.
    int SwallowOrPass(int x, int y) const;
    void StartFade(int state);
    void StopFade();
    void StepFadeIn();
    void StepFadeOut();
    // Deferred unlink and destruction, then the report: the last thing a close does.
    void FinishClose();

    int m_bDragging = 0;
    GuiPoint m_ptLastMouse;
    int m_bMovable = 1;
    int m_bModal = 1;
    MColor m_dwMaskColor = 0;
    int m_nFadeMode = 0;
    int m_bFadeOut = 1;
    int m_nFadeState = kFadeIdle;
    int m_nFadeInterval = 0;
    std::optional<std::int64_t> m_nFadeClock;  // empty: no fade runs
    std::uint8_t m_byFadeStep;
    int m_nResult = 0;
    std::unique_ptr<CGuiCallback> m_pCloseCallback;
};
