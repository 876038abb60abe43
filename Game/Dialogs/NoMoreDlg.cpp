// NoMoreDlg: the three ways on from a board without a move; the result names the choice.
#include "Game/Dialogs/NoMoreDlg.h"

#include <string_view>

#include "Game/Resource/ResourceSystem.h"

const ControlRow<NoMoreDlg> NoMoreDlg::kControls[kControlCount] = {
    {"ButtonUndo", ControlKind::Button, &NoMoreDlg::OnUndo},
    {"ButtonShuffle", ControlKind::Button, &NoMoreDlg::OnShuffle},
    {"ButtonEndGame", ControlKind::Button, &NoMoreDlg::OnEndGame},
    {"StaticCost", ControlKind::Static},
    {kWindowName, ControlKind::Window},
};

NoMoreDlg::NoMoreDlg(const GameServices& services)
    : m_Services(services), m_Buttons(MakeControls<CSoundButton, kButtonCount>(services.sounds))
{
}

bool NoMoreDlg::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    for (int i = 0; i < kButtonCount; ++i) {
        CreateControl(resources, *this, kControls[i], m_Buttons[i]);
    }
    // Enter plays on with a shuffle; there is no way back from here for Escape to take.
    SetKeyButtons(&m_Buttons[kShuffle], nullptr);
    // The seconds come from the same timers the board adds, so the text cannot disagree with them.
    LoadControl(resources, *this, kControls[kCost], m_CostText);
    const GameTimers& timers = resources.GetGameTimers();
    m_CostText.SetText(CostText(m_CostText.GetText(), timers.nUndoTimer, timers.nShuffleTimer));
    m_CostText.Create(this);
    return CGuiDialog::OnCreate();
}

std::string NoMoreDlg::CostText(const std::string& strFormat, int nUndoSeconds, int nShuffleSeconds)
{
    static constexpr std::string_view kUndo = "{undo}";
    static constexpr std::string_view kShuffle = "{shuffle}";
    std::string text;
    text.reserve(strFormat.size() + 8);
    for (size_t i = 0; i < strFormat.size();) {
        const std::string_view rest = std::string_view(strFormat).substr(i);
        if (rest.substr(0, kUndo.size()) == kUndo) {
            text += std::to_string(nUndoSeconds);
            i += kUndo.size();
        } else if (rest.substr(0, kShuffle.size()) == kShuffle) {
            text += std::to_string(nShuffleSeconds);
            i += kShuffle.size();
        } else {
            text += strFormat[i++];
        }
    }
    return text;
}

// Undo and Shuffle hand the board back: the dialog goes at once, so the next click plays.
void NoMoreDlg::OnUndo(int, int)
{
    SetFadeOut(false);
    EndDialog(kResultUndo);
}

void NoMoreDlg::OnShuffle(int, int)
{
    SetFadeOut(false);
    EndDialog(kResultShuffle);
}

void NoMoreDlg::OnEndGame(int, int)
{
    SetFadeOut(true);
    EndDialog(kResultEndGame);
}
