// The shared generator, dealing a layout and shuffling.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BoardTestSupport.h"
#include "MDevice/MDeviceLib/Core/Clock.h"

using pw::test::TestBoard;

namespace {

// Next applies state = (state * 8121 + 28411) mod 134456 and returns lo + state mod (hi - lo + 1).
// This test checks both halves against a hand-computed reference.
TEST(Random, FollowsTheGeneratorArithmetic)
{
    CRandom random;
    // A default-constructed generator starts from 31415, so any test that skips SetState sees the
    // same sequence.
    EXPECT_EQ(random.GetState(), 31415u);
    // (31415 * 8121 + 28411) mod 134456 = 86594; 86594 mod 10 = 4.
    EXPECT_EQ(random.Next(0, 9), 4);
    // Next stores the raw new state, 86594, before reducing it to the range, so GetState does not
    // report the drawn 4.
    EXPECT_EQ(random.GetState(), 86594u);
    // The reference state runs the same recurrence in unsigned arithmetic. The range -3..17 spans
    // 21 values, so a state whose remainder mod 21 is 20 gives 17, the top bound, and a remainder
    // of 0 gives -3.
    uint32_t state = 86594;
    for (int i = 0; i < 1000; ++i) {
        state = (state * 8121u + 28411u) % 134456u;
        ASSERT_EQ(random.Next(-3, 17), static_cast<int>(-3 + state % 21));
    }
}

TEST(Random, SystemSeedsDifferFromOneTakingToTheNext)
{
    // Taken from the kernel's entropy: a repeat among a few is a one-in-a-billion event.
    const uint32_t seeds[] = {CRandom::SystemSeed(), CRandom::SystemSeed(), CRandom::SystemSeed()};
    // All three pairs are compared, because the first and last seeds could match even when each
    // pair of neighbours differs.
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_NE(seeds[1], seeds[2]);
    EXPECT_NE(seeds[0], seeds[2]);
}

TEST(Random, WrapsLikeThirtyTwoBitArithmetic)
{
    CRandom random;
    // The multiply is made to overflow. The expected value is computed with the same uint32_t
    // expression, so it wraps the same way.
    random.SetState(0xFFFFFFFFu);
    // 0xFFFFFFFF * 8121 + 28411 wraps modulo 2^32 before the modulus is taken.
    const uint32_t expected = (0xFFFFFFFFu * 8121u + 28411u) % 134456u;
    // The range 0..134455 spans exactly the modulus, so Next returns the new state itself.
    EXPECT_EQ(random.Next(0, 134455), static_cast<int>(expected));
}

TEST(Random, BoundsInEitherOrder)
{
    CRandom random;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // The bounds are given high first, and every draw must still fall in 2..5. Over 200 draws
        // each of the four values is expected to show up.
        const int v = random.Next(5, 2);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    // Equal bounds give a span of one, so every state maps to 7.
    EXPECT_EQ(random.Next(7, 7), 7);
    random.Next(INT32_MIN, INT32_MAX);  // the whole range must not divide by zero
}

// Picking every entry of a list at random, one after the other, takes them in the order the
// generator names, each draw indexing what is left of the list in its original order.
TEST(Random, PickAllTakesEntriesInTheOrderOfPickingOneByOne)
{
    // Sizes 0 and 1 cover the empty and single-entry edges.
    for (int n : {0, 1, 2, 7, 40}) {
        CRandom random, replay;
        random.SetState(4321);
        replay.SetState(4321);
        // The output starts with a stray 99 that is not in the expected order, so PickAll must
        // replace the vector's contents rather than append to them.
        std::vector<int> order{99};
        random.PickAll(n, order);
        std::vector<int> left(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) left[static_cast<size_t>(i)] = i;
        std::vector<int> expected;
        // Each step draws an index into what is left and erases it, so later entries shift down.
        // For example, with {0, 1, 2} left and a draw of 1, the next draw indexes {0, 2}.
        while (!left.empty()) {
            const int pick = replay.Next(0, static_cast<int>(left.size()) - 1);
            expected.push_back(left[static_cast<size_t>(pick)]);
            left.erase(left.begin() + pick);
        }
        EXPECT_EQ(order, expected) << n << " entries";
        // Equal states show PickAll makes exactly one draw per entry: n draws in all, none for n =
        // 0.
        EXPECT_EQ(random.GetState(), replay.GetState());
    }
}

// Counts tiles by picture over every non-null cell. Removed tiles still count because only null
// pointers are skipped, and the total number of cells counted is reported through filled when it
// is given.
std::map<int, int> CountPictures(const BlockBord& board, int* filled = nullptr)
{
    std::map<int, int> counts;
    int cells = 0;
    for (const auto& row : board.GetRows())
        for (const CBlock* pBlock : row)
            if (pBlock) {
                ++counts[pBlock->m_nType];
                ++cells;
            }
    if (filled) *filled = cells;
    return counts;
}

TEST(Deal, ExactlyFourOfEveryPictureOn144Cells)
{
    pw::FakeClock clock(5000);
    TestBoard t;
    // An 18 by 8 layout has 144 cells, which take 36 pictures at four tiles each.
    t.layouts.Add(pw::test::FullLayout(18, 8, 144));
    // The second argument picks the layout by index, as the later NewGame calls with 1 and 2 show.
    t.board.NewGame(0, 0);
    int filled = 0;
    const auto counts = CountPictures(t.board, &filled);
    EXPECT_EQ(filled, 144);
    EXPECT_EQ(t.board.GetBlockAmount(), 144);
    ASSERT_EQ(counts.size(), 36u);
    for (const auto& [type, count] : counts) EXPECT_EQ(count, 4) << "picture " << type;
    // The deal must leave at least one linkable pair.
    EXPECT_FALSE(t.board.GetMatches().empty());
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 0) << "the dealing shuffle's penalty is discarded";
    EXPECT_TRUE(t.board.GetClock().IsRunning());
    // A new game reports an undo depth of 0 to the owner.
    EXPECT_EQ(t.owner.LastUndo(), 0);
}

