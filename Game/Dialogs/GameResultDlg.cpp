// GameResultDlg: Play Again (0) or Setup (1), under the two times and the best time's holder.
#include "Game/Dialogs/GameResultDlg.h"

#include "Game/Definitions/ResourceSystem.h"
#include "Game/Effects/BoardPainter.h"

namespace {
constexpr const char* kWindowName = "GameResultDlg";
// Shown for a layout without any best time, as the statistics show a time not yet made.
constexpr const char* kNoTime = "--:--:--";
constexpr size_t kTimeChars = 16;
}  // namespace

void GameResultDlg::SetResult(int nSeconds, int nBestSeconds, const std::string& strBestName)
{
    m_nSeconds = nSeconds;
    m_nBestSeconds = nBestSeconds;
    m_strBestName = strBestName;
}

bool GameResultDlg::OnCreate()
{
    CResourceSystem& resources = CResourceSystem::Instance();
    resources.LoadWindow(kWindowName, this);
    resources.LoadButton(kWindowName, "ButtonPlayAgain", &m_ButtonPlayAgain);
    m_ButtonPlayAgain.SetClickCallback(MakeGuiCallback(this, &GameResultDlg::OnPlayAgain));
    m_ButtonPlayAgain.Create(this);
    resources.LoadButton(kWindowName, "ButtonSetup", &m_ButtonSetup);
    m_ButtonSetup.SetClickCallback(MakeGuiCallback(this, &GameResultDlg::OnSetup));
    m_ButtonSetup.Create(this);
    char text[kTimeChars];
    resources.LoadStatic(kWindowName, "StaticYourTime", &m_YourTime);
    BoardPainter::FormatTime(m_nSeconds, text, sizeof(text));
    m_YourTime.SetText(text);
    m_YourTime.Create(this);
    resources.LoadStatic(kWindowName, "StaticBestTime", &m_BestTime);
    if (m_nBestSeconds > 0) {
        BoardPainter::FormatTime(m_nBestSeconds, text, sizeof(text));
        m_BestTime.SetText(text);
    } else {
        m_BestTime.SetText(kNoTime);
    }
    m_BestTime.Create(this);
    resources.LoadStatic(kWindowName, "StaticBestName", &m_BestName);
    m_BestName.SetText(m_nBestSeconds > 0 ? m_strBestName : std::string());
    m_BestName.Create(this);
    // Enter plays on; Escape stays on the setup screen.
    SetKeyButtons(&m_ButtonPlayAgain, &m_ButtonSetup);
    return CGuiDialog::OnCreate();
}

void GameResultDlg::OnPlayAgain(int, int) { EndDialog(kResultPlayAgain); }

void GameResultDlg::OnSetup(int, int) { EndDialog(kResultSetup); }
