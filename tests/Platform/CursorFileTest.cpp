// Cursor files: 32-bit and paletted frames with AND masks, animated cursor timing and order,
// and damaged files that must be refused without harm.
#include <gtest/gtest.h>

#include <vector>

#include "CursorBytes.h"
#include "MDevice/MDeviceLib/Window/private/BuiltinImages.h"
#include "MDevice/MDeviceLib/Window/CursorFile.h"
#include "MDevice/MDeviceLib/Window/CursorSchedule.h"

namespace {

using namespace pw::test;

// The file is handed over in a block of exactly its size, so that a read past its end is caught
// by the address sanitizer (a string's terminator would hide a one-byte over-read).
bool Parse(const std::string& bytes, pw::CursorAnimation& out)
{
    // The copy into a vector sized to the file gives a block with no spare terminator byte.
    const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    return pw::ParseCursorFile(exact.data(), exact.size(), out);
}

// A 4x3 32-bit frame whose alpha says everything: pixel (x, y) = alpha x*60, colour from y.
std::string AlphaFrame(int hotX = 1, int hotY = 2)
{
    // Pixel (3,2) has alpha 3 * 60 = 180 and colour 0x10 * 3 = 0x30.
    const std::string dib = MakeDib(
        4, 3, 32, {}, [](int x, int y) { return (uint32_t(x * 60) << 24) | uint32_t(0x10 * (y + 1)); },
        [](int, int) { return false; });
    return MakeIconFile({{dib, 4, 3, hotX, hotY}});
}

// A 4x2 16-colour frame: red left half, the right column transparent by its AND bit.
std::string PalettedFrame()
{
    // With 4 bits per pixel, the palette indexes 1 (red) and 2 (green) pick the colours. The mask
    // clears column 3.
    const std::string dib = MakeDib(
        4, 2, 4, {0x000000, 0xFF0000, 0x00FF00}, [](int x, int) { return x < 2 ? 1u : 2u; },
        [](int x, int) { return x == 3; });
    return MakeIconFile({{dib, 4, 2, 0, 0}});
}

TEST(CursorFile, ThirtyTwoBitFrameKeepsItsAlphaRowsTopDownAndHotspot)
{
    pw::CursorAnimation cursor;
    ASSERT_TRUE(Parse(AlphaFrame(), cursor));
    ASSERT_EQ(1u, cursor.frames.size());
    const pw::CursorImage& image = cursor.frames[0];
    EXPECT_EQ(4, image.width);
    EXPECT_EQ(3, image.height);
    EXPECT_EQ(1, image.hotX);
    EXPECT_EQ(2, image.hotY);
    // The bottom-up rows must come out top-down, so argb[0] is pixel (0,0).
    EXPECT_EQ(0x00000010u, image.argb[0]);                   // (0, 0): alpha 0, first row
    EXPECT_EQ((180u << 24) | 0x30u, image.argb[2 * 4 + 3]);  // (3, 2)
    ASSERT_EQ(1u, cursor.steps.size());
}

// All alpha bytes are zero, so the frame counts as having no alpha. Unmasked pixels become opaque
// (0xFF123456) and masked pixels become 0.
TEST(CursorFile, ThirtyTwoBitFrameWithoutAlphaUsesTheAndMask)
{
    const std::string dib = MakeDib(
        2, 1, 32, {}, [](int, int) { return 0x00123456u; }, [](int x, int) { return x == 1; });
    pw::CursorAnimation cursor;
    ASSERT_TRUE(Parse(MakeIconFile({{dib, 2, 1}}), cursor));
    EXPECT_EQ(0xFF123456u, cursor.frames[0].argb[0]);
    EXPECT_EQ(0u, cursor.frames[0].argb[1]);
}

TEST(CursorFile, PalettedFramesTakeColoursFromThePaletteAndTransparencyFromTheMask)
{
    pw::CursorAnimation cursor;
    ASSERT_TRUE(Parse(PalettedFrame(), cursor));
    const std::vector<uint32_t> row = {0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0u};
    const std::vector<uint32_t>& argb = cursor.frames[0].argb;
    EXPECT_EQ(row, std::vector<uint32_t>(argb.begin(), argb.begin() + 4));
    EXPECT_EQ(row, std::vector<uint32_t>(argb.begin() + 4, argb.end()));

    // Index 0 (or 0x0000FF at 24 bits) becomes opaque 0xFF0000FF. argb[3] is the first pixel of
    // row 1, which the mask clears.
    for (int bits : {1, 8, 24}) {
        const std::string dib = MakeDib(
            3, 2, bits, bits == 24 ? std::vector<uint32_t>{} : std::vector<uint32_t>{0x0000FF, 0xFFFFFF},
            [bits](int x, int) { return bits == 24 ? 0x0000FFu : uint32_t(x % 2); }, [](int, int y) { return y == 1; });
        ASSERT_TRUE(Parse(MakeIconFile({{dib, 3, 2}}), cursor)) << bits;
        EXPECT_EQ(0xFF0000FFu, cursor.frames[0].argb[0]) << bits;
        EXPECT_EQ(0u, cursor.frames[0].argb[3]) << bits;
    }
}

TEST(CursorFile, IconEntryNearestThirtyTwoIsChosenAndPointsWithItsCentre)
{
    auto solid = [](int size, uint32_t colour) {
        return MakeDib(
            size, size, 32, {}, [colour](int, int) { return colour; }, [](int, int) { return false; });
    };
    const std::string file = MakeIconFile(
        {{solid(16, 0xFF111111u), 16, 16}, {solid(32, 0xFF222222u), 32, 32}, {solid(48, 0xFF333333u), 48, 48}}, 1);
    pw::CursorAnimation cursor;
    ASSERT_TRUE(Parse(file, cursor));
    EXPECT_EQ(32, cursor.frames[0].width);
    EXPECT_EQ(0xFF222222u, cursor.frames[0].argb[0]);
    EXPECT_EQ(16, cursor.frames[0].hotX);
    EXPECT_EQ(16, cursor.frames[0].hotY);
}

TEST(CursorFile, AnimatedCursorPlaysItsSequenceAtItsRates)
{
    AniSpec spec;
    spec.frames = {AlphaFrame(), PalettedFrame()};
    // Rates are in 1/60 s: 6 * 1000 / 60 = 100 ms and 12 gives 200 ms. A rate of 0 becomes one
    // jiffy, which 1000 / 60 truncates to 16.
    spec.flags = 3;  // icon frames, sequenced
    spec.stepCount = 3;
    spec.sequence = {1, 0, 1};
    spec.rates = {6, 12, 0};
    pw::CursorAnimation cursor;
    ASSERT_TRUE(Parse(MakeAni(spec), cursor));
    ASSERT_EQ(2u, cursor.frames.size());
    EXPECT_EQ(4, cursor.frames[0].width);
    EXPECT_EQ(2, cursor.frames[1].height);
    ASSERT_EQ(3u, cursor.steps.size());
    EXPECT_EQ(1, cursor.steps[0].frame);
    EXPECT_EQ(100, cursor.steps[0].durationMs);  // 6 jiffies of 1/60 s
    EXPECT_EQ(0, cursor.steps[1].frame);
    EXPECT_EQ(200, cursor.steps[1].durationMs);
    EXPECT_EQ(16, cursor.steps[2].durationMs);  // a rate of 0 counts as one jiffy
}

TEST(CursorFile, AnimatedCursorWithoutSequenceOrRatesUsesFrameOrderAndDisplayRate)
{
    AniSpec spec;
    spec.frames = {AlphaFrame(), PalettedFrame()};
    // With no rate chunk, each step takes the display rate: 3 jiffies = 50 ms.
    spec.displayRate = 3;
    pw::CursorAnimation cursor;
    ASSERT_TRUE(Parse(MakeAni(spec), cursor));
    ASSERT_EQ(2u, cursor.steps.size());
    EXPECT_EQ(0, cursor.steps[0].frame);
    EXPECT_EQ(1, cursor.steps[1].frame);
    EXPECT_EQ(50, cursor.steps[1].durationMs);
}

TEST(CursorFile, DamagedOrUnsupportedFilesAreRefused)
{
    AniSpec good;
    good.frames = {AlphaFrame(), PalettedFrame()};
    good.flags = 3;
    good.stepCount = 2;
    good.sequence = {0, 1};

    std::vector<std::pair<const char*, std::string>> cases;
    AniSpec spec = good;
    spec.sequence = {0, 2};
    cases.push_back({"sequence names a missing frame", MakeAni(spec)});
    spec = good;
    spec.withHeader = false;
    cases.push_back({"no anih header", MakeAni(spec)});
    spec = good;
    spec.flags = 2;
    cases.push_back({"raw bitmap frames", MakeAni(spec)});
    spec = good;
    spec.frameCount = 3;
    cases.push_back({"fewer frames than announced", MakeAni(spec)});
    spec = good;
    spec.frameCount = 0x7FFFFFFF;
    cases.push_back({"absurd frame count", MakeAni(spec)});
    spec = good;
    spec.stepCount = 5;
    cases.push_back({"sequence shorter than its steps", MakeAni(spec)});
    spec = good;
    spec.frames[1] = MakeIconFile({{"\x89PNG\r\n\x1a\n" + std::string(40, '\0'), 4, 2}});
    cases.push_back({"PNG frame", MakeAni(spec)});

    std::string riffTooLong = MakeAni(good);
    // Byte 4 is the low byte of the RIFF size, so setting it to 0xFF claims more bytes than the
    // file holds.
    riffTooLong[4] = char(0xFF);
    cases.push_back({"RIFF size beyond the file", riffTooLong});
    std::string chunkOverrun = MakeAni(good);
    // Replaces the size after the anih tag with 0xFFF0, which is far past the bytes around it.
    chunkOverrun.replace(chunkOverrun.find("anih") + 4, 4, std::string("\xF0\xFF\x00\x00", 4));
    cases.push_back({"chunk beyond its parent", chunkOverrun});
    cases.push_back({"not ACON", "RIFF\x04\x00\x00\x00WAVE"});
    cases.push_back({"empty", ""});

    const std::string huge = MakeDib(
        300, 1, 32, {}, [](int, int) { return 0xFF000000u; }, [](int, int) { return false; });
    // The width byte 0 goes with a 300-pixel-wide bitmap.
    cases.push_back({"picture too wide", MakeIconFile({{huge, 0, 1}})});
    std::string compressed = MakeDib(
        2, 2, 8, {0}, [](int, int) { return 0u; }, [](int, int) { return false; });
    // Byte 16 of the header is the compression field.
    compressed[16] = 1;
    cases.push_back({"compressed bitmap", MakeIconFile({{compressed, 2, 2}})});
    const std::string noMask = MakeDib(
        2, 2, 8, {0}, [](int, int) { return 0u; }, [](int, int) { return false; }, false);
    cases.push_back({"paletted frame without its mask", MakeIconFile({{noMask, 2, 2}})});
    // Rows of four 24-bit pixels need no padding: the last pixel ends exactly at the file's end.
    const std::string noMaskTrueColour = MakeDib(
        4, 2, 24, {}, [](int, int) { return 0x123456u; }, [](int, int) { return false; }, false);
    cases.push_back({"24-bit frame without its mask", MakeIconFile({{noMaskTrueColour, 4, 2}})});

    for (const auto& [what, bytes] : cases) {
        pw::CursorAnimation cursor;
        // The output is filled in advance, so the check also proves that a refusal clears it.
        cursor.frames.resize(1);
        EXPECT_FALSE(Parse(bytes, cursor)) << what;
        EXPECT_TRUE(cursor.frames.empty()) << what;
    }
}

TEST(CursorFile, EveryTruncationOfAValidFileIsRefused)
{
    AniSpec spec;
    spec.frames = {AlphaFrame(), PalettedFrame()};
    const std::string whole = MakeAni(spec);
    pw::CursorAnimation cursor;
    ASSERT_TRUE(Parse(whole, cursor));
    // Every strict prefix of the file, from empty to one byte short, must be refused.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(Parse(whole.substr(0, length), cursor)) << length;
    }
}

