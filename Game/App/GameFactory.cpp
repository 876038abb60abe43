// GameFactory: the layer and root window of each layer type.
#include "Game/App/GameFactory.h"

#include "Game/App/GameLayer_Game.h"
#include "Game/App/GameLayer_Login.h"
#include "Game/App/GameLayer_Set.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "Game/Screens/LoginWnd.h"
#include "MDevice/MDeviceLib/Core/Debug.h"

GameLayer* GameFactory::CreateLayer(int nType)
{
    switch (nType) {
    case kLayerLogin:
        return new GameLayer_Login();
    case kLayerSet:
        return new GameLayer_Set();
    case kLayerGame:
        return new GameLayer_Game();
    default:
        ASSERT(0);
        return nullptr;
    }
}

CGameWnd* GameFactory::CreateWnd(int nType)
{
    switch (nType) {
    case kLayerLogin:
        return CreateLoginWnd();
    case kLayerSet:
        return CreateSetWnd();
    case kLayerGame:
        return CreateSceneWnd();
    default:
        ASSERT(0);
        return nullptr;
    }
}

LoginWnd* GameFactory::CreateLoginWnd() { return new LoginWnd(); }

GameSetWnd* GameFactory::CreateSetWnd() { return new GameSetWnd(); }

GameSceneWnd* GameFactory::CreateSceneWnd() { return new GameSceneWnd(); }
