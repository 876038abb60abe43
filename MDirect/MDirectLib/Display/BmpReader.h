// Windows bitmaps of every depth read by the desktop's BMP reader, as rows of blue, green, red bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pw {

// Where a bitmap's pixels go: told the picture's size, it answers where its top row starts and
// how many bytes lie between the starts of two rows (at least width * 3), or null to refuse it.
class BmpTarget {
public:
    virtual ~BmpTarget() = default;
    virtual std::uint8_t* RowsFor(int width, int height, std::size_t& stride) = 0;
};

// Reads the bitmap in data (palettes, 16, 24 and 32 bits, run-length coded or not) into the
// target, rows from the top. False for anything the reader refuses or the target turns down;
// the caller checks the stated size before handing the bytes over.
bool ReadBmpRows(const std::uint8_t* data, std::size_t size, BmpTarget& target);

}  // namespace pw
