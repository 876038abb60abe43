// GameCompleteWnd: the celebration after the board is cleared: a wait, letters appearing one
// by one and animating, a pause, a closing animation, a last wait, then the owner is told.
// The window never closes itself.
#pragma once

#include <string>
#include <vector>

#include "Game/App/GameServices.h"
#include "Game/Dialogs/CompleteAniPlayer.h"
#include "Game/Screens/ControlTable.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"

// Who is told that the celebration has played (the game screen, which then moves on to the
// best-time entry or the setup screen).
class CGameCompleteOwner {
public:
    virtual void OnGameCompleteDone() = 0;

protected:
    ~CGameCompleteOwner() = default;
};

class GameCompleteWnd : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit GameCompleteWnd(const GameServices& services);

    // The letters the word has; the data may define fewer (the word is then shorter) but no more.
    static constexpr int kLetterSlots = 6;
    enum Phase { kPhaseLetters = 0, kPhaseClosing = 1, kPhaseEndWait = 2 };
    // Only the window's own section: its letters come from the game's own definition file.
    enum ControlId { kOwnWindow = 0, kControlCount };
    static constexpr const char* kWindowName = "GameCompleteWnd";
    static const ControlRow<GameCompleteWnd> kControls[kControlCount];

    bool OnCreate() override;
    int Update() override;
    void Draw(CPainter* painter) override;

    int GetPhase() const { return m_nPhase; }
    int GetShownLetters() const { return m_nShownLetters; }
    int GetLetterCount() const { return static_cast<int>(m_vecLetters.size()); }
    const CompleteAniPlayer& GetLetter(int i) const { return m_vecLetters[i]; }
    const CompleteAniPlayer& GetClosing() const { return m_Closing; }
    bool IsBeginWaiting() const { return m_BeginWait.IsOn(); }
    bool IsDone() const { return m_bDone; }
    // Told once the celebration has played; none (as in the dialog tests) tells no one.
    void SetOwner(CGameCompleteOwner* pOwner) { m_pOwner = pOwner; }

private:
    GameServices m_Services;
    void ReadDefinition(int64_t nNow);
    void UpdateLetters(int64_t nNow);
    void UpdateClosing(int64_t nNow);
    void NotifyOwner();

    std::string m_strAniPath;
    int m_nCharInterval = 0;
    int m_nCompleteInterval = 0;
    int m_nEndWaitTimer = 0;
    std::vector<CompleteAniPlayer> m_vecLetters;
    CompleteAniPlayer m_Closing;
    int m_nShownLetters = 0;
    int m_nPhase = kPhaseLetters;
    CompleteTimer m_LetterTimer;
    CompleteTimer m_ClosingDelay;
    CompleteTimer m_BeginWait;
    CompleteTimer m_EndWait;
    bool m_bDone = false;
    CGameCompleteOwner* m_pOwner = nullptr;
};
