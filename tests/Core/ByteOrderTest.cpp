// The byte-order helpers every file format reads and writes its integers with.
#include "MDevice/MDeviceLib/Core/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// Each byte differs and most have the top bit set, so a wrong order, width or a sign-extended byte
// gives another value; little-endian 16 of 01 82 reads 0x8201.
constexpr std::uint8_t kBytes[] = {0x01, 0x82, 0xC3, 0xF4, 0x55};

TEST(ByteOrderTest, ReadsEachOrderAndWidthFromTheSameBytes)
{
    EXPECT_EQ(0x8201u, pw::ReadLe16(kBytes));
    EXPECT_EQ(0xC38201u, pw::ReadLe24(kBytes));
    EXPECT_EQ(0xF4C38201u, pw::ReadLe32(kBytes));
    EXPECT_EQ(static_cast<std::int32_t>(0xF4C38201u), pw::ReadLeInt32(kBytes));
    EXPECT_EQ(-1, pw::ReadLeInt32(std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}.data()));
    EXPECT_EQ(0x0182u, pw::ReadBe16(kBytes));
    EXPECT_EQ(0x0182C3F4u, pw::ReadBe32(kBytes));
    // Unaligned addresses read the same way.
    EXPECT_EQ(0x55F4C382u, pw::ReadLe32(kBytes + 1));
}

TEST(ByteOrderTest, WritesReadBackAndTouchOnlyTheirBytes)
{
    // Filled with 0xEE so untouched bytes show; byte 0 must stay 0xEE, and each write's bytes must
    // come out low byte first.
    std::uint8_t out[7] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    pw::WriteLe32(out + 1, 0xF4C38201u);
    pw::WriteLe16(out + 5, 0x8201u);
    const std::uint8_t expected[7] = {0xEE, 0x01, 0x82, 0xC3, 0xF4, 0x01, 0x82};
    EXPECT_TRUE(std::equal(out, out + 7, expected));
    EXPECT_EQ(0xF4C38201u, pw::ReadLe32(out + 1));
}

}  // namespace
