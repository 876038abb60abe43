// Playing with a game controller through the real application and SDL's own queue: a virtual pad
// plugged in mid-game moves the board's cursor with its d-pad and stick, removes a pair with A,
// hints, undoes and pauses with X, Y and Start, opens the menu with Back and leaves it with B,
// moves a dialog's focus with the d-pad and the shoulders and presses it with A, and may be
// pulled out and plugged in again.
#include <gtest/gtest.h>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/Screens/GameSceneWnd.h"
#include "MDirect/MDirectLib/Window/private/PadInput.h"

namespace {

using pw::test::EndToEndHarness;
using pw::test::EventPath;
using pw::test::VirtualPad;

class PadPlayEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.ToSetup();
        h.StartGameFromSetup();
        if (HasFatalFailure()) return;
        Plug();
    }

    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }

    // A pad plugged in; the game opens it at its next frame.
    void Plug()
    {
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->IsPlugged()) << SDL_GetError();
        h.Frames(1);
    }
    // A button pressed for a frame and let go for one.
    void Press(SDL_GameControllerButton button)
    {
        ASSERT_TRUE(pad->SetButton(button, true));
        h.Frames(1);
        ASSERT_TRUE(pad->SetButton(button, false));
        h.Frames(1);
    }
    // The stick pushed for a frame and let go for one.
    void Push(SDL_GameControllerAxis axis, Sint16 value)
    {
        ASSERT_TRUE(pad->SetAxis(axis, value));
        h.Frames(1);
        ASSERT_TRUE(pad->SetAxis(axis, 0));
        h.Frames(1);
    }
    // The cursor to the cell, across with the d-pad, down or up with the stick.
    void MoveCursorTo(int x, int y)
    {
        const BoardPoint from = Board().GetCursor();
        for (int i = from.x; i < x; ++i) Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        for (int i = x; i < from.x; ++i) Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        for (int i = from.y; i < y; ++i) Push(SDL_CONTROLLER_AXIS_LEFTY, 30000);
        for (int i = y; i < from.y; ++i) Push(SDL_CONTROLLER_AXIS_LEFTY, -30000);
        ASSERT_EQ((BoardPoint{x, y}), Board().GetCursor());
    }
    void RemovePairWithThePad()
    {
        CBlock* pFirst = nullptr;
        CBlock* pSecond = nullptr;
        ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond));
        const int before = Board().GetBlockAmount();
        MoveCursorTo(pFirst->m_nCol, pFirst->m_nRow);
        Press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(pFirst, Board().GetSelBlock());
        MoveCursorTo(pSecond->m_nCol, pSecond->m_nRow);
        Press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(before - 2, Board().GetBlockAmount());
        for (int i = 0; i < EndToEndHarness::kWaitFrames && !Board().GetEffects().empty(); ++i) h.Frames(1);
    }

    EndToEndHarness h{EventPath::Sdl};
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(PadPlayEndToEndTest, APadRemovesAPairHintsUndoesAndPauses)
{
    RemovePairWithThePad();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Board().IsCursorShown());

    // Y undoes the pair.
    const int before = Board().GetBlockAmount();
    ASSERT_TRUE(Scene().GetButton(GameSceneWnd::kUndo).IsEnabled());
    Press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(before + 2, Board().GetBlockAmount());

    // X asks for a hint, which costs its time on the clock.
    const int seconds = Board().GetClock().GetSeconds();
    Press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_GE(Board().GetClock().GetSeconds() - seconds, Board().GetTimers().nHintTimer);

    // Start pauses, and Start again continues from the pause dialog.
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Game().IsPaused());
    PauseGameDlg& pause = Scene().GetPauseGameDlg();
    ASSERT_TRUE(pause.IsCreated());
    h.WaitFadedIn(pause);
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(h.WaitFor([&] { return !pause.IsCreated(); }));
    EXPECT_FALSE(Game().IsPaused());
}

TEST_F(PadPlayEndToEndTest, BackOpensTheMenuAndBLeavesIt)
{
    MenumWnd& menu = Scene().GetMenumWnd();
    for (SDL_GameControllerButton open : {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_B}) {
        SCOPED_TRACE(open);
        Press(open);
        ASSERT_TRUE(menu.IsCreated());
        EXPECT_TRUE(Game().IsPaused());
        h.WaitFadedIn(menu);
        Press(SDL_CONTROLLER_BUTTON_B);
        ASSERT_TRUE(h.WaitFor([&] { return !menu.IsCreated(); }));
        EXPECT_FALSE(Game().IsPaused());
    }
}

TEST_F(PadPlayEndToEndTest, InADialogTheDpadAndShouldersMoveTheFocusAPressesItAndBCancels)
{
    Press(SDL_CONTROLLER_BUTTON_BACK);
    MenumWnd& menu = Scene().GetMenumWnd();
    ASSERT_TRUE(menu.IsCreated());
    h.WaitFadedIn(menu);
    CGuiWnd* const first = menu.GetKeyFocus();
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_NE(first, menu.GetKeyFocus());
    EXPECT_TRUE(menu.IsKeyFocusShown());
    // The right shoulder steps on as Tab does, the left one back as Shift+Tab does.
    CGuiWnd* const here = menu.GetKeyFocus();
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_NE(here, menu.GetKeyFocus());
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(here, menu.GetKeyFocus());

    CGuiWnd& rules = menu.GetButton(MenumWnd::kRules);
    for (int i = 0; i < 20 && menu.GetKeyFocus() != &rules; ++i) Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_EQ(&rules, menu.GetKeyFocus());
    Press(SDL_CONTROLLER_BUTTON_A);
    HelpWnd& help = menu.GetHelpWnd();
    ASSERT_TRUE(h.WaitFor([&] { return help.IsCreated(); }));
    h.WaitFadedIn(help);
    // B is the rules' cancel, their Close: back to the game, as a click on it would be.
    Press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(h.WaitFor([&] { return !help.IsCreated(); }));
    EXPECT_TRUE(h.WaitFor([&] { return !menu.IsCreated() && !Game().IsPaused(); }));
}

TEST_F(PadPlayEndToEndTest, AHeldDirectionRepeatsAndAPadPulledOutAndBackPlaysOn)
{
    const BoardSize grid = Board().GetBoardSize();
    ASSERT_GT(grid.w, 3);
    ASSERT_EQ((BoardPoint{0, 0}), Board().GetCursor());
    // Held past the repeat delay, the stick moves the cursor again and again, up to the edge.
    ASSERT_TRUE(pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    h.Frames(1);
    EXPECT_EQ((BoardPoint{1, 0}), Board().GetCursor());
    const int frameMs = 60;
    h.Frames((pw::kPadRepeatDelayMs + 2 * pw::kPadRepeatIntervalMs) / frameMs + 1);
    EXPECT_GE(Board().GetCursor().x, 3);
    h.Frames(grid.w * pw::kPadRepeatIntervalMs / frameMs + 2);
    EXPECT_EQ((BoardPoint{grid.w - 1, 0}), Board().GetCursor());
    ASSERT_TRUE(pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    h.Frames(1);

    // Pulled out while the stick leans left, the pad leaves nothing repeating behind it.
    ASSERT_TRUE(pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32767));
    h.Frames(1);
    const BoardPoint left = Board().GetCursor();
    EXPECT_EQ((BoardPoint{grid.w - 2, 0}), left);
    pad.reset();
    h.Frames(20);
    EXPECT_EQ(left, Board().GetCursor());

    Plug();
    if (HasFatalFailure()) return;
    RemovePairWithThePad();
}

}  // namespace
