// OptionDlg: full screen, automatic hints, only winnable deals, music and sound volumes, and the
// "more games" page.
#pragma once

#include "Game/App/GameServices.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Gui/GuiScrollBar.h"

class CGameApp;

class OptionDlg : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit OptionDlg(const GameServices& services);

    enum ControlId { kDone = 0, kMoreGames, kFullScreen, kHint, kWinnable, kMusic, kSound, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "OptionDlg";
    static const ControlRow<OptionDlg> kControls[kControlCount];

    bool OnCreate() override;
    // A volume change is complete when the button goes up (end of a drag or of an arrow's
    // repeat) and when the dialog closes; only then is it stored.
    int OnLButtonUp(int x, int y) override;
    void Close(int result) override;

    CSoundButton& GetDoneButton() { return m_ButtonDone; }
    CSoundButton& GetMoreGamesButton() { return m_ButtonMoreGames; }
    CGuiCheckBox& GetFullScreenCheck() { return m_FullScreenCheck; }
    CGuiCheckBox& GetHintCheck() { return m_HintCheck; }
    CGuiCheckBox& GetWinnableCheck() { return m_WinnableCheck; }
    CGuiScrollBar& GetMusicScrollBar() { return m_MusicScrollBar; }
    CGuiScrollBar& GetSoundScrollBar() { return m_SoundScrollBar; }

private:
    GameServices m_Services;
    void OnDone(int, int);
    void OnMoreGames(int, int);
    void OnFullScreen(int bChecked, int);
    void OnHint(int bChecked, int);
    void OnWinnable(int bChecked, int);
    void OnMusic(int nPos, int);
    void OnSound(int nPos, int);
    CGameApp* App() const;

    CSoundButton m_ButtonDone;
    CSoundButton m_ButtonMoreGames;
    CGuiCheckBox m_FullScreenCheck;
    CGuiCheckBox m_HintCheck;
    CGuiCheckBox m_WinnableCheck;
    CGuiScrollBar m_MusicScrollBar;
    CGuiScrollBar m_SoundScrollBar;
};
