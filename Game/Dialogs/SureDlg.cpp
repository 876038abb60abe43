// SureDlg: Yes (0) or No (1).
#include "Game/Dialogs/SureDlg.h"

#include "Game/Resource/ResourceSystem.h"

// The rows follow ControlId order: kYes, kNo, then the dialog's own section.
const ControlRow<SureDlg> SureDlg::kControls[kControlCount] = {
    {"ButtonYes", ControlKind::Button, &SureDlg::OnYes},
    {"ButtonNo", ControlKind::Button, &SureDlg::OnNo},
    {kWindowName, ControlKind::Window},
};

SureDlg::SureDlg(const GameServices& services)
    : m_Services(services), m_ButtonYes(services.sounds), m_ButtonNo(services.sounds)
{
}

bool SureDlg::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    // Both buttons must exist before SetKeyButtons is given one of them.
    CreateControl(resources, *this, kControls[kYes], m_ButtonYes);
    CreateControl(resources, *this, kControls[kNo], m_ButtonNo);
    // Enter and Escape both keep the times: clearing them takes a deliberate Yes.
    SetKeyButtons(&m_ButtonNo, &m_ButtonNo);
    return CGuiDialog::OnCreate();
}

// Only a click on Yes returns kResultYes (0); every other way out returns kResultNo (1).
void SureDlg::OnYes(int, int) { EndDialog(kResultYes); }

void SureDlg::OnNo(int, int) { EndDialog(kResultNo); }
