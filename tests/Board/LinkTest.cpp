// The link rule: direction preference, turn points, refusals, removed tiles, the grid edge,
// and agreement with an independent breadth-first search on random boards.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>

#include "BoardTestSupport.h"

using pw::test::TestBoard;

namespace {

// Builds a board from text: '.' empty, 'r' a removed tile, a letter a tile of that picture
// ('A' = 0, 'B' = 1, ...).
void Build(TestBoard& t, const std::vector<std::string>& rows)
{
    t.Grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            if (c == '.') continue;
            CBlock* pBlock = t.Put(x, y, c == 'r' ? 25 : c - 'A');
            if (c == 'r') pBlock->m_bRemoved = 1;
        }
}

struct LinkCase {
    const char* name;
    std::vector<std::string> rows;
    BoardPoint from;
    BoardPoint to;
    int linked;
    std::vector<BoardPoint> turns;
};

class LinkCases : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkCases, FindsTheExpectedPath)
{
    const LinkCase& c = GetParam();
    TestBoard t;
    Build(t, c.rows);
    std::vector<BoardPoint> turns{{9, 9}};
    const int linked = t.board.CanLink(t.board.GetBlock(c.from.x, c.from.y), t.board.GetBlock(c.to.x, c.to.y), turns);
    EXPECT_EQ(linked, c.linked);
    if (c.linked)
        EXPECT_EQ(turns, c.turns);
    else
        EXPECT_EQ(turns, (std::vector<BoardPoint>{{9, 9}})) << "a refused link leaves the caller's turns alone";
}

const LinkCase kLinkCases[] = {
    {"SideBySide", {"AA"}, {0, 0}, {1, 0}, 1, {}},
    {"SameRowFarApart", {"A....A"}, {0, 0}, {5, 0}, 1, {}},
    {"SameColumnFarApart", {"A", ".", ".", "A"}, {0, 3}, {0, 0}, 1, {}},
    {"DetourDownFirst", {"....", "ABA.", "...."}, {0, 1}, {2, 1}, 1, {{0, 2}, {2, 2}}},
    {"DetourUpWhenDownBlocked", {"....", "ABA.", "C.C."}, {0, 1}, {2, 1}, 1, {{0, 0}, {2, 0}}},
    {"OneTurnCorner", {"A..", "...", "..A"}, {0, 0}, {2, 2}, 1, {{2, 0}}},
    {"ThreeTurnsRefused", {"ABA.", ".BB.", "...."}, {0, 0}, {2, 0}, 0, {}},
    {"RemovedTilesArePassable", {"ArrA"}, {0, 0}, {3, 0}, 1, {}},
    {"GridEdgeBlocks", {"ABA"}, {0, 0}, {2, 0}, 0, {}},
    {"GridEdgeRowInside", {"ABA", "..."}, {0, 0}, {2, 0}, 1, {{0, 1}, {2, 1}}},
    {"DifferentPictures", {"AB"}, {0, 0}, {1, 0}, 0, {}},
    {"SameTile", {"A."}, {0, 0}, {0, 0}, 0, {}},
    {"EnclosedTile", {"AB.", "B..", "..A"}, {0, 0}, {2, 2}, 0, {}},
    // One case per row of the preference table: where two paths exist, the preferred one is drawn.
    {"SameColumnAboveGoesLeftBeforeRight", {".A.", ".B.", ".A."}, {1, 2}, {1, 0}, 1, {{0, 2}, {0, 0}}},
    {"SameColumnBelowGoesLeftBeforeRight", {".A.", ".B.", ".A."}, {1, 0}, {1, 2}, 1, {{0, 0}, {0, 2}}},
    {"RightAboveGoesRightBeforeUp", {"..A", "...", "A.."}, {0, 2}, {2, 0}, 1, {{2, 2}}},
    {"RightBelowGoesRightBeforeDown", {"A..", "...", "..A"}, {0, 0}, {2, 2}, 1, {{2, 0}}},
    {"LeftAboveGoesLeftBeforeUp", {"A..", "...", "..A"}, {2, 2}, {0, 0}, 1, {{0, 2}}},
    {"LeftBelowGoesLeftBeforeDown", {"..A", "...", "A.."}, {2, 0}, {0, 2}, 1, {{0, 0}}},
    {"LeftSameRowDetoursDownFirst", {"....", ".ABA", "...."}, {3, 1}, {1, 1}, 1, {{3, 2}, {1, 2}}},
    // With both directions toward the target blocked at the start, the two leading away are tried
    // in the table's order too: both detours exist here.
    {"RightAboveThenLeftBeforeDown", {"....A", "..B..", "..AB.", "....."}, {2, 2}, {4, 0}, 1, {{1, 2}, {1, 0}}},
    {"RightBelowThenLeftBeforeUp", {".....", "..AB.", "..B..", "....A"}, {2, 1}, {4, 3}, 1, {{1, 1}, {1, 3}}},
    {"LeftAboveThenRightBeforeDown", {"A....", "..B..", ".BA..", "....."}, {2, 2}, {0, 0}, 1, {{3, 2}, {3, 0}}},
    {"LeftBelowThenRightBeforeUp", {".....", ".BA..", "..B..", "A...."}, {2, 1}, {0, 3}, 1, {{3, 1}, {3, 3}}},
};

