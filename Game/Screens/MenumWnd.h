// MenumWnd: the menu dialog of the setup and game screens: options, rules, best times,
// statistics, watching the computer play, new game, restart.
#pragma once

#include "Game/App/GameServices.h"
#include "Game/Dialogs/HighScoresDlg.h"
#include "Game/Dialogs/StatisticsDlg.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/HelpWnd.h"
#include "Game/Screens/OptionDlg.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"

class GameLayer;

// The setup screen as the menu opened over it needs it: the layout chosen there, and its best
// times shown anew once a dialog of the menu may have cleared a table. GameSetWnd implements it
// and hands itself to its menu; the game screen's menu has none.
class CMenuSetupView {
public:
    virtual int GetSelectedLayout() const = 0;
    virtual void RefreshBestTimes() = 0;

protected:
    ~CMenuSetupView() = default;
};

class MenumWnd : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit MenumWnd(const GameServices& services);

    // How the menu opens its dialogs: as siblings of the menu, fading, over a dark veil.
    static constexpr int kSubDialogFade = 1;
    static constexpr MColor kSubDialogMask = 0x60000000;

    bool OnCreate() override;
    void SetSetupView(CMenuSetupView* pView) { m_pSetupView = pView; }

    CSoundButton& GetButton(int n);
    OptionDlg& GetOptionDlg() { return m_OptionDlg; }
    HighScoresDlg& GetHighScoresDlg() { return m_HighScoresDlg; }
    HelpWnd& GetHelpWnd() { return m_HelpWnd; }
    StatisticsDlg& GetStatisticsDlg() { return m_StatisticsDlg; }

    enum ButtonId { kCancel = 0, kOption, kRules, kScores, kNewGame, kRestart, kStatistics, kWatch, kButtonCount };
    // The rows of the menu's table: the buttons by their ids, then the menu's own section.
    enum ControlId { kOwnWindow = kButtonCount, kControlCount };
    static constexpr const char* kWindowName = "MenumWnd";
    static const ControlRow<MenumWnd> kControls[kControlCount];

private:
    GameServices m_Services;
    void OnCancel(int, int);
    void OnOption(int, int);
    void OnRules(int, int);
    void OnScores(int, int);
    void OnNewGame(int, int);
    void OnRestart(int, int);
    void OnStatistics(int, int);
    void OnWatch(int, int);
    // The layout the best times and statistics open on: the one selected on the setup screen,
    // or the one being played.
    int ShownLayout() const;
    // The close report of every dialog opened from the menu: the game goes on; the setup
    // screen shows the best times as they now are.
    void OnSubDialogClosed(int, int);
    // Opened from the game screen (not the setup screen).
    bool InGame() const;
    void Resume();
    void OpenSubDialog(CGuiDialog& dialog);
    // The owner's layer; a menu without one is a broken invariant.
    GameLayer* OwnerLayer() const;

    std::array<CSoundButton, kButtonCount> m_Buttons;
    OptionDlg m_OptionDlg;
    HighScoresDlg m_HighScoresDlg;
    HelpWnd m_HelpWnd;
    StatisticsDlg m_StatisticsDlg;
    CGuiWnd* m_pOwner = nullptr;
    CMenuSetupView* m_pSetupView = nullptr;
};
