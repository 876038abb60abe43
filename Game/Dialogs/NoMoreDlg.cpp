// NoMoreDlg: the three ways on from a board without a move; the result names the choice.
#include "Game/Dialogs/NoMoreDlg.h"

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
    return CGuiDialog::OnCreate();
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