TEST(Deal, SixSurplusCellsOf150StayEmptyAndDifferByGame)
{
    TestBoard t;
    // A 15 by 10 layout has 150 cells but only 144 tiles, so 6 cells stay empty.
    t.layouts.Add(pw::test::FullLayout(15, 10, 150));
    std::set<std::set<std::pair<int, int>>> emptySets;
    for (int game = 0; game < 4; ++game) {
        t.board.NewGame(0, 0);
        int filled = 0;
        const auto counts = CountPictures(t.board, &filled);
        EXPECT_EQ(filled, 144);
        EXPECT_EQ(counts.size(), 36u);
        std::set<std::pair<int, int>> empty;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 15; ++x)
                if (!t.board.GetBlock(x, y)) empty.insert({x, y});
        EXPECT_EQ(empty.size(), 6u);
        emptySets.insert(empty);
    }
    // Only more than one distinct set is required, not four, because two games may leave the same
    // cells empty by chance.
    EXPECT_GT(emptySets.size(), 1u);
}

TEST(Deal, FewerCellsDealFewerTilesOfTheLastPicture)
{
    TestBoard t;
    // Three pictures would need 12 tiles, but the 5 by 2 layout has 10 cells. Pictures are dealt
    // in order, four each, and picture 2 gets the remaining 2.
    t.board.SetBlockStyleAmount(3);
    t.layouts.Add(pw::test::FullLayout(5, 2, 10));
    t.board.DealLayout(0);
    const auto counts = CountPictures(t.board);
    EXPECT_EQ(counts, (std::map<int, int>{{0, 4}, {1, 4}, {2, 2}}));
    EXPECT_EQ(t.board.GetBlockAmount(), 10);
}

// The deal draws one number per tile from the shrinking cell list, in picture order.
TEST(Deal, DrawsCellsInTheDocumentedOrder)
{
    TestBoard t;
    t.board.SetBlockStyleAmount(2);
    // The rows hold 3 + 4 + 2 = 9 cells, and two pictures give 8 tiles, so one cell stays empty.
    t.layouts.Add(pw::test::LayoutFromRows({"#.##", "####", "#..#"}));
    t.random.SetState(777);
    CRandom replay;
    replay.SetState(777);
    std::vector<BoardPoint> cells;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            if (t.layouts.Get(0).IsTileCell(x, y)) cells.push_back({x, y});
    std::vector<std::pair<BoardPoint, int>> expected;
    for (int type = 0; type < 2; ++type)
        for (int i = 0; i < 4; ++i) {
            // The first draw ranges over 9 cells and the eighth over 2, as each pick removes its
            // cell from the list.
            const int pick = replay.Next(0, static_cast<int>(cells.size()) - 1);
            expected.push_back({cells[pick], type});
            cells.erase(cells.begin() + pick);
        }
    t.board.DealLayout(0);
    for (const auto& [cell, type] : expected) {
        const CBlock* pBlock = t.board.GetBlock(cell.x, cell.y);
        ASSERT_NE(pBlock, nullptr);
        EXPECT_EQ(pBlock->m_nType, type);
    }
    // The generator ends in the replay's state, which shows one draw per dealt tile and no extra
    // draws.
    EXPECT_EQ(t.random.GetState(), replay.GetState());
}

