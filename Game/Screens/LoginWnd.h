// LoginWnd: the loading screen: a progress bar while the worker loads, then the Play button.
#pragma once

#include "Game/App/GameServices.h"
#include "Game/App/GameWnd.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiProgress.h"

// Who the Play button hands over to: the loading layer, which then shows the setup screen.
class CLoginOwner {
public:
    virtual void HandOver() = 0;

protected:
    ~CLoginOwner() = default;
};

class LoginWnd : public CGameWnd {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit LoginWnd(const GameServices& services);

    enum ControlId { kPlay = 0, kProgress, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "LoginWnd";
    static const ControlRow<LoginWnd> kControls[kControlCount];

    // Called by the loading worker while it holds the loading layer's lock.
    void SetProgressRange(int a, int b) { m_Progress.SetRange(a, b); }
    void SetProgressPos(int p) { m_Progress.SetPos(p); }
    // Links the Play button under this window: from now on it is drawn and clickable.
    void ShowPlayButton() { m_PlayButton.Create(this); }

    bool OnCreate() override;
    void SetLoginOwner(CLoginOwner* pOwner) { m_pLoginOwner = pOwner; }

    CSoundButton& GetPlayButton() { return m_PlayButton; }
    CGuiProgress& GetProgress() { return m_Progress; }

private:
    GameServices m_Services;
    void OnPlay(int, int);

    CSoundButton m_PlayButton;
    CGuiProgress m_Progress;
    CLoginOwner* m_pLoginOwner = nullptr;
};
