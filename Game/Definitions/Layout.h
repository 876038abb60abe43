// Board layouts: a grid of cells, some marked as tile cells, and the list of them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pw::layout {
// Bytes before the cells in a layout file: width and height, signed 32-bit little-endian.
inline constexpr size_t kHeaderBytes = 8;
// A cell byte that marks a tile cell; any other value is an empty cell.
inline constexpr uint8_t kTileCell = 1;
// Columns and rows are stored as single bytes in the saved game, so they stay below 256.
inline constexpr int kMaxDimension = 256;
// Layout names are kept in 33 bytes: 32 characters and a terminating zero.
inline constexpr size_t kMaxNameLength = 32;
}  // namespace pw::layout

struct CLayout {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> vecCells;  // nWidth * nHeight bytes, rows from the top
    std::string strName;            // at most 32 characters

    bool IsTileCell(int x, int y) const
    {
        return vecCells[static_cast<size_t>(y) * nWidth + x] == pw::layout::kTileCell;
    }
    int CountTileCells() const;

    // Reads a layout file: the size must be exactly 8 + W * H, with 1 <= W, H <= 256.
    static bool Parse(const void* data, size_t size, CLayout& out);
    // Names longer than 32 characters are cut to 32.
    static std::string CutName(const std::string& name);
};

// The configured layouts in layout order; every look-up takes the number modulo the count.
class CLayoutList {
public:
    void Clear() { m_vecLayouts.clear(); }
    void Add(CLayout layout);
    int GetCount() const { return static_cast<int>(m_vecLayouts.size()); }
    bool IsEmpty() const { return m_vecLayouts.empty(); }
    // Layout n modulo the count (negative numbers wrap too). The list must not be empty.
    const CLayout& Get(int n) const;
    // The number of the layout Get(n) gives: n modulo the count, never negative.
    int IndexOf(int n) const;

private:
    std::vector<CLayout> m_vecLayouts;
};