TEST(CursorFile, BuiltinPicturesExistOnlyUnderTheirIds)
{
    pw::CursorImage image;
    ASSERT_TRUE(pw::BuiltinCursor(pw::kBuiltinCursorId, image));
    EXPECT_EQ(0, image.hotX);
    EXPECT_EQ(0xFF000000u, image.argb[0]);  // the tip is drawn
    EXPECT_EQ(size_t(image.width) * size_t(image.height), image.argb.size());
    ASSERT_TRUE(pw::BuiltinIcon(pw::kBuiltinIconId, image));
    EXPECT_EQ(32, image.width);
    EXPECT_EQ(32, image.height);
    EXPECT_FALSE(pw::BuiltinCursor(pw::kBuiltinIconId, image));
    EXPECT_FALSE(pw::BuiltinIcon(pw::kBuiltinCursorId, image));
}

}  // namespace

namespace {

TEST(CursorSchedule, StepsPlayInALoopAtTheirDurations)
{
    pw::CursorSchedule schedule;
    // Steps are frame and duration pairs, and the animation starts at time 1000. The first step
    // ends at 1100, the second at 1300 and the third at 1350. Advance returns true only when the
    // frame shown changes.
    schedule.Reset({{1, 100}, {0, 200}, {1, 50}}, 1000);
    EXPECT_EQ(1, schedule.CurrentFrame());
    EXPECT_FALSE(schedule.Advance(1099));
    EXPECT_TRUE(schedule.Advance(1100));
    EXPECT_EQ(0, schedule.CurrentFrame());
    EXPECT_FALSE(schedule.Advance(1299));
    EXPECT_TRUE(schedule.Advance(1300));   // third step, frame 1
    EXPECT_FALSE(schedule.Advance(1350));  // round again: first step, the same frame
    EXPECT_EQ(1, schedule.CurrentFrame());
    // A stall of many turns lands on the step due now without walking every turn, and the
    // next step comes when that step's time is up.
    const int64_t late = 1350 + 350 * 1000 + 120;
    EXPECT_TRUE(schedule.Advance(late));
    EXPECT_EQ(0, schedule.CurrentFrame());
    EXPECT_FALSE(schedule.Advance(late + 179));
    EXPECT_TRUE(schedule.Advance(late + 180));
    EXPECT_EQ(1, schedule.CurrentFrame());
}

TEST(CursorSchedule, StaticCursorNeverChanges)
{
    pw::CursorSchedule schedule;
    // Before any Reset there is no frame, so the result is -1.
    EXPECT_EQ(-1, schedule.CurrentFrame());
    schedule.Reset({{0, 0}}, 0);
    EXPECT_EQ(0, schedule.CurrentFrame());
    EXPECT_FALSE(schedule.Advance(100000));
    // When every duration is zero, the first frame stays shown forever.
    schedule.Reset({{0, 0}, {1, 0}}, 0);  // steps without time: nothing to animate
    EXPECT_FALSE(schedule.Advance(5));
    EXPECT_EQ(0, schedule.CurrentFrame());
}

}  // namespace
