// GameLayer: the base of the program's three layers (loading, setup, game), each owning one
// full-screen window made by GameFactory.
#pragma once

#include "Game/App/GameServices.h"

namespace pw {
class TextEditModel;
}

class CLayerManager;
class CGameWnd;
class CGameApp;
class CGamePlay;

// Layer numbers: the index in the layer manager and the type GameFactory makes.
enum GameLayerType : int {
    kLayerLogin = 0,
    kLayerSet = 1,
    kLayerGame = 2,
    kLayerCount = 3,
};

// Layer events handed to OnInput, made by the application from the input codes 256..259.
enum GameLayerEvent : int {
    kLayerMouseMove = 0,
    kLayerLButtonDown = 1,
    kLayerLButtonUp = 2,
    kLayerRButtonDown = 3,
};

class GameLayer {
public:
    // The layer keeps the bundle of the program's one-instance objects and hands it to its window.
    GameLayer(int nType, const GameServices& services);
    GameLayer(const GameLayer&) = delete;
    GameLayer& operator=(const GameLayer&) = delete;

    // Virtual operations, in this order.
    virtual ~GameLayer();  // 0: Release
    // Hands the event to the window tree; 1 when no control took it.
    virtual int OnInput(int x, int y, int nEvent);  // 1
    // Release first, keep the manager, make the window (GameFactory::CreateWnd of the layer's
    // type), tell it its layer and the edit window, create it at (0, 0, 800, 600). 0 when no
    // window could be made.
    virtual int Init(CLayerManager* pManager, pw::TextEditModel* pEditWnd);  // 2
    // Closes and deletes the window.
    virtual void Release();                // 3
    virtual int OnEnter();                 // 4: returns 1
    virtual void OnLeave();                // 5
    virtual void OnFrame();                // 6
    virtual void OnActivate(int bActive);  // 7
    // Non-zero: the program may close.
    virtual int OnClose();  // 8: returns 1
    // A keyboard command (a key press while no name is typed, or Enter, Escape or Tab while
    // one is; see MApplication::OnKeyPress). Here: the navigation keys of the screen or the
    // dialog on top (focus, default and cancel buttons).
    virtual void OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat);  // 9
    // The play interface of the game layer; null for the other layers.
    virtual CGamePlay* GetPlay() { return nullptr; }

    CLayerManager* GetManager() const { return m_pManager; }
    CGameWnd* GetWnd() const { return m_pWnd; }
    int GetType() const { return m_nType; }
    // The application that owns the manager (settings, window system, device); null before Init.
    CGameApp* GetApp() const;

protected:
    // Makes the root window Init creates and owns: GameFactory::CreateWnd of the layer's type.
    // A layer that talks to its own screen makes it through the factory's typed maker and keeps
    // the typed pointer, so that it never has to cast its window back.
    virtual CGameWnd* MakeWnd();

    GameServices m_Services;
    CLayerManager* m_pManager = nullptr;
    CGameWnd* m_pWnd = nullptr;
    int m_nType;
};
