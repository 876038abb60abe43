// Golden-image tests: composed scenes rendered headless into a draw buffer and compared pixel
// for pixel with stored references, so that any change to a drawn pixel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "GoldenImage.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MGDI16bit.h"
#include "SurfaceFakes.h"

namespace {

using pw::test::MakePicture;

// Both scenes and their stored references share this 160 x 120 size, and Capture copies exactly
// this many pixels.
constexpr int kSceneWidth = 160;
constexpr int kSceneHeight = 120;

// A draw buffer in memory mode over a 32-bit back surface, as on a 32-bit display.
struct SceneTarget {
    // Four bytes per pixel and a pitch of 160 * 4 = 640 bytes make a packed 32-bit surface the
    // size of the scene.
    pw::test::MemoryBackSurface back{kSceneWidth, kSceneHeight, 4, kSceneWidth * 4};
    MDrawBuffer16bit buffer;
    // Attaches the back surface first and then sets a 32-bit depth. Unlike the 16-bit case, where
    // drawing goes straight into the back surface, this leaves the buffer drawing into its own 565
    // pixels, which Capture reads.
    SceneTarget()
    {
        buffer.Attach(&back);
        buffer.SetBitDepth(32);
    }
    // Copies the buffer's 565 pixels row by row. GetPitch is in bytes and may exceed 160 * 2, so
    // only the first kSceneWidth values of each row are taken, giving the unpadded layout a
    // GoldenImage expects.
    pw::test::GoldenImage Capture()
    {
        pw::test::GoldenImage image{kSceneWidth, kSceneHeight, {}};
        const auto* bits = static_cast<const std::uint8_t*>(buffer.GetBits());
        for (int y = 0; y < kSceneHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint16_t*>(bits + y * buffer.GetPitch());
            image.pixels.insert(image.pixels.end(), row, row + kSceneWidth);
        }
        return image;
    }
};

// A 32 x 32 ball: a colour gradient with a round mask whose edge fades over a few pixels.
std::unique_ptr<MAniSurface16bit> Ball()
{
    // Red rises with x (0 to 248 in steps of 8), green falls with y (255 down to 69), and blue
    // stays at 0x60.
    auto picture = MakePicture(32, 32, [](int x, int y) {
        return static_cast<std::uint32_t>(x * 8) << 16 | static_cast<std::uint32_t>(255 - y * 6) << 8 | 0x60u;
    });
    picture.alpha.resize(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Distance from 15.5, the centre of the 32 pixel centres, so the mask is symmetric on
            // both axes.
            const double r = std::hypot(x - 15.5, y - 15.5);
            // Opaque inside radius 12, clear beyond 15.5, with a linear fade between: at r = 13.75
            // the alpha is 1.75 / 3.5 * 255 = 127.5, truncated to 127.
            picture.alpha[y * 32 + x] = static_cast<std::uint8_t>(r < 12 ? 255 : r > 15.5 ? 0 : (15.5 - r) / 3.5 * 255);
        }
    auto surface = std::make_unique<MAniSurface16bit>();
    surface->CreateFromPictures(picture.View(), nullptr);
    return surface;
}

TEST(Golden, SpritesScene)
{
    SceneTarget target;
    target.buffer.Clear(0x203040);

    auto background = std::make_unique<MAniSurface16bit>();
    // A 160 x 60 gradient over the top half. Red 40 + 3y reaches 217 at y = 59 and green 80 + x
    // reaches 239 at x = 159, so neither leaves its byte.
    const auto sky = MakePicture(kSceneWidth, 60, [](int x, int y) {
        return static_cast<std::uint32_t>(40 + y * 3) << 16 | static_cast<std::uint32_t>(80 + x) << 8 | 200u;
    });
    background->CreateFromPictures(sky.View(), nullptr);
    background->Draw(&target.buffer, 0, 0, nullptr, kColorUnchanged, 0);

    // One surface and one frame serve all seven draws below, which differ only in position, colour
    // and light.
    auto ball = Ball();
    MAniFrame ballFrame;
    ballFrame.SetRect(ball.get(), nullptr);
    ballFrame.Draw(&target.buffer, 4, 4, nullptr, kColorUnchanged, 0);              // mask blend
    ballFrame.Draw(&target.buffer, 40, 4, nullptr, 0x80FFFFFFu, 0);                 // faded
    ballFrame.Draw(&target.buffer, 76, 4, nullptr, 0xC080C0FFu, 0x00303030u);       // tinted and lit
    ballFrame.Draw(&target.buffer, 112, 4, nullptr, kColorUnchanged, 0x00FFFFFFu);  // brightened
    // At x = 146 only 14 of the 32 columns lie inside the 160-pixel width.
    ballFrame.Draw(&target.buffer, 146, 30, nullptr, 0xFFFF4040u, 0);               // clipped right
    // Here 12 columns fall left of 0, and only 20 of the 32 rows remain above row 120.
    ballFrame.Draw(&target.buffer, -12, 100, nullptr, kColorUnchanged, 0);          // clipped left and bottom
    ballFrame.Draw(&target.buffer, 60, 60, nullptr, 0x00FFFFFFu, 0);                // transparent: nothing

    // A sheet of 12-pixel columns cut at left edges 5, 6 and 7 shows the 4-pixel snapping.
    auto stripes = std::make_unique<MAniSurface16bit>();
    const auto stripePicture = MakePicture(48, 16, [](int x, int) {
        // Every fourth column is white and the others are red x * 5, at most 235 for x = 47, so it
        // shows which column each cut starts on.
        return (x % 4 == 0) ? 0xFFFFFFu : 0x000000u + static_cast<std::uint32_t>(x) * 0x050000u;
    });
    stripes->CreateFromPictures(stripePicture.View(), nullptr);
    for (int i = 0; i < 3; ++i) {
        MAniFrame frame;
        // Each rectangle is 12 columns wide (5 to 17, 6 to 18, 7 to 19) and all 16 rows high; the
        // frame offsets are 0, 2 and 4 in x.
        const MRect rect{5 + i, 0, 17 + i, 16};
        frame.SetRect(stripes.get(), &rect);
        frame.SetOffset(i * 2, 0);
        frame.Draw(&target.buffer, 10 + i * 20, 70, nullptr, kColorUnchanged, 0);
        // The same cut is drawn again 20 rows lower with alpha 0x60, so the snapping is recorded
        // for blended draws as well.
        frame.Draw(&target.buffer, 10 + i * 20, 90, nullptr, 0x60FFFFFFu, 0);
    }

    MGDI16bit gdi;
    // A half-transparent orange fill, then an opaque white outline of the same rectangle; the
    // outline comes second so it lies over the fill's edge.
    gdi.DrawRect(&target.buffer, 90, 64, 150, 110, 0x80FF8000u, 1);
    gdi.DrawRect(&target.buffer, 90, 64, 150, 110, 0xFFFFFFFFu, 0);

    // An empty message means every pixel matched, or that the reference was rewritten when
    // updating.
    EXPECT_EQ(pw::test::CompareWithGolden("sprites", target.Capture()), "");
}

TEST(Golden, PrimitivesScene)
{
    SceneTarget target;
    target.buffer.Clear(0x101010);
    MGDI16bit gdi;

    for (int i = 0; i < 12; ++i) {
        // Twelve spokes 30 degrees apart from (40, 40), each 36 pixels long; for i = 1 the end
        // rounds to (40 + 31, 40 + 18) = (71, 58).
        const double angle = i * 3.14159265358979 / 6;
        const int x2 = 40 + static_cast<int>(std::lround(std::cos(angle) * 36));
        const int y2 = 40 + static_cast<int>(std::lround(std::sin(angle) * 36));
        // Alpha 40 + 19i runs from 40 to 249, so it stays within the top byte and each spoke
        // blends differently.
        const MColor alpha = static_cast<MColor>(40 + i * 19) << 24;
        gdi.DrawLine(&target.buffer, 40, 40, x2, y2, alpha | 0x00FFD040u);
    }
    gdi.DrawLine(&target.buffer, -50, 130, 170, -20, 0xFF40FF40u);  // through two corners
    gdi.DrawLine(&target.buffer, -30, 5, 300, 5, 0x60FFFFFFu);      // clipped both ends

    const MPoint triangle[] = {{90, 8}, {150, 50}, {84, 56}};
    // The triangle is filled first, then outlined in white over the fill.
    gdi.DrawPolygon(&target.buffer, triangle, 3, 0xC04080FFu, 1);
    gdi.DrawPolygon(&target.buffer, triangle, 3, 0xFFFFFFFFu, 0);
    // The points are visited in star order, so the outline crosses itself and the golden records
    // how the overlapping centre is filled.
    const MPoint star[] = {{120, 62}, {132, 110}, {96, 78}, {146, 78}, {108, 110}};
    gdi.DrawPolygon(&target.buffer, star, 5, 0xFFFFC000u, 1);

    gdi.DrawEllipse(&target.buffer, 40, 96, 30, 16, 0x8000C0FFu, 1);
    gdi.DrawEllipse(&target.buffer, 40, 96, 30, 16, 0xFFFFFFFFu, 0);
    gdi.DrawEllipse(&target.buffer, 80, 100, 6, 6, 0xFFFF0000u, 1);
    // The right and bottom edges lie outside the 160 x 120 buffer.
    gdi.DrawRect(&target.buffer, 150, 100, 170, 130, 0xFF00FF00u, 1);  // clamped at the corner
    // An outline 2 pixels in from every edge of the scene.
    gdi.DrawRect(&target.buffer, 2, 2, 157, 117, 0xA0A0A0A0u, 0);

    EXPECT_EQ(pw::test::CompareWithGolden("primitives", target.Capture()), "");
}

TEST(Golden, FormatRoundTripsAndRejectsDamagedFiles)
{
    const pw::test::GoldenImage image{3, 2, {1, 2, 3, 0xF800, 0x07E0, 0xFFFF}};
    const auto bytes = pw::test::EncodeGolden(image);
    // Four magic bytes and two 16-bit sizes make an 8-byte header; 3 x 2 pixels at 2 bytes each
    // add 12.
    EXPECT_EQ(bytes.size(), 8u + 12u);
    pw::test::GoldenImage back;
    ASSERT_TRUE(pw::test::DecodeGolden(bytes, back));
    EXPECT_EQ(back.pixels, image.pixels);
    auto shortFile = bytes;
    // Dropping one byte leaves 19, which no longer matches the size the header promises.
    shortFile.pop_back();
    EXPECT_FALSE(pw::test::DecodeGolden(shortFile, back));
    auto wrongMagic = bytes;
    // Index 3 is the last character of the magic, so the file starts "PWG2".
    wrongMagic[3] = '2';
    EXPECT_FALSE(pw::test::DecodeGolden(wrongMagic, back));
}

}  // namespace
