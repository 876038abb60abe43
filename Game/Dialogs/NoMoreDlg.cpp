// NoMoreDlg: the three ways on from a board without a move; the result names the choice.
#include "Game/Dialogs/NoMoreDlg.h"

#include <string_view>

#include "Game/Definitions/ResourceSystem.h"

namespace {
constexpr const char* kWindowName = "NoMoreDlg";
constexpr const char* kButtonNames[NoMoreDlg::kButtonCount] = {"ButtonUndo", "ButtonShuffle", "ButtonEndGame"};
}  // namespace

bool NoMoreDlg::OnCreate()
{
    CResourceSystem& resources = CResourceSystem::Instance();
    resources.LoadWindow(kWindowName, this);
    using Handler = void (NoMoreDlg::*)(int, int);
    static constexpr Handler kHandlers[kButtonCount] = {&NoMoreDlg::OnUndo, &NoMoreDlg::OnShuffle,
                                                        &NoMoreDlg::OnEndGame};
    for (int i = 0; i < kButtonCount; ++i) {
        resources.LoadButton(kWindowName, kButtonNames[i], &m_Buttons[i]);
        m_Buttons[i].SetClickCallback(MakeGuiCallback(this, kHandlers[i]));
        m_Buttons[i].Create(this);
    }
    // Enter plays on with a shuffle; there is no way back from here for Escape to take.
    SetKeyButtons(&m_Buttons[kShuffle], nullptr);
    // The seconds come from the same timers the board adds, so the text cannot disagree with them.
    resources.LoadStatic(kWindowName, "StaticCost", &m_CostText);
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
