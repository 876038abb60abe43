// Surfaces and frames: row layout, conversion, masks and mask files, clipping, the alignment
// rule, the kernel choice, pixel access, release and the fatal messages.
#include <gtest/gtest.h>

#include <memory>

#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernels.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceFactory.h"
#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"
#include "PictureFixtures.h"
#include "Support/FatalCatcher.h"
#include "SurfaceFakes.h"

namespace {

using pw::test::MakePicture;
using pw::test::MemorySurface;

// Column c of the picture has red = c (so pixel = c << 11), which shows which column landed where.
std::unique_ptr<MAniSurface16bit> ColumnSurface(int width, int height)
{
    auto surface = std::make_unique<MAniSurface16bit>();
    // Red x * 8 leaves x in the five red bits of 565, so column c becomes c << 11 as long as
    // widths stay under 32.
    const auto picture = MakePicture(width, height, [](int x, int) { return static_cast<std::uint32_t>(x * 8) << 16; });
    EXPECT_EQ(surface->CreateFromPictures(picture.View(), nullptr), 1);
    return surface;
}

std::uint16_t Column(int c) { return static_cast<std::uint16_t>(c << 11); }

TEST(Surface, SeventeenPixelsWideHasPitch40AndMaskPitch24WithAlignedRows)
{
    // 17 pixels take 34 bytes, and the pitch rounds up to 40, a multiple of eight. The 17 mask
    // bytes round up to 24.
    EXPECT_EQ(MAniSurface16bit::PixelPitchFor(17), 40);
    EXPECT_EQ(MAniSurface16bit::MaskPitchFor(17), 24);
    auto picture = MakePicture(17, 3, [](int, int) { return 0x123456u; });
    picture.alpha.assign(17 * 3, 128);
    MAniSurface16bit surface;
    ASSERT_EQ(surface.CreateFromPictures(picture.View(), nullptr), 1);
    EXPECT_EQ(surface.GetPitch(), 40);
    EXPECT_EQ(surface.GetMaskPitch(), 24);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(surface.GetBits()) % 8, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(surface.GetMaskBits()) % 8, 0u);
    // Mask padding is opaque too.
    EXPECT_EQ(surface.GetMaskBits()[24 * 2 + 17], 255);
    EXPECT_EQ(surface.GetMaskBits()[24 * 2 + 16], 128);
}

TEST(Surface, ConvertsBlueGreenRedBytesTo565AndReadsMaskFromTheMaskPictureBlue)
{
    auto color = MakePicture(3, 2, [](int x, int y) { return x == 0 && y == 0 ? 0xFF8040u : 0x0F0F0Fu; });
    auto mask = MakePicture(3, 2, [](int x, int) { return x == 1 ? 0x00FF10u : 0xFFFFFFu; });
    MAniSurface16bit surface;
    const auto maskView = mask.View();
    ASSERT_EQ(surface.CreateFromPictures(color.View(), &maskView), 1);
    EXPECT_EQ(surface.HasAlpha(), 1);
    unsigned char out[4];
    ASSERT_EQ(surface.GetPixel(0, 0, out), 1);
    const std::uint16_t p = pw::Pack565(0xFF, 0x80, 0x40);
    // GetPixel gives back the 565 fields shifted to the top of each byte. With p the packed value,
    // blue is (p << 3) & 0xFF, green is (p >> 3) & 0xFF and red is p >> 8.
    EXPECT_EQ(out[0], (p << 3) & 0xFF);
    EXPECT_EQ(out[1], (p >> 3) & 0xFF);
    EXPECT_EQ(out[2], p >> 8);
    // The mask picture is white at (0, 0), so its blue byte gives alpha 255.
    EXPECT_EQ(out[3], 255);
    ASSERT_EQ(surface.GetPixel(1, 1, out), 1);
    EXPECT_EQ(out[3], 0x10);  // the blue byte of the mask picture
}

TEST(Surface, MaskOfAnotherSizeIsRefusedWithoutReading)
{
    auto color = MakePicture(8, 8, [](int, int) { return 0u; });
    auto mask = MakePicture(4, 8, [](int, int) { return 0u; });
    MAniSurface16bit surface;
    const auto maskView = mask.View();
    // A 4 x 8 mask for an 8 x 8 picture fails with 0 and creates no surface.
    EXPECT_EQ(surface.CreateFromPictures(color.View(), &maskView), 0);
}

