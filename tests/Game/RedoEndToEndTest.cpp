// Redo through the real application: Ctrl+Y, Ctrl+Shift+Z and the Redo button make an undone
// removal again; the button is enabled only while there is something to redo; a new removal
// forgets it; the computer's demo gives it back; a game closed and resumed can still redo.
#include <gtest/gtest.h>

#include <functional>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"

namespace {

using pw::test::EndToEndHarness;

// Each test starts from a dealt game, and the helpers reach the game, board, scene and Redo button
// through the one harness h, so every query sees the same running application.
class RedoEndToEndTest : public ::testing::Test {
protected:
    // The order matters: the game is started from the setup screen and only then is dealing waited
    // on, so the first board query in a test sees the dealt board and not one still being filled.
    void SetUp() override
    {
        h.ToSetup();
        h.StartGameFromSetup();
        h.WaitDealt();
    }

    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }
    CSoundButton& RedoButton() { return Scene().GetButton(GameSceneWnd::kRedo); }

    // Undo is Ctrl+Z without Shift; the redo tests rely on Ctrl+Shift+Z meaning redo, so the
    // modifier set here must stay left Ctrl alone.
    void Undo() { h.TapKey(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL); }
    // Clicks the first movable pair; returns its cells.
    std::pair<BoardPoint, BoardPoint> RemoveAPair()
    {
        // FindMatches runs first so GetMatches lists the pairs on the current board; on an empty
        // list the expectation fails and the cells come back default-constructed.
        Board().FindMatches();
        EXPECT_FALSE(Board().GetMatches().empty());
        if (Board().GetMatches().empty()) return {};
        const LineBlock pair = Board().GetMatches().front();
        // Cells are stored as x = column and y = row, the order CellCentre and GetBlock both take,
        // and they are copied out before the clicks change the board.
        const BoardPoint first{pair.pBlock1->m_nCol, pair.pBlock1->m_nRow};
        const BoardPoint second{pair.pBlock2->m_nCol, pair.pBlock2->m_nRow};
        for (const BoardPoint& cell : {first, second}) {
            const BoardPoint centre = Board().CellCentre(cell.x, cell.y);
            h.Click(centre.x, centre.y);
        }
        // Waiting here lets the removal effects finish before the next key or click reaches the
        // game.
        h.WaitEffects();
        return {first, second};
    }
    // A removed block stays in the grid and is only flagged, so removal is read from m_bRemoved.
    bool Removed(BoardPoint cell) { return Board().GetBlock(cell.x, cell.y)->m_bRemoved != 0; }

    EndToEndHarness h;
};

TEST_F(RedoEndToEndTest, KeysAndTheButtonRedoWhatWasUndone)
{
    EXPECT_FALSE(RedoButton().IsEnabled()) << "nothing to redo in a new game";
    const auto [first, second] = RemoveAPair();
    // The count is taken after the removal: each undo must bring it to amount + 2, and each redo
    // must bring it back to amount.
    const int amount = Board().GetBlockAmount();
    EXPECT_FALSE(RedoButton().IsEnabled());

    // Each way to redo, after an undo: Ctrl+Y, Ctrl+Shift+Z, the button.
    const std::function<void()> redos[] = {
        [&] { h.TapKey(SDLK_y, SDL_SCANCODE_Y, KMOD_LCTRL); },
        [&] { h.TapKey(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT); },
        [&] { h.ClickCentre(RedoButton()); },
    };
    // Every redo way starts from the same state: one undo from the removed pair, with the effects
    // of the previous redo waited out at the end of the loop.
    for (const auto& redo : redos) {
        Undo();
        ASSERT_EQ(amount + 2, Board().GetBlockAmount());
        EXPECT_FALSE(Removed(first) || Removed(second));
        ASSERT_TRUE(RedoButton().IsEnabled());
        redo();
        EXPECT_EQ(amount, Board().GetBlockAmount());
        EXPECT_TRUE(Removed(first) && Removed(second));
        EXPECT_FALSE(Board().GetEffects().empty()) << "the pair goes with its link line";
        EXPECT_FALSE(RedoButton().IsEnabled());
        EXPECT_TRUE(Scene().GetButton(GameSceneWnd::kUndo).IsEnabled());
        h.WaitEffects();
    }
    // Plain Y is no command.
    Undo();
    // No modifier is given, so this is plain Y, and the count stays at the undone amount + 2.
    h.TapKey(SDLK_y, SDL_SCANCODE_Y);
    EXPECT_EQ(amount + 2, Board().GetBlockAmount());
}

TEST_F(RedoEndToEndTest, ANewRemovalForgetsWhatCouldBeRedone)
{
    RemoveAPair();
    RemoveAPair();
    Undo();
    Undo();
    ASSERT_TRUE(RedoButton().IsEnabled());
    // The two undos leave two entries to redo; a third removal must empty the list and disable the
    // button.
    ASSERT_EQ(2u, Board().GetRedo().size());
    RemoveAPair();
    EXPECT_FALSE(RedoButton().IsEnabled());
    EXPECT_TRUE(Board().GetRedo().empty());
    const int amount = Board().GetBlockAmount();
    // With the redo list empty, Ctrl+Y leaves the count as it was.
    h.TapKey(SDLK_y, SDL_SCANCODE_Y, KMOD_LCTRL);
    EXPECT_EQ(amount, Board().GetBlockAmount());
}

TEST_F(RedoEndToEndTest, TheDemoGivesTheRedoHistoryBack)
{
    const auto [first, second] = RemoveAPair();
    Undo();
    ASSERT_EQ(1, Game().StartDemo());
    // This polls one frame at a time, for at most kWaitFrames frames, and stops as soon as the
    // redo list no longer holds the one undone entry.
    for (int i = 0; i < EndToEndHarness::kWaitFrames && Board().GetRedo().size() == 1u; ++i) h.Frames(1);
    EXPECT_TRUE(Board().GetRedo().empty()) << "the computer has made a move of its own";
    // Space ends the demo, and the redo entry is back: the button is enabled and Ctrl+Y removes
    // the first pair again.
    h.TapKey(SDLK_SPACE, SDL_SCANCODE_SPACE);  // the player takes over
    ASSERT_FALSE(Game().GetDemo().IsOn());
    EXPECT_TRUE(RedoButton().IsEnabled());
    h.TapKey(SDLK_y, SDL_SCANCODE_Y, KMOD_LCTRL);
    EXPECT_TRUE(Removed(first) && Removed(second));
}

TEST_F(RedoEndToEndTest, AGameClosedAndResumedCanStillRedo)
{
    RemoveAPair();
    const auto [first, second] = RemoveAPair();
    Undo();
    ASSERT_TRUE(RedoButton().IsEnabled());
    // A fatal failure inside the harness stops the test here instead of running on over a
    // half-loaded game.
    ASSERT_NO_FATAL_FAILURE(h.CloseAndLoadSavedGame());
    h.WaitDealt();
    EXPECT_TRUE(RedoButton().IsEnabled());
    EXPECT_FALSE(Removed(first) || Removed(second));
    const int amount = Board().GetBlockAmount();
    h.TapKey(SDLK_y, SDL_SCANCODE_Y, KMOD_LCTRL);
    // amount is measured after the undo, so the redo takes it down by two.
    EXPECT_EQ(amount - 2, Board().GetBlockAmount());
    EXPECT_TRUE(Removed(first) && Removed(second));
    EXPECT_FALSE(RedoButton().IsEnabled());
}

}  // namespace
