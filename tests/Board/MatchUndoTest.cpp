// Movable pairs, hints (manual and automatic), undo and the dead-board clock rules.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "MDevice/MDeviceLib/Core/Clock.h"

using pw::test::TestBoard;

namespace {

// Tiles are compared by grid cell rather than by pointer, so the expected pairs read as
// coordinates.
BoardPoint Cell(const CBlock* pBlock) { return {pBlock->m_nCol, pBlock->m_nRow}; }

TEST(Matches, FourTilesOfPictureFivePairInReadingOrder)
{
    TestBoard t;
    t.Grid(6, 3);
    for (int x = 1; x <= 4; ++x) t.Put(x, 1, 5);
    // FindMatches returns 1 when it found at least one pair and 0 when it found none (see the
    // dead-board test). Each tile joins at most one pair, so four tiles in a row give (1,2) and
    // (3,4), not overlapping pairs.
    EXPECT_EQ(t.board.FindMatches(), 1);
    const auto& matches = t.board.GetMatches();
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(Cell(matches[0].pBlock1), (BoardPoint{1, 1}));
    EXPECT_EQ(Cell(matches[0].pBlock2), (BoardPoint{2, 1}));
    EXPECT_EQ(Cell(matches[1].pBlock1), (BoardPoint{3, 1}));
    EXPECT_EQ(Cell(matches[1].pBlock2), (BoardPoint{4, 1}));
}

// After the tile's own row, the partner search goes on through later rows, each scanned from
// column 0. From (2,0), row 2 is read left to right, so (0,2) is met before (3,2) and wins. The
// third tile is left without a pair.
TEST(Matches, PartnerSearchGoesOnToLaterRowsFromTheirFirstColumn)
{
    TestBoard t;
    t.Grid(4, 3);
    t.Put(2, 0, 1);
    t.Put(0, 2, 1);  // reached left along row 0, then down column 0
    t.Put(3, 2, 1);
    t.board.FindMatches();
    ASSERT_EQ(t.board.GetMatches().size(), 1u);
    EXPECT_EQ(Cell(t.board.GetMatches()[0].pBlock2), (BoardPoint{0, 2})) << "first partner in reading order";
}

// The two tiles of picture 1 are split by picture 2, and a one-row grid leaves no row to go round
// by. The board therefore has tiles but no pair. The second Grid call resets the board to no tiles
// at all.
TEST(Matches, DeadBoardHasTilesButNoPair)
{
    TestBoard t;
    t.Grid(3, 1);
    t.Put(0, 0, 1);
    t.Put(1, 0, 2);
    t.Put(2, 0, 1);
    EXPECT_EQ(t.board.FindMatches(), 0);
    EXPECT_EQ(t.board.IsDead(), 1);
    t.Grid(3, 1);
    EXPECT_EQ(t.board.IsDead(), 0) << "an empty board is not dead";
}

// With no pair listed, a button hint adds no penalty, starts no automatic timer and flashes
// nothing.
TEST(Hint, EmptyListDoesNothing)
{
    pw::FakeClock clock(10);
    TestBoard t;
    t.Grid(2, 1);
    t.Put(0, 0, 1);
    t.Put(1, 0, 2);
    t.board.FindMatches();
    t.board.Hint(0);
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 0);
    EXPECT_FALSE(t.board.IsAutoHintRunning());
    EXPECT_EQ(t.board.GetBlock(0, 0)->m_nFlashMode, 0);
}

// Argument 0 acts as the button: both tiles flash in mode 2 and each call adds 15 seconds.
// Argument 1 acts as the automatic hint: it adds nothing, and afterwards the timer runs with a
// 10000 ms delay.
TEST(Hint, ButtonAddsPenaltyAutomaticDoesNot)
{
    pw::FakeClock clock(10);
    TestBoard t;
    t.Grid(2, 1);
    CBlock* a = t.Put(0, 0, 3);
    CBlock* b = t.Put(1, 0, 3);
    t.board.FindMatches();
    t.board.Hint(0);
    EXPECT_EQ(a->m_nFlashMode, 2);
    EXPECT_EQ(b->m_nFlashMode, 2);
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 15);
    t.board.Hint(0);
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 30) << "even while the clock is stopped";
    t.board.Hint(1);
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 30);
    EXPECT_TRUE(t.board.IsAutoHintRunning());
    EXPECT_EQ(t.board.GetAutoHintDelay(), 10000);
}

