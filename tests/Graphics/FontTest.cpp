// Bitmap fonts: loading from "Font\Font.ini", glyph placement with offsets and spacing, text
// measurement, GBK double-byte characters, missing characters and the fatal messages.
#include <gtest/gtest.h>

#include "GraphicsTestDevice.h"
#include "Support/FatalCatcher.h"

using pw::test::To565;

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kYellow = 0xFFFF00;

// Glyph strip: A 0-9 red, B 12-23 green, GBK A1EF 24-27 blue, C 28-35 white, lone B0 36-39 yellow.
std::uint32_t StripColor(int x, int)
{
    if (x < 10) return kRed;
    if (x < 12) return 0;
    if (x < 24) return kGreen;
    if (x < 28) return kBlue;
    if (x < 36) return kWhite;
    if (x < 40) return kYellow;
    return 0;
}

// Characters: A, B, GBK 0xA1 0xEF, C, A again (ignored), D (left edge 29, not a multiple of 4),
// and a lead byte 0xB0 right before the end of the text.
const std::string kFontIni =
    "[Test]\nImage=Font/test.bmp\nWidth=7\nHeight=4\nText=AB\xA1\xEF"
    "CAD\xB0\n"
    "CharPos0=0,10\nOffsetPos0=1,0\nCharPos1=12,24\nCharPos2=24,28\nOffsetPos2=0,1\nCharPos3=28,36\n"
    "CharPos4=40,44\nCharPos5=29,32\nCharPos6=36,40\n"
    "[NoImage]\nWidth=7\nHeight=4\nText=A\nCharPos0=0,4\n"
    "[NoWidth]\nImage=Font/test.bmp\nHeight=4\nText=A\nCharPos0=0,4\n"
    "[NoText]\nImage=Font/test.bmp\nWidth=7\nHeight=4\n"
    "[NoCharPos]\nImage=Font/test.bmp\nWidth=7\nHeight=4\nText=AB\nCharPos0=0,4\n"
    "[Empty]\nImage=Font/test.bmp\nWidth=5\nHeight=4\nText=\n";

class Font : public ::testing::Test {
protected:
    Font()
    {
        m_files.WriteBitmap("Font/test.bmp", 48, 4, StripColor);
        m_files.WriteText("Font/Font.ini", kFontIni);
        m_test = std::make_unique<pw::test::GraphicsUnderTest>();
    }

    MSimpleGraphics& G() { return m_test->Graphics(); }

    void ExpectRun(int x, int y, int width, std::uint32_t color)
    {
        for (int dx = 0; dx < width; ++dx) ASSERT_EQ(m_test->PixelAt(x + dx, y), To565(color)) << "x " << x + dx;
    }

    int Width(const char* text, int spacing, const char* font = "Test")
    {
        int size[2] = {-1, -1};
        EXPECT_EQ(G().MeasureText(text, font, spacing, size), 1);
        return size[0];
    }

    pw::test::GraphicsWorkspace m_files;
    std::unique_ptr<pw::test::GraphicsUnderTest> m_test;
};

TEST_F(Font, GlyphsAdvanceByWidthOffsetAndSpacing)
{
    EXPECT_EQ(G().DrawText(20, 5, "AB", "Test", 2, kColorUnchanged, 0), 1);
    EXPECT_EQ(m_test->PixelAt(20, 5), 0);
    ExpectRun(21, 5, 10, kRed);
    EXPECT_EQ(m_test->PixelAt(31, 5), 0);
    EXPECT_EQ(m_test->PixelAt(32, 5), 0);
    ExpectRun(33, 5, 12, kGreen);
    EXPECT_EQ(m_test->PixelAt(45, 5), 0);
    ExpectRun(21, 8, 10, kRed);  // every glyph spans the font's height
    EXPECT_EQ(m_test->PixelAt(21, 9), 0);
}

