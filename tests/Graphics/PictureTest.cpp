// Decoding of ".JPG", ".GIF", ".BMP" and ".MJPG" pictures, and refusal of damaged bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"
#include "PictureFixtures.h"

using pw::test::Bytes;

namespace {

// The blue, green, red bytes of the picture at (x, y).
struct Bgr {
    int b, g, r;
};

Bgr PixelAt(const MPicture& picture, int x, int y)
{
    // Rows are addressed through GetRowStride rather than width * 3 because stored rows are padded
    // to four bytes. Row 0 is the top row, so y needs no flipping. For width 10 the stride is 32,
    // so pixel (1, 0) reads bytes 3 to 5.
    const std::uint8_t* p = picture.GetPixels() + static_cast<std::size_t>(y) * picture.GetRowStride() + x * 3;
    return {p[0], p[1], p[2]};
}

// The expected values come in red, green, blue order while the Bgr holds them by name. Each
// channel gets the same tolerance: a few steps for lossy JPEG, zero for GIF and BMP.
void ExpectNear(Bgr actual, int r, int g, int b, int tolerance)
{
    EXPECT_NEAR(actual.r, r, tolerance);
    EXPECT_NEAR(actual.g, g, tolerance);
    EXPECT_NEAR(actual.b, b, tolerance);
}

// An RGB image of 16 x 16: the top half red-ish, the bottom half blue-ish.
Bytes TwoBandRgb()
{
    // Samples are interleaved R, G, B as EncodeJpeg takes them. The top eight rows are (200, 40,
    // 30) and the bottom eight are (20, 40, 210). Flat bands keep the JPEG error small enough for
    // a tolerance of 3.
    Bytes samples(16 * 16 * 3);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &samples[(y * 16 + x) * 3];
            p[0] = y < 8 ? 200 : 20;
            p[1] = 40;
            p[2] = y < 8 ? 30 : 210;
        }
    }
    return samples;
}

// Every decoder must give a 24-bit bottom-line format whose rows are rounded up to four bytes.
// Width 10 gives (30 + 3) / 4 * 4 = 32, width 5 gives 16 and width 7 gives 24. The header must say
// 40 bytes and stride * height image bytes.
void ExpectWellFormed(const MPicture& picture, int width, int height)
{
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.GetWidth(), width);
    EXPECT_EQ(picture.GetHeight(), height);
    EXPECT_EQ(picture.GetBitCount(), 24);
    EXPECT_EQ(picture.GetRowStride(), (width * 3 + 3) / 4 * 4);
    ASSERT_NE(picture.GetHeader(), nullptr);
    EXPECT_EQ(picture.GetHeader()->biSize, 40u);
    EXPECT_EQ(picture.GetHeader()->biSizeImage, static_cast<std::uint32_t>(picture.GetRowStride() * height));
}

// The alpha plane of an ".MJPG" of the given size whose plane is stored in the given packing.
Bytes MjpgWithAlpha(int width, int height, const Bytes& alphaPlane, int alphaType)
{
    // The colour part is a flat grey 128 JPEG stored wholly as blocks, so there is no tail. The
    // alpha bytes go in unchanged, already in the packing of alphaType.
    Bytes grey(static_cast<std::size_t>(width) * height, 128);
    pw::test::MjpgParts parts;
    parts.jpeg = pw::test::EncodeJpeg(width, height, 1, grey);
    parts.packedPrefix = parts.jpeg.size();
    parts.alphaPlane = alphaPlane;
    parts.alphaType = alphaType;
    return pw::test::BuildMjpg(parts);
}

// Writes value least significant byte first over four existing bytes. The caller must keep at + 4
// within the buffer. The tests use it to patch the 40-byte MJPG header in place.
void PutLe32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

TEST(Picture, ColourJpegDecodesTopRowFirstInBlueGreenRed)
{
    MPicture picture;
    const Bytes file = pw::test::EncodeJpeg(16, 16, 3, TwoBandRgb());
    ASSERT_EQ(picture.DecodeJPG(file.data(), file.size()), 1);
    ExpectWellFormed(picture, 16, 16);
    // A plain JPEG never carries alpha, so no alpha plane may be left behind.
    EXPECT_EQ(picture.GetAlpha(), nullptr);
    ExpectNear(PixelAt(picture, 3, 2), 200, 40, 30, 3);
    ExpectNear(PixelAt(picture, 12, 13), 20, 40, 210, 3);
}

