// Windows bitmaps to 24-bit pictures through the platform's BMP reader, whatever their depth.
#include <cstdlib>
#include <memory>
#include <new>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"
#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"
#include "MDevice/MDeviceLib/Graphics/private/MPictureDecoders.h"
#include "MDirect/MDirectLib/Display/BmpReader.h"

namespace pw::picture {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;

// Refuses bitmaps whose stated size is out of bounds before the reader allocates for them.
bool HeaderSizeAllowed(const std::uint8_t* data, std::size_t size)
{
    if (size < kFileHeaderSize + kCoreHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t infoSize = ReadLe32(data + kFileHeaderSize);
    if (infoSize == kCoreHeaderSize) {
        return SizeAllowed(ReadLe16(data + 18), ReadLe16(data + 20));
    }
    if (size < kFileHeaderSize + 12) return false;
    const long long width = static_cast<std::int32_t>(ReadLe32(data + 18));
    const long long height = static_cast<std::int32_t>(ReadLe32(data + 22));
    return SizeAllowed(width, std::llabs(height));
}

// The picture's pixels, made once the reader knows the size: rows of its stride, zeroed.
class PictureRows : public BmpTarget {
public:
    std::uint8_t* RowsFor(int width, int height, std::size_t& stride) override
    {
        if (!SizeAllowed(width, height)) return nullptr;
        m_width = width;
        m_height = height;
        m_stride = RowStride24(width);
        m_pixels.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(m_stride) * height]());
        stride = static_cast<std::size_t>(m_stride);
        return m_pixels.get();
    }
    void MoveInto(MPicture& out) { out.Adopt(std::move(m_pixels), m_width, m_height, m_stride, nullptr); }

private:
    std::unique_ptr<std::uint8_t[]> m_pixels;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
};

}  // namespace

bool DecodeBmpStream(const std::uint8_t* data, std::size_t size, MPicture& out)
{
    out.Free();
    if (data == nullptr || !HeaderSizeAllowed(data, size)) return false;
    PictureRows rows;
    if (!ReadBmpRows(data, size, rows)) return false;
    rows.MoveInto(out);
    return true;
}

}  // namespace pw::picture
