// Playing with the keyboard through the real application: the board's cursor moves over the
// whole grid and stops at its edges, Space and Enter click the cell under it, a bot clears a
// whole board with keys alone, and the command keys press the buttons the mouse would.
#include <gtest/gtest.h>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/Screens/GameSceneWnd.h"

namespace {

using pw::test::EndToEndHarness;

class KeyboardPlayEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.ToSetup();
        h.StartGameFromSetup();
    }

    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }

    // Removes a linkable pair with the cursor: Space on the first tile, Enter on the second.
    void RemovePairWithKeys()
    {
        CBlock* pFirst = nullptr;
        CBlock* pSecond = nullptr;
        ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond));
        const int before = Board().GetBlockAmount();
        h.MoveCursorTo(pFirst->m_nCol, pFirst->m_nRow);
        h.TapKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
        ASSERT_EQ(pFirst, Board().GetSelBlock());
        h.MoveCursorTo(pSecond->m_nCol, pSecond->m_nRow);
        h.TapKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
        ASSERT_EQ(before - 2, Board().GetBlockAmount());
        h.WaitEffects();
    }

    EndToEndHarness h;
};

TEST_F(KeyboardPlayEndToEndTest, TheCursorCoversTheWholeGridAndStopsAtItsEdges)
{
    const BoardSize grid = Board().GetBoardSize();
    ASSERT_GT(grid.w, 2);
    ASSERT_GT(grid.h, 2);
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());
    EXPECT_FALSE(Board().IsCursorShown());  // a mouse player never sees it
    h.TapKey(SDLK_LEFT, SDL_SCANCODE_LEFT);
    h.TapKey(SDLK_UP, SDL_SCANCODE_UP);
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());
    EXPECT_TRUE(Board().IsCursorShown());
    for (int i = 0; i < grid.w + 3; ++i) h.PressKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    for (int i = 0; i < grid.h + 3; ++i) h.PressKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
    h.Frames(1);
    EXPECT_EQ((BoardPoint{grid.w - 1, grid.h - 1}), Board().GetCursor());
    h.TapKey(SDLK_HOME, SDL_SCANCODE_HOME);
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());

    // A new game and a resumed one start on (0, 0) again, hidden until a key is used.
    h.MoveCursorTo(2, 2);
    Game().StartGame(Board().GetTileID(), Game().GetLayoutID());
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());
    EXPECT_FALSE(Board().IsCursorShown());
    h.WaitDealt();
    h.MoveCursorTo(1, 2);
    ASSERT_EQ(1, Board().SaveGame());
    ASSERT_EQ(1, Game().LoadGame());
    Game().ResumeGame();
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());
}

TEST_F(KeyboardPlayEndToEndTest, MouseAndKeyboardShareTheSelection)
{
    CBlock* pFirst = nullptr;
    CBlock* pSecond = nullptr;
    ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond));
    const BoardPoint centre = Board().CellCentre(pFirst->m_nCol, pFirst->m_nRow);
    h.Click(centre.x, centre.y);
    ASSERT_EQ(pFirst, Board().GetSelBlock());
    const int before = Board().GetBlockAmount();
    h.MoveCursorTo(pSecond->m_nCol, pSecond->m_nRow);
    h.TapKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
    EXPECT_EQ(before - 2, Board().GetBlockAmount());
    // A key on an empty cell is a click on an empty cell: nothing happens.
    h.WaitEffects();
    h.MoveCursorTo(pFirst->m_nCol, pFirst->m_nRow);
    h.TapKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(nullptr, Board().GetSelBlock());
    EXPECT_EQ(before - 2, Board().GetBlockAmount());
}

TEST_F(KeyboardPlayEndToEndTest, ABotClearsAWholeBoardWithTheKeyboardAlone)
{
    const int tiles = Board().GetBlockAmount();
    ASSERT_GT(tiles, 0);
    int pairs = 0;
    for (int guard = 0; guard < 2 * tiles && !Scene().GetGameCompleteWnd().IsCreated(); ++guard) {
        if (Scene().GetNoMoreDlg().IsCreated()) {
            h.WaitFadedIn(Scene().GetNoMoreDlg());
            h.TapKey(SDLK_s, SDL_SCANCODE_S);
            ASSERT_TRUE(h.WaitFor([&] { return !Scene().GetNoMoreDlg().IsCreated(); }));
            continue;
        }
        RemovePairWithKeys();
        if (HasFatalFailure()) return;
        ++pairs;
    }
    EXPECT_EQ(0, Board().GetBlockAmount());
    EXPECT_EQ(tiles / 2, pairs);
    EXPECT_TRUE(Scene().GetGameCompleteWnd().IsCreated());
    EXPECT_FALSE(Game().IsRunning());
}

TEST_F(KeyboardPlayEndToEndTest, CommandKeysPressTheButtonsTheMouseWould)
{
    const GameTimers& timers = Board().GetTimers();
    auto penalty = [&](auto action) {
        const int before = Board().GetClock().GetSeconds();
        action();
        return Board().GetClock().GetSeconds() - before;
    };
    const int hint = penalty([&] { h.TapKey(SDLK_h, SDL_SCANCODE_H); });
    EXPECT_GE(hint, timers.nHintTimer);
    EXPECT_LE(hint, timers.nHintTimer + 1);
    const int shuffle = penalty([&] { h.TapKey(SDLK_s, SDL_SCANCODE_S); });
    EXPECT_GE(shuffle, timers.nShuffleTimer);
    EXPECT_LE(shuffle, timers.nShuffleTimer + 1);
    // Ctrl with a letter is no command of its own.
    EXPECT_LE(penalty([&] { h.TapKey(SDLK_h, SDL_SCANCODE_H, KMOD_LCTRL); }), 1);

    // U undoes, and so does Ctrl+Z wherever the layout has Z (here a German keyboard's).
    for (auto undo : {+[](EndToEndHarness& harness) { harness.PressKey(SDLK_u, SDL_SCANCODE_U); },
                      +[](EndToEndHarness& harness) { harness.PressKey(SDLK_z, SDL_SCANCODE_Y, KMOD_LCTRL); }}) {
        RemovePairWithKeys();
        if (HasFatalFailure()) return;
        const int before = Board().GetBlockAmount();
        ASSERT_TRUE(Scene().GetButton(GameSceneWnd::kUndo).IsEnabled());
        undo(h);
        h.Frames(1);
        EXPECT_EQ(before + 2, Board().GetBlockAmount());
    }

    // P pauses with the dialog, and P (or Escape) continues.
    h.TapKey(SDLK_p, SDL_SCANCODE_P);
    EXPECT_TRUE(Game().IsPaused());
    PauseGameDlg& pause = Scene().GetPauseGameDlg();
    ASSERT_TRUE(pause.IsCreated());
    h.WaitFadedIn(pause);
    h.TapKey(SDLK_h, SDL_SCANCODE_H);  // nothing under a dialog
    h.TapKey(SDLK_p, SDL_SCANCODE_P);
    ASSERT_TRUE(h.WaitFor([&] { return !pause.IsCreated(); }));
    EXPECT_FALSE(Game().IsPaused());

    // Escape opens the menu, and Escape closes it as its Cancel does.
    h.TapKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    MenumWnd& menu = Scene().GetMenumWnd();
    ASSERT_TRUE(menu.IsCreated());
    EXPECT_TRUE(Game().IsPaused());
    h.WaitFadedIn(menu);
    h.TapKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(h.WaitFor([&] { return !menu.IsCreated(); }));
    EXPECT_FALSE(Game().IsPaused());
}

}  // namespace
