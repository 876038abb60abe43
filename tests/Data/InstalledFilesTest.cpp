// The files installed beside the executable rather than packed: the animated pointer "cur.ani"
// reads as the window system reads it, and the icon picture has the size the platform expects.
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

TEST(InstalledFiles, IconIsThirtyTwoSquareRgba)
{
    EXPECT_EQ(ReadFile(kOut + "icon32.rgba").size(), 32u * 32u * 4u);
}

}  // namespace
