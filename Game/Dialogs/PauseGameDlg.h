// PauseGameDlg: the game is paused until the player presses Continue.
#pragma once

#include "Game/App/GameServices.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"

class PauseGameDlg : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit PauseGameDlg(const GameServices& services);

    static constexpr int kResultContinue = 0;
    enum ControlId { kContinue = 0, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "PauseGameDlg";
    static const ControlRow<PauseGameDlg> kControls[kControlCount];

    bool OnCreate() override;
    CSoundButton& GetButtonContinue() { return m_ButtonContinue; }

private:
    GameServices m_Services;
    void OnContinue(int, int);

    CSoundButton m_ButtonContinue;
};