TEST_F(Font, Measurements)
{
    const struct {
        const char* text;
        int spacing;
        int width;
    } cases[] = {
        {"AB", 2, 10 + 1 + 2 + 12},
        {"AZ", 2, 10 + 1 + 2 + 7 + 2},  // a missing last character keeps its spacing
        {"ZA", 2, 7 + 2 + 10 + 1},
        {"", 3, 0},
        {"\xA1\xEF", 0, 4},
        {"A\xA1\xEF", 2, 10 + 1 + 2 + 4},
        {"\xB0", 5, 4},  // a lead byte before the terminating zero is a character of its own
        {"A", 0, 11},    // the first definition of a repeated character stays
        {"C", 1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int size[2] = {-1, -1};
        ASSERT_EQ(G().MeasureText(c.text, "test", c.spacing, size), 1);
        EXPECT_EQ(size[0], c.width);
        EXPECT_EQ(size[1], 4);
    }
}

TEST_F(Font, DoubleByteAndMissingCharactersAreDrawnInPlace)
{
    G().DrawText(0, 0, "ZA\xA1\xEF", "Test", 2, kColorUnchanged, 0);
    ExpectRun(0, 0, 10, 0);  // Z is missing: 7 + 2 pixels of nothing, then A at +1
    ExpectRun(10, 0, 10, kRed);
    ExpectRun(22, 1, 4, kBlue);  // pen 9 + 10 + 1 + 2 = 22, glyph offset (0, 1)
    EXPECT_EQ(m_test->PixelAt(22, 0), 0);
    EXPECT_EQ(m_test->PixelAt(26, 1), 0);

    G().DrawText(0, 10, "\xB0", "Test", 0, kColorUnchanged, 0);
    ExpectRun(0, 10, 4, kYellow);
}

TEST_F(Font, GlyphLeftEdgesSnapToFourPixels)
{
    // D spans 29-31, drawn from column 28: one column of C's white comes along.
    G().DrawText(100, 0, "D", "Test", 0, kColorUnchanged, 0);
    ExpectRun(100, 0, 4, kWhite);
    EXPECT_EQ(Width("D", 0), 3);
}

TEST_F(Font, ColourAndLightReachTheGlyphs)
{
    G().DrawText(0, 0, "A", "Test", 0, 0x00FFFFFF, 0);
    EXPECT_EQ(m_test->PixelAt(1, 0), 0);
    G().DrawText(0, 0, "A", "Test", 0, 0x80FFFFFF, 0);
    const std::uint16_t half = m_test->PixelAt(1, 0);
    EXPECT_NE(half, 0);
    EXPECT_NE(half, To565(kRed));
}

TEST_F(Font, NullTextAndEmptyFonts)
{
    int size[2] = {-1, -1};
    EXPECT_EQ(G().DrawText(0, 0, nullptr, "Test", 0, kColorUnchanged, 0), 0);
    EXPECT_EQ(G().MeasureText(nullptr, "Test", 0, size), 0);
    EXPECT_EQ(size[0], -1);
    ASSERT_EQ(G().MeasureText("AB", "Empty", 1, size), 1);
    EXPECT_EQ(size[0], 5 + 1 + 5 + 1);
    EXPECT_EQ(size[1], 0);
}

TEST_F(Font, FontsReloadAfterReleaseAndTheirPictureAfterEviction)
{
    EXPECT_EQ(G().LoadFont("Test", 1), 1);
    EXPECT_EQ(G().LoadFont("TEST", 1), 1);
    G().ReleaseFonts();
    EXPECT_EQ(Width("AB", 2), 25);
    m_test->PresentFrames(501);
    EXPECT_EQ(G().FindCachedPicture("Font/test.bmp"), nullptr);
    EXPECT_EQ(Width("AB", 2), 25);  // measuring needs no picture
    EXPECT_EQ(G().FindCachedPicture("Font/test.bmp"), nullptr);
    G().DrawText(0, 0, "B", "Test", 0, kColorUnchanged, 0);
    ExpectRun(0, 0, 12, kGreen);

    G().ReleaseFonts();
    EXPECT_EQ(G().LoadFont("Test", 0), 1);
    EXPECT_EQ(m_test->BudgetOf("Font/test.bmp"), 30000);  // already cached: not pinned afterwards
}

TEST_F(Font, BrokenFontsEndTheProgramWithTheirMessages)
{
    const struct {
        const char* font;
        const char* message;
    } cases[] = {
        {"NoImage", "Font\\Font.ini,NoImage,Image not Find!!"},
        {"NoWidth", "Font\\Font.ini,NoWidth,Width not Find!!"},
        {"NoText", "Font\\Font.ini : NoText : Text  not find"},
        {"NoCharPos", "Font\\Font.ini : NoCharPos : CharPos1  not find"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        EXPECT_EQ(pw::test::ExpectFatal([&] { G().LoadFont(c.font, 1); }), c.message);
    }
}

}  // namespace