TEST(Picture, GreyJpegBecomesTwentyFourBits)
{
    // 10 x 6 is not a multiple of the 8 x 8 JPEG block, so the decoder must drop the padded edge
    // of its blocks. Grey must come out as equal blue, green and red.
    Bytes grey(10 * 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) grey[y * 10 + x] = y < 3 ? 60 : 190;
    MPicture picture;
    const Bytes file = pw::test::EncodeJpeg(10, 6, 1, grey);
    ASSERT_EQ(picture.DecodeJPG(file.data(), file.size()), 1);
    ExpectWellFormed(picture, 10, 6);
    ExpectNear(PixelAt(picture, 1, 0), 60, 60, 60, 2);
    ExpectNear(PixelAt(picture, 9, 5), 190, 190, 190, 2);
}

TEST(Picture, GifGivesItsColoursAndDropsTransparency)
{
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    Bytes indexes(5 * 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 5; ++x) indexes[y * 5 + x] = static_cast<std::uint8_t>((x + y) % 4);
    // Index 0 is marked transparent, yet the result has no alpha plane, and index 0 gives plain
    // black. The 11 rows reach all four GIF interlace passes: rows 0 and 8, then 4, then 2, 6 and
    // 10, then the odd rows.
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "progressive");
        const Bytes file = pw::test::EncodeGif(5, 11, indexes, palette, 0, interlaced);
        MPicture picture;
        ASSERT_EQ(picture.DecodeGIF(file.data(), file.size()), 1);
        ExpectWellFormed(picture, 5, 11);
        EXPECT_EQ(picture.GetAlpha(), nullptr);
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 5; ++x) {
                const std::uint32_t c = palette[(x + y) % 4];
                ExpectNear(PixelAt(picture, x, y), c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, 0);
            }
        }
    }
}

TEST(Picture, BitmapsOfEightAndTwentyFourBitsGiveTheSamePixels)
{
    // Width 7 pads 8-bit rows from 7 to 8 bytes and 24-bit rows from 21 to 24 bytes. Both files
    // are stored bottom-up, so row order and padding are checked in both depths. Index i is pixel
    // (i % 7, i / 7).
    const std::vector<std::uint32_t> palette = {0x102030, 0xF0E0D0, 0x00FF7F};
    Bytes indexes(7 * 3);
    std::vector<std::uint32_t> colors(7 * 3);
    for (int i = 0; i < 21; ++i) {
        indexes[i] = static_cast<std::uint8_t>(i % 3);
        colors[i] = palette[i % 3];
    }
    for (const Bytes& file : {pw::test::EncodeBmp8(7, 3, indexes, palette), pw::test::EncodeBmp24(7, 3, colors)}) {
        MPicture picture;
        ASSERT_EQ(picture.DecodeBMP(file.data(), file.size()), 1);
        ExpectWellFormed(picture, 7, 3);
        for (int i = 0; i < 21; ++i) {
            const std::uint32_t c = colors[i];
            ExpectNear(PixelAt(picture, i % 7, i / 7), c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, 0);
        }
    }
}

TEST(Picture, ExtensionChoosesTheDecoder)
{
    const Bytes jpeg = pw::test::EncodeJpeg(16, 16, 3, TwoBandRgb());
    const Bytes bmp = pw::test::EncodeBmp24(1, 1, {0x123456});
    MPicture picture;
    // The name is trimmed of surrounding spaces and tabs, and the extension is matched without
    // regard to case.
    EXPECT_EQ(picture.DecodeByExtension("  ani/Back.jpg \t", jpeg.data(), jpeg.size()), 1);
    EXPECT_EQ(picture.DecodeByExtension("ani/back.bmp", bmp.data(), bmp.size()), 1);
    // A failed decode after a success must leave the picture empty, not keep the earlier pixels.
    EXPECT_EQ(picture.DecodeByExtension("ani/back.bmp", jpeg.data(), jpeg.size()), 0);
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(picture.DecodeByExtension("ani/back.png", jpeg.data(), jpeg.size()), 0);
    // The only dot is in the directory name, so there is no extension and no decoder is chosen.
    EXPECT_EQ(picture.DecodeByExtension("ani.dir/back", jpeg.data(), jpeg.size()), 0);
    EXPECT_EQ(picture.DecodeByExtension(nullptr, jpeg.data(), jpeg.size()), 0);
}

