// CLayerManager: owns the three layers and keeps which one is current; forwards the
// application's calls to it.
#pragma once

#include <vector>

#include "Game/App/GameLayer.h"

class CGameApp;

class CLayerManager {
public:
    explicit CLayerManager(CGameApp* pApp) : m_pApp(pApp) {}
    ~CLayerManager() { DestroyAll(); }
    CLayerManager(const CLayerManager&) = delete;
    CLayerManager& operator=(const CLayerManager&) = delete;

    // Loads the best times, then makes and initialises the layers 0, 1, 2; 0 (with nothing
    // left behind) when one cannot be made or initialised.
    // The layers work with the program's one-instance objects through the bundle.
    int Create(const GameServices& services, pw::TextEditModel* pEditWnd);
    // Leaves the current layer, enters layer n (clamped to 0..2) and returns its OnEnter.
    int Switch(int n);
    // Layer n clamped to 0..2; null once deleted.
    GameLayer* GetLayer(int n) const;
    // The current layer; null before the first Switch or when it was deleted.
    GameLayer* GetCurrent() const;
    int GetCurrentIndex() const { return m_nCurrent; }
    // Takes the layer out at once and deletes it at the next frame or DestroyAll: it is usually
    // asked for from inside one of the layer's own calls.
    void DeleteLayer(int n);
    void DestroyAll();
    bool IsReady() const { return m_bReady; }
    CGameApp* GetApp() const { return m_pApp; }

    // Forwarded to the current layer (nothing, or 1 for OnInput/OnClose, when there is none).
    int OnInput(int x, int y, int nEvent);
    void OnFrame();
    void OnActivate(int bActive);
    int OnClose();
    void OnEditChange();
    void OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat);

private:
    static int Clamp(int n);
    // Deletes the layers DeleteLayer took out.
    void DeletePending();

    CGameApp* m_pApp;
    std::vector<GameLayer*> m_vecLayers;
    std::vector<GameLayer*> m_vecPendingDelete;
    int m_nCurrent = -1;
    bool m_bReady = false;
};