// The hint flashes pair number Next(0, n - 1) of the list, one draw of the shared generator.
TEST(Hint, FlashesThePairTheGeneratorPicks)
{
    // Counts how often each of the four pair indices is picked across the 40 seeds.
    std::vector<int> picked(4, 0);
    for (uint32_t state = 1; state <= 40; ++state) {
        SCOPED_TRACE(state);
        TestBoard t;
        t.Grid(8, 1);
        for (int x = 0; x < 8; ++x) t.Put(x, 0, x / 2);  // pairs (0,1) (2,3) (4,5) (6,7), found in that order
        ASSERT_EQ(t.board.FindMatches(), 1);
        ASSERT_EQ(t.board.GetMatches().size(), 4u);
        // The board's generator and a private copy get the same seed, so replay.Next(0, 3)
        // predicts the board's pick. The state check afterwards proves the hint drew exactly once.
        t.random.SetState(state);
        CRandom replay;
        replay.SetState(state);
        const int pick = replay.Next(0, 3);
        ++picked[static_cast<size_t>(pick)];
        t.board.Hint(1);
        for (int x = 0; x < 8; ++x) EXPECT_EQ(t.board.GetBlock(x, 0)->m_nFlashMode, x / 2 == pick ? 2 : 0) << x;
        EXPECT_EQ(t.random.GetState(), replay.GetState());
    }
    for (int count : picked) EXPECT_GT(count, 0) << "every pair was picked for some state";
}

// Press at (110,60) lands inside cell (0,0), whose tile spans x 100..140 and y 50..100. The hint
// flashes only the partner, and the selected tile keeps its opaque selection colour.
TEST(Hint, SelectedTileDoesNotFlash)
{
    TestBoard t;
    t.Grid(2, 1);
    CBlock* a = t.Put(0, 0, 3);
    CBlock* b = t.Put(1, 0, 3);
    t.board.FindMatches();
    t.board.OnMouse(110, 60, 1);  // selects a
    ASSERT_EQ(t.board.GetSelBlock(), a);
    t.board.Hint(0);
    EXPECT_EQ(a->m_nFlashMode, 0);
    EXPECT_EQ(b->m_nFlashMode, 2);
    EXPECT_EQ(a->m_dwColor, 0xFF80C0FFu);
}

// The timer is restarted at 1000 ms and fires once a full 10000 ms have passed: 9999 ms is not
// enough. An automatic flash adds no penalty.
TEST(Hint, AutomaticHintEveryDelayWhenTheSettingIsOn)
{
    pw::FakeClock clock(1000);
    TestBoard t;
    t.Grid(2, 1);
    CBlock* a = t.Put(0, 0, 3);
    t.Put(1, 0, 3);
    t.board.FindMatches();
    t.board.RestartAutoHint();
    clock.Advance(9999);
    t.board.Update();
    EXPECT_EQ(a->m_nFlashMode, 0);
    clock.Advance(1);
    t.board.Update();
    EXPECT_EQ(a->m_nFlashMode, 2);
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 0);

    // The board asks the owner on each expiry. autoHintAsked counts both expiries, but with the
    // setting off the second one does not flash.
    t.owner.autoHint = 0;
    a->StopFlash();
    clock.Advance(10000);
    t.board.Update();
    EXPECT_EQ(a->m_nFlashMode, 0) << "setting off: no flash";
    EXPECT_EQ(t.owner.autoHintAsked, 2);

    // While paused the timer is off, so 50000 ms later the owner is not asked again.
    t.board.Pause(1);
    clock.Advance(50000);
    t.board.Update();
    EXPECT_EQ(t.owner.autoHintAsked, 2) << "pausing turns the timer off";
}

// Pictures 0,0,1,1,2,2 in one row, so each pair is a pair of neighbours that links directly.
// Members are built in declaration order, so the fake clock exists before the board.
class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.Grid(6, 1);
        for (int x = 0; x < 6; ++x) t.Put(x, 0, x / 2);
        t.board.FindMatches();
    }
    // An ASSERT failure here returns only from this helper, so the calling test goes on.
    void RemoveAt(int x1, int x2)
    {
        std::vector<BoardPoint> turns;
        CBlock* a = t.board.GetBlock(x1, 0);
        CBlock* b = t.board.GetBlock(x2, 0);
        ASSERT_TRUE(t.board.CanLink(a, b, turns));
        t.board.RemovePair(a, b, turns);
    }
    pw::FakeClock clock{100};
    TestBoard t;
};

