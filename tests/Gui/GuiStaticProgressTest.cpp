// Static text and progress bars: what they draw and where.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "MDevice/MDeviceLib/Gui/GuiProgress.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"
#include "RecordingPainter.h"

namespace pw::test {
namespace {

// The expected text point is the control's origin plus the text offset plus the image offset: x is
// 100 + 4 + 1 = 105 and y is 200 + 6 + 2 = 208, so moving the image also moves the text.
TEST(GuiStatic, DrawsItsTextAtTheOffsetInItsFontAndColour)
{
    RootWnd root;
    CGuiStatic label;
    label.SetText("Score");
    label.SetTextOffset(4, 6);
    label.SetImageOffset(1, 2);
    label.SetFontName("Fixedsys11");
    label.SetFontSize(1);
    label.SetTextColor(0x80FF0000u);
    label.SetImage(Image("plate"));
    label.Create(100, 200, 80, 20, &root);

    RecordingPainter painter;
    root.Draw(&painter);
    const auto draws = painter.Draws();
    // Exactly two draws are expected: the base image first, then the text over it.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].title, "plate");  // base image under the text
    const PaintCall& text = draws[1];
    EXPECT_EQ(text.op, PaintOp::Text);
    EXPECT_EQ(text.x, 105);
    EXPECT_EQ(text.y, 208);
    EXPECT_EQ(text.text, "Score");
    EXPECT_EQ(text.font, "Fixedsys11");
    // The font size set above arrives at the painter as the text's spacing value.
    EXPECT_EQ(text.spacing, 1);
    EXPECT_EQ(text.color, 0x80FF0000u);
    // The colour keeps its own top byte, 0x80, while the drawing alpha stays at the window's
    // default of 255.
    EXPECT_EQ(text.alpha, 255);
    EXPECT_EQ(label.GetType(), kGuiTypeStatic);
}

// The press is sent while the label is still visible, and it passes anyway, so a static never
// handles a click. Hiding it then removes the text draw as well as any image.
TEST(GuiStatic, HiddenStaticDrawsNothingAndNeverTakesAClick)
{
    RootWnd root;
    CGuiStatic label;
    label.SetText("x");
    label.Create(0, 0, 80, 20, &root);
    EXPECT_EQ(root.DispatchMouse(5, 5, kGuiMouseLDown), kGuiPass);
    label.SetVisible(false);
    RecordingPainter painter;
    root.Draw(&painter);
    EXPECT_TRUE(painter.Draws().empty());
}

// Reversed bounds come back as 0..100. The earlier position of 40 reads 0 afterwards, even though
// it lies inside the new range. Later positions are clamped into that range.
TEST(GuiProgress, RangeAndPositionKeepTheirInvariant)
{
    CGuiProgress bar;
    EXPECT_EQ(bar.GetMin(), 0);
    EXPECT_EQ(bar.GetMax(), 100);
    bar.SetPos(40);
    bar.SetRange(100, 0);
    EXPECT_EQ(bar.GetMin(), 0);
    EXPECT_EQ(bar.GetMax(), 100);
    EXPECT_EQ(bar.GetPos(), 0);
    struct Case {
        int set;
        int expected;
    };
    for (const Case& c : {Case{150, 100}, Case{-5, 0}, Case{55, 55}}) {
        bar.SetPos(c.set);
        EXPECT_EQ(bar.GetPos(), c.expected) << c.set;
    }
}

// The expected width is width × (position − minimum) / (maximum − minimum), truncated toward zero.
// For 200 pixels at 5 of 0..1000 that is 1000 / 1000 = 1, and at 3 it is 0.6, which gives 0. The
// last case has a product of about 4×10^11, which is beyond a 32-bit int, yet the expected result
// is 199.
TEST(GuiProgress, BarWidthFollowsTheReachedFraction)
{
    struct Case {
        int width, minimum, maximum, position;
        int expected;
    };
    const Case cases[] = {
        {200, 0, 100, 50, 100},  // a 200-pixel bar at half draws the left 100 pixels
        {200, 0, 1000, 3, 0},    // 0.6 pixels truncates to nothing
        {200, 0, 1000, 5, 1},   {200, 0, 100, 100, 200},
        {200, 0, 100, 0, 0},    {110, 0, 110, 1, 1},  // the loading screen's range
        {110, 0, 110, 55, 55},  {110, 0, 110, 110, 110},
        {200, -50, 50, 0, 100}, {200, 0, 2000000000, 1999999999, 199},  // no overflow on long ranges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.minimum << ".." << c.maximum << " @" << c.position);
        CGuiProgress bar;
        // No parent is given, so only the width of the rectangle matters to BarWidth.
        bar.Create(0, 0, c.width, 20, nullptr);
        bar.SetRange(c.minimum, c.maximum);
        bar.SetPos(c.position);
        EXPECT_EQ(bar.BarWidth(), c.expected);
    }
}

// The bar is drawn at the image offset, (10 + 2, 20 + 3). It is cut on the right at half of 200
// pixels because position 50 lies in the default 0..100 range. The frame is drawn over it, uncut.
TEST(GuiProgress, DrawsTheBarCutOnTheRightUnderTheBaseImage)
{
    RootWnd root;
    CGuiProgress bar;
    bar.SetBarImage(Image("bar"));
    bar.SetImage(Image("frame"));
    bar.SetImageOffset(2, 3);
    bar.Create(10, 20, 200, 16, &root);
    // The position is set after Create and still takes effect on the next draw.
    bar.SetPos(50);

    RecordingPainter painter;
    root.Draw(&painter);
    const auto draws = painter.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].title, "bar");
    EXPECT_EQ(draws[0].x, 12);
    EXPECT_EQ(draws[0].y, 23);
    ASSERT_TRUE(draws[0].hasSource);
    EXPECT_EQ(draws[0].source.left, 0);
    EXPECT_EQ(draws[0].source.top, 0);
    EXPECT_EQ(draws[0].source.right, 100);
    EXPECT_EQ(draws[0].source.bottom, 0);  // equal top and bottom: the frame's full height
    EXPECT_EQ(draws[0].color, kColorUnchanged);
    EXPECT_EQ(draws[1].title, "frame");
    EXPECT_FALSE(draws[1].hasSource);
}

// Without a base image, the only draw this control could make is the bar. At position 0 the bar's
// width is 0, so nothing is drawn. Once the control is hidden, even the full bar is not drawn.
TEST(GuiProgress, NoBarAtTheMinimumOrWhenHidden)
{
    RootWnd root;
    CGuiProgress bar;
    bar.SetBarImage(Image("bar"));
    bar.Create(0, 0, 200, 16, &root);
    RecordingPainter painter;
    root.Draw(&painter);
    EXPECT_TRUE(painter.Draws().empty());
    bar.SetPos(100);
    bar.SetVisible(false);
    root.Draw(&painter);
    EXPECT_TRUE(painter.Draws().empty());
}

}  // namespace
}  // namespace pw::test