TEST(Surface, GetPixelWithoutMaskReportsAlphaZeroAndOutsideReturnsZero)
{
    auto surface = ColumnSurface(8, 2);
    unsigned char out[4] = {9, 9, 9, 9};
    ASSERT_EQ(surface->GetPixel(3, 1, out), 1);
    EXPECT_EQ(out[3], 0);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {8, 0}, {0, 2}}) {
        unsigned char untouched[4] = {7, 7, 7, 7};
        // Out-of-range reads return 0 and leave the output bytes as they were. Writes out of range
        // return 0 as well.
        EXPECT_EQ(surface->GetPixel(x, y, untouched), 0);
        EXPECT_EQ(untouched[0], 7);
        EXPECT_EQ(surface->SetPixel(x, y, 0xFFFFFFFFu), 0);
    }
    EXPECT_EQ(surface->SetPixel(2, 1, 0x80FF0000u), 1);
    ASSERT_EQ(surface->GetPixel(2, 1, out), 1);
    // Red 0xFF packs to the red field 31, and p >> 8 is then 0xF8 because green is 0.
    EXPECT_EQ(out[2], 0xF8);
    EXPECT_EQ(out[3], 0);  // no mask block: the top byte is not kept
}

// frameLeft is where the source rectangle starts, and firstColumnDrawn is the column that must
// land at the fixed destination x of 10.
struct AlignmentCase {
    int frameLeft;
    int firstColumnDrawn;
};

class SurfaceAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(SurfaceAlignment, SourceLeftSnapsToFourPixelsAndDestinationStays)
{
    auto surface = ColumnSurface(24, 1);
    MemorySurface dest(40, 1, 40);
    const MRect rect{GetParam().frameLeft, 0, GetParam().frameLeft + 8, 1};
    surface->Draw(&dest, 10, 0, &rect, kColorUnchanged, 0);
    EXPECT_EQ(dest.At(9, 0), 0);
    EXPECT_EQ(dest.At(10, 0), Column(GetParam().firstColumnDrawn));
    EXPECT_EQ(dest.At(11, 0), Column(GetParam().firstColumnDrawn + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceAlignment,
                         ::testing::Values(AlignmentCase{4, 4}, AlignmentCase{5, 4}, AlignmentCase{6, 8},
                                           AlignmentCase{7, 8}, AlignmentCase{8, 8}));

TEST(Surface, DrawnAtMinusThreeLosesThreeColumnsThenSnapsOneMore)
{
    auto surface = ColumnSurface(24, 1);
    MemorySurface dest(40, 1, 40, 0x0001);
    surface->Draw(&dest, -3, 0, nullptr, kColorUnchanged, 0);
    // Clipping starts the source at column 3, which snaps to 4, so column 4 lands at x 0. Column
    // 23 ends at x 19, and x 20 keeps its fill.
    EXPECT_EQ(dest.At(0, 0), Column(4));
    EXPECT_EQ(dest.At(19, 0), Column(23));
    EXPECT_EQ(dest.At(20, 0), 0x0001);
}

TEST(Surface, SnappingLeftNeverWritesPastTheRightEdge)
{
    auto surface = ColumnSurface(24, 1);
    MemorySurface dest(12, 1, 16, 0x0001);  // four guard pixels beyond the width
    const MRect rect{5, 0, 24, 1};
    // Source left 5 snaps to 4 at destination x 4. Drawing stops at width 12 even though the pitch
    // leaves four guard pixels.
    surface->Draw(&dest, 4, 0, &rect, kColorUnchanged, 0);
    EXPECT_EQ(dest.At(4, 0), Column(4));
    EXPECT_EQ(dest.At(11, 0), Column(11));
    EXPECT_EQ(dest.At(12, 0), 0x0001);
}

TEST(Surface, ClipsAgainstEveryEdgeOfTheDestination)
{
    auto surface = ColumnSurface(16, 16);
    MemorySurface dest(20, 10, 24, 0x0001);
    // The top four rows are cut off, and the right side is cut at x 20. Column 11 ends at x 19,
    // and the guard column and x 7 left of the picture keep their fill.
    surface->Draw(&dest, 8, -4, nullptr, kColorUnchanged, 0);
    EXPECT_EQ(dest.At(8, 0), Column(0));
    EXPECT_EQ(dest.At(19, 9), Column(11));
    EXPECT_EQ(dest.At(20, 0), 0x0001);  // guard column untouched
    EXPECT_EQ(dest.At(7, 5), 0x0001);
}

TEST(Surface, SourceRectangleOutsideThePictureIsCutToIt)
{
    auto surface = ColumnSurface(8, 2);
    MemorySurface dest(32, 4, 32, 0x0001);
    const MRect rect{-4, -1, 20, 5};
    // The rectangle is cut to the picture without moving it: rectangle origin (-4, -1) drawn at
    // (4, 1) puts picture column 0 at x 8 and row 0 at y 2.
    surface->Draw(&dest, 4, 1, &rect, kColorUnchanged, 0);
    // The part left of and above the picture is not drawn; the picture stays in place.
    EXPECT_EQ(dest.At(7, 2), 0x0001);
    EXPECT_EQ(dest.At(8, 2), Column(0));
    EXPECT_EQ(dest.At(15, 3), Column(7));
    EXPECT_EQ(dest.At(16, 2), 0x0001);
    EXPECT_EQ(dest.At(8, 1), 0x0001);
}

TEST(Surface, TransparentColourDrawsNothingAndLightBrightensThroughTheTintedKernel)
{
    auto surface = ColumnSurface(8, 1);
    MemorySurface dest(8, 1, 8, 0x0841);
    // Alpha 0 in the colour draws nothing and does not build a mask block.
    surface->Draw(&dest, 0, 0, nullptr, 0x00FFFFFFu, 0);
    EXPECT_EQ(dest.Pixels(), std::vector<std::uint16_t>(8, 0x0841));
    EXPECT_FALSE(surface->HasMaskBlock());

    // White light alone routes the draw through the tinting kernel, which builds the mask block
    // first. The expected pixel is the tinted column blended over 0x0841 at 247.
    surface->Draw(&dest, 0, 0, nullptr, kColorUnchanged, 0x00FFFFFFu);
    EXPECT_TRUE(surface->HasMaskBlock());
    const pw::TintScale bright = pw::MakeTintScale(kColorUnchanged, 0x00FFFFFFu);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(dest.At(x, 0), pw::Blend565(pw::Tint565(Column(x), bright), 0x0841, 247)) << x;
    EXPECT_GT(dest.At(5, 0) >> 11, 5u);  // brighter than the picture's column 5
}

TEST(Surface, HalfOpaqueDrawCreatesAnOpaqueMaskButPlainDrawsStillCopy)
{
    auto surface = ColumnSurface(8, 1);
    MemorySurface dest(8, 1, 8, 0);
    // A faded white draw needs a mask block, but the one it builds is fully opaque, so HasAlpha
    // stays 0.
    surface->Draw(&dest, 0, 0, nullptr, 0x80FFFFFFu, 0);
    ASSERT_TRUE(surface->HasMaskBlock());
    EXPECT_EQ(surface->HasAlpha(), 0);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dest.At(x, 0), pw::Blend565(Column(x), 0, pw::FadedOpacity(255, 0x80)));
    // Pixel 3 becomes transparent in the mask; the opaque copy ignores masks, so it still lands.
    surface->SetPixel(3, 0, 0x00000000u | (3u * 8) << 16);
    MemorySurface again(8, 1, 8, 0x001F);
    surface->Draw(&again, 0, 0, nullptr, kColorUnchanged, 0);
    EXPECT_EQ(again.At(3, 0), Column(3));
}

TEST(Surface, KernelChoiceFollowsColourAndLight)
{
    auto picture = MakePicture(8, 1, [](int x, int) { return 0x10A0F0u + static_cast<std::uint32_t>(x) * 0x080000u; });
    picture.alpha = {0, 40, 80, 120, 160, 200, 240, 255};
    MAniSurface16bit surface;
    ASSERT_EQ(surface.CreateFromPictures(picture.View(), nullptr), 1);
    struct Case {
        MColor color;
        MColor light;
    };
    for (const Case c : {Case{kColorUnchanged, 0}, Case{0x80FFFFFFu, 0}, Case{0xC080C0FFu, 0x00303030u},
                         Case{0x01FFFFFFu, 0}, Case{0xFF00FF00u, 0}}) {
        MemorySurface dest(8, 1, 8, 0x5A5A);
        surface.Draw(&dest, 0, 0, nullptr, c.color, c.light);
        for (int x = 0; x < 8; ++x) {
            unsigned char px[4];
            surface.GetPixel(x, 0, px);
            // Repacking GetPixel's bytes gives back the stored 565 value, so the expected result
            // uses the exact source pixel.
            const std::uint16_t s = pw::Pack565(px[2], px[1], px[0]);
            std::uint16_t expected;
            // Unchanged colour without light blends at the picture's own alpha. White with no
            // light fades that alpha. Anything else is tinted and then faded.
            if (c.color == kColorUnchanged && c.light == 0)
                expected = pw::Blend565(s, 0x5A5A, picture.alpha[x]);
            else if ((c.color & 0xFFFFFF) == 0xFFFFFF && c.light == 0)
                expected = pw::Blend565(s, 0x5A5A, pw::FadedOpacity(picture.alpha[x], c.color >> 24));
            else
                expected = pw::Blend565(pw::Tint565(s, pw::MakeTintScale(c.color, c.light)), 0x5A5A,
                                        pw::FadedOpacity(picture.alpha[x], c.color >> 24));
            EXPECT_EQ(dest.At(x, 0), expected) << std::hex << c.color << " x " << x;
        }
    }
}

TEST(Surface, ReleaseDetachesFramesAndFramesLeaveTheSetWhenDestroyed)
{
    auto surface = ColumnSurface(16, 4);
    auto a = std::make_unique<MAniFrame>();
    MAniFrame b;
    a->SetRect(surface.get(), nullptr);
    b.CutCell(surface.get(), 1, 8, 4);
    EXPECT_EQ(surface->GetFrameCount(), 2u);
    // Destroying a frame takes it out of its surface's set.
    a.reset();
    EXPECT_EQ(surface->GetFrameCount(), 1u);
    surface->Release();
    EXPECT_EQ(b.GetSurface(), nullptr);
    EXPECT_EQ(surface->GetWidth(), 0);
    EXPECT_EQ(surface->GetPitch(), 0);
    EXPECT_EQ(surface->GetBits(), nullptr);
    EXPECT_EQ(surface->GetFrameCount(), 0u);
    // Release clears the pixels and the frames' surface pointers, but cell 1's rectangle at left 8
    // stays.
    EXPECT_EQ(b.GetRect().left, 8);  // the rectangle stays for a reload
}

TEST(Frame, CutCellNumbersCellsRowByRow)
{
    // Cells are counted row by row, 2 to a row. Cell 3 is row 1, column 1, which gives rectangle
    // (8, 4) to (16, 8).
    auto surface = ColumnSurface(20, 12);  // 20 / 8 = 2 columns
    MAniFrame frame;
    frame.CutCell(surface.get(), 3, 8, 4);
    EXPECT_EQ(frame.GetRect().left, 8);
    EXPECT_EQ(frame.GetRect().top, 4);
    EXPECT_EQ(frame.GetRect().right, 16);
    EXPECT_EQ(frame.GetRect().bottom, 8);
    EXPECT_EQ(frame.GetSurface(), surface.get());
}

TEST(Frame, CellWiderThanThePictureIsFatal)
{
    auto surface = ColumnSurface(20, 12);
    MAniFrame frame;
    const std::string message = pw::test::ExpectFatal([&] { frame.CutCell(surface.get(), 0, 24, 4); });
    EXPECT_NE(message.find("Cell width 24"), std::string::npos) << message;
    // A zero width is fatal too, and its message starts with "Cell width 0".
    EXPECT_EQ(pw::test::ExpectFatal([&] { frame.CutCell(surface.get(), 0, 0, 4); }).find("Cell width 0"), 0u);
}

TEST(Frame, DrawAddsOffsetUsesRectangleRelativeToFrameAndRaisesBudget)
{
    auto surface = ColumnSurface(32, 4);
    MAniFrame frame;
    // Cell 1, 16 wide, covers picture columns 16 to 31. The rectangle {4, 0, 8, 2} counts from
    // there, so columns 20 to 23 land at x 12 to 15 on rows 1 and 2, after the offset (2, 1).
    frame.CutCell(surface.get(), 1, 16, 4);
    frame.SetOffset(2, 1);
    surface->SetIdleBudget(100);
    MemorySurface dest(40, 8, 40, 1);
    const MRect rect{4, 0, 8, 2};
    // Draw returns the new idle budget and lifts the surface's budget from 100 to it.
    EXPECT_EQ(frame.Draw(&dest, 10, 0, &rect, kColorUnchanged, 0), 30000);
    EXPECT_EQ(surface->GetIdleBudget(), 30000);
    EXPECT_EQ(dest.At(12, 1), Column(20));
    EXPECT_EQ(dest.At(15, 2), Column(23));
    EXPECT_EQ(dest.At(16, 1), 1);
    EXPECT_EQ(dest.At(12, 3), 1);
    unsigned char out[4];
    ASSERT_EQ(frame.GetPixel(1, 0, out), 1);
    // Frame-relative pixel 1 is picture column 17, so red reads 17 << 3.
    EXPECT_EQ(out[2], 17 << 3);
    // A pinned budget is not lowered by a later draw.
    surface->SetIdleBudget(pw::kPinnedSurfaceBudgetMs);
    frame.Draw(&dest, 0, 0, nullptr, kColorUnchanged, 0);
    EXPECT_EQ(surface->GetIdleBudget(), pw::kPinnedSurfaceBudgetMs);
}

TEST(Frame, DrawnEntirelyOffTheDestinationDrawsNothingButRaisesTheBudget)
{
    auto surface = ColumnSurface(8, 8);
    MAniFrame frame;
    frame.SetRect(surface.get(), nullptr);
    surface->SetIdleBudget(0);
    MemorySurface dest(16, 16, 16, 7);
    // The far coordinates make sure clipping arithmetic does not overflow into a visible draw.
    for (auto [x, y] : {std::pair{-8, 0}, {16, 0}, {0, -8}, {0, 16}, {-1000000, 5}, {2000000000, 2000000000}})
        frame.Draw(&dest, x, y, nullptr, 0x80FFFFFFu, 0);
    EXPECT_EQ(dest.Pixels(), std::vector<std::uint16_t>(16 * 16, 7));
    EXPECT_EQ(surface->GetIdleBudget(), 30000);
}

TEST(Frame, DrawingWithoutSurfaceOrIntoNothingIsFatal)
{
    MAniFrame frame;
    MemorySurface dest(4, 4, 4);
    EXPECT_NE(
        pw::test::ExpectFatal([&] { frame.Draw(&dest, 0, 0, nullptr, kColorUnchanged, 0); }).find("m_pMAniSurface"),
        std::string::npos);
    auto surface = ColumnSurface(8, 8);
    EXPECT_NE(
        pw::test::ExpectFatal([&] { surface->Draw(nullptr, 0, 0, nullptr, kColorUnchanged, 0); }).find("pMSurfaceBase"),
        std::string::npos);
    // Without a surface, GetPixel fails with 0 instead of stopping, even with a null output.
    EXPECT_EQ(frame.GetPixel(0, 0, nullptr), 0);
}

// Loading through the device's file interface.
class SurfaceLoad : public ::testing::Test {
protected:
    pw::test::MemoryFiles files;
    // device keeps a pointer to files, which is declared first and so is built first.
    pw::test::FilesOnlyDevice device{&files};

