// GameFactory: makes the layer and the root window of each layer type (0 loading, 1 setup,
// 2 game); any other type is a broken invariant.
#pragma once

class GameLayer;
class CGameWnd;
class LoginWnd;
class GameSetWnd;
class GameSceneWnd;

class GameFactory {
public:
    // A new layer of the type (GameLayer_Login, GameLayer_Set, GameLayer_Game).
    static GameLayer* CreateLayer(int nType);
    // A new root window for the type (LoginWnd, GameSetWnd, GameSceneWnd).
    static CGameWnd* CreateWnd(int nType);
    // The same, typed, for the layer that talks to its own screen.
    static LoginWnd* CreateLoginWnd();
    static GameSetWnd* CreateSetWnd();
    static GameSceneWnd* CreateSceneWnd();
};
