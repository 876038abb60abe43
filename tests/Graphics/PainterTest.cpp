// The painter CGraphicsSystem: the alpha merge, the whole-frame rectangle rule and forwarding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Gui/ToyAniData.h"
#include "Support/RecordingGraphics.h"

namespace {

using pw::test::DrawCall;
using pw::test::RecordingGraphics;

class Painter : public ::testing::Test {
protected:
    Painter()
    {
        // Values the recorder reports back: 4 frames, a 30 x 20 frame size and 5 x 9 glyphs. The
        // tests check them arriving through the painter.
        m_graphics.defaultFrameCount = 4;
        m_graphics.defaultSize = {30, 20};
        m_graphics.glyphWidth = 5;
        m_graphics.glyphHeight = 9;
        m_graphics.spacingWidens = true;
        // Returns 1 when a graphics object is accepted. The painter is one shared instance, so
        // each fixture points it at its own recorder.
        EXPECT_EQ(CGraphicsSystem::Instance().SetGraphics(&m_graphics), 1);
    }
    RecordingGraphics m_graphics;
    // A handle naming a path, a title and frame 2; DrawAni forwards all three, as call 0 checks.
    CToyAniData m_handle{"ani/gui/Button.Ani", "Normal", 2};
};

TEST_F(Painter, AlphaMerge)
{
    const struct {
        int alpha;
        MColor color;
        MColor expected;
    } cases[] = {
        {255, 0x80FFFFFF, 0x80FFFFFF},  // alpha 255 passes the colour unchanged
        {128, 0xFFFFFFFF, 0x80FFFFFF},  // otherwise alpha replaces the top byte
        {0, 0xFFFFFFFF, 0x00FFFFFF},     {128, 0x12345678, 0x80345678},
        {0x1FF, 0x00ABCDEF, 0x00ABCDEF},  // only the low byte of alpha is tested
    };
    // In the 0x1FF case only the low byte, 0xFF, counts, so the colour passes unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(CGraphicsSystem::MergeAlpha(c.alpha, c.color), c.expected) << c.alpha;
    }
    CPainter& painter = CGraphicsSystem::Instance();
    // Five calls with alpha 128, 64, 255, 10 and 255. The recorded colours show the merge: 128, 64
    // and 10 replace the top byte with 0x80, 0x40 and 0x0A, while 255 leaves it as it is.
    painter.DrawAni(1, 2, &m_handle, nullptr, 128, kColorUnchanged);
    painter.DrawText(1, 2, 0xFFADDBFF, "Hi", "Fixedsys11", 1, 64);
    painter.DrawLine(0, 0, 5, 5, 0xFF000000, 255);
    painter.DrawRect(0, 0, 5, 5, 0xFF00FF00, 1, 10);
    painter.DrawRect(0, 0, 5, 5, 0xFF00FF00, 0, 255);
    ASSERT_EQ(m_graphics.calls.size(), 5u);
    EXPECT_EQ(m_graphics.calls[0].kind, DrawCall::Kind::Ani);
    EXPECT_EQ(m_graphics.calls[0].path, "ani/gui/Button.Ani");
    EXPECT_EQ(m_graphics.calls[0].title, "Normal");
    EXPECT_EQ(m_graphics.calls[0].frame, 2);
    EXPECT_EQ(m_graphics.calls[0].color, 0x80FFFFFFu);
    // The painter passes no light for handle and text draws.
    EXPECT_EQ(m_graphics.calls[0].light, 0u);
    EXPECT_FALSE(m_graphics.calls[0].hasRect);
    EXPECT_EQ(m_graphics.calls[1].color, 0x40ADDBFFu);
    EXPECT_EQ(m_graphics.calls[1].light, 0u);
    EXPECT_EQ(m_graphics.calls[2].color, 0xFF000000u);
    EXPECT_EQ(m_graphics.calls[3].kind, DrawCall::Kind::Rect);
    EXPECT_TRUE(m_graphics.calls[3].fill);
    EXPECT_EQ(m_graphics.calls[3].color, 0x0A00FF00u);
    EXPECT_EQ(m_graphics.calls[4].kind, DrawCall::Kind::Rect);
    EXPECT_FALSE(m_graphics.calls[4].fill);
}

