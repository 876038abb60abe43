// CLayerManager: creation of the three layers, switching, and forwarding to the current one.
#include "Game/App/LayerManager.h"

#include <algorithm>

#include "Game/App/GameFactory.h"
#include "Game/App/GameWnd.h"
#include "Game/Data/BestTimes.h"
#include "Game/Data/GameStats.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

int CLayerManager::Clamp(int n) { return std::clamp(n, 0, kLayerCount - 1); }

int CLayerManager::Create(const GameServices& services, pw::TextEditModel* pEditWnd)
{
    DestroyAll();
    // One best-times table and one statistics record per layout.
    services.bestTimes.Load(services.resources.GetLayoutCount());
    services.stats.Load(services.resources.GetLayoutCount());
    for (int type = 0; type < kLayerCount; ++type) {
        GameLayer* pLayer = GameFactory::CreateLayer(type, services);
        if (pLayer == nullptr) {
            DestroyAll();
            return 0;
        }
        // Appended before Init, so a layer that looks up its siblings while initialising finds
        // the ones made before it (and a failure below deletes it with the rest).
        m_vecLayers.push_back(pLayer);
        if (!pLayer->Init(this, pEditWnd)) {
            DestroyAll();
            return 0;
        }
    }
    m_bReady = true;
    return 1;
}

int CLayerManager::Switch(int n)
{
    if (GameLayer* pCurrent = GetCurrent(); pCurrent != nullptr) {
        pCurrent->OnLeave();
    }
    m_nCurrent = Clamp(n);
    GameLayer* pNext = GetCurrent();
    return pNext != nullptr ? pNext->OnEnter() : 0;
}

GameLayer* CLayerManager::GetLayer(int n) const
{
    const auto index = static_cast<size_t>(Clamp(n));
    return index < m_vecLayers.size() ? m_vecLayers[index] : nullptr;
}

GameLayer* CLayerManager::GetCurrent() const { return m_nCurrent < 0 ? nullptr : GetLayer(m_nCurrent); }

void CLayerManager::DeleteLayer(int n)
{
    const auto index = static_cast<size_t>(Clamp(n));
    if (index >= m_vecLayers.size() || m_vecLayers[index] == nullptr) {
        return;
    }
    // The request may come from inside the layer (its OnLeave) or from a control of its window
    // (the Play button's click): the layer is taken out now and deleted once no call of it is
    // on the stack, at the next frame.
    m_vecPendingDelete.push_back(m_vecLayers[index]);
    m_vecLayers[index] = nullptr;
}

void CLayerManager::DeletePending()
{
    std::vector<GameLayer*> pending;
    pending.swap(m_vecPendingDelete);
    for (GameLayer* pLayer : pending) {
        delete pLayer;
    }
}

void CLayerManager::DestroyAll()
{
    DeletePending();
    // The focus holder and the edit window may belong to a window about to go.
    CGuiWnd::SetFocus(nullptr);
    for (GameLayer*& pLayer : m_vecLayers) {
        delete pLayer;
        pLayer = nullptr;
    }
    m_vecLayers.clear();
    m_nCurrent = -1;
    m_bReady = false;
}

int CLayerManager::OnInput(int x, int y, int nEvent)
{
    GameLayer* pLayer = GetCurrent();
    return pLayer != nullptr ? pLayer->OnInput(x, y, nEvent) : kGuiPass;
}

void CLayerManager::OnFrame()
{
    DeletePending();
    if (GameLayer* pLayer = GetCurrent(); pLayer != nullptr) {
        pLayer->OnFrame();
    }
}

void CLayerManager::OnActivate(int bActive)
{
    if (GameLayer* pLayer = GetCurrent(); pLayer != nullptr) {
        pLayer->OnActivate(bActive);
    }
}

void CLayerManager::OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat)
{
    if (GameLayer* pLayer = GetCurrent(); pLayer != nullptr) {
        pLayer->OnKeyPress(nKey, nModifiers, bRepeat);
    }
}

int CLayerManager::OnClose()
{
    GameLayer* pLayer = GetCurrent();
    return pLayer != nullptr ? pLayer->OnClose() : 1;
}

void CLayerManager::OnEditChange()
{
    if (GetCurrent() != nullptr) {
        CGuiWnd::NotifyTextChanged();
    }
}
