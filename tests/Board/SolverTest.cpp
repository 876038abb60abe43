// The solver: against a plain exhaustive search on every small board of a few shapes, on
// hand-made boards, with its budget, its slices and its pre-search verdicts; and the removals
// it gives must clear the board under the game's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "Game/Board/Solver.h"
#include "SolverTestSupport.h"

using pw::test::ExhaustiveSearch;
using pw::test::LiveTiles;
using pw::test::MovesClear;
using pw::test::TestBoard;
using Result = CSolver::Result;

namespace {

// The most positions a Solve call may search. Every test here expects a definite answer within it;
// SpentBudgetAnswersUnknown shows what running short gives.
constexpr int64_t kBudget = 100000;

// A board drawn as text: '.' an empty cell, a letter a tile of that picture ('A' = 0).
struct TextBoard {
    // Width reads only the first row, so every row must be as wide as it.
    std::vector<std::string> rows;
    int Width() const { return static_cast<int>(rows[0].size()); }
    int Height() const { return static_cast<int>(rows.size()); }
};

// A letter's picture number is its distance from 'A'; every cell that is not '.' gets a tile.
void Build(TestBoard& t, const TextBoard& text)
{
    t.Grid(text.Width(), text.Height());
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x)
            if (text.rows[y][x] != '.') t.Put(x, y, text.rows[y][x] - 'A');
}

// A shape: '#' marks the cells that take tiles. pictureSizes gives the tiles of each picture.
struct Shape {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> pictureSizes;
};

