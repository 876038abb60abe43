// GameResultDlg: Play Again (0) or Setup (1), under the two times and the best time's holder.
#include "Game/Dialogs/GameResultDlg.h"

#include "Game/Effects/BoardPainter.h"
#include "Game/Resource/ResourceSystem.h"

namespace {
// Shown for a layout without any best time, as the statistics show a time not yet made.
constexpr const char* kNoTime = "--:--:--";
// Room for FormatTime's text; the one buffer serves the player's time and then the best time.
constexpr size_t kTimeChars = 16;
}  // namespace

// Rows are in ControlId order, so kControls[id] is the row of that control; only the buttons carry
// click handlers.
const ControlRow<GameResultDlg> GameResultDlg::kControls[kControlCount] = {
    {"ButtonPlayAgain", ControlKind::Button, &GameResultDlg::OnPlayAgain},
    {"ButtonSetup", ControlKind::Button, &GameResultDlg::OnSetup},
    {"StaticYourTime", ControlKind::Static},
    {"StaticBestTime", ControlKind::Static},
    {"StaticBestName", ControlKind::Static},
    {kWindowName, ControlKind::Window},
};

GameResultDlg::GameResultDlg(const GameServices& services)
    : m_Services(services), m_ButtonPlayAgain(services.sounds), m_ButtonSetup(services.sounds)
{
}

// Only stores the values; OnCreate turns them into text, so this must come before the dialog is
// created.
void GameResultDlg::SetResult(int nSeconds, int nBestSeconds, const std::string& strBestName)
{
    m_nSeconds = nSeconds;
    m_nBestSeconds = nBestSeconds;
    m_strBestName = strBestName;
}

bool GameResultDlg::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    CreateControl(resources, *this, kControls[kPlayAgain], m_ButtonPlayAgain);
    CreateControl(resources, *this, kControls[kSetup], m_ButtonSetup);
    char text[kTimeChars];
    // Each static is loaded, given its text, and only then created with this dialog as its parent.
    LoadControl(resources, *this, kControls[kYourTime], m_YourTime);
    BoardPainter::FormatTime(m_nSeconds, text, sizeof(text));
    m_YourTime.SetText(text);
    m_YourTime.Create(this);
    LoadControl(resources, *this, kControls[kBestTime], m_BestTime);
    // A best time of 0 or less counts as none: the time shows kNoTime and the holder's name is
    // left empty, whatever strBestName holds.
    if (m_nBestSeconds > 0) {
        BoardPainter::FormatTime(m_nBestSeconds, text, sizeof(text));
        m_BestTime.SetText(text);
    } else {
        m_BestTime.SetText(kNoTime);
    }
    m_BestTime.Create(this);
    LoadControl(resources, *this, kControls[kBestName], m_BestName);
    m_BestName.SetText(m_nBestSeconds > 0 ? m_strBestName : std::string());
    m_BestName.Create(this);
    // Enter plays on; Escape stays on the setup screen.
    SetKeyButtons(&m_ButtonPlayAgain, &m_ButtonSetup);
    return CGuiDialog::OnCreate();
}

// The result tells the caller the way on: kResultPlayAgain is 0, kResultSetup is 1.
void GameResultDlg::OnPlayAgain(int, int) { EndDialog(kResultPlayAgain); }

void GameResultDlg::OnSetup(int, int) { EndDialog(kResultSetup); }