INSTANTIATE_TEST_SUITE_P(Board, LinkCases, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Link, RefusesNullAndRemovedTiles)
{
    TestBoard t;
    Build(t, {"AA"});
    std::vector<BoardPoint> turns;
    CBlock* a = t.board.GetBlock(0, 0);
    CBlock* b = t.board.GetBlock(1, 0);
    EXPECT_EQ(t.board.CanLink(nullptr, b, turns), 0);
    EXPECT_EQ(t.board.CanLink(a, nullptr, turns), 0);
    b->m_bRemoved = 1;
    EXPECT_EQ(t.board.CanLink(a, b, turns), 0);
}

TEST(Link, FindPathFromTheStartCellIgnoresItsOwnTile)
{
    TestBoard t;
    Build(t, {"A.A"});
    BoardPoint turns[2];
    int nTurns = 0;
    EXPECT_EQ(t.board.FindPath(0, 0, 2, 0, pw::board::kDirNone, turns, nTurns), 1);
    EXPECT_EQ(nTurns, 0);
    // Entered by a step, the same cell blocks.
    EXPECT_EQ(t.board.FindPath(0, 0, 2, 0, pw::board::kDirRight, turns, nTurns), 0);
}

// An independent search: breadth-first over (cell, direction, turns) states. It answers only
// whether some path with at most two turns exists, not which one is preferred.
bool LinkExists(const BlockBord& board, BoardPoint a, BoardPoint b)
{
    const BoardSize size = board.GetBoardSize();
    struct State {
        int x, y, dir, turns;
    };
    const int dx[5] = {0, 0, 0, -1, 1};
    const int dy[5] = {0, -1, 1, 0, 0};
    std::set<std::array<int, 4>> seen;
    std::deque<State> queue;
    for (int d = 1; d <= 4; ++d) queue.push_back({a.x, a.y, d, 0});
    while (!queue.empty()) {
        const State s = queue.front();
        queue.pop_front();
        const int nx = s.x + dx[s.dir], ny = s.y + dy[s.dir];
        if (nx < 0 || ny < 0 || nx >= size.w || ny >= size.h) continue;
        if (nx == b.x && ny == b.y) return true;
        if (!board.IsPassable(nx, ny)) continue;
        for (int d = 1; d <= 4; ++d) {
            const bool reverse = dx[d] == -dx[s.dir] && dy[d] == -dy[s.dir];
            if (reverse) continue;
            const int turns = s.turns + (d != s.dir);
            if (turns > 2 || !seen.insert({nx, ny, d, turns}).second) continue;
            queue.push_back({nx, ny, d, turns});
        }
    }
    return false;
}

// Checks that the points form straight segments through passable cells.
bool PathIsValid(const BlockBord& board, BoardPoint a, const std::vector<BoardPoint>& turns, BoardPoint b)
{
    std::vector<BoardPoint> points{a};
    points.insert(points.end(), turns.begin(), turns.end());
    points.push_back(b);
    for (size_t i = 1; i < points.size(); ++i) {
        const BoardPoint p = points[i - 1], q = points[i];
        if (p.x != q.x && p.y != q.y) return false;
        const int sx = (q.x > p.x) - (q.x < p.x), sy = (q.y > p.y) - (q.y < p.y);
        for (int x = p.x + sx, y = p.y + sy; !(x == q.x && y == q.y); x += sx, y += sy)
            if (!board.IsPassable(x, y)) return false;
        if (i < points.size() - 1 && !board.IsPassable(q.x, q.y)) return false;
    }
    return true;
}

// The documented search written out again from its table of preferences: the first path it
// finds is the one the board must find, turn for turn.
class ReferenceSearch {
public:
    ReferenceSearch(const BlockBord& board, BoardPoint target) : m_board(board), m_target(target) {}

