// LoginWnd: loads its controls from "LoginWnd"; the Play button hands over to the setup layer.
#include "Game/Screens/LoginWnd.h"

#include "Game/App/GameLayer_Login.h"
#include "Game/Definitions/ResourceSystem.h"

namespace {
constexpr const char* kWindowName = "LoginWnd";
}

bool LoginWnd::OnCreate()
{
    CGameWnd::OnCreate();
    CResourceSystem& resources = CResourceSystem::Instance();
    resources.LoadWindow(kWindowName, this);
    // Loaded now, linked only when loading has finished (ShowPlayButton).
    resources.LoadButton(kWindowName, "PlayButton", &m_PlayButton);
    m_PlayButton.SetClickCallback(MakeGuiCallback(this, &LoginWnd::OnPlay));
    resources.LoadProgress(kWindowName, "PROGRESS", &m_Progress);
    m_Progress.SetPos(0);
    m_Progress.Create(this);
    // Enter plays once the button is up; until then it is not there to press.
    SetKeyButtons(&m_PlayButton, nullptr);
    return true;
}

void LoginWnd::OnPlay(int, int)
{
    if (auto* pLayer = dynamic_cast<GameLayer_Login*>(GetLayer()); pLayer != nullptr) {
        pLayer->HandOver();
    }
}