TEST(Shuffle, DuringPlayAddsThePenaltyEmptiesUndoAndLeavesAPair)
{
    pw::FakeClock clock(1000);
    TestBoard t;
    t.layouts.Add(pw::test::FullLayout(12, 6, 72));
    // Eighteen pictures on 72 cells give four tiles each.
    t.board.SetBlockStyleAmount(18);
    t.board.NewGame(1, 0);
    const auto& matches = t.board.GetMatches();
    ASSERT_FALSE(matches.empty());
    std::vector<BoardPoint> turns;
    CBlock* a = matches[0].pBlock1;
    CBlock* b = matches[0].pBlock2;
    // CanLink fills turns with the link's path, which RemovePair then takes.
    ASSERT_TRUE(t.board.CanLink(a, b, turns));
    t.board.RemovePair(a, b, turns);
    EXPECT_EQ(t.owner.LastUndo(), 1);
    const auto before = CountPictures(t.board);

    // Shuffle returns 1 when it leaves a match. During play it adds 30 seconds to the clock and
    // empties the undo history.
    EXPECT_EQ(t.board.Shuffle(), 1);
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 30);
    EXPECT_TRUE(t.board.GetUndo().empty());
    EXPECT_EQ(t.owner.LastUndo(), 0);
    EXPECT_FALSE(t.board.GetMatches().empty());
    // The counts include removed tiles, so equal counts mean the live pictures were only permuted
    // among their cells.
    EXPECT_EQ(CountPictures(t.board), before) << "removed tiles keep their cells; live pictures move";
    EXPECT_TRUE(a->m_bRemoved && b->m_bRemoved);
    EXPECT_EQ(t.board.GetBlock(a->m_nCol, a->m_nRow), a);

    t.board.Undo();
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 30) << "nothing to undo after a shuffle";
}

// Each cell of the live tiles, in reading order, takes tile number Next(0, left - 1) of the live
// tiles still unplaced, listed in reading order; removed tiles stay where they are.
TEST(Shuffle, EachTileLandsInTheCellTheGeneratorGivesIt)
{
    // Several seeds give different permutations, so no single arrangement can pass by chance.
    for (uint32_t seed : {1u, 777u, 31415u, 99991u}) {
        SCOPED_TRACE(seed);
        TestBoard t;
        t.Grid(6, 3);
        // This removed tile must take no part in the permutation and must stay at (0, 0), as
        // checked at the end.
        CBlock* removed = t.Put(0, 0, 9);
        removed->m_bRemoved = 1;
        std::vector<CBlock*> tiles;
        std::vector<BoardPoint> cells;
        // Every arrangement keeps two equal tiles in row 1, linked over row 0: one pass suffices.
        for (int x = 0; x < 6; ++x) {
            // Row 1 holds pictures 0, 0, 1, 1, 2, 2. The cells are listed in reading order, the
            // same order the shuffle fills them.
            tiles.push_back(t.Put(x, 1, x / 2));
            cells.push_back({x, 1});
        }
        for (int x : {3, 5}) {
            tiles.push_back(t.Put(x, 2, 3));
            cells.push_back({x, 2});
        }
        t.random.SetState(seed);
        CRandom replay;
        replay.SetState(seed);
        std::vector<CBlock*> unplaced = tiles;
        std::vector<std::pair<CBlock*, BoardPoint>> expected;
        for (const BoardPoint& cell : cells) {
            // The first draw ranges over all 8 live tiles and the last over 1.
            const int pick = replay.Next(0, static_cast<int>(unplaced.size()) - 1);
            expected.push_back({unplaced[static_cast<size_t>(pick)], cell});
            unplaced.erase(unplaced.begin() + pick);
        }

        EXPECT_EQ(t.board.Shuffle(), 1);
        for (const auto& [tile, cell] : expected) {
            EXPECT_EQ(t.board.GetBlock(cell.x, cell.y), tile);
            // Both the grid slot and the tile's own m_nCol and m_nRow must agree with the cell.
            EXPECT_EQ((BoardPoint{tile->m_nCol, tile->m_nRow}), cell);
        }
        EXPECT_EQ(t.board.GetBlock(0, 0), removed);
        // Exactly 8 draws are made, so the shuffle did not try a second arrangement.
        EXPECT_EQ(t.random.GetState(), replay.GetState());
    }
}

