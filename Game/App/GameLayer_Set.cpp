// The setup layer: offers the saved game on entry and hands the chosen game to the game layer.
#include "Game/App/GameLayer_Set.h"

#include "Game/App/GameFactory.h"
#include "Game/App/GamePlay.h"
#include "Game/App/LayerManager.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Screens/GameSetWnd.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"

// The setup layer draws its background picture under the setup window each frame, offers the saved
// game when it is entered, and passes the player's choice on to the game layer. Init reads the
// background once, before any frame. OnEnter has the game layer read the saved game and fills the
// window's Load Game offer and any short result. StartGame, StartDeal and ResumeGame prepare the
// board through CGamePlay and then switch to the game layer.
GameLayer_Set::GameLayer_Set(const GameServices& services) : GameLayer(kLayerSet, services) {}

int GameLayer_Set::Init(CLayerManager* pManager, pw::TextEditModel* pEditWnd)
{
    // A failed base Init fails this layer too, and the manager then destroys every layer.
    if (!GameLayer::Init(pManager, pEditWnd)) {
        return 0;
    }
    // OnFrame skips the picture while the file or the title read here is empty.
    LoadTitledImageRow(m_Services.resources, GameSetWnd::kControls[GameSetWnd::kBackground], m_ptBack, m_strBackAniPath,
                       m_strBackTitle);
    return 1;
}

CGameWnd* GameLayer_Set::MakeWnd()
{
    m_pSetWnd = GameFactory::CreateSetWnd(m_Services);
    m_pSetWnd->SetSetupOwner(this);
    return m_pSetWnd;
}

int GameLayer_Set::OnEnter()
{
    CGamePlay* pPlay = CGamePlay::Of(m_pManager);
    // Without a saved game the window is given zero layout and seconds, never the getters' values.
    const bool bSaved = pPlay != nullptr && pPlay->LoadGame() != 0;
    if (GameSetWnd* pWnd = GetSetWnd(); pWnd != nullptr) {
        pWnd->EnableLoadGame(bSaved, bSaved ? pPlay->GetSavedLayoutID() : 0, bSaved ? pPlay->GetSavedSeconds() : 0);
        int nLayout = 0;
        int nSeconds = 0;
        // Taking the short result forgets it, so it shows only on the first entry after that
        // cleared board.
        if (pPlay != nullptr && pPlay->TakeShortResult(nLayout, nSeconds)) {
            pWnd->ShowResult(nLayout, nSeconds);
        }
    }
    return 1;
}

void GameLayer_Set::OnFrame()
{
    CGraphicsSystem& graphics = m_Services.graphics;
    if (!m_strBackAniPath.empty() && !m_strBackTitle.empty()) {
        graphics.DrawAni(m_ptBack.x, m_ptBack.y, m_strBackAniPath.c_str(), m_strBackTitle.c_str(), 0, nullptr,
                         kColorUnchanged, 0);
    }
    graphics.DrawWnd(m_pWnd);
}

void GameLayer_Set::StartGame(int nTileID, int nLayoutID)
{
    CGamePlay* pPlay = CGamePlay::Of(m_pManager);
    if (pPlay == nullptr) {
        return;
    }
    pPlay->StartGame(nTileID, nLayoutID);
    // Switch calls this layer's OnLeave and then the game layer's OnEnter.
    m_pManager->Switch(kLayerGame);
}

void GameLayer_Set::StartDeal(int nTileID, int nLayoutID, uint32_t nDealNumber)
{
    CGamePlay* pPlay = CGamePlay::Of(m_pManager);
    if (pPlay == nullptr) {
        return;
    }
    pPlay->StartDeal(nTileID, nLayoutID, nDealNumber);
    m_pManager->Switch(kLayerGame);
}

void GameLayer_Set::ResumeGame()
{
    CGamePlay* pPlay = CGamePlay::Of(m_pManager);
    if (pPlay == nullptr) {
        return;
    }
    pPlay->ResumeGame();
    m_pManager->Switch(kLayerGame);
}