// Removal order is (0,1), (4,5), (2,3), so undo must restore (2,3), then (4,5), then (0,1). Each
// step restores two tiles to the count.
TEST_F(UndoTest, ThreeUndosRestoreNewestFirst)
{
    RemoveAt(0, 1);
    RemoveAt(4, 5);
    RemoveAt(2, 3);
    EXPECT_EQ(t.board.GetBlockAmount(), 0);
    EXPECT_EQ(t.board.GetUndo().size(), 3u);
    const std::vector<std::pair<int, int>> restoredOrder = {{2, 3}, {4, 5}, {0, 1}};
    int amount = 0;
    for (const auto& [x1, x2] : restoredOrder) {
        t.board.Undo();
        amount += 2;
        EXPECT_FALSE(t.board.GetBlock(x1, 0)->m_bRemoved);
        EXPECT_FALSE(t.board.GetBlock(x2, 0)->m_bRemoved);
        EXPECT_EQ(t.board.GetBlockAmount(), amount);
    }
    // The three undos together leave 15 seconds on the game clock. The fourth Undo below, on an
    // empty history, adds nothing.
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 15);
    EXPECT_EQ(t.owner.undoCalls, (std::vector<int>{1, 1, 1, 0}));
    t.board.Undo();
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 15) << "an empty history does nothing";
}

TEST_F(UndoTest, KeepsTheSelectionAndTheStalePairList)
{
    RemoveAt(0, 1);
    t.board.FindMatches();
    // The press at 100 + 2 * 42 + 5 lands in cell (2,0), a live tile after (0,1) was removed.
    t.board.OnMouse(100 + 2 * 42 + 5, 60, 1);
    CBlock* selected = t.board.GetSelBlock();
    ASSERT_NE(selected, nullptr);
    const size_t pairsBefore = t.board.GetMatches().size();
    t.board.Undo();
    EXPECT_EQ(t.board.GetSelBlock(), selected);
    EXPECT_EQ(t.board.GetMatches().size(), pairsBefore) << "the restored pair waits for the next rebuild";
}

// The fixture's board is replaced with pictures 1,2,2. Removing the 2s leaves one lone tile. Once
// the effect ends the owner is told once and the clock stops. Undo restarts the clock, but the
// pair list is only rebuilt by FindMatches, so IsDead still answers 1.
TEST_F(UndoTest, UndoOnADeadBoardRestartsTheClock)
{
    t.Grid(3, 1);
    t.Put(0, 0, 1);
    CBlock* a = t.Put(1, 0, 2);
    CBlock* b = t.Put(2, 0, 2);
    std::vector<BoardPoint> turns;
    ASSERT_TRUE(t.board.CanLink(a, b, turns));
    t.board.RemovePair(a, b, turns);
    for (int i = 0; i < 3; ++i) t.board.Update();  // the effect ends: one lone tile left, dead
    EXPECT_EQ(t.owner.deadCalls, 1);
    EXPECT_FALSE(t.board.GetClock().IsRunning());
    t.board.Undo();
    EXPECT_TRUE(t.board.GetClock().IsRunning());
    EXPECT_EQ(t.board.IsDead(), 1) << "dead until the pair list is rebuilt";
}

// Add(-5) on 3 seconds stops at 0. With 60 ms frames, 16 frames give only 960 ms, so a second
// takes 17 frames. The 20 ms over is not carried on, which makes 3 seconds take 3 × 17 = 51
// frames. A single 5000 ms frame still adds only one second, going from 3 to 4.
TEST(Clock, Examples)
{
    pw::FakeClock clock(500);
    CGameClock gameClock;
    gameClock.Start(3);
    gameClock.Add(-5);
    EXPECT_EQ(gameClock.GetSeconds(), 0);

    gameClock.Start(0);
    int frames = 0;
    while (gameClock.GetSeconds() < 3) {
        clock.Advance(60);
        gameClock.Tick();
        ++frames;
    }
    EXPECT_EQ(frames, 51) << "a second every 17 frames of 60 ms";

    clock.Advance(5000);
    gameClock.Tick();
    EXPECT_EQ(gameClock.GetSeconds(), 4) << "never two seconds in one frame";
}

// Resume keeps the 900 ms already counted, so 100 ms more completes a second. Stop throws away the
// partial 900 ms, so after the next Resume another 900 ms is not enough. Add counts at once, and
// Start(0) returns to 0 including the added penalties.
TEST(Clock, ResumeKeepsTheCurrentSecondAndStopDiscardsIt)
{
    pw::FakeClock clock(0);
    CGameClock gameClock;
    gameClock.Start(0);
    clock.Advance(900);
    gameClock.Resume();
    clock.Advance(100);
    gameClock.Tick();
    EXPECT_EQ(gameClock.GetSeconds(), 1);

    clock.Advance(900);
    gameClock.Stop();
    gameClock.Tick();
    gameClock.Resume();
    clock.Advance(900);
    gameClock.Tick();
    EXPECT_EQ(gameClock.GetSeconds(), 1) << "the 900 ms before the stop were discarded";
    gameClock.Add(7);
    EXPECT_EQ(gameClock.GetSeconds(), 8);
    gameClock.Start(0);
    EXPECT_EQ(gameClock.GetSeconds(), 0) << "Start discards penalties";
}

}  // namespace
