// CLinkGrid: which cells of a board hold a tile, kept as bit rows and bit columns, and the link
// rule answered on them with a handful of word operations. The solver asks the rule hundreds of
// thousands of times per board, far too often for the board's tile-by-tile path recursion.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Game/Board/BoardTypes.h"

// The two turn cells of a link, in path order. A link with fewer turns repeats an end cell:
// a straight link has corner1 at its start and corner2 at its end.
struct LinkPath {
    BoardPoint corner1;
    BoardPoint corner2;
};

class CLinkGrid {
public:
    // One 64-bit word holds a whole row or column. Layouts the game can show are far smaller.
    static constexpr int kMaxSide = 64;

    // An empty grid of w x h cells. Returns false, leaving an empty 0 x 0 grid, when a side
    // lies outside 1 .. kMaxSide.
    bool Reset(int w, int h);
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    void Fill(int x, int y)
    {
        m_rows[static_cast<size_t>(y)] |= uint64_t{1} << x;
        m_cols[static_cast<size_t>(x)] |= uint64_t{1} << y;
    }
    void Empty(int x, int y)
    {
        m_rows[static_cast<size_t>(y)] &= ~(uint64_t{1} << x);
        m_cols[static_cast<size_t>(x)] &= ~(uint64_t{1} << y);
    }
    bool IsFilled(int x, int y) const { return (m_rows[static_cast<size_t>(y)] >> x) & 1u; }
    // Has the cell an empty neighbour inside the grid? A cell without one can link only with a
    // neighbour.
    bool HasOpenSide(int x, int y) const
    {
        const uint64_t row = m_rows[static_cast<size_t>(y)], column = m_cols[static_cast<size_t>(x)];
        return (x > 0 && !(row >> (x - 1) & 1u)) || (x + 1 < m_nWidth && !(row >> (x + 1) & 1u)) ||
               (y > 0 && !(column >> (y - 1) & 1u)) || (y + 1 < m_nHeight && !(column >> (y + 1) & 1u));
    }

    // True when a path of at most three straight segments joins the two cells through empty
    // cells inside the grid: the board's link rule. The two cells are the ends of the path, so
    // whether they hold tiles does not matter; a cell never links with itself.
    bool CanLink(int x1, int y1, int x2, int y2) const;
    // The same, giving the path found.
    bool FindLink(BoardPoint a, BoardPoint b, LinkPath& path) const;
    // Are the cells of a path found earlier still empty? Then a and b still link by it.
    bool PathClear(BoardPoint a, const LinkPath& path, BoardPoint b) const
    {
        const BoardPoint c1 = path.corner1, c2 = path.corner2;
        const bool corner1Open = c1 == a || c1 == b || !IsFilled(c1.x, c1.y);
        const bool corner2Open = c2 == a || c2 == b || !IsFilled(c2.x, c2.y);
        return corner1Open && corner2Open && SegmentClear(a, c1) && SegmentClear(c1, c2) && SegmentClear(c2, b);
    }

private:
    // The cells reachable from (x, y) along its row (columns lo .. hi) or its column (rows
    // lo .. hi) through empty cells, the cell itself included.
    void RowReach(int x, int y, int& lo, int& hi) const;
    void ColumnReach(int x, int y, int& lo, int& hi) const;
    // The first column c in lo .. hi empty in every row strictly between y1 and y2, or -1.
    int OpenColumn(int lo, int hi, int y1, int y2) const;
    // The first row r in lo .. hi empty in every column strictly between x1 and x2, or -1.
    int OpenRow(int lo, int hi, int x1, int x2) const;
    // Bits strictly between a and b, in either order; none when they are equal or adjacent.
    static uint64_t BetweenMask(int a, int b)
    {
        if (a > b) std::swap(a, b);
        if (b - a <= 1) return 0;
        const uint64_t below = b >= 64 ? ~uint64_t{0} : (uint64_t{1} << b) - 1;
        return below & ~((uint64_t{2} << a) - 1);
    }
    // Are the cells strictly between two cells of one row or one column empty?
    bool SegmentClear(BoardPoint p, BoardPoint q) const
    {
        if (p.y == q.y) return (m_rows[static_cast<size_t>(p.y)] & BetweenMask(p.x, q.x)) == 0;
        return (m_cols[static_cast<size_t>(p.x)] & BetweenMask(p.y, q.y)) == 0;
    }

    int m_nWidth = 0;
    int m_nHeight = 0;
    // Bit x of m_rows[y] and bit y of m_cols[x] are set when cell (x, y) holds a tile.
    std::array<uint64_t, kMaxSide> m_rows{};
    std::array<uint64_t, kMaxSide> m_cols{};
};
