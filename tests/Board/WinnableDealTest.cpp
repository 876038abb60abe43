// Deal numbers and "only winnable deals" on the board: a number names a board exactly, the
// option deals and shuffles only boards the solver has proven winnable, it can run in slices,
// and it gives way to the plain shuffle where no arrangement can be cleared.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "Game/Board/WinnableShuffle.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "SolverTestSupport.h"

using pw::test::LiveTiles;
using pw::test::MovesClear;
using pw::test::TestBoard;

namespace {

// The picture in every cell, -1 for an empty cell, -2 for a removed tile.
std::vector<int> Pictures(const BlockBord& board)
{
    std::vector<int> pictures;
    for (const auto& row : board.GetRows())
        for (const CBlock* pBlock : row) pictures.push_back(!pBlock ? -1 : pBlock->m_bRemoved ? -2 : pBlock->m_nType);
    return pictures;
}

CLayout FullBoard()
{
    return pw::test::LayoutFromRows({"....................", ".##################.", ".##################.",
                                     ".##################.", ".##################.", ".##################.",
                                     ".##################.", ".##################.", ".##################.",
                                     "...................."});
}

// Proven winnable by the game's own rules: the solver's line, played on a copy of the board.
::testing::AssertionResult ClearsUnderTheRules(const BlockBord& board)
{
    TestBoard copy;
    copy.board.SetOwner(nullptr);
    copy.Grid(board.GetBoardSize().w, board.GetBoardSize().h);
    const std::vector<SolverTile> tiles = LiveTiles(board);
    for (const SolverTile& tile : tiles) copy.Put(tile.cell.x, tile.cell.y, tile.nPicture);
    CSolver solver;
    if (solver.Solve(board.GetBoardSize().w, board.GetBoardSize().h, tiles, 1000000) != CSolver::Result::Winnable)
        return ::testing::AssertionFailure() << "the solver finds no winning line";
    return MovesClear(copy.board, solver.GetMoves());
}

struct DealCase {
    const char* name;
    bool winnableOnly;
};

class DealNumbers : public ::testing::TestWithParam<DealCase> {};

TEST_P(DealNumbers, NameTheBoardWhateverCameBeforeAndWhateverTheTileSet)
{
    pw::FakeClock clock(1000);
    TestBoard t;
    t.layouts.Add(FullBoard());
    t.board.SetWinnableOnly(GetParam().winnableOnly);
    for (uint32_t number : {0u, 1u, 4242u, 134455u, 0xFFFFFFFFu}) {
        t.random.SetState(12345);
        t.board.NewGame(0, 0, number);
        EXPECT_EQ(t.board.GetDealNumber(), number);
        const std::vector<int> first = Pictures(t.board);
        t.board.Hint(0);
        t.board.NewGame(1, 0);  // the generator moves on
        t.board.NewGame(1, 0, number);
        EXPECT_EQ(Pictures(t.board), first) << "deal " << number;
        EXPECT_EQ(t.board.GetDealNumber(), number);
    }
}

// A game started without a number gets the generator's state as its number, and that number
// deals it again.
TEST_P(DealNumbers, AGamesOwnNumberDealsItAgain)
{
    TestBoard t;
    t.layouts.Add(FullBoard());
    t.board.SetWinnableOnly(GetParam().winnableOnly);
    t.random.SetState(987654321u);
    t.board.NewGame(0, 0);
    EXPECT_EQ(t.board.GetDealNumber(), 987654321u);
    const std::vector<int> board = Pictures(t.board);
    const uint32_t after = t.random.GetState();
    t.board.NewGame(0, 0, t.board.GetDealNumber());
    EXPECT_EQ(Pictures(t.board), board);
    EXPECT_EQ(t.random.GetState(), after) << "the generator goes on from the same place";
}

// Dealt in two halves, its search spread over slices of any size between them, a number gives
// the board (and leaves the generator where) NewGame does; a restart deals it again as it was
// made, whatever the setting has become.
TEST_P(DealNumbers, DealtInTwoHalvesTheBoardIsTheSame)
{
    TestBoard t;
    t.layouts.Add(FullBoard());
    const bool winnable = GetParam().winnableOnly;
    CWinnableShuffle search;
    for (uint32_t number : {1u, 4242u, 134455u}) {
        t.board.SetWinnableOnly(winnable);
        t.board.NewGame(0, 0, number);
        const std::vector<int> whole = Pictures(t.board);
        const uint32_t after = t.random.GetState();
        for (int64_t slice : {int64_t{1}, int64_t{7}, int64_t{1000}}) {
            const int searching = t.board.StartNewGame(0, 0, number, search);
            ASSERT_EQ(winnable ? 1 : 0, searching);
            if (searching) {
                EXPECT_EQ(0, t.board.GetClock().GetSeconds());
                EXPECT_FALSE(t.board.GetClock().IsRunning()) << "no time passes before the game";
                while (!search.Step(slice)) {
                }
                t.board.FinishNewGame(search);
            }
            EXPECT_EQ(Pictures(t.board), whole) << "deal " << number << " in slices of " << slice;
            EXPECT_EQ(t.random.GetState(), after);
            EXPECT_EQ(t.board.GetDealNumber(), number);
            EXPECT_TRUE(t.board.GetClock().IsRunning());
        }
        t.board.SetWinnableOnly(!winnable);
        if (t.board.StartRestart(search)) {
            while (!search.Step(3)) {
            }
            t.board.FinishNewGame(search);
        }
        EXPECT_EQ(Pictures(t.board), whole) << "restart of deal " << number;
        EXPECT_EQ(!winnable ? 1 : 0, t.board.IsWinnableOnly()) << "the setting stays as it was set";
    }
}

INSTANTIATE_TEST_SUITE_P(Board, DealNumbers,
                         ::testing::Values(DealCase{"Plain", false}, DealCase{"WinnableOnly", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinnableDeals, OffKeepsThePlainDealAndShuffle)
{
    TestBoard plain, numbered;
    for (TestBoard* t : {&plain, &numbered}) t->layouts.Add(FullBoard());
    EXPECT_FALSE(numbered.board.IsWinnableOnly()) << "the option starts off";
    plain.random.SetState(777);
    plain.board.NewGame(0, 0);
    numbered.board.NewGame(0, 0, 777);
    EXPECT_EQ(Pictures(numbered.board), Pictures(plain.board));
    EXPECT_EQ(numbered.random.GetState(), plain.random.GetState());
}

TEST(WinnableDeals, OnDealsOnlyBoardsProvenWinnable)
{
    pw::FakeClock clock(1000);
    int redrawn = 0;
    for (uint32_t number = 0; number < 30; ++number) {
        TestBoard t;
        t.layouts.Add(FullBoard());
        t.board.SetWinnableOnly(1);
        t.board.NewGame(0, 0, number);
        const CWinnableShuffle& search = t.board.GetShuffleSearch();
        ASSERT_TRUE(search.IsProven()) << "deal " << number;
        redrawn += search.GetDraws() > 1;
        EXPECT_TRUE(ClearsUnderTheRules(t.board)) << "deal " << number;
        EXPECT_FALSE(t.board.GetMatches().empty());
        EXPECT_EQ(t.board.GetClock().GetSeconds(), 0);
        EXPECT_EQ(t.owner.LastUndo(), 0);
        // The plain deal of the same number is the first draw of the winnable one.
        TestBoard plain;
        plain.layouts.Add(FullBoard());
        plain.board.NewGame(0, 0, number);
        if (search.GetDraws() == 1) {
            EXPECT_EQ(Pictures(plain.board), Pictures(t.board)) << "deal " << number;
        }
    }
    EXPECT_GT(redrawn, 0) << "some deal of thirty needs a second draw";
}

TEST(WinnableDeals, ShuffleDuringPlayIsProvenWinnableAndPaysThePenalty)
{
    pw::FakeClock clock(1000);
    TestBoard t;
    t.layouts.Add(FullBoard());
    t.board.SetWinnableOnly(1);
    t.board.NewGame(0, 0, 5);
    const LineBlock pair = t.board.GetMatches().front();
    std::vector<BoardPoint> turns;
    ASSERT_TRUE(t.board.CanLink(pair.pBlock1, pair.pBlock2, turns));
    t.board.RemovePair(pair.pBlock1, pair.pBlock2, turns);
    ASSERT_EQ(t.board.Shuffle(), 1);
    EXPECT_TRUE(t.board.GetShuffleSearch().IsProven());
    EXPECT_TRUE(ClearsUnderTheRules(t.board));
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 30);
    EXPECT_TRUE(t.board.GetUndo().empty());
    EXPECT_EQ(t.board.GetBlockAmount(), 142);
    EXPECT_TRUE(pair.pBlock1->m_bRemoved && pair.pBlock2->m_bRemoved) << "removed tiles keep their cells";
}

// The search can run in slices (or on a worker) between starting and finishing the shuffle.
TEST(WinnableDeals, ShuffleInSlicesEqualsTheWholeShuffle)
{
    pw::FakeClock clock(1000);
    TestBoard whole, sliced;
    for (TestBoard* t : {&whole, &sliced}) {
        t->layouts.Add(FullBoard());
        t->board.SetWinnableOnly(1);
        t->board.DealLayout(0);
    }
    ASSERT_EQ(Pictures(whole.board), Pictures(sliced.board));
    EXPECT_EQ(whole.board.Shuffle(), 1);
    const std::vector<int> before = Pictures(sliced.board);
    const uint32_t state = sliced.random.GetState();
    CWinnableShuffle search;
    sliced.board.StartShuffleSearch(search);
    EXPECT_EQ(Pictures(sliced.board), before) << "starting changes nothing";
    EXPECT_EQ(sliced.random.GetState(), state);
    while (!search.Step(3)) {
    }
    EXPECT_EQ(sliced.board.FinishShuffle(search), 1);
    EXPECT_EQ(Pictures(sliced.board), Pictures(whole.board));
    EXPECT_EQ(sliced.random.GetState(), whole.random.GetState());
    EXPECT_EQ(sliced.board.GetClock().GetSeconds(), whole.board.GetClock().GetSeconds());
}

// Out of draws, the board takes the arrangement that came closest, and still has a move.
TEST(WinnableDeals, SpentDrawsUseTheClosestArrangement)
{
    TestBoard t;
    t.layouts.Add(FullBoard());
    t.board.SetWinnableOnly(1);
    t.board.SetWinnableLimits({1, 3});
    t.board.NewGame(0, 0, 99);
    const CWinnableShuffle& search = t.board.GetShuffleSearch();
    ASSERT_FALSE(search.IsProven());
    EXPECT_EQ(search.GetDraws(), 3);
    EXPECT_EQ(t.random.GetState(), search.GetRandomState());
    const std::vector<SolverTile> tiles = LiveTiles(t.board);
    EXPECT_FALSE(t.board.GetMatches().empty());
    TestBoard replay;
    replay.layouts.Add(FullBoard());
    replay.random.SetState(99);
    replay.board.DealLayout(0);
    const std::vector<SolverTile> dealt = LiveTiles(replay.board);
    for (size_t i = 0; i < dealt.size(); ++i)
        EXPECT_EQ(tiles[i].nPicture, dealt[static_cast<size_t>(search.GetArrangement()[i])].nPicture);
}

// A lone picture makes every arrangement unwinnable: the plain shuffle takes over at once.
TEST(WinnableDeals, BoardsNoArrangementClearsGetThePlainShuffle)
{
    TestBoard t;
    t.board.SetWinnableOnly(1);
    t.Grid(5, 1);
    t.Put(0, 0, 1);
    t.Put(1, 0, 2);
    t.Put(2, 0, 1);
    t.Put(4, 0, 3);
    TestBoard plain;
    plain.Grid(5, 1);
    plain.Put(0, 0, 1);
    plain.Put(1, 0, 2);
    plain.Put(2, 0, 1);
    plain.Put(4, 0, 3);
    EXPECT_EQ(t.board.Shuffle(), plain.board.Shuffle());
    EXPECT_EQ(Pictures(t.board), Pictures(plain.board));
    EXPECT_EQ(t.board.GetShuffleSearch().GetDraws(), 0);
}

}  // namespace
