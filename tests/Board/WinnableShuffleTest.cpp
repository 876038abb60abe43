// Drawing arrangements until one is proven winnable: the draws are the board's own shuffle,
// the kept arrangement is winnable (or the closest when the draws run out), slices change
// nothing, and boards no arrangement can clear get no draw.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "Game/Board/WinnableShuffle.h"
#include "SolverTestSupport.h"

using pw::test::ExhaustiveSearch;
using pw::test::LiveTiles;
using pw::test::MovesClear;
using pw::test::TestBoard;

namespace {

// The first field is the node budget for each draw and the second the number of draws, as the
// shorter search below rebuilds it; 400 draws of 100000 positions is enough for every column seed
// here to end proven.
constexpr CWinnableShuffle::Limits kPlenty{100000, 400};

// Runs a search from the given generator state to its end in slices of 1000 positions, since Step
// returns true only once the search is done; the finished search is returned for the tests to
// read.
CWinnableShuffle Search(const BlockBord& board, uint32_t state, CWinnableShuffle::Limits limits)
{
    CWinnableShuffle search;
    search.Start(board.GetBoardSize().w, board.GetBoardSize().h, LiveTiles(board), state, limits);
    while (!search.Step(1000)) {
    }
    return search;
}

// Puts the arrangement on a board: cell i of the list gets the picture of tile arrangement[i].
void Arrange(TestBoard& t, BoardSize size, const std::vector<SolverTile>& tiles, const std::vector<int>& arrangement)
{
    // The grid is laid out first so that only the listed cells get tiles and every other cell
    // stays empty.
    t.Grid(size.w, size.h);
    for (size_t i = 0; i < tiles.size(); ++i)
        t.Put(tiles[i].cell.x, tiles[i].cell.y, tiles[static_cast<size_t>(arrangement[i])].nPicture);
}

// Clearing the layouts makes the given rows layout 0, and setting the state before DealLayout
// makes the deal repeat exactly for the same seed.
void Deal(TestBoard& t, const std::vector<std::string>& rows, int pictures, uint32_t state)
{
    t.layouts.Clear();
    t.layouts.Add(pw::test::LayoutFromRows(rows));
    t.board.SetBlockStyleAmount(pictures);
    t.random.SetState(state);
    t.board.DealLayout(0);
}

const std::vector<std::string> kFullBoard = {"....................", ".##################.", ".##################.",
                                             ".##################.", ".##################.", ".##################.",
                                             ".##################.", ".##################.", ".##################.",
                                             "...................."};

// A column with no room beside it: tiles link only with the nearest tile above or below, so
// most arrangements of its three pictures cannot be cleared.
const std::vector<std::string> kColumn = {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"};

TEST(WinnableShuffle, FirstDrawIsTheBoardsOwnShuffle)
{
    TestBoard t;
    Deal(t, kFullBoard, 36, 2718);
    const std::vector<SolverTile> tiles = LiveTiles(t.board);
    // With one draw allowed, GetDraws being 1 and the kept draw being 1 mean the first draw was
    // itself the result, so it can be set against the board's own Shuffle.
    const CWinnableShuffle search = Search(t.board, t.random.GetState(), {100000, 1});
    ASSERT_EQ(search.GetDraws(), 1);
    EXPECT_EQ(search.GetKeptDraw(), 1);
    ASSERT_EQ(t.board.Shuffle(), 1);
    EXPECT_EQ(t.random.GetState(), search.GetRandomState()) << "the board's shuffle needed one attempt too";
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(t.board.GetBlock(tiles[i].cell.x, tiles[i].cell.y)->m_nType,
                  tiles[static_cast<size_t>(search.GetArrangement()[i])].nPicture)
            << "cell " << i;
}

// The column seeds are decided by the solver, then checked twice more: by the plain exhaustive
// search (twelve tiles, within its sixteen) and by replaying the solver's own moves.
TEST(WinnableShuffle, KeepsDrawingUntilAnArrangementIsProvenWinnable)
{
    int redrawn = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        TestBoard t;
        t.board.SetOwner(nullptr);
        Deal(t, kColumn, 3, seed);
        const std::vector<SolverTile> tiles = LiveTiles(t.board);
        // Both the full search and the shorter one below start from this state, so they draw the
        // same arrangements in the same order.
        const uint32_t afterDeal = t.random.GetState();
        const CWinnableShuffle search = Search(t.board, afterDeal, kPlenty);
        ASSERT_TRUE(search.IsProven()) << "seed " << seed;
        // A proven search keeps its last draw, and that draw leaves no tile.
        EXPECT_EQ(search.GetKeptDraw(), search.GetDraws());
        EXPECT_EQ(search.GetFewestLeft(), 0);
        TestBoard check;
        check.board.SetOwner(nullptr);
        Arrange(check, t.board.GetBoardSize(), tiles, search.GetArrangement());
        EXPECT_TRUE(ExhaustiveSearch(check.board).Clears()) << "seed " << seed;
        EXPECT_TRUE(MovesClear(check.board, search.GetMoves())) << "seed " << seed;
        if (search.GetDraws() == 1) continue;
        ++redrawn;
        // The same draws stopped one short prove nothing: each earlier arrangement was lost.
        const CWinnableShuffle shorter = Search(t.board, afterDeal, {kPlenty.nNodesPerDraw, search.GetDraws() - 1});
        EXPECT_FALSE(shorter.IsProven()) << "seed " << seed;
        EXPECT_EQ(shorter.GetDraws(), search.GetDraws() - 1);
    }
    EXPECT_GT(redrawn, 3) << "the column must often need more than one draw";
}

TEST(WinnableShuffle, SpentDrawsKeepTheArrangementThatCameClosest)
{
    TestBoard t;
    Deal(t, kFullBoard, 36, 31);
    // Starting far above any tile count makes the first draw strictly closer, so the first pass
    // always takes the branch that expects the kept draw to equal draws.
    int previousFewest = 1 << 30;
    for (int draws = 1; draws <= 6; ++draws) {
        // One position per draw decides nothing on a full board: every draw ends unknown.
        const CWinnableShuffle search = Search(t.board, t.random.GetState(), {1, draws});
        ASSERT_FALSE(search.IsProven());
        ASSERT_EQ(search.GetDraws(), draws);
        ASSERT_GE(search.GetKeptDraw(), 1);
        ASSERT_LE(search.GetKeptDraw(), draws);
        EXPECT_LE(search.GetFewestLeft(), previousFewest);
        // For draws leaving 40, 35 and 35 tiles, the third pass keeps 35 and its kept draw is 2,
        // below 3.
        if (search.GetFewestLeft() < previousFewest)
            EXPECT_EQ(search.GetKeptDraw(), draws) << "a strictly closer draw replaces the kept one";
        else
            EXPECT_LT(search.GetKeptDraw(), draws) << "ties keep the earlier draw";
        previousFewest = search.GetFewestLeft();
    }
}

TEST(WinnableShuffle, SlicesChangeNothing)
{
    TestBoard t;
    t.board.SetOwner(nullptr);
    Deal(t, kColumn, 3, 11);
    const uint32_t afterDeal = t.random.GetState();
    const CWinnableShuffle whole = Search(t.board, afterDeal, kPlenty);
    // More than two draws means the slices below must cross from one draw into the next.
    ASSERT_GT(whole.GetDraws(), 2);
    CWinnableShuffle sliced;
    // Width 1 and height 12 are the column's size.
    sliced.Start(1, 12, LiveTiles(t.board), afterDeal, kPlenty);
    int steps = 0;
    while (!sliced.Step(1)) ++steps;
    EXPECT_GT(steps, 0);
    EXPECT_EQ(sliced.GetArrangement(), whole.GetArrangement());
    EXPECT_EQ(sliced.GetDraws(), whole.GetDraws());
    EXPECT_EQ(sliced.GetRandomState(), whole.GetRandomState());
    // Equal node counts show slicing neither repeats nor skips positions.
    EXPECT_EQ(sliced.GetNodes(), whole.GetNodes());
}

TEST(WinnableShuffle, BoardsNoArrangementClearsGetNoDraw)
{
    TestBoard t;
    // Pictures 1, 1, empty, 2: the lone 2 can never be removed, so Start settles at once with no
    // draw, leaving the state at 77 and the arrangement in its dealt order.
    t.Grid(4, 1);
    t.Put(0, 0, 1);
    t.Put(1, 0, 1);
    t.Put(3, 0, 2);
    CWinnableShuffle search;
    search.Start(4, 1, LiveTiles(t.board), 77, kPlenty);
    EXPECT_TRUE(search.IsDone());
    EXPECT_TRUE(search.Step(10));
    EXPECT_FALSE(search.IsProven());
    EXPECT_EQ(search.GetDraws(), 0);
    EXPECT_EQ(search.GetKeptDraw(), 0);
    EXPECT_EQ(search.GetRandomState(), 77u);
    EXPECT_EQ(search.GetArrangement(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
