// The board's side of a game: clicks, removal with its effect, the end of the effects, pause.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "MDevice/MDeviceLib/Core/Clock.h"

using pw::test::TestBoard;
using namespace pw::board;

namespace {

// Screen point inside cell (x, y) of TestBoard's geometry.
BoardPoint Inside(int x, int y) { return {100 + 42 * x + 5, 50 + 53 * y + 5}; }

// The fixture routes clicks through screen points and runs frames of 60 ms on a fake clock. The
// clock member is declared before the board, so it is built first and destroyed last.
class FlowTest : public ::testing::Test {
protected:
    void Click(int x, int y)
    {
        const BoardPoint p = Inside(x, y);
        t.board.OnMouse(p.x, p.y, 1);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Each frame moves the fake clock 60 ms before the board updates.
            clock.Advance(60);
            t.board.Update();
        }
    }
    pw::FakeClock clock{1000};
    TestBoard t;
};

TEST_F(FlowTest, LinkedPairIsRemovedWithItsEffectAndPath)
{
    t.Grid(4, 3);
    // Picture 0 sits at (0, 1) and (2, 1) with picture 1 between them, so their link must detour
    // through the empty row 2.
    t.Put(0, 1, 0);
    t.Put(1, 1, 1);
    t.Put(2, 1, 0);
    t.Put(3, 0, 1);
    t.board.FindMatches();
    t.board.GetClock().Start(0);
    Click(0, 1);
    EXPECT_EQ(t.owner.sounds, (std::vector<BoardSound>{BoardSound::SelectBlock}));
    Click(2, 1);
    EXPECT_EQ(t.owner.sounds,
              (std::vector<BoardSound>{BoardSound::SelectBlock, BoardSound::SelectBlock, BoardSound::RemoveBlock}));
    EXPECT_EQ(t.board.GetSelBlock(), nullptr);
    EXPECT_EQ(t.board.GetBlockAmount(), 2) << "the count drops at the click";
    ASSERT_EQ(t.owner.effectPaths.size(), 1u);
    // The path runs down from (0, 1), along row 2 and back up to (2, 1): four centres and two
    // turns.
    const std::vector<BoardPoint> path = {t.board.CellCentre(0, 1), t.board.CellCentre(0, 2), t.board.CellCentre(2, 2),
                                          t.board.CellCentre(2, 1)};
    EXPECT_EQ(t.owner.effectPaths[0], path);
    ASSERT_EQ(t.owner.removals.size(), 1u);
    // The removal is reported with the path's first and last points as its ends.
    EXPECT_EQ(t.owner.removals[0].first, path.front());
    EXPECT_EQ(t.owner.removals[0].second, path.back());
    EXPECT_EQ(t.owner.LastUndo(), 1);
    EXPECT_EQ(t.board.GetEffects().size(), 1u);
    // The effect ends by the third 60 ms frame. Matches are rebuilt only then, leaving the pair of
    // picture 1.
    Frames(3);
    EXPECT_TRUE(t.board.GetEffects().empty());
    EXPECT_EQ(t.owner.deadCalls, 0);
    EXPECT_EQ(t.board.GetMatches().size(), 1u) << "rebuilt when the effect ended";
}

TEST_F(FlowTest, FailedSecondClicksExplainAndDeselect)
{
    t.Grid(3, 2);
    t.Put(0, 0, 0);
    t.Put(1, 0, 1);
    t.Put(2, 0, 0);
    t.Put(0, 1, 2);
    t.Put(1, 1, 1);
    t.Put(2, 1, 3);
    Click(0, 0);
    Click(2, 0);  // same picture, walled in
    // The first failure on two tiles of the same picture explains that they cannot connect. It
    // also deselects and plays NoRemove.
    EXPECT_EQ(t.board.GetTipText().GetShown(), CTipText::kCannotConnect);
    EXPECT_EQ(t.board.GetSelBlock(), nullptr);
    EXPECT_EQ(t.board.GetBlock(0, 0)->m_nState, 0);
    EXPECT_EQ(t.owner.sounds.back(), BoardSound::NoRemove);
    Click(0, 0);
    // Selecting a tile again clears the shown message.
    EXPECT_EQ(t.board.GetTipText().GetShown(), CTipText::kNone);
    Click(2, 0);
    // The same failed pair a second time escalates to a reminder of the rules.
    EXPECT_EQ(t.board.GetTipText().GetShown(), CTipText::kRulesReminder);
    Click(0, 1);
    Click(2, 1);
    // Two different pictures give their own message.
    EXPECT_EQ(t.board.GetTipText().GetShown(), CTipText::kNotSame);
}

