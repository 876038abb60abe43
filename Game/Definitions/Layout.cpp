// Board layouts: the layout file format and the list kept for the life of the program.
#include "Game/Definitions/Layout.h"

#include <cstring>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"
#include "MDevice/MDeviceLib/Core/Debug.h"

using namespace pw::layout;

int CLayout::CountTileCells() const
{
    int count = 0;
    // Each comparison adds 1 or 0, so only cells equal to kTileCell are counted.
    for (uint8_t cell : vecCells) count += cell == kTileCell;
    return count;
}

bool CLayout::Parse(const void* data, size_t size, CLayout& out)
{
    if (!data || size < kHeaderBytes) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Width and height are two little-endian 32-bit words at the start of the data, before the
    // cells.
    const int32_t width = pw::ReadLeInt32(bytes);
    const int32_t height = pw::ReadLeInt32(bytes + 4);
    // Negative sizes could multiply to a plausible cell count; sizes past 256 cannot be saved.
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension) return false;
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The data must hold exactly one byte per cell after the header. A 3 by 2 layout needs
    // kHeaderBytes + 6 bytes, and any extra or missing byte rejects it. out is written only after
    // this.
    if (size != kHeaderBytes + cells) return false;
    out.nWidth = width;
    out.nHeight = height;
    out.vecCells.assign(bytes + kHeaderBytes, bytes + size);
    return true;
}

std::string CLayout::CutName(const std::string& name)
{
    // Building from c_str() stops at the first embedded NUL before the cut to kMaxNameLength.
    const std::string terminated(name.c_str());
    return terminated.size() > kMaxNameLength ? terminated.substr(0, kMaxNameLength) : terminated;
}

void CLayoutList::Add(CLayout layout) { m_vecLayouts.push_back(std::move(layout)); }

int CLayoutList::IndexOf(int n) const
{
    ASSERT(!m_vecLayouts.empty());
    const int count = GetCount();
    // Wraps n the same way as the statistics' Wrap: -1 with 5 layouts gives 4. An empty list would
    // divide by zero, hence the ASSERT.
    const int index = n % count;
    return index < 0 ? index + count : index;
}

const CLayout& CLayoutList::Get(int n) const { return m_vecLayouts[static_cast<size_t>(IndexOf(n))]; }
