// PauseGameDlg: one Continue button that ends the pause.
#include "Game/Dialogs/PauseGameDlg.h"

#include "Game/Definitions/ResourceSystem.h"

const ControlRow<PauseGameDlg> PauseGameDlg::kControls[kControlCount] = {
    {"ButtonContinue", ControlKind::Button, &PauseGameDlg::OnContinue},
    {kWindowName, ControlKind::Window},
};

bool PauseGameDlg::OnCreate()
{
    CResourceSystem& resources = CResourceSystem::Instance();
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    CreateControl(resources, *this, kControls[kContinue], m_ButtonContinue);
    SetKeyButtons(&m_ButtonContinue, &m_ButtonContinue);
    return CGuiDialog::OnCreate();
}

void PauseGameDlg::OnContinue(int, int) { EndDialog(kResultContinue); }
