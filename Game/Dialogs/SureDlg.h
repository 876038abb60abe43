// SureDlg: asks the player to confirm clearing a best-times table.
#pragma once

#include "Game/App/GameServices.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"

class SureDlg : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit SureDlg(const GameServices& services);

    static constexpr int kResultYes = 0;
    static constexpr int kResultNo = 1;
    enum ControlId { kYes = 0, kNo, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "SureDlg";
    static const ControlRow<SureDlg> kControls[kControlCount];

    bool OnCreate() override;
    CSoundButton& GetButtonYes() { return m_ButtonYes; }
    CSoundButton& GetButtonNo() { return m_ButtonNo; }

private:
    GameServices m_Services;
    void OnYes(int, int);
    void OnNo(int, int);

    CSoundButton m_ButtonYes;
    CSoundButton m_ButtonNo;
};
