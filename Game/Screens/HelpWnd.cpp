// HelpWnd: its check box is the inverse of the ShowRules setting.
#include "Game/Screens/HelpWnd.h"

#include "Game/App/GameApp.h"
#include "Game/App/GameLayer.h"
#include "Game/App/GamePlay.h"
#include "Game/App/GameWnd.h"
#include "Game/Resource/ResourceSystem.h"

// Rows sit in ControlId order, since OnCreate reads them as kControls[kClose] and so on; the
// button and check box rows name their handlers, while the window's own row has none.
const ControlRow<HelpWnd> HelpWnd::kControls[kControlCount] = {
    {"ButtonClose", ControlKind::Button, &HelpWnd::OnClose},
    {"ButtonWatch", ControlKind::Button, &HelpWnd::OnWatch},
    {"DontShowCheck", ControlKind::CheckBox, &HelpWnd::OnDontShow},
    {kWindowName, ControlKind::Window},
};

HelpWnd::HelpWnd(const GameServices& services)
    : m_Services(services), m_ButtonClose(services.sounds), m_ButtonWatch(services.sounds)
{
}

// Reaches the settings through the layer this window belongs to, using the layer's app; null when
// there is no layer, and every caller then reads or stores nothing.
CGameSettings* HelpWnd::Settings() const
{
    GameLayer* pLayer = CGameWnd::LayerOf(this);
    return pLayer != nullptr ? pLayer->GetApp() : nullptr;
}

bool HelpWnd::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    CreateControl(resources, *this, kControls[kClose], m_ButtonClose);
    CreateControl(resources, *this, kControls[kWatch], m_ButtonWatch);
    // Only a game in progress can be watched: the rules of the setup screen have none.
    GameLayer* pLayer = CGameWnd::LayerOf(this);
    m_ButtonWatch.Enable(pLayer != nullptr && pLayer->GetType() == kLayerGame);
    CreateControl(resources, *this, kControls[kDontShow], m_DontShowCheck);
    CGameSettings* pSettings = Settings();
    // Checked when ShowRules is 0 or there are no settings; ShowRules 1 leaves it unchecked.
    m_DontShowCheck.SetCheck(pSettings == nullptr || pSettings->GetShowRules() == 0);
    SetKeyButtons(&m_ButtonClose, &m_ButtonClose);
    return CGuiDialog::OnCreate();
}

void HelpWnd::OnClose(int, int) { EndDialog(0); }

void HelpWnd::OnWatch(int, int)
{
    GameLayer* pLayer = CGameWnd::LayerOf(this);
    // The layer is looked up before EndDialog, so the demo starts only after the dialog has ended.
    EndDialog(0);
    if (pLayer != nullptr && pLayer->GetType() == kLayerGame) {
        if (CGamePlay* pPlay = CGamePlay::Of(pLayer->GetManager()); pPlay != nullptr) {
            pPlay->StartDemo();
        }
    }
}

void HelpWnd::OnDontShow(int bChecked, int)
{
    if (CGameSettings* pSettings = Settings(); pSettings != nullptr) {
        // Checked stores 0, unchecked stores 1.
        pSettings->SetShowRules(bChecked != 0 ? 0 : 1);
    }
}
