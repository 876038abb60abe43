// CGameApp: start-up of the game's services over the device's, the mouse codes turned into
// layer events, the AutoHint/ShowRules settings and the "more games" page.
#include "Game/App/GameApp.h"

#include "Game/App/GameServices.h"
#include "Game/App/SettingsFile.h"
#include "Game/Board/Random.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/Core/ProfileFile.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"
#include "MDevice/MDeviceLib/Input/MInputSys.h"
#include "MDevice/MDeviceLib/Window/WindowEvent.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"

namespace {
constexpr const char* kAutoHintKey = "AutoHint";
constexpr const char* kShowRulesKey = "ShowRules";
constexpr const char* kWinnableOnlyKey = "WinnableOnly";
// The player (or a packager) may name a page; without one the button opens nothing.
constexpr const char* kMoreGamesKey = "MoreGamesURL";
// Subscribed in this order: press, release, secondary press, move.
constexpr int kMouseCodes[] = {kMouseLeftDown, kMouseLeftUp, kMouseRightDown, kMouseMove};

int ReadOnOff(const char* key)
{
    int value = 0;
    if (!ReadSettingInt(pw::kGameSettingsFile, pw::kAppSettingsSection, key, value)) {
        return 1;
    }
    return value != 0 ? 1 : 0;
}
}  // namespace

CGameApp& CGameApp::Instance()
{
    static CGameApp app;
    return app;
}

CGameApp::CGameApp() : m_Layers(this) {}

CGameApp::~CGameApp() { Shutdown(); }

int CGameApp::Init(MDevice* pDevice)
{
    if (pDevice == nullptr) {
        return 0;
    }
    m_pDevice = pDevice;
    if (pDevice->GetIniFile() == nullptr) {
        return 0;
    }
    CIniReader::Instance().SetIniFile(pDevice->GetIniFile());
    if (!CResourceSystem::Instance().Init(pDevice->GetMFile())) {
        return 0;
    }
    if (!CGraphicsSystem::Instance().SetGraphics(pDevice->GetGraphics())) {
        return 0;
    }
    if (!CSoundEvents::Instance().Init(pDevice->GetSoundSys(), CIniReader::Instance())) {
        return 0;
    }
    CSoundEvents::Instance().PrepareMusic();
    CRandom::Instance().SetState(CRandom::SystemSeed());

    m_pWindowSys = pDevice->GetWindowSys();
    if (m_pWindowSys == nullptr) {
        return 0;
    }
    // The GUI's edit box types through the window's text field.
    CGuiWnd::SetEditWindow(m_pWindowSys->GetEditHwnd());
    // Made here, where the best times and the statistics have always been made first: the layers
    // and everything under them reach the one-instance objects through this bundle only.
    if (!m_Layers.Create(GameServices::FromInstances(), m_pWindowSys->GetEditHwnd())) {
        CGuiWnd::SetEditWindow(nullptr);
        return 0;
    }

    m_pInputSys = pDevice->GetInputSys();
    if (m_pInputSys == nullptr) {
        return 0;
    }
    for (int code : kMouseCodes) {
        m_pInputSys->Register(code, 0);
    }
    m_Layers.Switch(kLayerLogin);
    ReadSettings();
    return 1;
}

void CGameApp::ReadSettings()
{
    m_nAutoHint = ReadOnOff(kAutoHintKey);
    m_nShowRules = ReadOnOff(kShowRulesKey);
    m_nWinnableOnly = ReadOnOff(kWinnableOnlyKey);
}

void CGameApp::Shutdown()
{
    m_Layers.DestroyAll();
    CGuiWnd::SetEditWindow(nullptr);
    m_UrlOpener.Reap(false);
}

void CGameApp::OnEditChange()
{
    if (m_Layers.IsReady()) {
        m_Layers.OnEditChange();
    }
}

void CGameApp::OnActivate(int bActive)
{
    if (m_Layers.IsReady()) {
        m_Layers.OnActivate(bActive);
    }
}

int CGameApp::LayerEventOf(int nCode)
{
    switch (nCode) {
    case kMouseMove: return kLayerMouseMove;
    case kMouseLeftDown: return kLayerLButtonDown;
    case kMouseLeftUp: return kLayerLButtonUp;
    case kMouseRightDown: return kLayerRButtonDown;
    default: return -1;
    }
}

void CGameApp::OnMouse(int nCode)
{
    const int nEvent = LayerEventOf(nCode);
    if (nEvent < 0 || m_pInputSys == nullptr) {
        return;
    }
    MPoint point;
    m_pInputSys->GetMousePos(point);
    m_Layers.OnInput(point.x, point.y, nEvent);
}

void CGameApp::OnKeyDown(int) {}

void CGameApp::OnKeyUp(int) {}

void CGameApp::OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat)
{
    // M is the one key of every screen: all sound off and on, the stored volumes untouched (a
    // session's quiet is not a setting). It never reaches a layer, so it does not end a demo.
    if (nKey == 'M' && (nModifiers & (pw::kKeyModCtrl | pw::kKeyModAlt)) == 0) {
        if (!bRepeat) {
            CSoundEvents::Instance().ToggleMute();
        }
        return;
    }
    if (m_Layers.IsReady()) {
        m_Layers.OnKeyPress(nKey, nModifiers, bRepeat);
    }
}

void CGameApp::OnFrame()
{
    m_Layers.OnFrame();
    m_UrlOpener.Reap(false);
}

int CGameApp::OnClose()
{
    const int nClose = m_Layers.OnClose();
    if (nClose != 0) {
        // The window goes and the device shuts down right after: the layers (and the loading
        // worker, which uses the graphics system) stop now, while every service still exists.
        Shutdown();
    }
    return nClose;
}

void CGameApp::OnDisplayLost()
{
    // Only a game on screen holds something not yet kept (the game itself, a best time waiting
    // for its name); settings are kept as they change, and a game left for the menus was saved
    // on leaving. The layers are not shut down: the display and a loading thread may hold what
    // that would wait for, and the process ends next.
    GameLayer* pCurrent = m_Layers.IsReady() ? m_Layers.GetCurrent() : nullptr;
    if (pCurrent != nullptr && pCurrent == m_Layers.GetLayer(kLayerGame)) {
        pCurrent->OnClose();
    }
}

void CGameApp::SetAutoHint(int v)
{
    m_nAutoHint = v;
    WriteSettingInt(pw::kGameSettingsFile, pw::kAppSettingsSection, kAutoHintKey, v);
}

void CGameApp::SetShowRules(int v)
{
    m_nShowRules = v;
    WriteSettingInt(pw::kGameSettingsFile, pw::kAppSettingsSection, kShowRulesKey, v);
}

void CGameApp::SetWinnableOnly(int v)
{
    m_nWinnableOnly = v;
    WriteSettingInt(pw::kGameSettingsFile, pw::kAppSettingsSection, kWinnableOnlyKey, v);
}

std::string CGameApp::GetMoreGamesUrl() const
{
    const pw::ProfileFile profile(pw::UserDataFile(pw::kGameSettingsFile));
    std::string url;
    if (!profile.GetString(pw::kAppSettingsSection, kMoreGamesKey, url)) {
        return std::string();
    }
    return url;
}

void CGameApp::OpenMoreGames()
{
    const std::string url = GetMoreGamesUrl();
    if (url.empty()) {
        pw::DebugOutput("No page for more games is configured.");
        return;
    }
    // A launcher still busy with the last click, or one that cannot start (logged), opens
    // nothing more.
    (void)m_UrlOpener.Open(url);
}
