// GameSceneWnd: the root window of the game layer: the command buttons over the board
// and every dialog that can appear during a game. It turns clicks and dialog results into the
// game layer's operations; the game layer calls it back to open dialogs and enable Undo and Redo.
#pragma once

#include <cstdint>
#include <string>

#include "Game/App/GameServices.h"
#include "Game/App/GameWnd.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Dialogs/GameCompleteWnd.h"
#include "Game/Dialogs/HighScoresDlg.h"
#include "Game/Dialogs/NoMoreDlg.h"
#include "Game/Dialogs/PauseGameDlg.h"
#include "Game/Screens/MenumWnd.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"

class CGamePlay;

class GameSceneWnd : public CGameWnd, public CGameCompleteOwner {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit GameSceneWnd(const GameServices& services);

    // Menum stays the last one created, on top of its siblings.
    enum ButtonId { kHint = 0, kPause, kShuffle, kUndo, kRedo, kMenum, kButtonCount };
    // The rows of the screen's table: the buttons by their ids, then the deal number.
    enum ControlId { kDealText = kButtonCount, kControlCount };
    static constexpr const char* kWindowName = "GameSceneWnd";
    static const ControlRow<GameSceneWnd> kControls[kControlCount];
    // How the no-more-moves dialog and the menu open: fading in over a dark veil.
    static constexpr MColor kDialogMask = 0x60000000;
    static constexpr int kDialogFade = 1;

    bool OnCreate() override;

    // Requests of the game layer.
    void EnableUndo(bool bEnable);
    void EnableRedo(bool bEnable);
    // The deal number of the game on screen; nothing when it is not known.
    void ShowDeal(bool bKnown, uint32_t nDealNumber);
    void ShowNoMoreDlg();
    void ShowGameComplete(int nLayout, int nSeconds);
    // Opens the pause dialog unless a dialog is already up (one fading out does not count).
    void ShowPause();
    // A dialog is up that is not on its way out.
    bool HasStayingDialog() const;

    // From GameCompleteWnd once it has played: the best-time entry, or straight to setup (which
    // then shows the time beside the layout's best).
    void OnGameCompleteDone() override;
    // A won game's time entered into the best times without asking for a name (the player is
    // leaving): under the name the player used last, or the default name.
    void RecordWin(int nLayout, int nSeconds);
    // The game screen is left while a won game's time still waits for its name (celebration or
    // name dialog up): it is entered now, with the name typed so far if any.
    void RecordUnansweredWin();
    int GetGameLayout() const;

    CSoundButton& GetButton(int n) { return m_Buttons[n]; }
    CGuiStatic& GetDealText() { return m_DealText; }
    // "Deal %u".
    static std::string DealText(uint32_t nDealNumber);
    GameCompleteWnd& GetGameCompleteWnd() { return m_GameCompleteWnd; }
    MenumWnd& GetMenumWnd() { return m_MenumWnd; }
    NoMoreDlg& GetNoMoreDlg() { return m_NoMoreDlg; }
    HighScoresDlg& GetHighScoresDlg() { return m_HighScoresDlg; }
    PauseGameDlg& GetPauseGameDlg() { return m_PauseGameDlg; }

private:
    GameServices m_Services;
    void OnHint(int, int);
    void OnPause(int, int);
    void OnShuffle(int, int);
    void OnUndo(int, int);
    void OnRedo(int, int);
    void OnMenum(int, int);
    void OnNoMoreClosed(int nResult, int);
    void OnHighScoresClosed(int, int);
    void OnPauseClosed(int, int);
    // The play of the game layer this window belongs to; null before the layer has set itself.
    CGamePlay* Game() const;

    std::array<CSoundButton, kButtonCount> m_Buttons;
    CGuiStatic m_DealText;
    GameCompleteWnd m_GameCompleteWnd;
    MenumWnd m_MenumWnd;
    NoMoreDlg m_NoMoreDlg;
    HighScoresDlg m_HighScoresDlg;
    PauseGameDlg m_PauseGameDlg;
    int m_nCompleteLayout = 0;
    int m_nCompleteSeconds = 0;
    // From ShowGameComplete until the celebration hands over to the best-time entry.
    bool m_bCompletePending = false;
};
