// CLinkGrid: the link rule on bit rows and bit columns.
//
// Every path of at most two turns has one of two shapes, each with degenerate forms: along the
// first tile's row to some column c, down or up column c to the second tile's row, along that
// row to the second tile; or the same with rows and columns exchanged. The first and last
// segments can only run through the cells each tile reaches along its own row (or column), so
// c must lie where the two reaches overlap, and the middle segment needs column c empty
// strictly between the two rows. Straight links are the forms with one reach covering the other
// tile's column (or row), and corner links the forms where c is one tile's own column.
#include "Game/Board/LinkGrid.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Bits lo .. hi, both within 0 .. 63, lo <= hi.
uint64_t RangeMask(int lo, int hi)
{
    const uint64_t upTo = hi >= 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1;
    return upTo & ~((uint64_t{1} << lo) - 1);
}

// The stretch of clear bits around position p in a word, p itself counted in, within 0 .. last.
void ClearStretch(uint64_t word, int p, int last, int& lo, int& hi)
{
    const uint64_t below = word & ((uint64_t{1} << p) - 1);
    lo = below ? 64 - __builtin_clzll(below) : 0;
    const uint64_t above = p >= 63 ? 0 : word & ~((uint64_t{2} << p) - 1);
    hi = above ? __builtin_ctzll(above) - 1 : last;
}

}  // namespace

bool CLinkGrid::Reset(int w, int h)
{
    m_rows.fill(0);
    m_cols.fill(0);
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        m_nWidth = m_nHeight = 0;
        return false;
    }
    m_nWidth = w;
    m_nHeight = h;
    return true;
}

void CLinkGrid::RowReach(int x, int y, int& lo, int& hi) const
{
    ClearStretch(m_rows[static_cast<size_t>(y)], x, m_nWidth - 1, lo, hi);
}

void CLinkGrid::ColumnReach(int x, int y, int& lo, int& hi) const
{
    ClearStretch(m_cols[static_cast<size_t>(x)], y, m_nHeight - 1, lo, hi);
}

// Two ways to ask the same question; the one with fewer words to look at is taken.
int CLinkGrid::OpenColumn(int lo, int hi, int y1, int y2) const
{
    const int rowsBetween = std::abs(y2 - y1) - 1;
    if (rowsBetween <= 0) return lo;
    if (rowsBetween < hi - lo + 1) {
        uint64_t blocked = 0;
        for (int y = std::min(y1, y2) + 1; y < std::max(y1, y2); ++y) blocked |= m_rows[static_cast<size_t>(y)];
        const uint64_t open = ~blocked & RangeMask(lo, hi);
        return open ? __builtin_ctzll(open) : -1;
    }
    const uint64_t between = CLinkGrid::BetweenMask(y1, y2);
    for (int c = lo; c <= hi; ++c)
        if ((m_cols[static_cast<size_t>(c)] & between) == 0) return c;
    return -1;
}

int CLinkGrid::OpenRow(int lo, int hi, int x1, int x2) const
{
    const int columnsBetween = std::abs(x2 - x1) - 1;
    if (columnsBetween <= 0) return lo;
    if (columnsBetween < hi - lo + 1) {
        uint64_t blocked = 0;
        for (int x = std::min(x1, x2) + 1; x < std::max(x1, x2); ++x) blocked |= m_cols[static_cast<size_t>(x)];
        const uint64_t open = ~blocked & RangeMask(lo, hi);
        return open ? __builtin_ctzll(open) : -1;
    }
    const uint64_t between = CLinkGrid::BetweenMask(x1, x2);
    for (int r = lo; r <= hi; ++r)
        if ((m_rows[static_cast<size_t>(r)] & between) == 0) return r;
    return -1;
}

bool CLinkGrid::FindLink(BoardPoint a, BoardPoint b, LinkPath& path) const
{
    if (a == b) return false;
    int lo1, hi1, lo2, hi2;
    RowReach(a.x, a.y, lo1, hi1);
    RowReach(b.x, b.y, lo2, hi2);
    int lo = std::max(lo1, lo2), hi = std::min(hi1, hi2);
    const int column = lo <= hi ? OpenColumn(lo, hi, a.y, b.y) : -1;
    if (column >= 0) {
        path = {{column, a.y}, {column, b.y}};
        return true;
    }
    ColumnReach(a.x, a.y, lo1, hi1);
    ColumnReach(b.x, b.y, lo2, hi2);
    lo = std::max(lo1, lo2);
    hi = std::min(hi1, hi2);
    const int row = lo <= hi ? OpenRow(lo, hi, a.x, b.x) : -1;
    if (row >= 0) {
        path = {{a.x, row}, {b.x, row}};
        return true;
    }
    return false;
}

bool CLinkGrid::CanLink(int x1, int y1, int x2, int y2) const
{
    LinkPath path;
    return FindLink({x1, y1}, {x2, y2}, path);
}
