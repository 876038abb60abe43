// GameResultDlg: over the setup screen after a cleared board whose time is not among the
// layout's best: the player's time, the layout's best time and its holder, and the way on (play
// the layout again, or stay on the setup screen).
#pragma once

#include <string>

#include "Game/App/GameServices.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"

class GameResultDlg : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit GameResultDlg(const GameServices& services);

    static constexpr int kResultPlayAgain = 0;
    static constexpr int kResultSetup = 1;
    enum ControlId { kPlayAgain = 0, kSetup, kYourTime, kBestTime, kBestName, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "GameResultDlg";
    static const ControlRow<GameResultDlg> kControls[kControlCount];

    // Before Create: the time of the game, the layout's best time (0: none) and its holder.
    void SetResult(int nSeconds, int nBestSeconds, const std::string& strBestName);
    bool OnCreate() override;

    CSoundButton& GetPlayAgainButton() { return m_ButtonPlayAgain; }
    CSoundButton& GetSetupButton() { return m_ButtonSetup; }
    CGuiStatic& GetYourTime() { return m_YourTime; }
    CGuiStatic& GetBestTime() { return m_BestTime; }
    CGuiStatic& GetBestName() { return m_BestName; }

private:
    GameServices m_Services;
    void OnPlayAgain(int, int);
    void OnSetup(int, int);

    CSoundButton m_ButtonPlayAgain;
    CSoundButton m_ButtonSetup;
    CGuiStatic m_YourTime;
    CGuiStatic m_BestTime;
    CGuiStatic m_BestName;
    int m_nSeconds = 0;
    int m_nBestSeconds = 0;
    std::string m_strBestName;
};
