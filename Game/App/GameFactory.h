// GameFactory: makes the layer and the root window of each layer type (0 loading, 1 setup,
// 2 game); any other type is a broken invariant.
#pragma once

struct GameServices;
class GameLayer;
class CGameWnd;
class LoginWnd;
class GameSetWnd;
class GameSceneWnd;

class GameFactory {
public:
    // A new layer of the type (GameLayer_Login, GameLayer_Set, GameLayer_Game).
    // Layers and windows work with the program's one-instance objects through the bundle they
    // are made with.
    static GameLayer* CreateLayer(int nType, const GameServices& services);
    // A new root window for the type (LoginWnd, GameSetWnd, GameSceneWnd).
    static CGameWnd* CreateWnd(int nType, const GameServices& services);
    // The same, typed, for the layer that talks to its own screen.
    static LoginWnd* CreateLoginWnd(const GameServices& services);
    static GameSetWnd* CreateSetWnd(const GameServices& services);
    static GameSceneWnd* CreateSceneWnd(const GameServices& services);
};
