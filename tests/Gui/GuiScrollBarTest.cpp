// The scroll bar: layout, the position-to-pixel mapping, thumb drags, arrow steps and repeats.
#include <gtest/gtest.h>

#include <memory>

#include "GuiTestSupport.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiScrollBar.h"
#include "RecordingPainter.h"

namespace pw::test {
namespace {

// A bar at (100, 100) whose track leaves `freePixels` for the thumb: arrows 10 (along the axis)
// by 20, thumb 20 by 20, bar 20 across.
struct BarFixture {
    RootWnd root;
    CGuiScrollBar bar;
    Reports positions;
    bool horizontal;

    BarFixture(bool isHorizontal, int freePixels, int minimum, int maximum) : horizontal(isHorizontal)
    {
        const int length = freePixels + 2 * 10 + 20;
        bar.SetOrientation(horizontal ? kScrollHorizontal : kScrollVertical);
        bar.SetRange(minimum, maximum);
        if (horizontal) {
            bar.SetArrowSize(10, 20);
        } else {
            bar.SetArrowSize(20, 10);
        }
        bar.SetThumb(20, 20, Image("thumb"));
        bar.SetArrowImages(Image("arrow1"), Image("arrow2"));
        bar.SetCallback(positions.Callback());
        if (horizontal) {
            bar.Create(100, 100, length, 20, &root);
        } else {
            bar.Create(100, 100, 20, length, &root);
        }
        positions.Clear();
    }

