// The GameLayer base: one full-screen window per layer, events handed to its window tree.
#include "Game/App/GameLayer.h"

#include "Game/App/GameFactory.h"
#include "Game/App/GameWnd.h"
#include "Game/App/LayerManager.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Device/MSimpleDevice.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"

GameLayer::GameLayer(int nType, const GameServices& services) : m_Services(services), m_nType(nType) {}

// The base Release is named directly; it closes and deletes the window the layer owns.
GameLayer::~GameLayer() { GameLayer::Release(); }

int GameLayer::OnInput(int x, int y, int nEvent)
{
    // With no window (before Init, after Release, or a failed MakeWnd) the event is passed on
    // untaken.
    if (m_pWnd == nullptr) {
        return kGuiPass;
    }
    return m_pWnd->DispatchMouse(x, y, nEvent);
}

int GameLayer::Init(CLayerManager* pManager, pw::TextEditModel* pEditWnd)
{
    // Releasing first lets Init run again without leaking the previous window. The manager is kept
    // even when MakeWnd then fails.
    Release();
    m_pManager = pManager;
    m_pWnd = MakeWnd();
    if (m_pWnd == nullptr) {
        return 0;
    }
    // The window learns its layer and edit window before it is created at the frame's full size.
    m_pWnd->SetLayer(this, pEditWnd);
    m_pWnd->Create(0, 0, pw::kFrameWidth, pw::kFrameHeight, nullptr);
    return 1;
}

void GameLayer::Release()
{
    if (m_pWnd != nullptr) {
        // The window is closed before it is deleted.
        m_pWnd->Close(0);
        delete m_pWnd;
        m_pWnd = nullptr;
    }
}

int GameLayer::OnEnter() { return 1; }

void GameLayer::OnLeave() {}

void GameLayer::OnFrame() {}

void GameLayer::OnActivate(int) {}

int GameLayer::OnClose() { return 1; }

void GameLayer::OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat)
{
    if (m_pWnd == nullptr) {
        return;
    }
    // Held down, only the focus moves on; a press or a choice is one per key press.
    const bool bMoves =
        nKey == pw::kVkTab || nKey == pw::kVkLeft || nKey == pw::kVkRight || nKey == pw::kVkUp || nKey == pw::kVkDown;
    // Holding Tab or an arrow keeps moving the focus, while holding Enter presses only once.
    if (bRepeat && !bMoves) {
        return;
    }
    // The key goes to the dialog on top, or to the screen when there is none.
    m_pWnd->FindKeyScope()->OnNavigationKey(nKey, nModifiers);
}

CGameWnd* GameLayer::MakeWnd() { return GameFactory::CreateWnd(m_nType, m_Services); }

// Null before Init has given the layer a manager.
CGameApp* GameLayer::GetApp() const { return m_pManager != nullptr ? m_pManager->GetApp() : nullptr; }
