// Builds small cursor files byte by byte (icon/cursor directories, bitmaps, RIFF ACON) for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pw::test {

// Appends little-endian integers and four-character tags to a growing string.
class Bytes {
public:
    // Keeps only the low byte, so U8(0x1FF) appends 0xFF.
    Bytes& U8(uint32_t v)
    {
        m_s.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    // Writes the low byte first: U16(0x1234) appends 34 12. U32 builds on this in the same way.
    Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    Bytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    // Copies exactly four characters, so the tag must have at least four.
    Bytes& Tag(const char* tag)
    {
        m_s.append(tag, 4);
        return *this;
    }
    Bytes& Append(const std::string& s)
    {
        m_s += s;
        return *this;
    }
    const std::string& Str() const { return m_s; }

private:
    std::string m_s;
};

// A bottom-up bitmap with its AND mask; colour(x, y) gives a palette index for paletted depths,
// else 0xAARRGGBB (24-bit drops the alpha); transparent(x, y) sets the AND bit.
inline std::string MakeDib(int width, int height, int bits, const std::vector<uint32_t>& palette,
                           const std::function<uint32_t(int, int)>& colour,
                           const std::function<bool(int, int)>& transparent, bool withMask = true)
{
    Bytes b;
    // Writes a 40-byte bitmap header. The height is doubled because an icon bitmap counts the
    // colour rows and the mask rows together. After planes and depth come compression (byte offset
    // 16), image size and two resolution fields, all zero here. The last two fields are the
    // palette size and 0.
    b.U32(40).U32(uint32_t(width)).U32(uint32_t(height * 2)).U16(1).U16(uint32_t(bits)).U32(0).U32(0).U32(0).U32(0);
    b.U32(uint32_t(palette.size())).U32(0);
    // Palette entries are written with the top byte cleared.
    for (uint32_t entry : palette) b.U32(entry & 0xFFFFFF);
    // Each row is padded to whole 32-bit words. For example, 3 pixels at 4 bits are 12 bits, and
    // (12 + 31) / 32 * 4 gives 4 bytes.
    const size_t colourRow = (size_t(width) * bits + 31) / 32 * 4;
    // Rows are written from the bottom up, so y = height - 1 comes first.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(colourRow, '\0');
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            switch (bits) {
            // Packs the most significant bit first, so x = 0 is bit 7 of byte 0.
            case 1: row[size_t(x) / 8] = char(row[size_t(x) / 8] | ((c & 1) << (7 - x % 8))); break;
            // An even x takes the high nibble and an odd x the low nibble.
            case 4: row[size_t(x) / 2] = char(row[size_t(x) / 2] | ((c & 15) << (x % 2 ? 0 : 4))); break;
            case 8: row[size_t(x)] = char(c); break;
            // Writes the low byte first, so 0x0000FF is stored as FF 00 00. Depth 32 and any other
            // depth take the four-byte default.
            case 24:
                for (int i = 0; i < 3; ++i) row[size_t(x) * 3 + i] = char(c >> (8 * i));
                break;
            default:
                for (int i = 0; i < 4; ++i) row[size_t(x) * 4 + i] = char(c >> (8 * i));
                break;
            }
        }
        b.Append(row);
    }
    if (withMask) {
        // The AND mask uses one bit per pixel, with its rows padded to whole words in the same
        // way.
        const size_t maskRow = (size_t(width) + 31) / 32 * 4;
        for (int y = height - 1; y >= 0; --y) {
            std::string row(maskRow, '\0');
            for (int x = 0; x < width; ++x) {
                if (transparent(x, y)) row[size_t(x) / 8] = char(row[size_t(x) / 8] | (1 << (7 - x % 8)));
            }
            b.Append(row);
        }
    }
    return b.Str();
}

struct IconPart {
    std::string dib;
    int width;
    int height;
    int hotX = 0;
    int hotY = 0;
};

// An icon (type 1) or cursor (type 2) file holding the given pictures.
inline std::string MakeIconFile(const std::vector<IconPart>& parts, int type = 2)
{
    Bytes b;
    b.U16(0).U16(uint32_t(type)).U16(uint32_t(parts.size()));
    // Six header bytes, then one 16-byte entry per picture, so the first picture starts at 6 +
    // 16n.
    uint32_t offset = 6 + 16 * uint32_t(parts.size());
    for (const IconPart& part : parts) {
        // Width and height are kept to their low byte, so a width of 256 is written as 0. The
        // colour count and reserved byte are written as zero.
        b.U8(uint32_t(part.width)).U8(uint32_t(part.height)).U8(0).U8(0);
        // The hotspot goes in the two 16-bit fields. After them come the picture's size and its
        // offset in the file.
        b.U16(uint32_t(part.hotX)).U16(uint32_t(part.hotY)).U32(uint32_t(part.dib.size())).U32(offset);
        offset += uint32_t(part.dib.size());
    }
    for (const IconPart& part : parts) b.Append(part.dib);
    return b.Str();
}

// Writes the tag, the body size and the body. An odd body gets one pad byte, which the size field
// does not count.
inline std::string Chunk(const char* tag, const std::string& body)
{
    Bytes b;
    b.Tag(tag).U32(uint32_t(body.size())).Append(body);
    if (body.size() % 2) b.U8(0);
    return b.Str();
}

inline std::string DwordList(const std::vector<uint32_t>& values)
{
    Bytes b;
    for (uint32_t v : values) b.U32(v);
    return b.Str();
}

struct AniSpec {
    std::vector<std::string> frames;  // icon/cursor files
    // A nonzero count overrides the real number, so tests can build files whose header disagrees
    // with the frames.
    uint32_t frameCount = 0;          // 0: frames.size()
    uint32_t stepCount = 0;           // 0: frames.size()
    uint32_t displayRate = 10;
    uint32_t flags = 1;
    std::vector<uint32_t> rates;
    std::vector<uint32_t> sequence;
    bool withHeader = true;
};

inline std::string MakeAni(const AniSpec& spec)
{
    std::string body = "ACON";
    if (spec.withHeader) {
        Bytes header;
        const uint32_t frames = spec.frameCount ? spec.frameCount : uint32_t(spec.frames.size());
        const uint32_t steps = spec.stepCount ? spec.stepCount : uint32_t(spec.frames.size());
        // Writes nine dwords (36 bytes): size, frames, steps, four zero size and depth fields,
        // then the display rate and flags.
        header.U32(36).U32(frames).U32(steps).U32(0).U32(0).U32(0).U32(0).U32(spec.displayRate).U32(spec.flags);
        body += Chunk("anih", header.Str());
    }
    // Chunks go in a fixed order: anih, then the optional rate and seq, then a LIST of icon
    // chunks. The whole file is wrapped in RIFF.
    if (!spec.rates.empty()) body += Chunk("rate", DwordList(spec.rates));
    if (!spec.sequence.empty()) body += Chunk("seq ", DwordList(spec.sequence));
    std::string list = "fram";
    for (const std::string& frame : spec.frames) list += Chunk("icon", frame);
    body += Chunk("LIST", list);
    return Chunk("RIFF", body);
}

}  // namespace pw::test