// Three pictures with one tile each can never form a match, so Shuffle returns 0 without drawing,
// moving tiles or charging time.
TEST(Shuffle, LonePicturesLeaveTheBoardDeadAndUntouched)
{
    TestBoard t;
    t.Grid(3, 1);
    t.Put(0, 0, 0);
    t.Put(1, 0, 1);
    t.Put(2, 0, 2);
    t.board.FindMatches();
    const uint32_t state = t.random.GetState();
    EXPECT_EQ(t.board.Shuffle(), 0);
    EXPECT_TRUE(t.board.IsDead());
    EXPECT_EQ(t.random.GetState(), state) << "no arrangement was tried";
    EXPECT_EQ(t.board.GetBlock(1, 0)->m_nType, 1);
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 0);
}

TEST(Shuffle, EmptyBoardDoesNothing)
{
    TestBoard t;
    t.Grid(2, 2);
    EXPECT_EQ(t.board.Shuffle(), 0);
    // With no tiles, Shuffle returns 0 and makes no undo call to the owner.
    EXPECT_TRUE(t.owner.undoCalls.empty());
}

TEST(Shuffle, ResumesTheClockOfADeadBoard)
{
    pw::FakeClock clock(100);
    TestBoard t;
    t.Grid(3, 3);
    // Two pairs that cannot link while each is walled in by the other picture.
    t.Put(0, 0, 0);
    t.Put(1, 0, 1);
    t.Put(0, 1, 1);
    t.Put(1, 1, 0);
    for (int x = 0; x < 3; ++x) t.Put(x, 2, 2 + x);  // lone pictures below
    t.Put(2, 0, 5);
    t.Put(2, 1, 6);
    t.board.FindMatches();
    ASSERT_TRUE(t.board.IsDead());
    // The dead board's clock is stopped, and a successful shuffle restarts it.
    EXPECT_FALSE(t.board.GetClock().IsRunning());
    EXPECT_EQ(t.board.Shuffle(), 1);
    EXPECT_TRUE(t.board.GetClock().IsRunning());
}

}  // namespace

namespace {

// Layout 1 has two cells, which form a linkable pair. Layout 2 has a single lone tile, which
// leaves the board dead.
TEST(Deal, LayoutOfLoneTilesStartsDeadWithNothingStale)
{
    TestBoard t;
    t.layouts.Add(pw::test::FullLayout(4, 2, 8));
    t.layouts.Add(pw::test::LayoutFromRows({"#.#"}));
    t.board.SetBlockStyleAmount(36);
    t.board.NewGame(0, 0);
    // The first game has matches and a full board, so anything left over from it would show in the
    // later checks.
    ASSERT_FALSE(t.board.GetMatches().empty());
    t.board.NewGame(0, 1);
    EXPECT_EQ(t.board.GetBlockAmount(), 2);
    // Both cells get picture 0 (four are dealt per picture), so the pair links at once.
    EXPECT_EQ(t.board.IsDead(), 0);

    t.layouts.Add(pw::test::LayoutFromRows({"#.."}));
    t.board.NewGame(0, 2);
    EXPECT_EQ(t.board.GetBlockAmount(), 1);
    EXPECT_EQ(t.board.IsDead(), 1);
    EXPECT_TRUE(t.board.GetMatches().empty());
    EXPECT_TRUE(t.board.GetUndo().empty());
    t.board.Hint(0);  // must not reach tiles of the previous game
    t.board.Undo();
    // Undo with an empty history adds no time to the clock.
    EXPECT_EQ(t.board.GetClock().GetSeconds(), 0);
}

}  // namespace
