// PauseGameDlg: one Continue button that ends the pause.
#include "Game/Dialogs/PauseGameDlg.h"

#include "Game/Definitions/ResourceSystem.h"

namespace {
constexpr const char* kWindowName = "PauseGameDlg";
}  // namespace

bool PauseGameDlg::OnCreate()
{
    CResourceSystem& resources = CResourceSystem::Instance();
    resources.LoadWindow(kWindowName, this);
    resources.LoadButton(kWindowName, "ButtonContinue", &m_ButtonContinue);
    m_ButtonContinue.SetClickCallback(MakeGuiCallback(this, &PauseGameDlg::OnContinue));
    m_ButtonContinue.Create(this);
    SetKeyButtons(&m_ButtonContinue, &m_ButtonContinue);
    return CGuiDialog::OnCreate();
}

void PauseGameDlg::OnContinue(int, int) { EndDialog(kResultContinue); }