TEST(Picture, MjpgHeaderChecks)
{
    pw::test::MjpgParts parts;
    parts.jpeg = pw::test::EncodeJpeg(16, 16, 3, TwoBandRgb());
    // The first 100 JPEG bytes become blocks and the rest stays as the raw tail. This is why the
    // unpacked size in the header is 100, and why the cases at offset 20 use 99 and 101.
    parts.packedPrefix = 100;
    const Bytes good = pw::test::BuildMjpg(parts);
    MPicture picture;
    ASSERT_EQ(picture.DecodeMJPG(good.data(), good.size()), 1);
    ExpectWellFormed(picture, 16, 16);
    ExpectNear(PixelAt(picture, 0, 0), 200, 40, 30, 3);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // One byte short of the 40-byte header.
    cases.push_back({"39 bytes", Bytes(good.begin(), good.begin() + 39)});
    Bytes badTerminator = good;
    // Byte 4 is the zero that ends the five-byte "MJPG" magic.
    badTerminator[4] = 'X';
    cases.push_back({"magic without its zero", badTerminator});
    Bytes colourPastEnd = good;
    // The colour section starts at 40, so a length equal to the whole file must end past it.
    PutLe32(colourPastEnd, 12, static_cast<std::uint32_t>(good.size()));
    cases.push_back({"colour section past the end", colourPastEnd});
    Bytes alphaPastEnd = good;
    PutLe32(alphaPastEnd, 24, static_cast<std::uint32_t>(good.size()));
    // The alpha section starts exactly at the end, and one byte of length takes it past the end.
    PutLe32(alphaPastEnd, 28, 1);
    cases.push_back({"alpha section past the end", alphaPastEnd});
    Bytes negativeOffset = good;
    // Read as a signed 32-bit value this is -16, which would point before the file.
    PutLe32(negativeOffset, 8, 0xFFFFFFF0u);
    cases.push_back({"negative colour offset", negativeOffset});
    Bytes packedBeyondSection = good;
    // The packed part of the colour section is stated as longer than the section that holds it.
    PutLe32(packedBeyondSection, 16, static_cast<std::uint32_t>(good.size()));
    cases.push_back({"packed length beyond the colour section", packedBeyondSection});
    Bytes unpackedTooSmall = good;
    PutLe32(unpackedTooSmall, 20, 99);
    cases.push_back({"blocks expand past the stated unpacked size", unpackedTooSmall});
    Bytes unpackedTooLarge = good;
    PutLe32(unpackedTooLarge, 20, 101);
    cases.push_back({"blocks expand to less than the stated size", unpackedTooLarge});
    Bytes unpackedImpossible = good;
    // 64 * 65536 = 4194304 bytes is stated, which no block sequence of the packed length present
    // can expand to.
    PutLe32(unpackedImpossible, 20, 64u * 65536u);
    cases.push_back({"more than the packed bytes could ever give", unpackedImpossible});
    Bytes alphaImpossible = good;
    // A 9-byte alpha section at offset 40 claims 131072 bytes of type 3 alpha.
    PutLe32(alphaImpossible, 24, 40);
    PutLe32(alphaImpossible, 28, 9);
    PutLe32(alphaImpossible, 32, 2u * 65536u);
    PutLe32(alphaImpossible, 36, 3);
    cases.push_back({"alpha larger than its packed bytes could give", alphaImpossible});
    // Without alpha the alpha section must still lie inside the file (offset + length <= size).
    Bytes emptyAlphaPastEnd = good;
    PutLe32(emptyAlphaPastEnd, 24, static_cast<std::uint32_t>(good.size() + 1));
    PutLe32(emptyAlphaPastEnd, 28, 0);
    cases.push_back({"empty alpha section past the end", emptyAlphaPastEnd});
    Bytes negativeAlphaPastEnd = good;
    PutLe32(negativeAlphaPastEnd, 24, static_cast<std::uint32_t>(good.size() + 2));
    // Taken as -1, the length added to size + 2 still ends at size + 1. A negative length must not
    // pull the end of the section back inside the file.
    PutLe32(negativeAlphaPastEnd, 28, 0xFFFFFFFFu);
    cases.push_back({"alpha length -1 ending past the end", negativeAlphaPastEnd});
    // One picture object is reused after the good decode, so every refusal must also clear what
    // was decoded before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(picture.DecodeMJPG(c.bytes.data(), c.bytes.size()), 0);
        EXPECT_TRUE(picture.IsEmpty());
    }

    Bytes emptyAlphaAtEnd = good;
    // Offset equal to the size with length 0 ends exactly at the end, which is allowed, and gives
    // no alpha.
    PutLe32(emptyAlphaAtEnd, 24, static_cast<std::uint32_t>(good.size()));
    PutLe32(emptyAlphaAtEnd, 28, 0);
    EXPECT_EQ(picture.DecodeMJPG(emptyAlphaAtEnd.data(), emptyAlphaAtEnd.size()), 1);
    EXPECT_EQ(picture.GetAlpha(), nullptr);
}

