// The background check on its worker thread: answers for the position asked last only, with a
// line of removals that clears the board when it is winnable; newer positions replace older ones;
// a spent budget answers Unknown; it can be cancelled and destroyed while busy. Also run under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "Game/Board/BoardCheck.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "SolverTestSupport.h"

using pw::test::LiveTiles;
using pw::test::MovesClear;
using pw::test::TestBoard;

namespace {

CLayout FullBoard()
{
    return pw::test::LayoutFromRows({"....................", ".##################.", ".##################.",
                                     ".##################.", ".##################.", ".##################.",
                                     ".##################.", ".##################.", ".##################.",
                                     "...................."});
}

struct Dealt {
    explicit Dealt(uint32_t number)
    {
        t.layouts.Add(FullBoard());
        t.board.SetWinnableOnly(1);
        t.board.NewGame(0, 0, number);
        tiles = LiveTiles(t.board);
    }
    TestBoard t;
    std::vector<SolverTile> tiles;
};

TEST(BoardCheckThread, AnswersWithALineThatClearsTheBoard)
{
    pw::FakeClock clock(1000);
    Dealt dealt(31);
    CBoardCheck check;
    check.Request(20, 10, dealt.tiles, 7);
    check.WaitIdle();
    CBoardCheck::Answer answer;
    ASSERT_TRUE(check.TakeAnswer(answer));
    EXPECT_EQ(7u, answer.nPosition);
    ASSERT_EQ(CSolver::Result::Winnable, answer.result);
    EXPECT_TRUE(MovesClear(dealt.t.board, answer.vecMoves));
    EXPECT_FALSE(check.TakeAnswer(answer)) << "each answer is taken once";
}

TEST(BoardCheckThread, CrossedPairsAreUnwinnableAndASpentBudgetIsUnknown)
{
    // A B / B A: neither pair can ever link.
    const std::vector<SolverTile> crossed = {{{0, 0}, 0}, {{1, 0}, 1}, {{0, 1}, 1}, {{1, 1}, 0}};
    CBoardCheck check;
    check.Request(2, 2, crossed, 1);
    check.WaitIdle();
    CBoardCheck::Answer answer;
    ASSERT_TRUE(check.TakeAnswer(answer));
    EXPECT_EQ(CSolver::Result::Unwinnable, answer.result);
    EXPECT_TRUE(answer.vecMoves.empty());

    Dealt dealt(3);
    CBoardCheck starved(1);
    starved.Request(20, 10, dealt.tiles, 2);
    starved.WaitIdle();
    ASSERT_TRUE(starved.TakeAnswer(answer));
    EXPECT_EQ(CSolver::Result::Unknown, answer.result);
}

// Positions asked in quick succession: only the last one is answered.
TEST(BoardCheckThread, NewerPositionsReplaceOlderOnes)
{
    pw::FakeClock clock(1000);
    std::vector<Dealt*> deals;
    for (uint32_t n = 0; n < 8; ++n) deals.push_back(new Dealt(n));
    CBoardCheck check;
    for (int round = 0; round < 25; ++round) {
        for (uint64_t position = 1; position <= deals.size(); ++position)
            check.Request(20, 10, deals[position - 1]->tiles, round * 100 + position);
        check.WaitIdle();
        CBoardCheck::Answer answer;
        ASSERT_TRUE(check.TakeAnswer(answer));
        EXPECT_EQ(round * 100 + deals.size(), answer.nPosition);
        EXPECT_EQ(CSolver::Result::Winnable, answer.result);
        EXPECT_FALSE(check.TakeAnswer(answer));
    }
    for (Dealt* d : deals) delete d;
}

TEST(BoardCheckThread, CancelledOrDestroyedWhileSearching)
{
    pw::FakeClock clock(1000);
    Dealt dealt(11);
    {
        CBoardCheck check(50000000);
        check.Request(20, 10, dealt.tiles, 1);
        check.Cancel();
        check.WaitIdle();
        CBoardCheck::Answer answer;
        EXPECT_FALSE(check.TakeAnswer(answer));
        check.Request(20, 10, dealt.tiles, 2);
    }  // destroyed with a search possibly running: the worker stops and is joined
    SUCCEED();
}

}  // namespace
