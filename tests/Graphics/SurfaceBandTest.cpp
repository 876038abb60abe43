// A band draws exactly the pixels the whole surface gets in its rows and columns: pictures cut
// at any of its edges (whatever column a cut falls on), faded, tinted, lit or masked, parts of
// pictures, and filled rectangles; nothing lands outside the band.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MGDI16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceBand.h"
#include "SurfaceFakes.h"

namespace {

using pw::test::MakePicture;
using pw::test::MemorySurface;

constexpr int kWidth = 200;
constexpr int kHeight = 150;

std::unique_ptr<MAniSurface16bit> Picture(int width, int height, bool masked)
{
    auto picture = MakePicture(width, height, [](int x, int y) {
        return static_cast<std::uint32_t>(x * 37 % 256) << 16 | static_cast<std::uint32_t>(y * 11 % 256) << 8 |
               static_cast<std::uint32_t>((x ^ y) & 0xFF);
    });
    if (masked) {
        picture.alpha.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.alpha[static_cast<std::size_t>(y) * width + x] =
                    static_cast<std::uint8_t>((x * 9 + y * 5) % 256);
    }
    auto surface = std::make_unique<MAniSurface16bit>();
    surface->CreateFromPictures(picture.View(), nullptr);
    return surface;
}

TEST(SurfaceBand, DrawsTheWholeSurfacesPixelsInItsPlaceAndNothingElse)
{
    auto background = Picture(kWidth + 40, kHeight + 40, false);
    auto sprite = Picture(45, 37, true);
    MAniFrame backFrame;
    backFrame.SetRect(background.get(), nullptr);
    MAniFrame spriteFrame;
    spriteFrame.SetRect(sprite.get(), nullptr);
    spriteFrame.SetOffset(3, -2);
    MGDI16bit gdi;

    // The scene, drawn into a target whose row 0 is row top of the whole.
    const auto scene = [&](MSurfaceBase* target, int top) {
        backFrame.Draw(target, -7, -11 - top, nullptr, kColorUnchanged, 0);
        const MRect part{5, 3, 30, 33};
        for (int i = 0; i < 8; ++i) {
            const int x = i * 29 - 13;
            const int y = i * 19 - 17 - top;
            spriteFrame.Draw(target, x, y, nullptr, kColorUnchanged, 0);
            spriteFrame.Draw(target, x + 9, y + 5, &part, 0x80FFFFFFu, 0);
            spriteFrame.Draw(target, x + 4, y + 12, nullptr, 0xC080C0FFu, 0x00303030u);
        }
        gdi.DrawRect(target, 20, 40 - top, 150, 52 - top, 0x80FF8000u, 1);
        gdi.DrawRect(target, 190, 140 - top, 260, 170 - top, 0xFF00FF00u, 1);
    };

    // A pixel nothing draws keeps what was there, as a picture cut on the left leaves its
    // last column.
    constexpr std::uint16_t kUntouched = 0x1234;
    MemorySurface whole(kWidth, kHeight, kWidth, kUntouched);
    scene(&whole, 0);
    // Every column of some rows, then cuts whose left and right edges fall on each column of a
    // group of four, through pictures drawn at every alignment.
    const MRect bands[] = {{0, 0, kWidth, kHeight}, {0, 0, kWidth, 31},        {0, 33, kWidth, 34},
                           {0, 60, kWidth, 101},    {0, 140, kWidth, kHeight}, {1, 0, 11, kHeight},
                           {2, 20, 121, 90},        {3, 33, 150, 34},          {5, 60, 199, 101},
                           {38, 0, 39, kHeight},    {77, 40, 78, 53},          {150, 100, kWidth, kHeight}};
    for (const MRect& place : bands) {
        MemorySurface banded(kWidth, kHeight, kWidth, kUntouched);
        MSurfaceBand band(banded, place.top, place.bottom, place.left, place.right);
        scene(&band, place.top);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = y >= place.top && y < place.bottom && x >= place.left && x < place.right;
                ASSERT_EQ(inside ? whole.At(x, y) : kUntouched, banded.At(x, y))
                    << "band " << place.left << "," << place.top << ".." << place.right << "," << place.bottom << " at "
                    << x << "," << y;
            }
        }
    }
}

}  // namespace