TEST_F(FlowTest, ClickingTheSelectedTileDeselectsAndClearsTheMessage)
{
    t.Grid(2, 1);
    t.Put(0, 0, 0);
    t.Put(1, 0, 1);
    Click(0, 0);
    Click(1, 0);
    ASSERT_EQ(t.board.GetTipText().GetShown(), CTipText::kNotSame);
    Click(0, 0);
    Click(0, 0);
    EXPECT_EQ(t.board.GetTipText().GetShown(), CTipText::kNone);
    // Clicking the selected tile clears both the shown message and the remembered last failure, as
    // well as the selection.
    EXPECT_EQ(t.board.GetTipText().GetLastFailure(), CTipText::kNone);
    EXPECT_EQ(t.board.GetSelBlock(), nullptr);
    EXPECT_EQ(t.owner.sounds.back(), BoardSound::NoRemove);
}

TEST_F(FlowTest, ClickOnNothingChangesNothing)
{
    t.Grid(3, 1);
    t.Put(0, 0, 0);
    t.Put(2, 0, 0)->m_bRemoved = 1;
    Click(0, 0);
    const size_t sounds = t.owner.sounds.size();
    Click(1, 0);                       // empty cell
    Click(2, 0);                       // removed tile
    t.board.OnMouse(100 + 41, 55, 1);  // gap
    EXPECT_NE(t.board.GetSelBlock(), nullptr);
    // None of the three clicks changes the selection or plays a sound.
    EXPECT_EQ(t.owner.sounds.size(), sounds);
}

TEST_F(FlowTest, LastPairCompletesTheGameAfterItsEffect)
{
    t.Grid(2, 1);
    t.Put(0, 0, 4);
    t.Put(1, 0, 4);
    t.board.FindMatches();
    t.board.GetClock().Start(41);
    Click(0, 0);
    Click(1, 0);
    EXPECT_TRUE(t.owner.completedSeconds.empty());
    // After two frames the effect is still running, so the game is not complete yet.
    Frames(2);
    EXPECT_TRUE(t.owner.completedSeconds.empty());
    Frames(1);
    // The completion time is 41 because only 180 ms passed since the clock started at 41 seconds.
    EXPECT_EQ(t.owner.completedSeconds, (std::vector<int>{41}));
    EXPECT_FALSE(t.board.GetClock().IsRunning());
    // Completion stops the clock but leaves the auto hint running.
    EXPECT_TRUE(t.board.IsAutoHintRunning());
}

TEST_F(FlowTest, PauseStopsClockAndAutoHint)
{
    t.Grid(2, 1);
    t.board.GetClock().Start(0);
    t.board.RestartAutoHint();
    t.board.Pause(1);
    EXPECT_FALSE(t.board.GetClock().IsRunning());
    EXPECT_FALSE(t.board.IsAutoHintRunning());
    // Unpausing restarts both the clock and the auto hint.
    t.board.Pause(0);
    EXPECT_TRUE(t.board.GetClock().IsRunning());
    EXPECT_TRUE(t.board.IsAutoHintRunning());
}

TEST(FlowWithoutOwner, RemovalSettlesAtOnce)
{
    TestBoard t;
    t.board.SetOwner(nullptr);
    t.Grid(2, 1);
    t.Put(0, 0, 4);
    t.Put(1, 0, 4);
    // These screen points fall inside cells (0, 0) and (1, 0). Without an owner there is no effect
    // to wait for, so the pair goes at once.
    t.board.OnMouse(105, 55, 1);
    t.board.OnMouse(150, 55, 1);
    EXPECT_EQ(t.board.GetBlockAmount(), 0);
    EXPECT_TRUE(t.board.GetEffects().empty());
}

}  // namespace
