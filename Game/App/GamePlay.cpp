// Finds the game layer's play interface.
#include "Game/App/GamePlay.h"

#include "Game/App/LayerManager.h"

CGamePlay* CGamePlay::Of(const CLayerManager* pManager)
{
    if (pManager == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CGamePlay*>(pManager->GetLayer(kLayerGame));
}
