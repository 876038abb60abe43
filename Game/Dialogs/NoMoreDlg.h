// NoMoreDlg: no pair can be removed; the player chooses undo, shuffle or ending the game.
#pragma once

#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"

class NoMoreDlg : public CGuiDialog {
public:
    enum ButtonId { kUndo = 0, kShuffle, kEndGame, kButtonCount };
    // The dialog's result is the number of the chosen button.
    static constexpr int kResultUndo = kUndo;
    static constexpr int kResultShuffle = kShuffle;
    static constexpr int kResultEndGame = kEndGame;

    bool OnCreate() override;
    CSoundButton& GetButton(int n) { return m_Buttons[n]; }

private:
    void OnUndo(int, int);
    void OnShuffle(int, int);
    void OnEndGame(int, int);

    CSoundButton m_Buttons[kButtonCount];
};