    std::unique_ptr<MAniSurface> NewSurface()
    {
        std::unique_ptr<MAniSurface> surface(GetSurfaceFactory()->CreateAniSurface());
        // The device must be set before Load, or Load stops with the message checked in
        // NoDeviceIsFatal.
        surface->SetDevice(&device);
        return surface;
    }
    static pw::test::Bytes Bmp(int w, int h, std::uint32_t rgb)
    {
        return pw::test::EncodeBmp24(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, rgb));
    }
    static pw::test::Bytes Gif(int w, int h, std::uint32_t rgb)
    {
        // Every pixel uses index 1, which is rgb, so the blue byte of rgb becomes the mask alpha
        // when the GIF is used as a mask.
        return pw::test::EncodeGif(w, h, pw::test::Bytes(static_cast<std::size_t>(w) * h, 1), {0x000000, rgb});
    }
};

TEST_F(SurfaceLoad, PicturesWithoutMaskFileHaveNoAlpha)
{
    files.Put("ani/back.bmp", Bmp(6, 2, 0xFF0000));
    auto surface = NewSurface();
    ASSERT_EQ(surface->Load("ani/back.bmp"), 1);
    EXPECT_EQ(surface->HasAlpha(), 0);
    EXPECT_EQ(surface->GetWidth(), 6);
    EXPECT_EQ(surface->GetFileName(), "ani/back.bmp");
    // Every file buffer that was loaded has been freed again.
    EXPECT_EQ(files.frees, files.loads);
}

