// LoginWnd: loads its controls from "LoginWnd"; the Play button hands over to the setup layer.
#include "Game/Screens/LoginWnd.h"

#include "Game/Resource/ResourceSystem.h"

const ControlRow<LoginWnd> LoginWnd::kControls[kControlCount] = {
    {"PlayButton", ControlKind::Button, &LoginWnd::OnPlay},
    {"PROGRESS", ControlKind::Progress},
    {kWindowName, ControlKind::Window},
};

LoginWnd::LoginWnd(const GameServices& services) : m_Services(services), m_PlayButton(services.sounds) {}

bool LoginWnd::OnCreate()
{
    CGameWnd::OnCreate();
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    // Loaded now, linked only when loading has finished (ShowPlayButton).
    LoadControl(resources, *this, kControls[kPlay], m_PlayButton);
    LoadControl(resources, *this, kControls[kProgress], m_Progress);
    m_Progress.SetPos(0);
    m_Progress.Create(this);
    // Enter plays once the button is up; until then it is not there to press.
    SetKeyButtons(&m_PlayButton, nullptr);
    return true;
}

void LoginWnd::OnPlay(int, int)
{
    if (m_pLoginOwner != nullptr) {
        m_pLoginOwner->HandOver();
    }
}
