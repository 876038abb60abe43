// The files installed outside the pack: the animated pointer "cur.ani" reads as the window
// system reads it, the window icon has the size the platform expects, and the desktop icons come
// at every size menus ask for plus a scalable one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Window/CursorFile.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kOut = std::string(PAIRWICK_SOURCE_DIR) + "/tools/datagen/out/";

TEST(InstalledFiles, CursorIsAnAnimatedPointerOfEightFrames)
{
    std::vector<uint8_t> bytes = ReadFile(kOut + "cur.ani");
    pw::CursorAnimation cursor;
    ASSERT_TRUE(pw::ParseCursorFile(bytes.data(), bytes.size(), cursor));
    ASSERT_EQ(cursor.frames.size(), 8u);
    ASSERT_EQ(cursor.steps.size(), 8u);
    for (const auto& frame : cursor.frames) {
        EXPECT_EQ(frame.width, 32);
        EXPECT_EQ(frame.height, 32);
        EXPECT_EQ(frame.hotX, 1);
        EXPECT_EQ(frame.hotY, 1);
    }
    for (const auto& step : cursor.steps) EXPECT_EQ(step.durationMs, 100);
    // the tip of the arrow is opaque, the far corner transparent
    EXPECT_EQ(cursor.frames[0].argb[8 * 32 + 4] >> 24, 0xFFu);
    EXPECT_EQ(cursor.frames[0].argb[31 * 32 + 31] >> 24, 0u);
}

TEST(InstalledFiles, IconIsThirtyTwoSquareRgba) { EXPECT_EQ(ReadFile(kOut + "icon32.rgba").size(), 32u * 32u * 4u); }

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

TEST(InstalledFiles, DesktopIconsComeAtEveryMenuSizeAndScalable)
{
    const std::string pngSignature("\x89PNG\r\n\x1a\n", 8);
    for (uint32_t size : {32u, 48u, 64u, 128u, 256u}) {
        const std::vector<uint8_t> png = ReadFile(kOut + "icon" + std::to_string(size) + ".png");
        ASSERT_GT(png.size(), 24u) << size;
        EXPECT_EQ(std::string(png.begin(), png.begin() + 8), pngSignature) << size;
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << size;
        EXPECT_EQ(BigEndian32(png, 16), size);
        EXPECT_EQ(BigEndian32(png, 20), size);
        EXPECT_EQ(png[25], 6) << size << ": RGBA, so the disc's corners stay transparent";
    }
    const std::vector<uint8_t> svgBytes = ReadFile(kOut + "icon.svg");
    const std::string svg(svgBytes.begin(), svgBytes.end());
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
}

}  // namespace
