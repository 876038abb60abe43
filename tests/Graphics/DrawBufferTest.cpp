// The draw buffer: direct and memory modes, clearing, filling and the conversions to 15, 24
// and 32-bit displays.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceFactory.h"
#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"
#include "Support/FatalCatcher.h"
#include "SurfaceFakes.h"

namespace {

using pw::test::MemoryBackSurface;

// Attaching null returns 0 and leaves the width at 0; attaching a real back surface returns 1 and
// copies its 800 x 600 size.
TEST(DrawBuffer, AttachTakesTheBackSurfaceSize)
{
    MDrawBuffer16bit buffer;
    MemoryBackSurface back(800, 600, 2, 1600);
    EXPECT_EQ(buffer.Attach(nullptr), 0);
    EXPECT_EQ(buffer.GetWidth(), 0);
    EXPECT_EQ(buffer.Attach(&back), 1);
    EXPECT_EQ(buffer.GetWidth(), 800);
    EXPECT_EQ(buffer.GetHeight(), 600);
}

// At depth 16 the buffer draws straight into the back surface, so its bits and its 24-byte pitch
// are the back surface's own, got through one lock.
TEST(DrawBuffer, DirectModeLocksTheBackSurfaceOnceAndHandsOutItsMemory)
{
    MDrawBuffer16bit buffer;
    MemoryBackSurface back(8, 4, 2, 24);
    buffer.Attach(&back);
    buffer.SetBitDepth(16);
    EXPECT_FALSE(buffer.IsMemoryMode());
    EXPECT_EQ(buffer.GetBits(), back.Bytes().data());
    EXPECT_EQ(buffer.GetPitch(), 24);
    EXPECT_EQ(back.lockCount, 1);
    EXPECT_TRUE(back.IsLocked());

    // Clear unlocks, then lets the back surface fill itself with the 565 value.
    buffer.Clear(0x00FF8000u);
    EXPECT_FALSE(back.IsLocked());
    EXPECT_EQ(back.fillCount, 1);
    EXPECT_EQ(back.lastFill, 0xFC00u);
}

// A lock that fails ends the program, and the fatal message carries the assertion's text.
TEST(DrawBuffer, FailedLockIsFatal)
{
    MDrawBuffer16bit buffer;
    MemoryBackSurface back(8, 4, 2, 16);
    back.failLock = true;
    buffer.Attach(&back);
    const std::string message = pw::test::ExpectFatal([&] { buffer.GetBits(); });
    EXPECT_NE(message.find("ASSERT(m_pMDrawSuface->Lock())"), std::string::npos) << message;
}

// Any depth other than 16 switches to memory mode: 800 16-bit pixels make a 1600-byte pitch, and
// the start of the memory is 8-byte aligned.
TEST(DrawBuffer, MemoryModeLayoutFor800x600)
{
    MDrawBuffer16bit buffer;
    MemoryBackSurface back(800, 600, 4, 3200);
    buffer.Attach(&back);
    buffer.SetBitDepth(32);
    ASSERT_TRUE(buffer.IsMemoryMode());
    EXPECT_EQ(buffer.GetPitch(), 1600);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.GetBits()) % 8, 0u);
    EXPECT_EQ(back.lockCount, 0);  // drawing into memory never touches the back surface
    buffer.SetBitDepth(16);
    EXPECT_FALSE(buffer.IsMemoryMode());
    buffer.SetBitDepth(24);
    EXPECT_TRUE(buffer.IsMemoryMode());
    EXPECT_EQ(buffer.GetBitDepth(), 24);
}

// A buffer made for 0 x 0 before attaching is rebuilt for 64 x 8 (pitch 128), so the last pixel,
// at row 7 and column 63, lies inside it and takes the cleared value.
TEST(DrawBuffer, AttachingAnotherSizeRemakesTheMemoryBuffer)
{
    MDrawBuffer16bit buffer;
    buffer.SetBitDepth(32);  // before any back surface: a buffer for 0 x 0
    MemoryBackSurface back(64, 8, 4, 256);
    buffer.Attach(&back);
    ASSERT_TRUE(buffer.IsMemoryMode());
    EXPECT_EQ(buffer.GetPitch(), 128);
    buffer.Clear(0xFFFFFF);
    const auto* last = static_cast<const std::uint16_t*>(buffer.GetBits()) + 7 * 64 + 63;
    EXPECT_EQ(*last, 0xFFFF);
}

// 17 pixels take 34 bytes, rounded up to the next multiple of 8, which is 40.
TEST(DrawBuffer, OddWidthPitchRoundsUpToEightBytes)
{
    MDrawBuffer16bit buffer;
    MemoryBackSurface back(17, 3, 4, 68);
    buffer.Attach(&back);
    buffer.SetBitDepth(32);
    EXPECT_EQ(buffer.GetPitch(), 40);
}