TEST_F(SurfaceLoad, GifMaskIsPreferredOverTheSameTypeMask)
{
    files.Put("ani/Button.bmp", Bmp(4, 2, 0xFFFFFF));
    // Mask files share the picture's name with a leading underscore. The GIF mask wins, so alpha
    // is its blue byte 0x40, not the BMP's 0x80.
    files.Put("ani/_Button.GIF", Gif(4, 2, 0x404040));
    files.Put("ani/_Button.bmp", Bmp(4, 2, 0x808080));
    auto surface = NewSurface();
    ASSERT_EQ(surface->Load("ani/Button.bmp"), 1);
    unsigned char out[4];
    ASSERT_EQ(surface->GetPixel(1, 1, out), 1);
    EXPECT_EQ(surface->HasAlpha(), 1);
    EXPECT_EQ(out[3], 0x40);
}

TEST_F(SurfaceLoad, SameTypeMaskIsUsedWithoutAGif)
{
    files.Put("back.bmp", Bmp(4, 2, 0xFFFFFF));
    files.Put("_back.bmp", Bmp(4, 2, 0x808080));
    auto surface = NewSurface();
    ASSERT_EQ(surface->Load("back.bmp"), 1);
    unsigned char out[4];
    surface->GetPixel(0, 0, out);
    EXPECT_EQ(out[3], 0x80);
}

