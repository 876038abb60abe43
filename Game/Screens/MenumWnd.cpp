// MenumWnd: each sub-dialog opens beside the menu while the menu fades out; the game stays
// paused until the menu or its dialog closes.
#include "Game/Screens/MenumWnd.h"

#include "Game/App/GameLayer.h"
#include "Game/App/GamePlay.h"
#include "Game/App/GameWnd.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/Debug.h"

const ControlRow<MenumWnd> MenumWnd::kControls[kControlCount] = {
    {"ButtonCancel", ControlKind::Button, &MenumWnd::OnCancel},
    {"ButtonOption", ControlKind::Button, &MenumWnd::OnOption},
    {"ButtonRules", ControlKind::Button, &MenumWnd::OnRules},
    {"ButtonScores", ControlKind::Button, &MenumWnd::OnScores},
    {"ButtonNewGame", ControlKind::Button, &MenumWnd::OnNewGame},
    {"ButtonRestart", ControlKind::Button, &MenumWnd::OnRestart},
    {"ButtonStatistics", ControlKind::Button, &MenumWnd::OnStatistics},
    {"ButtonWatch", ControlKind::Button, &MenumWnd::OnWatch},
    {kWindowName, ControlKind::Window},
};

MenumWnd::MenumWnd(const GameServices& services)
    : m_Services(services),
      m_Buttons(MakeControls<CSoundButton, kButtonCount>(services.sounds)),
      m_OptionDlg(services),
      m_HighScoresDlg(services),
      m_HelpWnd(services),
      m_StatisticsDlg(services)
{
}

CSoundButton& MenumWnd::GetButton(int n) { return m_Buttons[n]; }

GameLayer* MenumWnd::OwnerLayer() const
{
    GameLayer* pGameLayer = CGameWnd::LayerOf(m_pOwner != nullptr ? m_pOwner : GetParent());
    ASSERT(pGameLayer);
    return pGameLayer;
}

bool MenumWnd::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    for (int i = 0; i < kButtonCount; ++i) {
        CreateControl(resources, *this, kControls[i], m_Buttons[i]);
    }
    m_pOwner = GetParent();
    GameLayer* pGameLayer = OwnerLayer();
    if (pGameLayer->GetType() != kLayerGame) {
        // Nothing to start over from the setup screen, and no game to watch.
        m_Buttons[kNewGame].Enable(false);
        m_Buttons[kRestart].Enable(false);
        m_Buttons[kWatch].Enable(false);
    } else if (CGamePlay* pPlay = CGamePlay::Of(pGameLayer->GetManager()); pPlay == nullptr || !pPlay->CanRestart()) {
        // A game resumed from a file without its deal record cannot be dealt again.
        m_Buttons[kRestart].Enable(false);
    }
    m_OptionDlg.SetCloseCallback(MakeGuiCallback(this, &MenumWnd::OnSubDialogClosed));
    m_HighScoresDlg.SetCloseCallback(MakeGuiCallback(this, &MenumWnd::OnSubDialogClosed));
    m_HelpWnd.SetCloseCallback(MakeGuiCallback(this, &MenumWnd::OnSubDialogClosed));
    m_StatisticsDlg.SetCloseCallback(MakeGuiCallback(this, &MenumWnd::OnSubDialogClosed));
    SetKeyButtons(&m_Buttons[kCancel], &m_Buttons[kCancel]);
    return CGuiDialog::OnCreate();
}

void MenumWnd::Resume()
{
    GameLayer* pGameLayer = OwnerLayer();
    if (pGameLayer->GetType() != kLayerGame) {
        return;
    }
    if (CGamePlay* pPlay = CGamePlay::Of(pGameLayer->GetManager()); pPlay != nullptr) {
        pPlay->PauseGame(0);
    }
}

void MenumWnd::OnSubDialogClosed(int, int)
{
    Resume();
    GameLayer* pGameLayer = OwnerLayer();
    if (pGameLayer->GetType() == kLayerSet && m_pSetupView != nullptr) {
        m_pSetupView->RefreshBestTimes();
    }
}

bool MenumWnd::InGame() const { return OwnerLayer()->GetType() == kLayerGame; }

void MenumWnd::OpenSubDialog(CGuiDialog& dialog)
{
    dialog.SetFadeMode(kSubDialogFade);
    // Closing it resumes the game: it goes at once, so the next click plays.
    dialog.SetFadeOut(!InGame());
    dialog.SetMaskColor(kSubDialogMask);
    dialog.Create(m_pOwner);
    EndDialog(0);
}

void MenumWnd::OnCancel(int, int)
{
    Resume();
    // Back in the game the menu goes at once, so the next click plays; opening a sub-dialog
    // still fades the menu out under it.
    SetFadeOut(!InGame());
    EndDialog(0);
    SetFadeOut(true);
}

void MenumWnd::OnOption(int, int) { OpenSubDialog(m_OptionDlg); }

void MenumWnd::OnRules(int, int) { OpenSubDialog(m_HelpWnd); }

int MenumWnd::ShownLayout() const
{
    GameLayer* pGameLayer = OwnerLayer();
    int nLayout = 0;
    if (pGameLayer->GetType() == kLayerSet) {
        if (m_pSetupView != nullptr) {
            nLayout = m_pSetupView->GetSelectedLayout();
        }
    } else if (CGamePlay* pPlay = CGamePlay::Of(pGameLayer->GetManager()); pPlay != nullptr) {
        nLayout = pPlay->GetLayoutID();
    }
    return nLayout;
}

void MenumWnd::OnScores(int, int)
{
    m_HighScoresDlg.SetLayout(ShownLayout());
    OpenSubDialog(m_HighScoresDlg);
}

void MenumWnd::OnWatch(int, int)
{
    GameLayer* pGameLayer = OwnerLayer();
    // No close report: the game stays paused until the demo takes the board, or goes on when
    // the demo cannot start now.
    EndDialog(0);
    if (CGamePlay* pPlay = CGamePlay::Of(pGameLayer->GetManager()); pPlay != nullptr && !pPlay->StartDemo()) {
        pPlay->PauseGame(0);
    }
}

void MenumWnd::OnStatistics(int, int)
{
    m_StatisticsDlg.SetLayout(ShownLayout());
    OpenSubDialog(m_StatisticsDlg);
}

void MenumWnd::OnNewGame(int, int)
{
    GameLayer* pGameLayer = OwnerLayer();
    // Gone at once: no fade and no close report (the game must not resume).
    CGuiWnd::Close(0);
    if (CGamePlay* pPlay = CGamePlay::Of(pGameLayer->GetManager()); pPlay != nullptr) {
        pPlay->LeaveToSetup();
    }
}

void MenumWnd::OnRestart(int, int)
{
    GameLayer* pGameLayer = OwnerLayer();
    // Gone at once, like New Game; the restarted game runs without a resume step.
    CGuiWnd::Close(0);
    if (CGamePlay* pPlay = CGamePlay::Of(pGameLayer->GetManager()); pPlay != nullptr) {
        pPlay->RestartGame();
    }
}