    // Position along the axis of the thumb, and a screen point at that distance along the axis.
    const MRect& ThumbRect() { return bar.Thumb().GetRect(); }
    int ThumbAt() { return horizontal ? ThumbRect().left : ThumbRect().top; }
    void Mouse(int along, int kind)
    {
        if (horizontal) {
            root.DispatchMouse(along, 110, kind);
        } else {
            root.DispatchMouse(110, along, kind);
        }
    }
    void Drag(int from, int to)
    {
        Mouse(from, kGuiMouseLDown);
        Mouse(to, kGuiMouseMove);
    }
};

TEST(GuiScrollBar, LaysOutArrowsAndThumbInBothOrientations)
{
    BarFixture h(true, 100, 0, 10);
    EXPECT_EQ(h.bar.FirstArrow().GetRect().left, 100);
    EXPECT_EQ(h.bar.FirstArrow().GetRect().top, 100);
    EXPECT_EQ(h.bar.SecondArrow().GetRect().left, 230);
    EXPECT_EQ(h.bar.SecondArrow().GetRect().right, 240);
    EXPECT_EQ(h.ThumbRect().left, 110);
    EXPECT_EQ(h.ThumbRect().top, 100);
    EXPECT_EQ(h.bar.Thumb().GetDragRange().left, 110);
    EXPECT_EQ(h.bar.Thumb().GetDragRange().right, 230);
    EXPECT_EQ(h.bar.TrackStart(), 110);
    EXPECT_EQ(h.bar.TrackEnd(), 210);

    BarFixture v(false, 100, 0, 10);
    EXPECT_EQ(v.bar.FirstArrow().GetRect().top, 100);
    EXPECT_EQ(v.bar.SecondArrow().GetRect().top, 230);
    EXPECT_EQ(v.ThumbRect().top, 110);
    EXPECT_EQ(v.ThumbRect().left, 100);
    EXPECT_EQ(v.bar.Thumb().GetDragRange().top, 110);
    EXPECT_EQ(v.bar.Thumb().GetDragRange().bottom, 230);
    EXPECT_DOUBLE_EQ(v.bar.PixelsPerUnit(), 10.0);
}

TEST(GuiScrollBar, CreationReportsTheClampedPosition)
{
    RootWnd root;
    CGuiScrollBar bar;
    Reports positions;
    bar.SetRange(0, 10);
    bar.SetArrowSize(10, 20);
    bar.SetThumb(20, 20, nullptr);
    bar.SetOrientation(kScrollHorizontal);
    bar.SetPos(25);
    bar.SetCallback(positions.Callback());
    bar.Create(0, 0, 140, 20, &root);
    EXPECT_EQ(positions.Firsts(), std::vector<int>{10});
}

TEST(GuiScrollBar, ZeroToTenOverAHundredPixelsMapsToMultiplesOfTen)
{
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        BarFixture f(horizontal, 100, 0, 10);
        for (int position = 0; position <= 10; ++position) {
            f.bar.SetPos(position);
            EXPECT_EQ(f.ThumbAt(), 110 + 10 * position) << position;
        }
        EXPECT_EQ(f.positions.Firsts(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
}

TEST(GuiScrollBar, ThumbDraggedFifteenPixelsReportsOne)
{
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        BarFixture f(horizontal, 100, 0, 10);
        f.Drag(115, 130);
        EXPECT_EQ(f.ThumbAt(), 125);  // not snapped during the drag
        EXPECT_EQ(f.positions.Firsts(), std::vector<int>{1});
        f.Mouse(130, kGuiMouseLUp);
        EXPECT_EQ(f.ThumbAt(), 120);  // released: snapped to the position
        EXPECT_EQ(f.positions.Firsts(), (std::vector<int>{1, 1}));
        EXPECT_EQ(f.bar.GetPos(), 1);
    }
}

TEST(GuiScrollBar, DraggedToTheVeryEndReportsTheMaximum)
{
    // 55 free pixels for 0..100 is a track where a rounded ratio would give 99.
    for (int freePixels : {100, 55, 97, 137}) {
        SCOPED_TRACE(freePixels);
        BarFixture f(true, freePixels, 0, 100);
        f.Drag(115, 900);  // far beyond the bar: the thumb stops at the end of the track
        EXPECT_EQ(f.ThumbRect().right, f.bar.Thumb().GetDragRange().right);
        EXPECT_EQ(f.bar.GetPos(), 100);
        f.Mouse(900, kGuiMouseLUp);
        EXPECT_EQ(f.ThumbAt(), f.bar.TrackEnd());
        EXPECT_EQ(f.positions.Firsts(), (std::vector<int>{100, 100}));
    }
}

TEST(GuiScrollBar, DragBeforeTheStartStopsAtTheStart)
{
    BarFixture f(true, 100, 0, 10);
    f.bar.SetPos(5);
    f.positions.Clear();
    f.Drag(165, -300);
    EXPECT_EQ(f.ThumbAt(), 110);
    EXPECT_EQ(f.positions.Firsts(), std::vector<int>{0});
    // A release where the thumb started reports nothing more.
    BarFixture g(true, 100, 0, 10);
    g.Drag(115, 115);
    g.Mouse(115, kGuiMouseLUp);
    EXPECT_TRUE(g.positions.Calls().empty());
}

TEST(GuiScrollBar, ArrowStepsClampAtTheEnds)
{
    BarFixture f(true, 100, 0, 100);
    f.bar.SetPos(0);
    f.positions.Clear();
    f.Mouse(105, kGuiMouseLDown);
    f.Mouse(105, kGuiMouseLUp);
    EXPECT_EQ(f.positions.Firsts(), std::vector<int>{0});  // reported again, clamped
    EXPECT_EQ(f.ThumbAt(), 110);
    f.Mouse(235, kGuiMouseLDown);
    f.Mouse(235, kGuiMouseLUp);
    EXPECT_EQ(f.bar.GetPos(), 1);
    f.bar.SetPos(100);
    f.Mouse(235, kGuiMouseLDown);
    f.Mouse(235, kGuiMouseLUp);
    EXPECT_EQ(f.bar.GetPos(), 100);
    EXPECT_EQ(f.ThumbAt(), f.bar.TrackEnd());
}

TEST(GuiScrollBar, EqualMinimumAndMaximumPinTheThumbToTheStart)
{
    BarFixture f(true, 100, 5, 5);
    for (int position : {7, 0, 5}) {
        f.bar.SetPos(position);
        EXPECT_EQ(f.ThumbAt(), 110);
    }
    EXPECT_EQ(f.positions.Firsts(), (std::vector<int>{5, 5, 5}));
    EXPECT_DOUBLE_EQ(f.bar.PixelsPerUnit(), 0.0);
    f.Drag(115, 150);
    EXPECT_EQ(f.positions.Firsts().back(), 5);
}

TEST(GuiScrollBar, BareTrackClickIsConsumedButChangesNothing)
{
    BarFixture f(true, 100, 0, 10);
    f.bar.SetPos(2);
    f.positions.Clear();
    EXPECT_EQ(f.root.DispatchMouse(200, 110, kGuiMouseLDown), kGuiHandled);
    EXPECT_EQ(f.root.DispatchMouse(200, 110, kGuiMouseLUp), kGuiPass);
    EXPECT_EQ(f.root.DispatchMouse(50, 50, kGuiMouseLDown), kGuiPass);
    EXPECT_TRUE(f.positions.Calls().empty());
    EXPECT_EQ(f.bar.GetPos(), 2);
}

TEST(GuiScrollBar, MovingTheBarMovesTheDragRange)
{
    BarFixture f(true, 100, 0, 10);
    f.bar.MoveBy(50, 7);
    EXPECT_EQ(f.bar.Thumb().GetDragRange().left, 160);
    EXPECT_EQ(f.bar.Thumb().GetDragRange().top, 107);
    EXPECT_EQ(f.ThumbRect().left, 160);
}

TEST(GuiScrollBar, DrawsArrowsAndThumbWithTheirBasePictures)
{
    BarFixture f(true, 100, 0, 10);
    RecordingPainter painter;
    f.root.Draw(&painter);
    EXPECT_EQ(painter.AniTitles(), (std::vector<std::string>{"arrow1", "arrow2", "thumb"}));
}

// Holds the second arrow, drawing a frame every `frameMs`, and returns the position reached
// before and after the release.
std::pair<int, int> HoldSecondArrow(int holdMs, int frameMs)
{
    FakeClock clock(5000);
    BarFixture f(true, 100, 0, 100);
    RecordingPainter painter;
    f.Mouse(235, kGuiMouseLDown);
    for (int elapsed = frameMs; elapsed <= holdMs; elapsed += frameMs) {
        clock.Advance(frameMs);
        f.root.Draw(&painter);
    }
    const int held = f.bar.GetPos();
    f.Mouse(235, kGuiMouseLUp);
    return {held, f.bar.GetPos()};
}

TEST(GuiScrollBar, HoldingAnArrowRepeats)
{
    struct Case {
        int holdMs, frameMs;
        int held, released;
    };
    const Case cases[] = {
        {1000, 10, 7, 8},  // steps at 400, 500, ..., 1000 ms, then one more on release
        {1000, 60, 5, 6},  // at the game's frame rate the steps land on frames: 420, 540, ..., 900
        {390, 10, 0, 1},   // shorter than the first delay: one step, on release
        {0, 10, 0, 1},     // a quick click steps once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holdMs << " ms in frames of " << c.frameMs);
        const auto [held, released] = HoldSecondArrow(c.holdMs, c.frameMs);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(released, c.released);
    }
}

TEST(GuiScrollBar, MovingOffTheArrowPausesTheRepeat)
{
    FakeClock clock(5000);
    BarFixture f(true, 100, 0, 100);
    RecordingPainter painter;
    auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            f.root.Draw(&painter);
        }
    };
    f.Mouse(235, kGuiMouseLDown);
    run(400);
    EXPECT_EQ(f.bar.GetPos(), 1);
    f.root.DispatchMouse(235, 300, kGuiMouseMove);  // off the arrow, still held
    run(1000);
    EXPECT_EQ(f.bar.GetPos(), 1);
    f.root.DispatchMouse(235, 110, kGuiMouseMove);  // back on it
    run(200);
    EXPECT_EQ(f.bar.GetPos(), 3);
    f.root.DispatchMouse(235, 300, kGuiMouseLUp);  // released outside: no extra step
    EXPECT_EQ(f.bar.GetPos(), 3);
}

// The release belongs to the control that took the press, even when a neighbouring control in
// front of it takes the release: the arrow must not stay held and step whenever it is hovered.
TEST(GuiScrollBar, ReleaseOnANeighbourEndsTheArrowsHold)
{
    FakeClock clock(5000);
    BarFixture f(true, 100, 0, 100);
    CGuiButton neighbour;
    Reports clicks;
    neighbour.SetClickCallback(clicks.Callback());
    neighbour.Create(240, 100, 40, 20, &f.root);  // right beside the second arrow, in front of it
    RecordingPainter painter;
    auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            f.root.Draw(&painter);
        }
    };
    f.Mouse(235, kGuiMouseLDown);
    f.Mouse(250, kGuiMouseMove);
    f.Mouse(250, kGuiMouseLUp);
    EXPECT_EQ(clicks.Count(), 0u);
    f.Mouse(235, kGuiMouseMove);  // hovering the arrow again, no button held
    run(1000);
    EXPECT_EQ(f.bar.GetPos(), 0);
}

