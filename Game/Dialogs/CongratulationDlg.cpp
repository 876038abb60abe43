// CongratulationDlg: the new best time, read-only, and the name field.
#include "Game/Dialogs/CongratulationDlg.h"

#include "Game/Definitions/ResourceSystem.h"
#include "Game/Dialogs/HighScoresDlg.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Sound/SoundEvents.h"

namespace {
constexpr const char* kWindowName = "CongratulationDlg";
constexpr size_t kTimeBuffer = 32;

}  // namespace

bool CongratulationDlg::OnCreate()
{
    CResourceSystem& resources = CResourceSystem::Instance();
    resources.LoadWindow(kWindowName, this);
    resources.LoadButton(kWindowName, "ButtonOK", &m_ButtonOK);
    m_ButtonOK.SetClickCallback(MakeGuiCallback(this, &CongratulationDlg::OnOK));
    m_ButtonOK.Create(this);

    resources.LoadEdit(kWindowName, "EditTimer", &m_EditTimer);
    m_EditTimer.Create(this);
    // Shown only: it can never take the focus or a click.
    m_EditTimer.Enable(false);
    char text[kTimeBuffer];
    BoardPainter::FormatTime(m_nSeconds, text, sizeof(text));
    m_EditTimer.SetText(text);

    resources.LoadEdit(kWindowName, "EditName", &m_EditName);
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
void CongratulationDlg::OnNameRefused(int, int) { CSoundEvents::Instance().Play(CSoundEvents::kNoRemove, 1); }
