// SureDlg: Yes (0) or No (1).
#include "Game/Dialogs/SureDlg.h"

#include "Game/Definitions/ResourceSystem.h"

namespace {
constexpr const char* kWindowName = "SureDlg";
}  // namespace

bool SureDlg::OnCreate()
{
    CResourceSystem& resources = CResourceSystem::Instance();
    resources.LoadWindow(kWindowName, this);
    resources.LoadButton(kWindowName, "ButtonYes", &m_ButtonYes);
    m_ButtonYes.SetClickCallback(MakeGuiCallback(this, &SureDlg::OnYes));
    m_ButtonYes.Create(this);
    resources.LoadButton(kWindowName, "ButtonNo", &m_ButtonNo);
    m_ButtonNo.SetClickCallback(MakeGuiCallback(this, &SureDlg::OnNo));
    m_ButtonNo.Create(this);
    // Enter and Escape both keep the times: clearing them takes a deliberate Yes.
    SetKeyButtons(&m_ButtonNo, &m_ButtonNo);
    return CGuiDialog::OnCreate();
}

void SureDlg::OnYes(int, int) { EndDialog(kResultYes); }

void SureDlg::OnNo(int, int) { EndDialog(kResultNo); }
