// NoMoreDlg: no pair can be removed; the player chooses undo, shuffle or ending the game.
#pragma once

#include <string>

#include "Game/App/GameServices.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"

class NoMoreDlg : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit NoMoreDlg(const GameServices& services);

    enum ButtonId { kUndo = 0, kShuffle, kEndGame, kButtonCount };
    // The rows of the dialog's table: the buttons by their ids, then the rest.
    enum ControlId { kCost = kButtonCount, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "NoMoreDlg";
    static const ControlRow<NoMoreDlg> kControls[kControlCount];
    // The dialog's result is the number of the chosen button.
    static constexpr int kResultUndo = kUndo;
    static constexpr int kResultShuffle = kShuffle;
    static constexpr int kResultEndGame = kEndGame;

    bool OnCreate() override;
    CSoundButton& GetButton(int n) { return m_Buttons[n]; }
    // What Undo and Shuffle cost, as the game adds them to the clock.
    CGuiStatic& GetCostText() { return m_CostText; }
    // The definition's text with "{undo}" and "{shuffle}" replaced by the seconds each adds;
    // anything else in it is shown as written.
    static std::string CostText(const std::string& strFormat, int nUndoSeconds, int nShuffleSeconds);

private:
    GameServices m_Services;
    void OnUndo(int, int);
    void OnShuffle(int, int);
    void OnEndGame(int, int);

    std::array<CSoundButton, kButtonCount> m_Buttons;
    CGuiStatic m_CostText;
};
