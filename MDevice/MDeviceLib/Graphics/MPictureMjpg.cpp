// Our own ".MJPG" pictures: a JPEG colour stream whose head is stored as codec blocks, plus an
// optional alpha plane stored as codec blocks at 1, 4 or 8 bits per pixel.
#include <cstring>
#include <memory>
#include <new>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"
#include "MDevice/MDeviceLib/File/CodecLimits.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"
#include "MDevice/MDeviceLib/Graphics/private/MPictureDecoders.h"

namespace pw::picture {
namespace {

constexpr std::size_t kMjpgHeaderSize = 40;
constexpr std::uint8_t kMjpgMagic[5] = {'M', 'J', 'P', 'G', 0};
// Neither section may claim to expand beyond this; larger is damage, refused before allocating.
constexpr std::int64_t kMaxUnpackedSize = std::int64_t{64} << 20;

enum AlphaType : std::int32_t { kAlphaOneBit = 1, kAlphaFourBits = 2, kAlphaEightBits = 3 };

struct MjpgHeader {
    std::int32_t colorOffset, colorLength, packedLength, unpackedSize;
    std::int32_t alphaOffset, alphaLength, alphaUnpackedSize, alphaType;
};

// Every block takes at least its header and one stored byte and gives at most one codec block, so
// a section can only expand so far; a header claiming more is damage, refused before allocating.
bool ExpansionPossible(std::int64_t packedLength, std::int64_t unpackedSize)
{
    const std::int64_t maxBlocks = packedLength / static_cast<std::int64_t>(pw::kBlockHeaderSize + 1);
    return unpackedSize <= maxBlocks * static_cast<std::int64_t>(pw::kCodecBlockSize);
}

bool SectionInside(std::int64_t offset, std::int64_t length, std::size_t fileSize)
{
    return offset >= 0 && length >= 0 && offset + length <= static_cast<std::int64_t>(fileSize);
}

// Reads and checks the header. Beyond the stored format's own rule (magic, sections inside the
// file) negative or oversized lengths are refused, since they cannot describe real data.
bool ReadHeader(const std::uint8_t* data, std::size_t size, MjpgHeader& h)
{
    if (size < kMjpgHeaderSize || std::memcmp(data, kMjpgMagic, sizeof kMjpgMagic) != 0) return false;
    h = MjpgHeader{ReadLeInt32(data + 8),  ReadLeInt32(data + 12), ReadLeInt32(data + 16), ReadLeInt32(data + 20),
                   ReadLeInt32(data + 24), ReadLeInt32(data + 28), ReadLeInt32(data + 32), ReadLeInt32(data + 36)};
    if (!SectionInside(h.colorOffset, h.colorLength, size)) return false;
    if (h.packedLength < 0 || h.packedLength > h.colorLength) return false;
    if (h.unpackedSize < 0 || h.unpackedSize > kMaxUnpackedSize) return false;
    if (!ExpansionPossible(h.packedLength, h.unpackedSize)) return false;
    // The format's own rule holds whether or not there is alpha: the alpha section, even an
    // empty one, ends inside the file.
    if (std::int64_t{h.alphaOffset} + h.alphaLength > static_cast<std::int64_t>(size)) return false;
    if (h.alphaLength > 0) {
        if (!SectionInside(h.alphaOffset, h.alphaLength, size)) return false;
        if (h.alphaUnpackedSize < 0 || h.alphaUnpackedSize > kMaxUnpackedSize) return false;
        if (!ExpansionPossible(h.alphaLength, h.alphaUnpackedSize)) return false;
    }
    return true;
}

// The JPEG stream: the expansion of the packed head followed by the unchanged tail.
std::unique_ptr<std::uint8_t[]> BuildColorStream(const std::uint8_t* data, const MjpgHeader& h, std::size_t& length)
{
    const std::size_t tail = static_cast<std::size_t>(h.colorLength - h.packedLength);
    length = static_cast<std::size_t>(h.unpackedSize) + tail;
    std::unique_ptr<std::uint8_t[]> stream(new (std::nothrow) std::uint8_t[length == 0 ? 1 : length]);
    if (!stream) return nullptr;
    const std::uint8_t* section = data + h.colorOffset;
    if (h.packedLength > 0 || h.unpackedSize > 0) {
        if (!UnpackBlocks(section, static_cast<std::size_t>(h.packedLength), stream.get(),
                          static_cast<std::size_t>(h.unpackedSize))) {
            return nullptr;
        }
    }
    if (tail > 0) std::memcpy(stream.get() + h.unpackedSize, section + h.packedLength, tail);
    return stream;
}

// Spreads the expanded alpha section to one byte per pixel. False when the plane is too short.
bool SpreadAlpha(const std::uint8_t* packed, std::size_t packedSize, std::int32_t type, std::size_t pixels,
                 std::uint8_t* plane)
{
    switch (type) {
    case kAlphaEightBits:
        if (packedSize < pixels) return false;
        std::memcpy(plane, packed, pixels);
        return true;
    case kAlphaOneBit:
        if (packedSize < (pixels + 7) / 8) return false;
        for (std::size_t i = 0; i < pixels; ++i) plane[i] = (packed[i / 8] >> (i % 8)) & 1 ? 255 : 0;
        return true;
    case kAlphaFourBits:
        if (packedSize < (pixels + 1) / 2) return false;
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint8_t nibble = (packed[i / 2] >> (i % 2 == 0 ? 0 : 4)) & 0x0F;
            plane[i] = nibble == 0x0F ? 0xFF : static_cast<std::uint8_t>(nibble << 4);
        }
        return true;
    default: return false;
    }
}

bool IsKnownAlphaType(std::int32_t type)
{
    return type == kAlphaOneBit || type == kAlphaFourBits || type == kAlphaEightBits;
}

// The alpha plane of the picture, or null with ok still true when the file has none.
std::unique_ptr<std::uint8_t[]> ReadAlpha(const std::uint8_t* data, const MjpgHeader& h, int width, int height,
                                          bool& ok)
{
    ok = true;
    if (h.alphaLength < 1) return nullptr;
    const std::size_t unpackedSize = static_cast<std::size_t>(h.alphaUnpackedSize);
    std::unique_ptr<std::uint8_t[]> unpacked(new (std::nothrow) std::uint8_t[unpackedSize == 0 ? 1 : unpackedSize]);
    if (!unpacked ||
        !UnpackBlocks(data + h.alphaOffset, static_cast<std::size_t>(h.alphaLength), unpacked.get(), unpackedSize)) {
        ok = false;
        return nullptr;
    }
    if (!IsKnownAlphaType(h.alphaType)) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    std::unique_ptr<std::uint8_t[]> plane(new (std::nothrow) std::uint8_t[pixels]);
    if (!plane || !SpreadAlpha(unpacked.get(), unpackedSize, h.alphaType, pixels, plane.get())) {
        ok = false;
        return nullptr;
    }
    return plane;
}

}  // namespace

bool DecodeMjpgFile(const std::uint8_t* data, std::size_t size, MPicture& out)
{
    out.Free();
    MjpgHeader header{};
    if (data == nullptr || !ReadHeader(data, size, header)) return false;

    std::size_t streamLength = 0;
    std::unique_ptr<std::uint8_t[]> stream = BuildColorStream(data, header, streamLength);
    if (!stream) return false;
    if (!DecodeJpegStream(stream.get(), streamLength, FourComponents::YccAlphaPremultiplied, out)) return false;
    stream.reset();

    bool alphaOk = true;
    std::unique_ptr<std::uint8_t[]> alpha = ReadAlpha(data, header, out.GetWidth(), out.GetHeight(), alphaOk);
    if (!alphaOk) {
        out.Free();
        return false;
    }
    out.SetAlphaPlane(std::move(alpha));
    return true;
}

}  // namespace pw::picture
