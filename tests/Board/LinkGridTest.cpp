// The solver's bit-grid link rule: it must answer exactly as the board's own link search.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "Game/Board/LinkGrid.h"

using pw::test::TestBoard;

namespace {

// Fills a link grid from the board's live tiles; removed tiles are empty cells to both.
CLinkGrid GridOf(const BlockBord& board)
{
    CLinkGrid grid;
    EXPECT_TRUE(grid.Reset(board.GetBoardSize().w, board.GetBoardSize().h));
    for (const auto& row : board.GetRows())
        for (const CBlock* pBlock : row)
            if (pBlock && !pBlock->m_bRemoved) grid.Fill(pBlock->m_nCol, pBlock->m_nRow);
    return grid;
}

// The path's corners make at most three straight segments through passable cells.
bool IsLinkPath(const BlockBord& board, BoardPoint a, const LinkPath& path, BoardPoint b)
{
    const BoardPoint points[4] = {a, path.corner1, path.corner2, b};
    for (int i = 1; i < 4; ++i) {
        const BoardPoint p = points[i - 1], q = points[i];
        if (p.x != q.x && p.y != q.y) return false;
        const int sx = (q.x > p.x) - (q.x < p.x), sy = (q.y > p.y) - (q.y < p.y);
        for (int x = p.x + sx, y = p.y + sy; !(x == q.x && y == q.y); x += sx, y += sy)
            if (!board.IsPassable(x, y)) return false;
        if (i < 3 && !(q == a) && !(q == b) && !board.IsPassable(q.x, q.y)) return false;
    }
    return true;
}

// Random boards of many sizes and densities, up to the widest and tallest grid the bit grid
// takes, with removed tiles among the live ones: every pair of live tiles of one picture gets
// the same answer from both.
TEST(LinkGrid, AnswersAsTheBoardsLinkSearchOnRandomBoards)
{
    CRandom gen;
    gen.SetState(2024);
    int linked = 0, refused = 0;
    for (int round = 0; round < 400; ++round) {
        TestBoard t;
        const bool big = round % 10 == 0;
        const int w = big ? gen.Next(40, CLinkGrid::kMaxSide) : gen.Next(1, 22);
        const int h = big ? gen.Next(40, CLinkGrid::kMaxSide) : gen.Next(1, 12);
        const int fill = gen.Next(20, 90);
        t.Grid(w, h);
        std::vector<CBlock*> tiles;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (gen.Next(0, 99) < fill) {
                    CBlock* pBlock = t.Put(x, y, gen.Next(0, 1));
                    pBlock->m_bRemoved = gen.Next(0, 5) == 0;
                    if (!pBlock->m_bRemoved) tiles.push_back(pBlock);
                }
        const CLinkGrid grid = GridOf(t.board);
        std::vector<BoardPoint> turns;
        const size_t limit = big ? 60 : tiles.size();
        for (size_t i = 0; i < tiles.size() && i < limit; ++i)
            for (size_t j = 0; j < tiles.size(); ++j) {
                CBlock* a = tiles[i];
                CBlock* b = tiles[j];
                if (a == b || a->m_nType != b->m_nType) continue;
                const bool expected = t.board.CanLink(a, b, turns) != 0;
                const BoardPoint from{a->m_nCol, a->m_nRow}, to{b->m_nCol, b->m_nRow};
                ASSERT_EQ(grid.CanLink(from.x, from.y, to.x, to.y), expected)
                    << "round " << round << " " << w << "x" << h << " from (" << from.x << "," << from.y << ") to ("
                    << to.x << "," << to.y << ")";
                LinkPath path;
                ASSERT_EQ(grid.FindLink(from, to, path), expected);
                if (expected) {
                    ASSERT_TRUE(grid.PathClear(from, path, to)) << "round " << round;
                    ASSERT_TRUE(IsLinkPath(t.board, from, path, to)) << "round " << round;
                }
                ++(expected ? linked : refused);
            }
    }
    EXPECT_GT(linked, 1000);
    EXPECT_GT(refused, 1000);
}

TEST(LinkGrid, EndpointsNeedNotHoldTilesAndACellNeverLinksWithItself)
{
    CLinkGrid grid;
    ASSERT_TRUE(grid.Reset(4, 1));
    grid.Fill(1, 0);
    EXPECT_FALSE(grid.CanLink(0, 0, 2, 0)) << "the tile between blocks the row";
    EXPECT_TRUE(grid.CanLink(0, 0, 1, 0)) << "a filled target is the end of the path, not an obstacle";
    grid.Empty(1, 0);
    EXPECT_FALSE(grid.IsFilled(1, 0));
    EXPECT_TRUE(grid.CanLink(0, 0, 3, 0));
    EXPECT_FALSE(grid.CanLink(2, 0, 2, 0));
}

// A path found once stays usable while the cells on it stay empty, and only so long.
TEST(LinkGrid, PathClearFollowsTheCellsOnThePath)
{
    CLinkGrid grid;
    ASSERT_TRUE(grid.Reset(5, 3));
    for (int x = 0; x < 5; ++x) grid.Fill(x, 1);
    LinkPath path;
    ASSERT_TRUE(grid.FindLink({0, 1}, {4, 1}, path)) << "round by row 0 or row 2";
    EXPECT_TRUE(grid.PathClear({0, 1}, path, {4, 1}));
    const int detourRow = path.corner1.y;
    EXPECT_TRUE(detourRow == 0 || detourRow == 2);
    grid.Fill(2, detourRow);
    EXPECT_FALSE(grid.PathClear({0, 1}, path, {4, 1}));
    grid.Empty(2, detourRow);
    grid.Fill(0, detourRow);
    EXPECT_FALSE(grid.PathClear({0, 1}, path, {4, 1})) << "a corner blocks too";
    ASSERT_TRUE(grid.FindLink({1, 1}, {2, 1}, path));
    grid.Fill(3, 0);
    EXPECT_TRUE(grid.PathClear({1, 1}, path, {2, 1})) << "neighbours need no empty cell";
}

TEST(LinkGrid, RefusesSidesItCannotHold)
{
    CLinkGrid grid;
    EXPECT_FALSE(grid.Reset(0, 5));
    EXPECT_FALSE(grid.Reset(5, CLinkGrid::kMaxSide + 1));
    EXPECT_FALSE(grid.Reset(CLinkGrid::kMaxSide + 1, 5));
    EXPECT_TRUE(grid.Reset(CLinkGrid::kMaxSide, CLinkGrid::kMaxSide));
    grid.Fill(63, 63);
    EXPECT_TRUE(grid.CanLink(0, 0, 63, 63));
}

}  // namespace
