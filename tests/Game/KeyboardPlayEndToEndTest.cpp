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

    void Key(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod = KMOD_NONE)
    {
        h.PressKey(keycode, scancode, mod);
        h.Frames(1);
    }
    // Arrow presses from the cursor to the cell, all in one frame, as a quick player makes them.
    void MoveCursorTo(int x, int y)
    {
        const BoardPoint from = Board().GetCursor();
        for (int i = from.x; i < x; ++i) h.PressKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
        for (int i = x; i < from.x; ++i) h.PressKey(SDLK_LEFT, SDL_SCANCODE_LEFT);
        for (int i = from.y; i < y; ++i) h.PressKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
        for (int i = y; i < from.y; ++i) h.PressKey(SDLK_UP, SDL_SCANCODE_UP);
        h.Frames(1);
        ASSERT_EQ((BoardPoint{x, y}), Board().GetCursor());
    }
    bool FindLinkablePair(CBlock*& pFirst, CBlock*& pSecond)
    {
        std::vector<CBlock*> live;
        for (const auto& row : Board().GetRows())
            for (CBlock* pBlock : row)
                if (pBlock && !pBlock->m_bRemoved) live.push_back(pBlock);
        std::vector<BoardPoint> turns;
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j)
                if (live[i]->m_nType == live[j]->m_nType && Board().CanLink(live[i], live[j], turns)) {
                    pFirst = live[i];
                    pSecond = live[j];
                    return true;
                }
        return false;
    }
    // Removes a linkable pair with the cursor: Space on the first tile, Enter on the second.
    void RemovePairWithKeys()
    {
        CBlock* pFirst = nullptr;
        CBlock* pSecond = nullptr;
        ASSERT_TRUE(FindLinkablePair(pFirst, pSecond));
        const int before = Board().GetBlockAmount();
        MoveCursorTo(pFirst->m_nCol, pFirst->m_nRow);
        Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
        ASSERT_EQ(pFirst, Board().GetSelBlock());
        MoveCursorTo(pSecond->m_nCol, pSecond->m_nRow);
        Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
        ASSERT_EQ(before - 2, Board().GetBlockAmount());
        WaitEffects();
    }
    void WaitEffects()
    {
        for (int i = 0; i < EndToEndHarness::kWaitFrames && !Board().GetEffects().empty(); ++i) h.Frames(1);
    }
    void WaitFadedIn(const CGuiDialog& dialog)
    {
        for (int i = 0; i < EndToEndHarness::kWaitFrames && dialog.GetFadeState() != kFadeIdle; ++i) h.Frames(1);
    }
    template <class Pred>
    bool WaitFor(Pred pred)
    {
        for (int i = 0; i < EndToEndHarness::kWaitFrames; ++i) {
            if (pred()) return true;
            h.Frames(1);
        }
        return pred();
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
    Key(SDLK_LEFT, SDL_SCANCODE_LEFT);
    Key(SDLK_UP, SDL_SCANCODE_UP);
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());
    EXPECT_TRUE(Board().IsCursorShown());
    for (int i = 0; i < grid.w + 3; ++i) h.PressKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    for (int i = 0; i < grid.h + 3; ++i) h.PressKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
    h.Frames(1);
    EXPECT_EQ((BoardPoint{grid.w - 1, grid.h - 1}), Board().GetCursor());
    Key(SDLK_HOME, SDL_SCANCODE_HOME);
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());

    // A new game and a resumed one start on (0, 0) again, hidden until a key is used.
    MoveCursorTo(2, 2);
    Game().StartGame(Board().GetTileID(), Game().GetLayoutID());
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());
    EXPECT_FALSE(Board().IsCursorShown());
    h.WaitDealt();
    MoveCursorTo(1, 2);
    ASSERT_EQ(1, Board().SaveGame());
    ASSERT_EQ(1, Game().LoadGame());
    Game().ResumeGame();
    EXPECT_EQ((BoardPoint{0, 0}), Board().GetCursor());
}

TEST_F(KeyboardPlayEndToEndTest, MouseAndKeyboardShareTheSelection)
{
    CBlock* pFirst = nullptr;
    CBlock* pSecond = nullptr;
    ASSERT_TRUE(FindLinkablePair(pFirst, pSecond));
    const BoardPoint centre = Board().CellCentre(pFirst->m_nCol, pFirst->m_nRow);
    h.Click(centre.x, centre.y);
    ASSERT_EQ(pFirst, Board().GetSelBlock());
    const int before = Board().GetBlockAmount();
    MoveCursorTo(pSecond->m_nCol, pSecond->m_nRow);
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    EXPECT_EQ(before - 2, Board().GetBlockAmount());
    // A key on an empty cell is a click on an empty cell: nothing happens.
    WaitEffects();
    MoveCursorTo(pFirst->m_nCol, pFirst->m_nRow);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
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
            WaitFadedIn(Scene().GetNoMoreDlg());
            Key(SDLK_s, SDL_SCANCODE_S);
            ASSERT_TRUE(WaitFor([&] { return !Scene().GetNoMoreDlg().IsCreated(); }));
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
    const int hint = penalty([&] { Key(SDLK_h, SDL_SCANCODE_H); });
    EXPECT_GE(hint, timers.nHintTimer);
    EXPECT_LE(hint, timers.nHintTimer + 1);
    const int shuffle = penalty([&] { Key(SDLK_s, SDL_SCANCODE_S); });
    EXPECT_GE(shuffle, timers.nShuffleTimer);
    EXPECT_LE(shuffle, timers.nShuffleTimer + 1);
    // Ctrl with a letter is no command of its own.
    EXPECT_LE(penalty([&] { Key(SDLK_h, SDL_SCANCODE_H, KMOD_LCTRL); }), 1);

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
    Key(SDLK_p, SDL_SCANCODE_P);
    EXPECT_TRUE(Game().IsPaused());
    PauseGameDlg& pause = Scene().GetPauseGameDlg();
    ASSERT_TRUE(pause.IsCreated());
    WaitFadedIn(pause);
    Key(SDLK_h, SDL_SCANCODE_H);  // nothing under a dialog
    Key(SDLK_p, SDL_SCANCODE_P);
    ASSERT_TRUE(WaitFor([&] { return !pause.IsCreated(); }));
    EXPECT_FALSE(Game().IsPaused());

    // Escape opens the menu, and Escape closes it as its Cancel does.
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    MenumWnd& menu = Scene().GetMenumWnd();
    ASSERT_TRUE(menu.IsCreated());
    EXPECT_TRUE(Game().IsPaused());
    WaitFadedIn(menu);
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !menu.IsCreated(); }));
    EXPECT_FALSE(Game().IsPaused());
}

}  // namespace