// Cells are listed row by row; that order decides where each entry of an arrangement goes.
std::vector<BoardPoint> CellsOf(const Shape& shape)
{
    std::vector<BoardPoint> cells;
    for (int y = 0; y < static_cast<int>(shape.rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(shape.rows[y].size()); ++x)
            if (shape.rows[y][x] == '#') cells.push_back({x, y});
    return cells;
}

// Two pictures of the same size are interchangeable, so only arrangements in which such
// pictures first appear in picture order are distinct boards.
bool IsCanonical(const std::vector<int>& pictures, const std::vector<int>& sizes)
{
    // The backward scan leaves first[p] at the smallest index holding picture p, because the last
    // write wins. Only neighbouring sizes are compared, so pictures of equal size must be listed
    // together. With sizes {4, 2, 2}, an arrangement whose first 2 comes before its first 1 is
    // skipped; swapping 1 and 2 in it gives one that is kept.
    std::vector<int> first(sizes.size(), -1);
    for (int i = static_cast<int>(pictures.size()) - 1; i >= 0; --i)
        first[static_cast<size_t>(pictures[static_cast<size_t>(i)])] = i;
    for (size_t p = 1; p < sizes.size(); ++p)
        if (sizes[p] == sizes[p - 1] && first[p] < first[p - 1]) return false;
    return true;
}

// Counts the boards checked and how many of them the exhaustive search clears.
struct Tally {
    int boards = 0;
    int winnable = 0;
};

// Solves one arrangement both ways and checks that they agree and that the line clears.
void CheckArrangement(TestBoard& t, const Shape& shape, const std::vector<BoardPoint>& cells,
                      const std::vector<int>& pictures, CSolver& solver, Tally& tally)
{
    // One TestBoard and one CSolver serve every arrangement: Grid rebuilds the board each time,
    // and each arrangement gets its own Solve call.
    t.Grid(static_cast<int>(shape.rows[0].size()), static_cast<int>(shape.rows.size()));
    for (size_t i = 0; i < cells.size(); ++i) t.Put(cells[i].x, cells[i].y, pictures[i]);
    const BoardSize size = t.board.GetBoardSize();
    // The solver sees only the live tiles, while the exhaustive search plays the TestBoard itself.
    const Result result = solver.Solve(size.w, size.h, LiveTiles(t.board), kBudget);
    const bool clears = ExhaustiveSearch(t.board).Clears();
    ++tally.boards;
    tally.winnable += clears;
    ASSERT_EQ(result, clears ? Result::Winnable : Result::Unwinnable) << shape.name << " board " << tally.boards;
    if (clears) {
        // A Winnable answer must also hold up: replaying its moves on the board under the game's
        // rules must remove every tile.
        ASSERT_TRUE(MovesClear(t.board, solver.GetMoves())) << shape.name << " board " << tally.boards;
    }
}

// Every distinct arrangement of the shape's pictures on its cells.
Tally CheckEveryBoard(const Shape& shape)
{
    // Pictures start in ascending order, so next_permutation visits each distinct ordering of the
    // multiset once and returns false after the last.
    const std::vector<BoardPoint> cells = CellsOf(shape);
    std::vector<int> pictures;
    for (size_t p = 0; p < shape.pictureSizes.size(); ++p)
        pictures.insert(pictures.end(), static_cast<size_t>(shape.pictureSizes[p]), static_cast<int>(p));
    // The picture sizes must add up to the shape's cell count.
    EXPECT_EQ(pictures.size(), cells.size()) << shape.name;
    TestBoard t;
    t.board.SetOwner(nullptr);
    CSolver solver;
    Tally tally;
    do {
        if (IsCanonical(pictures, shape.pictureSizes)) CheckArrangement(t, shape, cells, pictures, solver, tally);
        // An ASSERT failing inside CheckArrangement returns only from that call, so the loop stops
        // here.
        if (::testing::Test::HasFatalFailure()) break;
    } while (std::next_permutation(pictures.begin(), pictures.end()));
    return tally;
}

class EveryBoard : public ::testing::TestWithParam<Shape> {};

TEST_P(EveryBoard, AgreesWithTheExhaustiveSearch)
{
    const Tally tally = CheckEveryBoard(GetParam());
    // Each shape must hold both kinds of board, or the comparison proves little.
    EXPECT_GT(tally.winnable, 0) << GetParam().name;
    EXPECT_LT(tally.winnable, tally.boards) << GetParam().name;
}

// Some shapes fill their grid to the edge and others leave empty cells around the tiles, so both
// kinds of board are compared.
const Shape kShapes[] = {
    {"Block2x4", {"####", "####"}, {4, 4}},
    {"Block2x4TwoPairs", {"......", ".####.", ".####.", "......"}, {4, 2, 2}},
    {"Block2x4FourPairs", {"......", ".####.", ".####.", "......"}, {2, 2, 2, 2}},
    {"RowAgainstTheEdges", {"########"}, {4, 2, 2}},
    {"Column", {"#", "#", "#", "#", "#", "#", "#", "#"}, {4, 4}},
    {"Plus", {".##.", "####", ".##."}, {4, 2, 2}},
    {"Block3x4", {"####", "####", "####"}, {4, 4, 4}},
    {"OpenOnOneSide", {"####.", "####.", "####."}, {4, 4, 4}},
    {"Block2x6", {"######", "######"}, {4, 4, 4}},
    {"Cross", {".##.", "####", "####", ".##."}, {4, 4, 4}},
};

INSTANTIATE_TEST_SUITE_P(Board, EveryBoard, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Sixteen-tile shapes have millions of distinct boards; a fixed sample of each is compared.
TEST(Solver, AgreesWithTheExhaustiveSearchOnSixteenTileBoards)
{
    const Shape shapes[] = {
        {"Block4x4", {"......", ".####.", ".####.", ".####.", ".####.", "......"}, {4, 4, 4, 4}},
        {"Block4x4NoBorder", {"####", "####", "####", "####"}, {4, 4, 4, 4}},
        {"Block2x8", {"..........", ".########.", ".########.", ".........."}, {4, 4, 4, 4}},
    };
    CRandom gen;
    // A fixed state makes the 300 samples of each shape the same on every run.
    gen.SetState(99);
    CSolver solver;
    for (const Shape& shape : shapes) {
        const std::vector<BoardPoint> cells = CellsOf(shape);
        std::vector<int> pictures;
        for (size_t p = 0; p < shape.pictureSizes.size(); ++p)
            pictures.insert(pictures.end(), static_cast<size_t>(shape.pictureSizes[p]), static_cast<int>(p));
        pictures.resize(cells.size(), 0);
        TestBoard t;
        t.board.SetOwner(nullptr);
        Tally tally;
        for (int board = 0; board < 300; ++board) {
            // A Fisher-Yates pass over the previous arrangement: each position, from the end,
            // swaps with one drawn by gen.Next(0, i). Samples are not filtered by IsCanonical
            // here.
            for (size_t i = pictures.size() - 1; i > 0; --i)
                std::swap(pictures[i], pictures[static_cast<size_t>(gen.Next(0, static_cast<int>(i)))]);
            CheckArrangement(t, shape, cells, pictures, solver, tally);
            // HasFatalFailure catches an ASSERT that failed inside CheckArrangement.
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_GT(tally.winnable, 0) << shape.name;
    }
}

struct HandCase {
    const char* name;
    TextBoard board;
    Result expected;
};

class HandMade : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandMade, GivesTheKnownAnswer)
{
    const HandCase& c = GetParam();
    TestBoard t;
    t.board.SetOwner(nullptr);
    Build(t, c.board);
    CSolver solver;
    const BoardSize size = t.board.GetBoardSize();
    EXPECT_EQ(solver.Solve(size.w, size.h, LiveTiles(t.board), kBudget), c.expected);
    // The exhaustive search runs only on boards of up to 16 tiles, where it checks that the
    // expected answer is itself right.
    if (t.board.GetBlockAmount() <= 16) {
        EXPECT_EQ(ExhaustiveSearch(t.board).Clears(), c.expected == Result::Winnable) << "the case itself is wrong";
    }
    if (c.expected == Result::Winnable) {
        EXPECT_TRUE(MovesClear(t.board, solver.GetMoves()));
    }
}

// An empty board counts as won, and three tiles of one picture can never all pair off.
const HandCase kHandCases[] = {
    // Two pictures crossed in a square: each pair needs a tile of the other gone first.
    {"CrossedPairsInTheOpen", {{"....", ".AB.", ".BA.", "...."}}, Result::Unwinnable},
    {"CrossedPairsInACorner", {{"AB..", "BA..", "....", "...."}}, Result::Unwinnable},
    // Crossed pairs beside pairs that come away at once: the board is lost all the same.
    {"CrossedPairsBesideFreePairs", {{"........", ".AB..CC.", ".BA..DD.", "........"}}, Result::Unwinnable},
    // Pairing the two A side by side would leave A and B crossed; pairing each crossed A with
    // a distant one wins.
    {"CrossedPairsUndoneByDistantPartners",
     {{"..........", ".AB....AA.", ".BA....BB.", ".........."}},
     Result::Winnable},
    {"NoMoveAtAll", {{"ABCD", "BADC", "CDAB", "DCBA"}}, Result::Unwinnable},
    {"EmptyBoard", {{"...", "..."}}, Result::Winnable},
    {"OnePairAcrossTheBoard", {{"A.....", "......", ".....A"}}, Result::Winnable},
    {"OddPicture", {{"AAA.", "...."}}, Result::Unwinnable},
};

INSTANTIATE_TEST_SUITE_P(Board, HandMade, ::testing::ValuesIn(kHandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A full 144-tile board of the game's own making.
TextBoard DealtBoard(uint32_t seed)
{
    // An 18 x 8 layout holding 144 tiles, dealt from a set random state, so each seed gives the
    // same board on every run.
    TestBoard t;
    t.layouts.Add(pw::test::FullLayout(18, 8, 144));
    t.random.SetState(seed);
    t.board.DealLayout(0);
    TextBoard text;
    // The text is 20 x 10: the dealt grid sits one cell in from each side, leaving an empty frame
    // around it.
    text.rows.assign(10, std::string(20, '.'));
    for (const auto& row : t.board.GetRows())
        for (const CBlock* pBlock : row)
            if (pBlock)
                text.rows[static_cast<size_t>(pBlock->m_nRow) + 1][static_cast<size_t>(pBlock->m_nCol) + 1] =
                    static_cast<char>('0' + pBlock->m_nType);
    return text;
}

std::vector<SolverTile> TilesOf(const TextBoard& text)
{
    // Reads the digit form DealtBoard writes, not the letters Build reads.
    std::vector<SolverTile> tiles;
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x)
            if (text.rows[y][x] != '.') tiles.push_back({{x, y}, text.rows[y][x] - '0'});
    return tiles;
}

TEST(Solver, MovesOfFullDealtBoardsClearThemUnderTheGamesRules)
{
    int winnable = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const TextBoard text = DealtBoard(seed);
        CSolver solver;
        const Result result = solver.Solve(text.Width(), text.Height(), TilesOf(text), kBudget);
        // Each of the 20 boards must get a definite answer within the budget.
        ASSERT_NE(result, Result::Unknown) << "seed " << seed;
        if (result != Result::Winnable) continue;
        ++winnable;
        TestBoard t;
        t.board.SetOwner(nullptr);
        t.Grid(text.Width(), text.Height());
        for (const SolverTile& tile : TilesOf(text)) t.Put(tile.cell.x, tile.cell.y, tile.nPicture);
        // Clearing 144 tiles two at a time takes 72 moves.
        ASSERT_EQ(solver.GetMoves().size(), 72u);
        EXPECT_TRUE(MovesClear(t.board, solver.GetMoves())) << "seed " << seed;
    }
    // More than half of the 20 dealt boards must be winnable, so the replay check runs on a fair
    // number of them.
    EXPECT_GT(winnable, 10);
}

TEST(Solver, SlicedSearchGivesTheSameAnswerAndLineAsOneCall)
{
    TestBoard t;
    // Cases: the hand-made board that is won only by pairing the crossed tiles with distant ones,
    // and two full dealt boards.
    Build(t, {{"..........", ".AB....AA.", ".BA....BB.", ".........."}});
    struct Case {
        int w, h;
        std::vector<SolverTile> tiles;
    };
    const TextBoard dealt7 = DealtBoard(7), dealt8 = DealtBoard(8);
    const Case cases[] = {{10, 4, LiveTiles(t.board)},
                          {dealt7.Width(), dealt7.Height(), TilesOf(dealt7)},
                          {dealt8.Width(), dealt8.Height(), TilesOf(dealt8)}};
    for (const Case& c : cases) {
        CSolver whole, sliced;
        const Result expected = whole.Solve(c.w, c.h, c.tiles, kBudget);
        // Start sets up the search and each Step(1) call is one slice; steps counts those calls.
        sliced.Start(c.w, c.h, c.tiles, kBudget);
        int64_t steps = 1;
        Result result = Result::Running;
        while ((result = sliced.Step(1)) == Result::Running) ++steps;
        // Slicing must change neither the answer, nor the positions searched, nor the moves found.
        EXPECT_EQ(result, expected);
        EXPECT_EQ(sliced.GetNodes(), whole.GetNodes());
        EXPECT_GE(steps, sliced.GetNodes()) << "no step searches more than one position";
        ASSERT_EQ(sliced.GetMoves().size(), whole.GetMoves().size());
        for (size_t i = 0; i < whole.GetMoves().size(); ++i) {
            EXPECT_EQ(sliced.GetMoves()[i].first, whole.GetMoves()[i].first);
            EXPECT_EQ(sliced.GetMoves()[i].second, whole.GetMoves()[i].second);
        }
    }
}

TEST(Solver, SpentBudgetAnswersUnknown)
{
    // The first dealt board whose answer takes several positions.
    CSolver solver;
    TextBoard text;
    int64_t needed = 0;
    // Seeds are tried until a board needs at least 3 positions, so the budget below, one less than
    // that, is still at least 2.
    for (uint32_t seed = 1; seed < 500 && needed < 3; ++seed) {
        text = DealtBoard(seed);
        ASSERT_NE(solver.Solve(text.Width(), text.Height(), TilesOf(text), kBudget), Result::Unknown);
        needed = solver.GetNodes();
    }
    ASSERT_GE(needed, 3);
    const std::vector<SolverTile> tiles = TilesOf(text);
    // One position short of what it needs, the search stops as Unknown after spending exactly that
    // budget, with no moves.
    EXPECT_EQ(solver.Solve(text.Width(), text.Height(), tiles, needed - 1), Result::Unknown);
    EXPECT_EQ(solver.GetNodes(), needed - 1);
    EXPECT_TRUE(solver.GetMoves().empty());
    EXPECT_EQ(solver.Step(1000), Result::Unknown) << "an ended search stays ended";
    EXPECT_LT(solver.GetFewestLeft(), static_cast<int>(tiles.size())) << "it came part of the way";
    // Given exactly the positions it used before, the search answers the same board again.
    EXPECT_NE(solver.Solve(text.Width(), text.Height(), tiles, needed), Result::Unknown);
}

TEST(Solver, PrecheckVerdicts)
{
    const std::vector<SolverTile> pair{{{0, 0}, 3}, {{2, 0}, 3}};
    // Two tiles of picture 3 on a 3 x 1 grid pass every check, so Precheck gives no verdict and
    // leaves the answer to the search.
    EXPECT_EQ(CSolver::Precheck(3, 1, pair), Result::Running);
    // No tiles is already won; a lone tile of a picture can never pair.
    EXPECT_EQ(CSolver::Precheck(3, 1, {}), Result::Winnable);
    EXPECT_EQ(CSolver::Precheck(3, 1, {{{0, 0}, 3}}), Result::Unwinnable);
    EXPECT_EQ(CSolver::Precheck(3, 1, {{{0, 0}, 3}, {{3, 0}, 3}}), Result::Unknown) << "outside the grid";
    EXPECT_EQ(CSolver::Precheck(3, 1, {{{0, 0}, 3}, {{0, 0}, 3}}), Result::Unknown) << "two tiles on a cell";
    // A side one past CLinkGrid::kMaxSide is too large, so the answer is Unknown.
    EXPECT_EQ(CSolver::Precheck(CLinkGrid::kMaxSide + 1, 1, pair), Result::Unknown);
    std::vector<SolverTile> six;
    for (int x = 0; x < 6; ++x) six.push_back({{x, 0}, 1});
    EXPECT_EQ(CSolver::Precheck(6, 1, six), Result::Unknown) << "more than four tiles of a picture";
    CSolver solver;
    // Start applies the same checks: a board that Precheck answers Unknown ends at once, and Step
    // does not restart it.
    solver.Start(6, 1, six, kBudget);
    EXPECT_EQ(solver.GetResult(), Result::Unknown);
    EXPECT_EQ(solver.Step(10), Result::Unknown);
}

}  // namespace