TEST_F(SurfaceLoad, FatalMessagesForMissingUndecodableAndMismatchedPictures)
{
    auto surface = NewSurface();
    EXPECT_EQ(pw::test::ExpectFatal([&] { surface->Load("ani/none.jpg"); }), "File: ani/none.jpg Load FAILED!!");
    files.Put("ani/a.png", Bmp(4, 4, 0));
    // The bytes are a valid BMP, but ".png" has no decoder, so the picture cannot be created.
    EXPECT_EQ(pw::test::ExpectFatal([&] { surface->Load("ani/a.png"); }), "CreateBit Error! File: ani/a.png");
    files.Put("ani/broken.bmp", pw::test::Bytes{'B', 'M', 1, 2, 3});
    EXPECT_EQ(pw::test::ExpectFatal([&] { surface->Load("ani/broken.bmp"); }), "CreateBit Error! File: ani/broken.bmp");
    files.Put("ani/tile.bmp", Bmp(8, 8, 0));
    files.Put("ani/_tile.GIF", Gif(4, 8, 0xFFFFFF));
    // The mask is 4 wide for an 8-wide picture, and the message names the mask file.
    EXPECT_EQ(pw::test::ExpectFatal([&] { surface->Load("ani/tile.bmp"); }), "CreateBit Error! File: ani/_tile.GIF");
    // File buffers are freed even when loading stops with a fatal message.
    EXPECT_EQ(files.frees, files.loads);
}

TEST_F(SurfaceLoad, NoDeviceIsFatal)
{
    MAniSurface16bit surface;
    EXPECT_NE(pw::test::ExpectFatal([&] { surface.Load("x.bmp"); }).find("m_pMDevice"), std::string::npos);
}

TEST_F(SurfaceLoad, LoadingAgainReplacesPixelsAndDetachesFrames)
{
    files.Put("a.bmp", Bmp(8, 4, 0xFF0000));
    files.Put("b.bmp", Bmp(12, 4, 0x0000FF));
    auto surface = NewSurface();
    surface->Load("a.bmp");
    MAniFrame frame;
    frame.SetRect(surface.get(), nullptr);
    surface->Load("b.bmp");
    // Loading again detaches the frames, because their rectangles belonged to the old pixels.
    EXPECT_EQ(frame.GetSurface(), nullptr);
    EXPECT_EQ(surface->GetWidth(), 12);
    unsigned char out[4];
    surface->GetPixel(0, 0, out);
    // Blue 0x0000FF packs to the blue field 31, which reads back as 0xF8.
    EXPECT_EQ(out[0], 0xF8);
}

}  // namespace
