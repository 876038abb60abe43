// CongratulationDlg: the time is a best time; shows it and takes the player's name, offering the
// name entered last.
#pragma once

#include <string>

#include "Game/App/GameServices.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"

class CongratulationDlg : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit CongratulationDlg(const GameServices& services);

    static constexpr int kResultOK = 0;
    enum ControlId { kName = 0, kOK, kTimer, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "CongratulationDlg";
    static const ControlRow<CongratulationDlg> kControls[kControlCount];

    // The seconds shown in the (disabled) time field; set before the dialog is created.
    void SetTime(int nSeconds) { m_nSeconds = nSeconds; }
    int GetTime() const { return m_nSeconds; }
    bool OnCreate() override;

    const std::string& GetName() const { return m_EditName.GetText(); }
    CGuiEdit& GetEditName() { return m_EditName; }
    CGuiEdit& GetEditTimer() { return m_EditTimer; }
    CSoundButton& GetButtonOK() { return m_ButtonOK; }

private:
    GameServices m_Services;
    void OnOK(int, int);
    void OnNameRefused(int, int);

    CGuiEdit m_EditName;
    CSoundButton m_ButtonOK;
    CGuiEdit m_EditTimer;
    int m_nSeconds = 0;
};