// The 10 pixels' 20 bytes round up to a 24-byte pitch of 12 pixels, so the loop checks that the
// padding is filled as well; the back surface's own fill is never called in memory mode.
TEST(DrawBuffer, FillMemoryAndClearWriteThe565ValueEverywhere)
{
    MDrawBuffer16bit buffer;
    MemoryBackSurface back(10, 3, 3, 32);
    buffer.Attach(&back);
    buffer.SetBitDepth(24);
    buffer.Clear(0x00123456u);
    const auto* pixels = static_cast<const std::uint16_t*>(buffer.GetBits());
    const std::uint16_t expected = pw::ColorTo565(0x123456u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(pixels[y * 12 + x], expected);
    EXPECT_EQ(back.fillCount, 0);
}

// Flushes one row of known pixels at the given depth and returns the back surface's bytes.
std::vector<std::uint8_t> FlushRow(int depth, int bytesPerPixel, const std::vector<std::uint16_t>& row)
{
    // The back surface's pitch is 4 bytes longer than a row, so reading row 1 at its own pitch
    // shows that rows are placed by the destination pitch and not the source pitch.
    const int width = static_cast<int>(row.size());
    MDrawBuffer16bit buffer;
    MemoryBackSurface back(width, 2, bytesPerPixel, width * bytesPerPixel + 4);
    buffer.Attach(&back);
    buffer.SetBitDepth(depth);
    auto* bits = static_cast<std::uint8_t*>(buffer.GetBits());
    for (int y = 0; y < 2; ++y) std::memcpy(bits + y * buffer.GetPitch(), row.data(), row.size() * 2);
    buffer.PrepareFlush();
    EXPECT_TRUE(back.IsLocked());
    return std::vector<std::uint8_t>(back.Bytes().begin() + back.Pitch(),
                                     back.Bytes().begin() + back.Pitch() + width * bytesPerPixel);
}

// Widening 565 to 8-bit channels sets the low bits to 7 for 5-bit channels and 3 for the 6-bit
// green, so 0x0000 becomes 0x070307 and 0xFFFF becomes 0xFFFFFF.
TEST(DrawBuffer, FlushTo32BitsFillsLowBitsSoBlackIs070307AndWhiteIsFFFFFF)
{
    const std::vector<std::uint16_t> row{0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F};
    const auto bytes = FlushRow(32, 4, row);
    auto word = [&](int i) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + 4 * i, 4);
        return v;
    };
    EXPECT_EQ(word(0), 0x00070307u);
    EXPECT_EQ(word(1), 0x00FFFFFFu);
    EXPECT_EQ(word(2), 0x00FF0307u);
    EXPECT_EQ(word(3), 0x0007FF07u);
    EXPECT_EQ(word(4), 0x000703FFu);  // a width that is not a multiple of 4 converts every pixel
}

// Green 0x07E0 (63) shifted down one bit gives 31 << 5 = 0x03E0, and green 1 (0x0020) becomes 0.
TEST(DrawBuffer, FlushTo15BitsMovesRedAndGreenDownOneBit)
{
    const auto bytes = FlushRow(15, 2, {0x07E0, 0xFFFF, 0xF800, 0x001F, 0x0020});
    auto pixel = [&](int i) { return static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
    EXPECT_EQ(pixel(0), 0x03E0);
    EXPECT_EQ(pixel(1), 0x7FFF);
    EXPECT_EQ(pixel(2), 0x7C00);
    EXPECT_EQ(pixel(3), 0x001F);
    EXPECT_EQ(pixel(4), 0x0000);  // green's lowest bit is dropped
}

// Each channel is shifted into its byte without filling the low bits: 0x07E0 gives blue 0x00,
// green 0xFC and red 0x07.
TEST(DrawBuffer, FlushTo24BitsWritesBlueGreenRedBytes)
{
    const auto bytes = FlushRow(24, 3, {0xF81F, 0x07E0});
    const std::uint8_t b0 = (0xF81F << 3) & 0xFF, g0 = (0xF81F >> 3) & 0xFF, r0 = 0xF81F >> 8;
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{b0, g0, r0, 0x00, 0xFC, 0x07}));
}

// An 8-bit depth still uses memory mode, but the flush writes nothing, so the back surface keeps
// its 0xCD bytes.
TEST(DrawBuffer, FlushAtAnUnknownDepthWritesNothing)
{
    MDrawBuffer16bit buffer;
    MemoryBackSurface back(4, 1, 1, 4);
    buffer.Attach(&back);
    buffer.SetBitDepth(8);
    ASSERT_TRUE(buffer.IsMemoryMode());
    buffer.Flush();
    EXPECT_EQ(back.Bytes(), std::vector<std::uint8_t>(4, 0xCD));
}

// The factory hands out the same object on every call.
TEST(DrawBuffer, FactoryMakesThe565Objects)
{
    std::unique_ptr<MDrawBuffer> buffer(GetSurfaceFactory()->CreateDrawBuffer());
    ASSERT_NE(dynamic_cast<MDrawBuffer16bit*>(buffer.get()), nullptr);
    EXPECT_EQ(GetSurfaceFactory(), GetSurfaceFactory());
}

}  // namespace
