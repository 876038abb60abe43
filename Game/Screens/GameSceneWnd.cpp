// GameSceneWnd: the game screen's buttons and dialogs, wired to the game layer.
#include "Game/Screens/GameSceneWnd.h"

#include "Game/App/GameLayer.h"
#include "Game/App/GamePlay.h"
#include "Game/Data/BestTimes.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"

const ControlRow<GameSceneWnd> GameSceneWnd::kControls[kControlCount] = {
    {"ButtonHint", ControlKind::Button, &GameSceneWnd::OnHint},
    {"ButtonPause", ControlKind::Button, &GameSceneWnd::OnPause},
    {"ButtonShuffle", ControlKind::Button, &GameSceneWnd::OnShuffle},
    {"ButtonUndo", ControlKind::Button, &GameSceneWnd::OnUndo},
    {"ButtonRedo", ControlKind::Button, &GameSceneWnd::OnRedo},
    {"ButtonMenum", ControlKind::Button, &GameSceneWnd::OnMenum},
    {"StaticDeal", ControlKind::Static},
};

GameSceneWnd::GameSceneWnd(const GameServices& services)
    : m_Services(services),
      m_Buttons(MakeControls<CSoundButton, kButtonCount>(services.sounds)),
      m_GameCompleteWnd(services),
      m_MenumWnd(services),
      m_NoMoreDlg(services),
      m_HighScoresDlg(services),
      m_PauseGameDlg(services)
{
}

CGamePlay* GameSceneWnd::Game() const { return GetLayer() != nullptr ? GetLayer()->GetPlay() : nullptr; }

bool GameSceneWnd::OnCreate()
{
    CGuiWnd::OnCreate();
    CResourceSystem& resources = m_Services.resources;
    for (int i = 0; i < kButtonCount; ++i) {
        CreateControl(resources, *this, kControls[i], m_Buttons[i]);
    }
    CreateControl(resources, *this, kControls[kDealText], m_DealText);
    // Nothing can be redone before the first undo of a game.
    m_Buttons[kRedo].Enable(false);
    m_GameCompleteWnd.SetOwner(this);
    m_NoMoreDlg.SetCloseCallback(MakeGuiCallback(this, &GameSceneWnd::OnNoMoreClosed));
    m_HighScoresDlg.SetCloseCallback(MakeGuiCallback(this, &GameSceneWnd::OnHighScoresClosed));
    m_PauseGameDlg.SetCloseCallback(MakeGuiCallback(this, &GameSceneWnd::OnPauseClosed));
    // Enter and Space belong to the board; Escape opens the menu.
    SetKeyButtons(nullptr, &m_Buttons[kMenum]);
    return true;
}

// ---------------------------------------------------------------- requests of the game layer

void GameSceneWnd::EnableUndo(bool bEnable) { m_Buttons[kUndo].Enable(bEnable); }

void GameSceneWnd::EnableRedo(bool bEnable) { m_Buttons[kRedo].Enable(bEnable); }

std::string GameSceneWnd::DealText(uint32_t nDealNumber) { return pw::Format("Deal %u", nDealNumber); }

void GameSceneWnd::ShowDeal(bool bKnown, uint32_t nDealNumber)
{
    m_DealText.SetText(bKnown ? DealText(nDealNumber) : std::string());
}

void GameSceneWnd::ShowNoMoreDlg()
{
    m_NoMoreDlg.SetMaskColor(kDialogMask);
    m_NoMoreDlg.SetFadeMode(kDialogFade);
    m_NoMoreDlg.Create(this);
}

void GameSceneWnd::ShowGameComplete(int nLayout, int nSeconds)
{
    m_nCompleteLayout = nLayout;
    m_nCompleteSeconds = nSeconds;
    m_bCompletePending = true;
    m_GameCompleteWnd.Create(this);
}

void GameSceneWnd::ShowPause()
{
    // A dialog fading out has been answered and will not end the pause: the pause dialog
    // opens over it.
    if (!HasStayingDialog()) {
        m_PauseGameDlg.Create(this);
    }
}