    bool Find(BoardPoint from, std::vector<BoardPoint>& turns)
    {
        m_turns.clear();
        if (!Step(from.x, from.y, kNone)) return false;
        turns = m_turns;
        return true;
    }

private:
    static constexpr int kNone = 0, kUp = 1, kDown = 2, kLeft = 3, kRight = 4;

    std::array<int, 4> Preference(int x, int y) const
    {
        const int tx = m_target.x, ty = m_target.y;
        if (tx == x) return ty < y ? std::array{kUp, kDown, kLeft, kRight} : std::array{kDown, kUp, kLeft, kRight};
        if (tx > x) return ty < y ? std::array{kRight, kUp, kLeft, kDown} : std::array{kRight, kDown, kLeft, kUp};
        return ty < y ? std::array{kLeft, kUp, kRight, kDown} : std::array{kLeft, kDown, kRight, kUp};
    }

    static int Reverse(int d) { return d == kNone ? kNone : (d == kUp || d == kLeft) ? d + 1 : d - 1; }

    bool Step(int x, int y, int entered)
    {
        if (x == m_target.x && y == m_target.y) return true;
        if (entered != kNone && !m_board.IsPassable(x, y)) return false;
        for (int d : Preference(x, y)) {
            if (entered != kNone && d == Reverse(entered)) continue;
            const int x2 = x + (d == kRight) - (d == kLeft), y2 = y + (d == kDown) - (d == kUp);
            const bool turn = entered != kNone && d != entered;
            if (turn && m_turns.size() == 2) continue;
            if (turn) m_turns.push_back({x, y});
            if (Step(x2, y2, d)) return true;
            if (turn) m_turns.pop_back();
        }
        return false;
    }

    const BlockBord& m_board;
    BoardPoint m_target;
    std::vector<BoardPoint> m_turns;
};

// Random boards of up to 12 x 9 cells, about half of them tiles of three pictures, one in ten of
// those removed; visit runs for every ordered pair of live tiles with the same picture.
template <class Visit>
void ForEachPairOnRandomBoards(Visit visit)
{
    CRandom gen;
    gen.SetState(12345);
    for (int round = 0; round < 300; ++round) {
        TestBoard t;
        const int w = gen.Next(2, 12), h = gen.Next(2, 9);
        t.Grid(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (gen.Next(0, 99) < 55) {
                    CBlock* pBlock = t.Put(x, y, gen.Next(0, 2));
                    pBlock->m_bRemoved = gen.Next(0, 9) == 0;
                }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int y2 = 0; y2 < h; ++y2)
                    for (int x2 = 0; x2 < w; ++x2) {
                        CBlock* a = t.board.GetBlock(x, y);
                        CBlock* b = t.board.GetBlock(x2, y2);
                        if (!a || !b || a == b || a->m_bRemoved || b->m_bRemoved || a->m_nType != b->m_nType) continue;
                        SCOPED_TRACE(testing::Message() << "round " << round << " from (" << x << "," << y << ") to ("
                                                        << x2 << "," << y2 << ")");
                        visit(t.board, a, b);
                    }
    }
}

TEST(Link, AgreesWithAnIndependentSearchOnRandomBoards)
{
    int linkedCount = 0;
    ForEachPairOnRandomBoards([&](BlockBord& board, CBlock* a, CBlock* b) {
        const BoardPoint from{a->m_nCol, a->m_nRow}, to{b->m_nCol, b->m_nRow};
        std::vector<BoardPoint> turns;
        const int linked = board.CanLink(a, b, turns);
        ASSERT_EQ(linked != 0, LinkExists(board, from, to));
        if (linked) {
            ++linkedCount;
            ASSERT_LE(turns.size(), 2u);
            ASSERT_TRUE(PathIsValid(board, from, turns, to));
        }
    });
    EXPECT_GT(linkedCount, 100);
}

// Which path is drawn: the turns found are those of the table's first path, on every board.
TEST(Link, FindsThePathTheTableOfPreferencesFindsFirst)
{
    int twoTurnPaths = 0;
    ForEachPairOnRandomBoards([&](BlockBord& board, CBlock* a, CBlock* b) {
        std::vector<BoardPoint> expected, turns;
        const bool linked = ReferenceSearch(board, {b->m_nCol, b->m_nRow}).Find({a->m_nCol, a->m_nRow}, expected);
        ASSERT_EQ(board.CanLink(a, b, turns) != 0, linked);
        if (linked) {
            ASSERT_EQ(turns, expected);
            twoTurnPaths += expected.size() == 2 ? 1 : 0;
        }
    });
    EXPECT_GT(twoTurnPaths, 100);
}

}  // namespace
