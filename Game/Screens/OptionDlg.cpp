// OptionDlg: every change takes effect (and is stored) at once; there is no cancel.
#include "Game/Screens/OptionDlg.h"

#include "Game/App/GameApp.h"
#include "Game/App/GameLayer.h"
#include "Game/App/GameWnd.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"

const ControlRow<OptionDlg> OptionDlg::kControls[kControlCount] = {
    {"ButtonDone", ControlKind::Button, &OptionDlg::OnDone},
    {"ButtonMoreGames", ControlKind::Button, &OptionDlg::OnMoreGames},
    {"FullScreenCheck", ControlKind::CheckBox, &OptionDlg::OnFullScreen},
    {"HintCheck", ControlKind::CheckBox, &OptionDlg::OnHint},
    {"WinnableCheck", ControlKind::CheckBox, &OptionDlg::OnWinnable},
    {"MusicScrollBar", ControlKind::ScrollBar, &OptionDlg::OnMusic},
    {"SoundScrollBar", ControlKind::ScrollBar, &OptionDlg::OnSound},
    {kWindowName, ControlKind::Window},
};

OptionDlg::OptionDlg(const GameServices& services)
    : m_Services(services), m_ButtonDone(services.sounds), m_ButtonMoreGames(services.sounds)
{
}

CGameApp* OptionDlg::App() const
{
    GameLayer* pLayer = CGameWnd::LayerOf(this);
    return pLayer != nullptr ? pLayer->GetApp() : nullptr;
}

bool OptionDlg::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    CreateControl(resources, *this, kControls[kDone], m_ButtonDone);
    CreateControl(resources, *this, kControls[kMoreGames], m_ButtonMoreGames);
    // A button that could open nothing is not offered.
    CGameApp* pApp = App();
    m_ButtonMoreGames.SetVisible(pApp != nullptr && !pApp->GetMoreGamesUrl().empty());
    CreateControl(resources, *this, kControls[kFullScreen], m_FullScreenCheck);
    CreateControl(resources, *this, kControls[kHint], m_HintCheck);
    CreateControl(resources, *this, kControls[kWinnable], m_WinnableCheck);
    // A scroll bar reports its position while it is being created, and that position is still
    // the stale one of its last opening (0 the first time). Reported to the sound system, it
    // would replace the player's volumes and store them. So the bars are created silent and
    // only report once they show the current volumes (below).
    LoadControl(resources, *this, kControls[kMusic], m_MusicScrollBar);
    m_MusicScrollBar.SetCallback(nullptr);
    m_MusicScrollBar.Create(this);
    LoadControl(resources, *this, kControls[kSound], m_SoundScrollBar);
    m_SoundScrollBar.SetCallback(nullptr);
    m_SoundScrollBar.Create(this);

    WindowSys* pWindowSys = pApp != nullptr ? pApp->GetWindowSys() : nullptr;
    m_FullScreenCheck.SetCheck(pWindowSys != nullptr && pWindowSys->IsFullScreen() != 0);
    m_HintCheck.SetCheck(pApp != nullptr && pApp->GetAutoHint() != 0);
    m_WinnableCheck.SetCheck(pApp != nullptr && pApp->GetWinnableOnly() != 0);
    // SetPos reports the position: opening the dialog re-applies both volumes and plays the
    // sample once.
    CSoundEvents& sounds = m_Services.sounds;
    ConnectControl(*this, kControls[kMusic], m_MusicScrollBar);
    m_MusicScrollBar.SetPos(sounds.GetMusicVolume());
    ConnectControl(*this, kControls[kSound], m_SoundScrollBar);
    m_SoundScrollBar.SetPos(sounds.GetSoundVolume());
    SetKeyButtons(&m_ButtonDone, &m_ButtonDone);
    return CGuiDialog::OnCreate();
}

int OptionDlg::OnLButtonUp(int x, int y)
{
    const int result = CGuiDialog::OnLButtonUp(x, y);
    m_Services.sounds.SaveVolumes();
    return result;
}

void OptionDlg::Close(int result)
{
    m_Services.sounds.SaveVolumes();
    CGuiDialog::Close(result);
}

void OptionDlg::OnDone(int, int) { EndDialog(0); }

void OptionDlg::OnMoreGames(int, int)
{
    if (CGameApp* pApp = App(); pApp != nullptr) {
        pApp->OpenMoreGames();
    }
}

void OptionDlg::OnFullScreen(int bChecked, int)
{
    CGameApp* pApp = App();
    WindowSys* pWindowSys = pApp != nullptr ? pApp->GetWindowSys() : nullptr;
    if (pWindowSys == nullptr) {
        return;
    }
    const bool bFull = pWindowSys->IsFullScreen() != 0;
    if ((bChecked != 0) != bFull) {
        pWindowSys->ToggleFullScreen();
    }
}

void OptionDlg::OnHint(int bChecked, int)
{
    if (CGameApp* pApp = App(); pApp != nullptr) {
        pApp->SetAutoHint(bChecked != 0 ? 1 : 0);
    }
}

// Takes effect at the next deal or shuffle; a game in progress keeps the deal it was dealt with,
// so that Restart still gives its own board.
void OptionDlg::OnWinnable(int bChecked, int)
{
    if (CGameApp* pApp = App(); pApp != nullptr) {
        pApp->SetWinnableOnly(bChecked != 0 ? 1 : 0);
    }
}

void OptionDlg::OnMusic(int nPos, int) { m_Services.sounds.SetMusicVolume(nPos); }

void OptionDlg::OnSound(int nPos, int)
{
    CSoundEvents& sounds = m_Services.sounds;
    sounds.SetSoundVolume(nPos);
    sounds.Play(CSoundEvents::kSelectBlock, 1);
}
