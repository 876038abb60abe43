// The demo on the board model: the solver's line played by clicks at the demo's pace until the
// board is clear; a board that cannot be cleared played in the hint order as far as it goes;
// and the board taken back afterwards exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "Game/Board/DemoPlayer.h"

namespace {

using pw::test::TestBoard;

// Tiles from rows of letters: the same letter is the same picture, '.' an empty cell.
void PutRows(TestBoard& t, const std::vector<std::string>& rows)
{
    t.Grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.') t.Put(static_cast<int>(x), static_cast<int>(y), rows[y][x] - 'A');
    t.board.FindMatches();
}

// Frames of 60 ms: the demo first, then the board, as the game layer runs them. The board's
// end is reported to the demo the way the game layer does. Returns the frames run.
int RunDemo(TestBoard& t, CDemoPlayer& demo, int64_t& now, int maxFrames = 5000)
{
    int frames = 0;
    for (; frames < maxFrames && demo.GetState() != CDemoPlayer::State::Ended; ++frames) {
        const size_t ends = t.owner.completedSeconds.size() + static_cast<size_t>(t.owner.deadCalls);
        now += 60;
        demo.Update(t.board, now);
        t.board.Update();
        if (t.owner.completedSeconds.size() + static_cast<size_t>(t.owner.deadCalls) != ends) demo.OnBoardEnded();
    }
    return frames;
}

TEST(DemoPlayerTest, PlaysTheSolversLineToAClearBoardAtItsPace)
{
    TestBoard t;
    // Every pair needs another gone first, in one order only: C, then B, then A.
    PutRows(t, {"ABCCBA"});
    t.owner.sounds.clear();
    CDemoPlayer demo;
    int64_t now = 1000;
    demo.Start(t.board, now);
    EXPECT_EQ(CDemoPlayer::State::Thinking, demo.GetState());
    const int frames = RunDemo(t, demo, now);
    EXPECT_EQ(CSolver::Result::Winnable, demo.GetVerdict());
    EXPECT_TRUE(demo.HasLine());
    EXPECT_EQ(0, t.board.GetBlockAmount());
    EXPECT_EQ(3, demo.GetPairsPlayed());
    ASSERT_EQ(1u, t.owner.completedSeconds.size());
    EXPECT_EQ(3u, t.owner.effectPaths.size()) << "each pair went with its link line and effect";
    EXPECT_EQ(0, t.owner.deadCalls);
    // Per pair: a pause after the last removal, then the second click a moment after the first.
    const int64_t perPair = CDemoPlayer::kPairPauseMs + CDemoPlayer::kSecondClickMs;
    EXPECT_GE(frames * 60, 3 * perPair) << "a calm pace, not all at once";
    EXPECT_LE(frames * 60, 3 * (perPair + 600) + 600);
}

TEST(DemoPlayerTest, ABoardThatCannotBeClearedIsPlayedInTheHintOrderAsFarAsItGoes)
{
    TestBoard t;
    PutRows(t, {"........", ".AB..CC.", ".BA..DD.", "........"});
    CDemoPlayer demo;
    int64_t now = 1000;
    demo.Start(t.board, now);
    RunDemo(t, demo, now);
    EXPECT_EQ(CSolver::Result::Unwinnable, demo.GetVerdict());
    EXPECT_FALSE(demo.HasLine());
    EXPECT_EQ(CDemoPlayer::State::Ended, demo.GetState());
    EXPECT_EQ(2, demo.GetPairsPlayed()) << "the two free pairs";
    EXPECT_EQ(4, t.board.GetBlockAmount()) << "the crossed pairs stay";
    EXPECT_EQ(1, t.owner.deadCalls);
    EXPECT_TRUE(t.owner.completedSeconds.empty());
}

TEST(DemoPlayerTest, RewindGivesTheBoardBackAsItWas)
{
    TestBoard t;
    PutRows(t, {"ABCCBA", "DEEFFD"});
    // One move of the player's own, a selected tile and some time on the clock.
    std::vector<BoardPoint> turns;
    ASSERT_TRUE(t.board.CanLink(t.board.GetBlock(1, 1), t.board.GetBlock(2, 1), turns));
    t.board.RemovePair(t.board.GetBlock(1, 1), t.board.GetBlock(2, 1), turns);
    t.board.GetClock().Start(42);
    const size_t depth = t.board.GetUndo().size();
    const int amount = t.board.GetBlockAmount();
    std::vector<int> removed;
    for (const auto& row : t.board.GetRows())
        for (const CBlock* pBlock : row) removed.push_back(pBlock ? pBlock->m_bRemoved : -1);

    t.board.Deselect();
    CDemoPlayer demo;
    int64_t now = 1000;
    demo.Start(t.board, now);
    RunDemo(t, demo, now, 25);
    ASSERT_GT(demo.GetPairsPlayed(), 0);
    ASSERT_LT(t.board.GetBlockAmount(), amount);
    demo.Stop();
    t.board.RewindTo(depth, 42);

    std::vector<int> after;
    for (const auto& row : t.board.GetRows())
        for (const CBlock* pBlock : row) after.push_back(pBlock ? pBlock->m_bRemoved : -1);
    EXPECT_EQ(removed, after);
    EXPECT_EQ(amount, t.board.GetBlockAmount());
    EXPECT_EQ(depth, t.board.GetUndo().size());
    EXPECT_EQ(42, t.board.GetClock().GetSeconds()) << "no undo penalty, no demo time";
    EXPECT_EQ(nullptr, t.board.GetSelBlock());
    EXPECT_TRUE(t.board.GetEffects().empty());
    EXPECT_EQ(1, t.owner.LastUndo()) << "the player's own move can still be undone";
    EXPECT_FALSE(t.board.GetMatches().empty());
}

}  // namespace
