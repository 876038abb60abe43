// PauseGameDlg: one Continue button that ends the pause.
#include "Game/Dialogs/PauseGameDlg.h"

#include "Game/Resource/ResourceSystem.h"

// The rows follow ControlId order, so kControls[kContinue] is the button's row and
// kControls[kOwnWindow] the dialog's own section.
const ControlRow<PauseGameDlg> PauseGameDlg::kControls[kControlCount] = {
    {"ButtonContinue", ControlKind::Button, &PauseGameDlg::OnContinue},
    {kWindowName, ControlKind::Window},
};

PauseGameDlg::PauseGameDlg(const GameServices& services) : m_Services(services), m_ButtonContinue(services.sounds) {}

bool PauseGameDlg::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    CreateControl(resources, *this, kControls[kContinue], m_ButtonContinue);
    // Enter and Escape both press Continue, so every way out of the pause returns kResultContinue.
    SetKeyButtons(&m_ButtonContinue, &m_ButtonContinue);
    return CGuiDialog::OnCreate();
}

// Continue is the only button, so kResultContinue is the only result this dialog gives.
void PauseGameDlg::OnContinue(int, int) { EndDialog(kResultContinue); }
