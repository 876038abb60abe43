// The parser for animated (RIFF ACON) and static cursor files; bounds-checked throughout.
#include "MDevice/MDeviceLib/Window/CursorFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "MDevice/MDeviceLib/Core/ByteOrder.h"

namespace pw {

namespace {

// Compares exactly four bytes; the caller must make sure they are readable.
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// A byte range that refuses to read outside itself.
struct Span {
    const uint8_t* data = nullptr;
    size_t size = 0;

    // Testing offset first and then comparing against size - offset keeps offset + length from
    // overflowing; with size 10, offset 8 and length 4, 4 <= 2 fails.
    bool Has(size_t offset, size_t length) const { return offset <= size && length <= size - offset; }
    // Does no checking of its own; callers test Has before taking a sub-range.
    Span Sub(size_t offset, size_t length) const { return Span{data + offset, length}; }
};

constexpr uint32_t kIconFlag = 1;      // frames are icon/cursor files
constexpr uint32_t kSequenceFlag = 2;  // a "seq " chunk orders the frames
constexpr size_t kDibHeaderMin = 40;
constexpr size_t kIconDirSize = 6;
constexpr size_t kIconEntrySize = 16;
constexpr size_t kAniHeaderSize = 36;

// Bitmap rows are padded to a multiple of 4 bytes: width 13 at 1 bit gives (13 + 31) / 32 * 4 = 4
// bytes, and at 24 bits (312 + 31) / 32 * 4 = 40.
size_t RowBytes(int width, int bits) { return (size_t(width) * size_t(bits) + 31) / 32 * 4; }

// Reads the device-independent bitmap of one icon/cursor entry (colour rows then AND mask).
bool DecodeDib(Span dib, CursorImage& image)
{
    if (!dib.Has(0, kDibHeaderMin)) return false;
    if (dib.Has(0, 4) && dib.data[0] == 0x89 && dib.data[1] == 'P') return false;  // PNG frame
    const uint32_t headerSize = ReadLe32(dib.data);
    const int32_t width = ReadLeInt32(dib.data + 4);
    // This height counts the colour rows and the mask rows together, so a 32x32 entry stores 64.
    const int32_t doubledHeight = ReadLeInt32(dib.data + 8);
    const int bits = ReadLe16(dib.data + 14);
    const uint32_t compression = ReadLe32(dib.data + 16);
    const uint32_t colorsUsed = ReadLe32(dib.data + 32);
    if (headerSize < kDibHeaderMin || !dib.Has(0, headerSize) || compression != 0) return false;
    if (width <= 0 || width > kMaxCursorSide || doubledHeight <= 0 || doubledHeight > 2 * kMaxCursorSide) return false;
    const int height = doubledHeight / 2;
    // A stored height of 1 halves to 0 and is refused here.
    if (height <= 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;

    size_t offset = headerSize;
    uint32_t palette[256] = {};
    if (bits <= 8) {
        // maxColors is 2, 16 or 256. Entries past colorsUsed stay 0 in the 256-slot table, so a
        // pixel index beyond the palette reads 0 and never goes out of bounds.
        const uint32_t maxColors = 1u << bits;
        const uint32_t colors = colorsUsed == 0 ? maxColors : colorsUsed;
        if (colors > maxColors || !dib.Has(offset, size_t(colors) * 4)) return false;
        // The palette's top byte is masked off; opacity comes from the mask further down.
        for (uint32_t i = 0; i < colors; ++i) palette[i] = ReadLe32(dib.data + offset + i * 4) & 0xFFFFFFu;
        offset += size_t(colors) * 4;
    }
    const size_t colorRow = RowBytes(width, bits);
    const size_t maskRow = RowBytes(width, 1);
    // The colour rows must be wholly present, while a missing or short mask only sets hasMask to
    // false.
    if (!dib.Has(offset, colorRow * size_t(height))) return false;
    const uint8_t* colorBits = dib.data + offset;
    const size_t maskOffset = offset + colorRow * size_t(height);
    const bool hasMask = dib.Has(maskOffset, maskRow * size_t(height));
    const uint8_t* maskBits = hasMask ? dib.data + maskOffset : nullptr;

    image.width = width;
    image.height = height;
    image.argb.assign(size_t(width) * size_t(height), 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row 0 reads the last stored row.
        const uint8_t* row = colorBits + size_t(height - 1 - y) * colorRow;  // bottom-up rows
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            switch (bits) {
            case 1: pixel = palette[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
            // In 4-bit data the even pixel sits in the high nibble.
            case 4: pixel = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
            case 8: pixel = palette[row[x]]; break;
            case 24: pixel = ReadLe24(row + size_t(x) * 3); break;
            default:
                pixel = ReadLe32(row + size_t(x) * 4);
                anyAlpha |= (pixel >> 24) != 0;
                break;
            }
            image.argb[size_t(y) * size_t(width) + size_t(x)] = pixel;
        }
    }
    // A 32-bit frame whose alpha bytes are all zero counts as having no alpha and falls through to
    // the mask.
    if (bits == 32 && anyAlpha) return true;  // the alpha channel says it all
    // With neither alpha nor a mask, transparency is unknown, so the frame is refused.
    if (!maskBits) return false;
    // AND bit 1 leaves the screen showing through (transparent); inverting pixels (AND 1 with a
    // colour) cannot be shown by a colour cursor and stay transparent too.
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = maskBits + size_t(height - 1 - y) * maskRow;
        for (int x = 0; x < width; ++x) {
            const bool transparent = (row[x >> 3] >> (7 - (x & 7))) & 1;
            uint32_t& pixel = image.argb[size_t(y) * size_t(width) + size_t(x)];
            // Opaque pixels get alpha 0xFF; the colour bits are kept as they are.
            pixel = transparent ? 0 : (pixel | 0xFF000000u);
        }
    }
    return true;
}

// hotX and hotY are -1 for icon files, whose entries carry no hotspot.
struct IconEntry {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    int bits = 0;
    Span dib;
};

// How much we want an entry: near 32x32 first, then more colour bits.
bool Better(const IconEntry& a, const IconEntry& b)
{
    const int distanceA = std::abs(a.width - 32) + std::abs(a.height - 32);
    const int distanceB = std::abs(b.width - 32) + std::abs(b.height - 32);
    // Distance from 32x32 is compared first: 48x48 and 16x16 both score 32 and tie, so the deeper
    // colour wins.
    if (distanceA != distanceB) return distanceA < distanceB;
    return a.bits > b.bits;
}

bool ParseIcon(Span file, CursorImage& out)
{
    if (!file.Has(0, kIconDirSize)) return false;
    const int type = ReadLe16(file.data + 2);
    const int count = ReadLe16(file.data + 4);
    // The directory's first word must be 0; type 1 means icons and type 2 means cursors.
    if (ReadLe16(file.data) != 0 || (type != 1 && type != 2) || count < 1 || count > kMaxIconEntries) return false;
    if (!file.Has(kIconDirSize, size_t(count) * kIconEntrySize)) return false;

    bool found = false;
    IconEntry best;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = file.data + kIconDirSize + size_t(i) * kIconEntrySize;
        const uint32_t length = ReadLe32(e + 8);
        const uint32_t offset = ReadLe32(e + 12);
        // Skipping entries too short for a header keeps the reads at offsets 4 to 15 below in
        // bounds.
        if (!file.Has(offset, length) || length < kDibHeaderMin) continue;
        IconEntry entry;
        entry.dib = file.Sub(offset, length);
        // Clamped only for ranking; DecodeDib refuses sizes out of range.
        entry.width = std::clamp<int32_t>(ReadLeInt32(entry.dib.data + 4), 0, 2 * kMaxCursorSide);
        entry.height = std::clamp<int32_t>(ReadLeInt32(entry.dib.data + 8) / 2, 0, 2 * kMaxCursorSide);
        entry.bits = ReadLe16(entry.dib.data + 14);
        // Only cursor files keep a hotspot in entry bytes 4 to 7.
        entry.hotX = type == 2 ? ReadLe16(e + 4) : -1;
        entry.hotY = type == 2 ? ReadLe16(e + 6) : -1;
        // Better is strict, so among entries that rank the same the earlier one stays.
        if (!found || Better(entry, best)) {
            best = entry;
            found = true;
        }
    }
    if (!found) return false;
    CursorImage image;
    // Only the best entry is decoded; when it fails, the whole parse fails and no other entry is
    // tried.
    if (!DecodeDib(best.dib, image)) return false;
    // An icon used as a cursor points with its centre.
    image.hotX = best.hotX < 0 ? image.width / 2 : std::min(best.hotX, image.width - 1);
    image.hotY = best.hotY < 0 ? image.height / 2 : std::min(best.hotY, image.height - 1);
    out = std::move(image);
    return true;
}

// The Spans point into the caller's bytes and stay empty when their chunk is absent.
struct AniChunks {
    bool haveHeader = false;
    uint32_t frameCount = 0;
    uint32_t stepCount = 0;
    uint32_t displayRate = 0;
    uint32_t flags = 0;
    Span rate;
    Span sequence;
    std::vector<Span> icons;
};

// Walks the chunks of a RIFF body (after its 4-byte form type); false when a chunk overruns.
template <typename Visit>
bool WalkChunks(Span body, Visit visit)
{
    size_t offset = 0;
    while (body.Has(offset, 8)) {
        const uint8_t* header = body.data + offset;
        const uint32_t length = ReadLe32(header + 4);
        if (!body.Has(offset + 8, length)) return false;
        if (!visit(header, body.Sub(offset + 8, length))) return false;
        // Chunks are padded to an even length, so a 5-byte chunk moves the offset by 8 + 5 + 1 =
        // 14.
        offset += 8 + size_t(length) + (length & 1);
    }
    return true;
}

bool CollectAniChunks(Span body, AniChunks& chunks)
{
    return WalkChunks(body, [&](const uint8_t* header, Span chunk) {
        if (Tag(header, "anih")) {
            if (chunk.size < kAniHeaderSize) return false;
            chunks.haveHeader = true;
            chunks.frameCount = ReadLe32(chunk.data + 4);
            chunks.stepCount = ReadLe32(chunk.data + 8);
            chunks.displayRate = ReadLe32(chunk.data + 28);
            chunks.flags = ReadLe32(chunk.data + 32);
        } else if (Tag(header, "rate")) {
            chunks.rate = chunk;
        } else if (Tag(header, "seq ")) {
            chunks.sequence = chunk;
        } else if (Tag(header, "LIST") && chunk.size >= 4 && Tag(chunk.data, "fram")) {
            // The 4-byte list type is skipped and the nested chunks are walked; subchunks other
            // than "icon" are passed over.
            return WalkChunks(chunk.Sub(4, chunk.size - 4), [&](const uint8_t* sub, Span icon) {
                if (!Tag(sub, "icon")) return true;
                // A list holding more than kMaxCursorFrames icons makes the whole parse fail.
                if (chunks.icons.size() >= size_t(kMaxCursorFrames)) return false;
                chunks.icons.push_back(icon);
                return true;
            });
        }
        return true;
    });
}

// 6 jiffies give 100 ms, and 0 is raised to 1 jiffy, which gives 16 ms. The one-hour cap of 216000
// jiffies times 1000 still fits in 32 bits.
int JiffiesToMs(uint32_t jiffies)
{
    const uint32_t clamped = std::clamp<uint32_t>(jiffies, 1, 60u * 60u * kJiffiesPerSecond);
    return static_cast<int>(clamped * 1000u / kJiffiesPerSecond);
}

bool ParseAni(Span riff, CursorAnimation& out)
{
    // ParseCursorFile has already checked for at least 12 bytes, so this read is in bounds.
    const uint32_t declared = ReadLe32(riff.data + 4);
    // A RIFF size longer than the file is damage; a shorter one limits what we read.
    if (declared < 4 || !riff.Has(8, declared)) return false;
    AniChunks chunks;
    // The declared size counts from offset 8 and includes the 4-byte form type, so the body starts
    // at 12 and holds declared - 4 bytes.
    if (!CollectAniChunks(riff.Sub(12, declared - 4), chunks)) return false;
    if (!chunks.haveHeader || !(chunks.flags & kIconFlag)) return false;
    if (chunks.frameCount < 1 || chunks.frameCount > uint32_t(kMaxCursorFrames)) return false;
    // Extra icons beyond frameCount are allowed and ignored.
    if (chunks.icons.size() < chunks.frameCount) return false;

    // A sequence flag without a "seq " chunk falls back to playing the frames in order.
    const bool sequenced = (chunks.flags & kSequenceFlag) && chunks.sequence.size > 0;
    const uint32_t steps = sequenced ? chunks.stepCount : chunks.frameCount;
    if (steps < 1 || steps > uint32_t(kMaxCursorSteps)) return false;
    if (sequenced && chunks.sequence.size < size_t(steps) * 4) return false;
    // The rate chunk is used only when it covers every step; otherwise every step gets
    // displayRate.
    const bool rated = chunks.rate.size >= size_t(steps) * 4;

    CursorAnimation animation;
    animation.frames.resize(chunks.frameCount);
    for (uint32_t i = 0; i < chunks.frameCount; ++i) {
        // Each "icon" chunk is a whole cursor/icon file, and one bad frame fails the whole
        // animation.
        if (!ParseIcon(chunks.icons[i], animation.frames[i])) return false;
    }
    animation.steps.resize(steps);
    for (uint32_t i = 0; i < steps; ++i) {
        const uint32_t frame = sequenced ? ReadLe32(chunks.sequence.data + size_t(i) * 4) : i;
        // Sequence entries are frame indices read from the file, so each one is checked against
        // frameCount.
        if (frame >= chunks.frameCount) return false;
        animation.steps[i].frame = static_cast<int>(frame);
        animation.steps[i].durationMs =
            JiffiesToMs(rated ? ReadLe32(chunks.rate.data + size_t(i) * 4) : chunks.displayRate);
    }
    out = std::move(animation);
    return true;
}

}  // namespace

bool ParseIconResource(const uint8_t* data, size_t size, CursorImage& out)
{
    out = CursorImage{};
    if (!data) return false;
    return ParseIcon(Span{data, size}, out);
}

bool ParseCursorFile(const uint8_t* data, size_t size, CursorAnimation& out)
{
    out = CursorAnimation{};
    // 12 bytes covers the RIFF header plus its form type and also the 6-byte icon directory.
    if (!data || size < 12) return false;
    const Span file{data, size};
    if (Tag(data, "RIFF")) {
        if (!Tag(data + 8, "ACON")) return false;
        return ParseAni(file, out);
    }
    CursorImage image;
    if (!ParseIcon(file, image)) return false;
    out.frames.push_back(std::move(image));
    // A single step of duration 0; CursorSchedule never advances with fewer than two steps, so it
    // is shown and never switched.
    out.steps.push_back(CursorStep{0, 0});
    return true;
}

}  // namespace pw