// With a step, the arrows move to the next multiple of it (counted from the minimum) in their
// direction, so a position set by a drag comes back onto the step's grid.
TEST(GuiScrollBar, ArrowsMoveToTheNextMultipleOfTheStep)
{
    BarFixture f(true, 100, 0, 100);
    f.bar.SetStep(5);
    struct Case {
        int from;
        int along;  // 105: first arrow, 235: second arrow
        int to;
    };
    const Case kCases[] = {{37, 235, 40}, {35, 235, 40}, {37, 105, 35},  {35, 105, 30},
                           {2, 105, 0},   {0, 105, 0},   {98, 235, 100}, {100, 235, 100}};
    for (const Case& c : kCases) {
        f.bar.SetPos(c.from);
        f.Mouse(c.along, kGuiMouseLDown);
        f.Mouse(c.along, kGuiMouseLUp);
        EXPECT_EQ(f.bar.GetPos(), c.to) << "from " << c.from << " at " << c.along;
    }
    BarFixture shifted(true, 100, 3, 103);
    shifted.bar.SetStep(5);
    shifted.bar.SetPos(10);
    shifted.Mouse(235, kGuiMouseLDown);
    shifted.Mouse(235, kGuiMouseLUp);
    EXPECT_EQ(shifted.bar.GetPos(), 13) << "multiples counted from the minimum";
}

