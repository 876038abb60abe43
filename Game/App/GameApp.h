// CGameApp: the application object the device calls back (frames, mouse, activation, close),
// the owner of the three layers and the holder of the AutoHint and ShowRules settings.
#pragma once

#include <string>

#include "Game/App/GameSettings.h"
#include "Game/App/LayerManager.h"
#include "MDevice/MDeviceLib/Device/MApplication.h"
#include "MDirect/MDirectLib/Window/UrlOpener.h"

class MDevice;
class WindowSys;
class MInputSys;

class CGameApp : public MApplication, public CGameSettings {
public:
    // The program's one application object (Game/Main.cpp); tests make their own.
    static CGameApp& Instance();

    CGameApp();
    ~CGameApp() override;
    CGameApp(const CGameApp&) = delete;
    CGameApp& operator=(const CGameApp&) = delete;

    // Connects the game's services to the device's (INI reader, resource system, painter, sound
    // events), seeds the random generator, creates the layers, subscribes to the mouse codes,
    // enters the loading layer and reads the settings. 0 at the first step that fails.
    int Init(MDevice* pDevice);
    // Lets go of the layers and of the edit window before the device shuts down (also done when
    // a close request is granted). Harmless when repeated.
    void Shutdown();

    // MApplication
    void OnEditChange() override;
    void OnActivate(int bActive) override;
    void OnMouse(int nCode) override;
    void OnKeyDown(int nKey) override;
    void OnKeyUp(int nKey) override;
    void OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat) override;
    void OnFrame() override;
    int OnClose() override;
    void OnDisplayLost() override;

    // CGameSettings
    int GetAutoHint() override { return m_nAutoHint; }
    void SetAutoHint(int v) override;
    int GetShowRules() override { return m_nShowRules; }
    void SetShowRules(int v) override;
    int GetWinnableOnly() override { return m_nWinnableOnly; }
    void SetWinnableOnly(int v) override;
    void OpenMoreGames() override;

    // The address OpenMoreGames opens: the "MoreGamesURL" string of section "APP" in the
    // settings file, or none (then nothing opens).
    std::string GetMoreGamesUrl() const;

    CLayerManager& GetLayers() { return m_Layers; }
    MDevice* GetDevice() const { return m_pDevice; }
    WindowSys* GetWindowSys() const { return m_pWindowSys; }
    MInputSys* GetInputSys() const { return m_pInputSys; }

    // Reads AutoHint, ShowRules and WinnableOnly (missing: 1; any stored value but 0 counts as
    // on).
    void ReadSettings();
    // The layer event (0..3) of an input code, -1 for codes the layers do not take.
    static int LayerEventOf(int nCode);
    // The pid of the browser launcher last started, 0 when none is outstanding.
    int GetMoreGamesPid() const { return m_UrlOpener.GetPid(); }

private:
    CLayerManager m_Layers;
    MDevice* m_pDevice = nullptr;
    WindowSys* m_pWindowSys = nullptr;
    MInputSys* m_pInputSys = nullptr;
    int m_nAutoHint = 1;
    int m_nShowRules = 1;
    int m_nWinnableOnly = 1;
    pw::UrlOpener m_UrlOpener;
};
