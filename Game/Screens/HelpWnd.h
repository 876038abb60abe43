// HelpWnd: the rules dialog: the rules picture, a Close button, Watch (the computer plays the game
// in progress) and "don't show before each game".
#pragma once

#include "Game/App/GameServices.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"

class CGameSettings;

class HelpWnd : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit HelpWnd(const GameServices& services);

    enum ControlId { kClose = 0, kWatch, kDontShow, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "HelpWnd";
    static const ControlRow<HelpWnd> kControls[kControlCount];

    bool OnCreate() override;

    CSoundButton& GetCloseButton() { return m_ButtonClose; }
    CSoundButton& GetWatchButton() { return m_ButtonWatch; }
    CGuiCheckBox& GetDontShowCheck() { return m_DontShowCheck; }

private:
    GameServices m_Services;
    void OnClose(int, int);
    void OnWatch(int, int);
    void OnDontShow(int bChecked, int);
    CGameSettings* Settings() const;

    CSoundButton m_ButtonClose;
    CSoundButton m_ButtonWatch;
    CGuiCheckBox m_DontShowCheck;
};