TEST_F(Painter, EmptyRectangleAxesTakeTheWholeFrame)
{
    // An axis whose start equals its end spans to the frame's 30 x 20 size and keeps its start. So
    // {4, 5, 4, 9} keeps rows 5 to 9 and widens the columns to 4 through 30.
    const struct {
        MRect given;
        MRect drawn;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 30, 20}},
        {{0, 0, 10, 0}, {0, 0, 10, 20}},
        {{4, 5, 4, 9}, {4, 5, 30, 9}},
        {{2, 3, 12, 13}, {2, 3, 12, 13}},
    };
    for (const auto& c : cases) {
        m_graphics.calls.clear();
        // Each draw returns 1 and records one call carrying the adjusted rectangle.
        EXPECT_EQ(CGraphicsSystem::Instance().DrawAni(0, 0, &m_handle, &c.given, 255, kColorUnchanged), 1);
        ASSERT_EQ(m_graphics.calls.size(), 1u);
        const MRect& r = m_graphics.calls[0].rect;
        EXPECT_TRUE(m_graphics.calls[0].hasRect);
        EXPECT_EQ(r.left, c.drawn.left);
        EXPECT_EQ(r.top, c.drawn.top);
        EXPECT_EQ(r.right, c.drawn.right);
        EXPECT_EQ(r.bottom, c.drawn.bottom);
    }
}

TEST_F(Painter, ForwardsAndRefusesNothingToDraw)
{
    CGraphicsSystem& system = CGraphicsSystem::Instance();
    EXPECT_EQ(system.GetGraphics(), &m_graphics);
    // A null graphics is refused with 0, and the previous one stays.
    EXPECT_EQ(system.SetGraphics(nullptr), 0);
    EXPECT_EQ(system.GetGraphics(), &m_graphics);
    // A missing handle or missing text draws nothing and returns 0.
    EXPECT_EQ(system.DrawAni(0, 0, nullptr, nullptr, 255, kColorUnchanged), 0);
    EXPECT_EQ(system.DrawText(0, 0, kColorUnchanged, nullptr, "F", 0, 255), 0);

    int size[2] = {0, 0};
    EXPECT_EQ(system.MeasureText("abc", "F", 1, size), 1);
    // The 18 follows from the fixture's glyphWidth and spacingWidens, not from a font file.
    EXPECT_EQ(size[0], 18);
    EXPECT_EQ(system.MeasureText(nullptr, "F", 1, size), 0);
    // The frame count and frame width come straight from the recorder: 4 and 30.
    EXPECT_EQ(system.GetFrameCount("a", "b"), 4);
    EXPECT_EQ(system.GetFrameSize("a", "b", 0, size), 1);
    EXPECT_EQ(size[0], 30);

    m_graphics.calls.clear();
    // The path-based form forwards colour and light untouched; no alpha merge happens here.
    system.DrawAni(3, 4, "ani/x.Ani", "T", 7, nullptr, 0x80FFFFFF, 0x303030);
    ASSERT_EQ(m_graphics.calls.size(), 1u);
    EXPECT_EQ(m_graphics.calls[0].color, 0x80FFFFFFu);
    EXPECT_EQ(m_graphics.calls[0].light, 0x303030u);
}

// Records which painter DrawWnd hands to the control's Draw.
struct DrawnControl {
    CPainter* painter = nullptr;
    void Draw(CPainter* p) { painter = p; }
};

TEST_F(Painter, DrawsControlsThroughItself)
{
    DrawnControl control;
    CGraphicsSystem::Instance().DrawWnd(&control);
    EXPECT_EQ(control.painter, &CGraphicsSystem::Instance());
    // A null control must return without drawing; the test passes only if the call returns
    // normally.
    CGraphicsSystem::Instance().DrawWnd(static_cast<DrawnControl*>(nullptr));
}

}  // namespace
