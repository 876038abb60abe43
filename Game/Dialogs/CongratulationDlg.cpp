// CongratulationDlg: the new best time, read-only, and the name field.
#include "Game/Dialogs/CongratulationDlg.h"

#include "Game/Dialogs/HighScoresDlg.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Sound/SoundEvents.h"

namespace {
constexpr size_t kTimeBuffer = 32;

}  // namespace

const ControlRow<CongratulationDlg> CongratulationDlg::kControls[kControlCount] = {
    {"EditName", ControlKind::Edit},
    {"ButtonOK", ControlKind::Button, &CongratulationDlg::OnOK},
    {"EditTimer", ControlKind::Edit},
    {kWindowName, ControlKind::Window},
};

CongratulationDlg::CongratulationDlg(const GameServices& services) : m_Services(services), m_ButtonOK(services.sounds)
{
}

bool CongratulationDlg::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    CreateControl(resources, *this, kControls[kOK], m_ButtonOK);

    CreateControl(resources, *this, kControls[kTimer], m_EditTimer);
    // Shown only: it can never take the focus or a click.
    m_EditTimer.Enable(false);
    char text[kTimeBuffer];
    BoardPainter::FormatTime(m_nSeconds, text, sizeof(text));
    m_EditTimer.SetText(text);

    LoadControl(resources, *this, kControls[kName], m_EditName);
    // An edit box's row carries no handler; the refused key is reported here.
    m_EditName.SetRefuseCallback(MakeGuiCallback(this, &CongratulationDlg::OnNameRefused));
    m_EditName.Create(this);
    // The name entered last, all of it selected: Enter keeps it, typing replaces it.
    if (const std::string strLast = HighScoresDlg::LastName(); !strLast.empty()) {
        m_EditName.SetText(strLast);
        m_EditName.SelectAll();
    }
    // OK is the only way on: Escape takes it too, with the name typed so far.
    SetKeyButtons(&m_ButtonOK, &m_ButtonOK);
    return CGuiDialog::OnCreate();
}

void CongratulationDlg::OnOK(int, int) { EndDialog(kResultOK); }

// The click that links nothing: the same short "no" for a key the name cannot take.
void CongratulationDlg::OnNameRefused(int, int) { m_Services.sounds.Play(CSoundEvents::kNoRemove, 1); }