TEST(Picture, MjpgStreamWithoutTailAndStreamMadeOnlyOfTail)
{
    const Bytes jpeg = pw::test::EncodeJpeg(16, 16, 3, TwoBandRgb());
    // jpeg.size() stores the whole stream as blocks with an empty tail. 0 stores no blocks and
    // leaves the whole stream as tail.
    for (std::size_t prefix : {jpeg.size(), std::size_t{0}}) {
        SCOPED_TRACE(prefix);
        pw::test::MjpgParts parts;
        parts.jpeg = jpeg;
        parts.packedPrefix = prefix;
        const Bytes file = pw::test::BuildMjpg(parts);
        MPicture picture;
        ASSERT_EQ(picture.DecodeMJPG(file.data(), file.size()), 1);
        // Pixel (15, 15) lies in the last rows, so it is checked only after both parts of the
        // stream have been joined.
        ExpectNear(PixelAt(picture, 15, 15), 20, 40, 210, 3);
    }
}

TEST(Picture, MjpgBlockWithBothCountsZeroHolds65536StoredBytes)
{
    // A JPEG padded after its end marker, so that its first 65536 bytes make one raw block.
    Bytes jpeg = pw::test::EncodeJpeg(16, 16, 3, TwoBandRgb());
    // The zero padding follows the JPEG end marker, so it does not change the picture.
    jpeg.resize(65536 + 50, 0);
    Bytes file(40, 0);
    // Five bytes copy "MJPG" together with its terminating zero. The header fields from offset 24
    // on stay zero, so there is no alpha section.
    std::memcpy(file.data(), "MJPG", 5);
    // This 4-byte block header has both counts zero, which means 65536 stored bytes follow it as
    // they are.
    file.insert(file.end(), {0, 0, 0, 0});
    file.insert(file.end(), jpeg.begin(), jpeg.end());
    PutLe32(file, 8, 40);
    // The colour section is the block header plus the whole padded stream. The packed part is 4 +
    // 65536 bytes, which leaves the last 50 bytes as the tail.
    PutLe32(file, 12, static_cast<std::uint32_t>(4 + jpeg.size()));
    PutLe32(file, 16, 4 + 65536);
    PutLe32(file, 20, 65536);
    MPicture picture;
    ASSERT_EQ(picture.DecodeMJPG(file.data(), file.size()), 1);
    ExpectNear(PixelAt(picture, 0, 0), 200, 40, 30, 3);
}

TEST(Picture, MjpgAlphaTypes)
{
    struct Case {
        const char* name;
        int width;
        Bytes packed;
        int type;
        Bytes expected;  // empty: no alpha plane
    };
    const Case cases[] = {
        {"four bits: 0x5F is 0xFF then 0x50", 2, {0x5F}, 2, {0xFF, 0x50}},
        {"four bits: every nibble", 4, {0x10, 0xE2}, 2, {0x00, 0x10, 0x20, 0xE0}},
        {"one bit: 0x01 is one opaque pixel then seven clear", 8, {0x01}, 1, {255, 0, 0, 0, 0, 0, 0, 0}},
        {"eight bits as is", 3, {7, 128, 250}, 3, {7, 128, 250}},
        {"unknown type: no alpha", 3, {7, 128, 250}, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Height 1 makes the whole plane one row of c.width pixels.
        const Bytes file = MjpgWithAlpha(c.width, 1, c.packed, c.type);
        MPicture picture;
        ASSERT_EQ(picture.DecodeMJPG(file.data(), file.size()), 1);
        if (c.expected.empty()) {
            EXPECT_EQ(picture.GetAlpha(), nullptr);
            continue;
        }
        ASSERT_NE(picture.GetAlpha(), nullptr);
        EXPECT_EQ(Bytes(picture.GetAlpha(), picture.GetAlpha() + c.width), c.expected);
    }
}

TEST(Picture, MjpgAlphaPlaneTooShortForThePictureIsRefused)
{
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        // 256 pixels need 32 bytes of type 1, 128 bytes of type 2 or 256 bytes of type 3. One byte
        // is too short in every type, so the whole picture is refused.
        const Bytes file = MjpgWithAlpha(16, 16, Bytes(1, 0xFF), type);
        MPicture picture;
        EXPECT_EQ(picture.DecodeMJPG(file.data(), file.size()), 0);
        EXPECT_TRUE(picture.IsEmpty());
    }
}

