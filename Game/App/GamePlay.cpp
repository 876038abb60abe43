// Finds the game layer's play interface.
#include "Game/App/GamePlay.h"

#include "Game/App/LayerManager.h"

// Reaches the game layer through the manager; null when the manager or the game layer is missing.
CGamePlay* CGamePlay::Of(const CLayerManager* pManager)
{
    if (pManager == nullptr) {
        return nullptr;
    }
    GameLayer* pLayer = pManager->GetLayer(kLayerGame);
    return pLayer != nullptr ? pLayer->GetPlay() : nullptr;
}