// With a page, a press on the bare track moves the position by a page toward the place pressed,
// never past the position whose thumb would be centred there.
TEST(GuiScrollBar, TrackPressPagesTowardItWithoutPassingIt)
{
    BarFixture f(true, 100, 0, 100);  // one pixel a unit; the thumb of position p spans 110 + p .. 130 + p
    f.bar.SetPage(20);
    f.bar.SetPos(0);
    f.positions.Clear();
    std::vector<int> seen;
    for (int press = 0; press < 5; ++press) {
        // 200 is the centre of position 80's thumb; from there on the press is on the thumb.
        EXPECT_EQ(f.root.DispatchMouse(200, 110, kGuiMouseLDown), kGuiHandled);
        f.root.DispatchMouse(200, 110, kGuiMouseLUp);
        seen.push_back(f.bar.GetPos());
    }
    EXPECT_EQ(seen, (std::vector<int>{20, 40, 60, 80, 80}));
    f.bar.SetPos(70);
    f.root.DispatchMouse(175, 110, kGuiMouseLDown);  // centre of position 55: stops there
    f.root.DispatchMouse(175, 110, kGuiMouseLUp);
    EXPECT_EQ(f.bar.GetPos(), 55);
    f.root.DispatchMouse(112, 110, kGuiMouseLDown);  // before position 0's centre: a whole page
    EXPECT_EQ(f.bar.GetPos(), 35);

    BarFixture v(false, 100, 0, 100);
    v.bar.SetPage(20);
    v.bar.SetPos(100);
    v.root.DispatchMouse(110, 115, kGuiMouseLDown);
    EXPECT_EQ(v.bar.GetPos(), 80) << "vertical bars page along their own axis";
}

}  // namespace
}  // namespace pw::test
