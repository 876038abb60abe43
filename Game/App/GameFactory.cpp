// GameFactory: the layer and root window of each layer type.
#include "Game/App/GameFactory.h"

#include "Game/App/GameLayer_Game.h"
#include "Game/App/GameLayer_Login.h"
#include "Game/App/GameLayer_Set.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "Game/Screens/LoginWnd.h"
#include "MDevice/MDeviceLib/Core/Debug.h"

// Each call returns a new layer the caller owns and deletes. A type outside 0..2 fails the ASSERT
// and, where that returns, yields null.
GameLayer* GameFactory::CreateLayer(int nType, const GameServices& services)
{
    switch (nType) {
    case kLayerLogin: return new GameLayer_Login(services);
    case kLayerSet: return new GameLayer_Set(services);
    case kLayerGame: return new GameLayer_Game(services);
    default: ASSERT(0); return nullptr;
    }
}

// Goes through the typed makers below, so a layer that overrides MakeWnd with one of them gets the
// same window class as this generic path.
CGameWnd* GameFactory::CreateWnd(int nType, const GameServices& services)
{
    switch (nType) {
    case kLayerLogin: return CreateLoginWnd(services);
    case kLayerSet: return CreateSetWnd(services);
    case kLayerGame: return CreateSceneWnd(services);
    default: ASSERT(0); return nullptr;
    }
}

// A new window owned by the caller, which in practice is the layer's Init.
LoginWnd* GameFactory::CreateLoginWnd(const GameServices& services) { return new LoginWnd(services); }

GameSetWnd* GameFactory::CreateSetWnd(const GameServices& services) { return new GameSetWnd(services); }

GameSceneWnd* GameFactory::CreateSceneWnd(const GameServices& services) { return new GameSceneWnd(services); }