bool GameSceneWnd::HasStayingDialog() const
{
    for (const CGuiWnd* pChild : GetChildren()) {
        if (pChild->GetType() == kGuiTypeDialog && pChild->IsCreated() && !pChild->IsClosing()) {
            return true;
        }
    }
    return false;
}

void GameSceneWnd::RecordWin(int nLayout, int nSeconds)
{
    CBestTimes& bestTimes = m_Services.bestTimes;
    if (bestTimes.Qualifies(nLayout, nSeconds)) {
        bestTimes.Insert(nLayout, HighScoresDlg::NameWithoutAnswer(std::string()), nSeconds);
    }
}

void GameSceneWnd::RecordUnansweredWin()
{
    if (m_bCompletePending) {
        m_bCompletePending = false;
        RecordWin(m_nCompleteLayout, m_nCompleteSeconds);
        return;
    }
    m_HighScoresDlg.RecordPendingEntry();
}

void GameSceneWnd::OnGameCompleteDone()
{
    m_bCompletePending = false;
    if (m_HighScoresDlg.ShowAfterGame(this, m_nCompleteLayout, m_nCompleteSeconds)) {
        // The name is asked for on its own: the celebration (wider than the dialog) goes.
        m_GameCompleteWnd.SetVisible(false);
        return;
    }
    m_GameCompleteWnd.EndDialog(0);
    // Not among the best: to the setup screen, which shows the time beside the layout's best.
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->LeaveWithShortResult(m_nCompleteLayout, m_nCompleteSeconds);
    }
}

int GameSceneWnd::GetGameLayout() const
{
    CGamePlay* pGame = Game();
    return pGame != nullptr ? pGame->GetLayoutID() : 0;
}

// ---------------------------------------------------------------- buttons

void GameSceneWnd::OnHint(int, int)
{
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->Hint();
    }
}

void GameSceneWnd::OnPause(int, int)
{
    ShowPause();
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->PauseGame(1);
    }
}

void GameSceneWnd::OnShuffle(int, int)
{
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->Shuffle();
    }
}

void GameSceneWnd::OnUndo(int, int)
{
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->Undo();
    }
}

void GameSceneWnd::OnRedo(int, int)
{
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->Redo();
    }
}

void GameSceneWnd::OnMenum(int, int)
{
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->PauseGame(1);
    }
    m_MenumWnd.SetMovable(false);
    m_MenumWnd.SetMaskColor(kDialogMask);
    m_MenumWnd.SetFadeMode(kDialogFade);
    m_MenumWnd.Create(this);
}

// ---------------------------------------------------------------- dialog results

void GameSceneWnd::OnNoMoreClosed(int nResult, int)
{
    CGamePlay* pGame = Game();
    if (pGame == nullptr) {
        return;
    }
    switch (nResult) {
    case NoMoreDlg::kResultUndo: pGame->Undo(); break;
    case NoMoreDlg::kResultShuffle: pGame->Shuffle(); break;
    case NoMoreDlg::kResultEndGame: pGame->GiveUpToSetup(); break;
    default: break;
    }
    // A choice that left the board without a move (nothing to undo, a hopeless shuffle)
    // offers the choices again rather than leaving the player on a silent, dead board. A
    // shuffle still searched has not changed the board yet: its end is the game's to judge.
    if (pGame->IsRunning() && !pGame->IsShuffling() && pGame->IsBoardDead() && !HasDialogChild()) {
        ShowNoMoreDlg();
    }
}

void GameSceneWnd::OnHighScoresClosed(int, int)
{
    m_GameCompleteWnd.EndDialog(0);
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->LeaveToSetup();
    }
}

void GameSceneWnd::OnPauseClosed(int, int)
{
    if (CGamePlay* pGame = Game(); pGame != nullptr) {
        pGame->PauseGame(0);
    }
}