TEST(Picture, MjpgFourComponentStreamIsPremultiplied)
{
    // Y 200, Cb = Cr = 128 is grey 200; with alpha 128 every channel becomes (200*128+1)>>8 = 100.
    Bytes samples(8 * 8 * 4);
    for (std::size_t i = 0; i < samples.size(); i += 4) {
        samples[i] = 200;
        samples[i + 1] = 128;
        samples[i + 2] = 128;
        samples[i + 3] = 128;
    }
    pw::test::MjpgParts parts;
    parts.jpeg = pw::test::EncodeJpeg(8, 8, 4, samples);
    // Only the first 10 bytes are blocks, so most of the four-component stream comes from the
    // tail.
    parts.packedPrefix = 10;
    const Bytes file = pw::test::BuildMjpg(parts);
    MPicture picture;
    ASSERT_EQ(picture.DecodeMJPG(file.data(), file.size()), 1);
    ExpectWellFormed(picture, 8, 8);
    ExpectNear(PixelAt(picture, 4, 4), 100, 100, 100, 1);
}

TEST(Picture, DamagedBytesNeverCrashAndEmptyInputFails)
{
    const Bytes jpeg = pw::test::EncodeJpeg(16, 16, 3, TwoBandRgb());
    pw::test::MjpgParts parts;
    parts.jpeg = jpeg;
    parts.packedPrefix = 200;
    parts.alphaPlane = Bytes(16 * 16 / 2, 0x7F);
    parts.alphaType = 2;
    const struct {
        const char* name;
        Bytes file;
    } files[] = {
        {"a.jpg", jpeg},
        {"a.gif", pw::test::EncodeGif(9, 9, Bytes(81, 1), {0, 0xFFFFFF})},
        {"a.bmp", pw::test::EncodeBmp8(9, 9, Bytes(81, 1), {0, 0xFFFFFF})},
        {"a.mjpg", pw::test::BuildMjpg(parts)},
    };
    // A fixed seed makes every run flip the same bits, so a failure can be reproduced.
    std::mt19937 random(5);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        MPicture picture;
        ASSERT_EQ(picture.DecodeByExtension(f.name, f.file.data(), f.file.size()), 1);
        // Zero bytes fail even with a valid pointer, and a null pointer with zero bytes fails too.
        EXPECT_EQ(picture.DecodeByExtension(f.name, f.file.data(), 0), 0);
        EXPECT_EQ(picture.DecodeByExtension(f.name, nullptr, 0), 0);
        // Results are ignored. Every seventh cut length, from nothing up to one byte short of the
        // file, only has to decode or fail without reading outside the copy.
        for (std::size_t cut = 0; cut < f.file.size(); cut += 7) {
            // A cut copy, so that reading past its end is caught by the sanitizers.
            Bytes truncated(f.file.begin(), f.file.begin() + static_cast<std::ptrdiff_t>(cut));
            picture.DecodeByExtension(f.name, truncated.data(), truncated.size());
        }
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = f.file;
            // Each round flips one random bit at each of four random positions of a fresh copy.
            for (int flips = 0; flips < 4; ++flips) damaged[random() % damaged.size()] ^= 1u << (random() % 8);
            // A damaged file may still decode, but then the size and stride must agree, so later
            // row reads stay inside the buffer.
            if (picture.DecodeByExtension(f.name, damaged.data(), damaged.size()) == 1) {
                EXPECT_GT(picture.GetWidth(), 0);
                EXPECT_GE(picture.GetRowStride(), picture.GetWidth() * 3);
            }
        }
    }
}
