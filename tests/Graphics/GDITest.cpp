// Primitive drawing: clipped lines with the blend table, rectangles, scan-line polygons and
// ellipses.
#include <gtest/gtest.h>

#include "MDevice/MDeviceLib/Graphics/private/MGDI16bit.h"
#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"
#include "SurfaceFakes.h"

namespace {

using pw::test::MemorySurface;

int CountDiffering(MemorySurface& s, std::uint16_t background, int width, int height)
{
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) n += s.At(x, y) != background;
    return n;
}

TEST(GDI, BlendTableIsTruncatedProductOver31)
{
    const auto& t = pw::GetLineBlendTable();
    EXPECT_EQ(t[31][31], 31);
    EXPECT_EQ(t[30][31], 30);
    EXPECT_EQ(t[15][15], 7);
    EXPECT_EQ(t[0][31], 0);
}

TEST(GDI, ZeroLengthLinePlotsOnePixelAndHorizontalLinePlotsBothEnds)
{
    MGDI16bit gdi;
    MemorySurface dest(16, 16, 16);
    gdi.DrawLine(&dest, 5, 5, 5, 5, 0xFFFFFFFFu);
    EXPECT_EQ(CountDiffering(dest, 0, 16, 16), 1);
    EXPECT_EQ(dest.At(5, 5), 0xFFFF);
    MemorySurface row(16, 2, 16);
    gdi.DrawLine(&row, 0, 0, 3, 0, 0xFFFF0000u);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(row.At(x, 0), 0xF800);
    EXPECT_EQ(CountDiffering(row, 0, 16, 2), 4);
}

TEST(GDI, LineOpacityBelow8OnlyClearsGreensLowBitAndFromAlpha248WritesTheColour)
{
    MGDI16bit gdi;
    MemorySurface dest(4, 1, 4, 0xFFFF);
    gdi.DrawLine(&dest, 0, 0, 0, 0, 0x07000000u);
    EXPECT_EQ(dest.At(0, 0), 0xFFDF);
    gdi.DrawLine(&dest, 1, 0, 1, 0, 0xF8123456u);
    EXPECT_EQ(dest.At(1, 0), pw::ColorTo565(0x123456u));
    // Half-opaque red (A5 = 16) over white: R = T[15][31] + T[16][31] = 31, G = B = T[15][31] + T[16][0].
    gdi.DrawLine(&dest, 2, 0, 2, 0, 0x80FF0000u);
    const auto& t = pw::GetLineBlendTable();
    const int keep = t[15][31] + t[16][0];
    EXPECT_EQ(dest.At(2, 0), static_cast<std::uint16_t>((t[15][31] + t[16][31]) << 11 | keep << 6 | keep));
    EXPECT_EQ(dest.At(2, 0), 31 << 11 | 15 << 6 | 15);
}

TEST(GDI, LinesAreClippedToTheDestination)
{
    struct Case {
        int x1, y1, x2, y2;
        bool drawn;
        int cx1, cy1, cx2, cy2;
    };
    const Case cases[] = {
        {2, 2, 5, 5, true, 2, 2, 5, 5},       // inside
        {-5, 3, 20, 3, true, 0, 3, 9, 3},     // through left and right
        {3, -4, 3, 40, true, 3, 0, 3, 9},     // through top and bottom
        {-5, -5, -1, 20, false, 0, 0, 0, 0},  // both left
        {-10, 5, 5, -10, false, 0, 0, 0, 0},  // passes outside the top-left corner
        {-2, -4, 6, 12, true, 0, 0, 4, 9},    // corner code: top first
        {-8, -1, 12, 4, true, 0, 1, 9, 3},    // corner code: top misses, left used
    };
    for (const Case& c : cases) {
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(MGDI16bit::ClipLine(10, 10, x1, y1, x2, y2), c.drawn) << c.x1 << "," << c.y1;
        if (!c.drawn) continue;
        EXPECT_EQ(x1, c.cx1) << c.x1 << "," << c.y1;
        EXPECT_EQ(y1, c.cy1) << c.x1 << "," << c.y1;
        EXPECT_EQ(x2, c.cx2) << c.x1 << "," << c.y1;
        EXPECT_EQ(y2, c.cy2) << c.x1 << "," << c.y1;
    }
}

TEST(GDI, ExtremeLinesNeverWriteOutside)
{
    MGDI16bit gdi;
    MemorySurface dest(10, 10, 12, 0x1234);
    gdi.DrawLine(&dest, -2000000000, -2000000000, 2000000000, 2000000000, 0xFFFFFFFFu);
    gdi.DrawLine(&dest, 2147483647, 0, -2147483647, 9, 0xFFFFFFFFu);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(dest.At(10, y), 0x1234);
    EXPECT_EQ(dest.At(4, 4), 0xFFFF);
}

TEST(GDI, FilledRectangleWithoutWidthDrawsNothingAndItsOutlineIs41Pixels)
{
    MGDI16bit gdi;
    MemorySurface dest(64, 64, 64);
    gdi.DrawRect(&dest, 10, 10, 10, 50, 0xFFFFFFFFu, 1);
    EXPECT_EQ(CountDiffering(dest, 0, 64, 64), 0);
    gdi.DrawRect(&dest, 10, 50, 10, 10, 0xFFFFFFFFu, 0);
    EXPECT_EQ(CountDiffering(dest, 0, 64, 64), 41);
}

TEST(GDI, FilledRectangleIsClampedAndExcludesRightAndBottom)
{
    MGDI16bit gdi;
    MemorySurface dest(64, 64, 64);
    gdi.DrawRect(&dest, 20, 20, -10, -10, 0xFF00FF00u, 1);
    EXPECT_EQ(CountDiffering(dest, 0, 64, 64), 400);
    EXPECT_EQ(dest.At(0, 0), 0x07E0);
    EXPECT_EQ(dest.At(19, 19), 0x07E0);
    EXPECT_EQ(dest.At(20, 19), 0);
    MemorySurface other(8, 8, 8);
    gdi.DrawRect(&other, -10, -10, -5, 20, 0xFFFFFFFFu, 1);
    gdi.DrawRect(&other, 9, 9, 30, 30, 0xFFFFFFFFu, 1);
    EXPECT_EQ(CountDiffering(other, 0, 8, 8), 0);
}

TEST(GDI, OutlineRectangleIncludesColumnX2AndRowY2)
{
    MGDI16bit gdi;
    MemorySurface dest(16, 16, 16);
    gdi.DrawRect(&dest, 2, 3, 6, 8, 0xFFFFFFFFu, 0);
    EXPECT_EQ(dest.At(6, 8), 0xFFFF);
    EXPECT_EQ(dest.At(2, 3), 0xFFFF);
    EXPECT_EQ(dest.At(4, 5), 0);
    EXPECT_EQ(CountDiffering(dest, 0, 16, 16), 2 * 5 + 2 * 4);
}

TEST(GDI, PolygonWithOneOrTwoPointsDrawsAPointOrALine)
{
    MGDI16bit gdi;
    MemorySurface dest(16, 16, 16);
    const MPoint one[] = {{4, 4}};
    gdi.DrawPolygon(&dest, one, 1, 0xFFFFFFFFu, 1);
    EXPECT_EQ(CountDiffering(dest, 0, 16, 16), 1);
    const MPoint two[] = {{0, 10}, {9, 10}};
    gdi.DrawPolygon(&dest, two, 2, 0xFFFFFFFFu, 1);
    EXPECT_EQ(CountDiffering(dest, 0, 16, 16), 11);
    gdi.DrawPolygon(&dest, nullptr, 3, 0xFFFFFFFFu, 1);
    gdi.DrawPolygon(&dest, two, 0, 0xFFFFFFFFu, 1);
    EXPECT_EQ(CountDiffering(dest, 0, 16, 16), 11);
}

TEST(GDI, FilledPolygonFillsHalfOpenSpansPerRow)
{
    MGDI16bit gdi;
    MemorySurface dest(16, 16, 16);
    // A square (2,2)-(8,2)-(8,6)-(2,6): rows 2..5 get [2, 8); row 6 ends every edge.
    const MPoint square[] = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
    gdi.DrawPolygon(&dest, square, 4, 0xFFFFFFFFu, 1);
    EXPECT_EQ(CountDiffering(dest, 0, 16, 16), 6 * 4);
    EXPECT_EQ(dest.At(2, 2), 0xFFFF);
    EXPECT_EQ(dest.At(7, 5), 0xFFFF);
    EXPECT_EQ(dest.At(8, 5), 0);
    EXPECT_EQ(dest.At(2, 6), 0);

    // A triangle with apex (6,0) and base (0,6)-(12,6): row y spans [6 - y, 6 + y).
    MemorySurface tri(16, 16, 16);
    const MPoint triangle[] = {{6, 0}, {12, 6}, {0, 6}};
    gdi.DrawPolygon(&tri, triangle, 3, 0xFFFFFFFFu, 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(tri.At(x, y), (x >= 6 - y && x < 6 + y) ? 0xFFFF : 0) << x << "," << y;
}

// Edges are not re-sorted as they advance, so the active list of a self-intersecting polygon can
// be out of order when a new edge arrives; the new edge goes before the first active edge whose
// x is larger. Here row 3 leaves the list at x 6.5, 7, 3, 7.5; the edge arriving at x 3 on row 4
// goes first, and the row's crossings 3, 6, 7, 7 fill only x 3 to 5.
TEST(GDI, NewPolygonEdgeGoesBeforeTheFirstActiveEdgeWithALargerX)
{
    MGDI16bit gdi;
    MemorySurface dest(16, 16, 16);
    const MPoint star[] = {{7, 3}, {6, 5}, {3, 4}, {8, 3}, {7, 5}};
    gdi.DrawPolygon(&dest, star, 5, 0xFFFFFFFFu, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(dest.At(x, y), (y == 4 && x >= 3 && x < 6) ? 0xFFFF : 0) << x << "," << y;
}

TEST(GDI, PolygonSpansAreClampedAndHugePolygonsFinish)
{
    MGDI16bit gdi;
    MemorySurface dest(10, 10, 12, 0x1111);
    const MPoint big[] = {{-100, -2000000000}, {100, -2000000000}, {100, 2000000000}, {-100, 2000000000}};
    gdi.DrawPolygon(&dest, big, 4, 0xFFFFFFFFu, 1);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(dest.At(0, y), 0xFFFF);
        EXPECT_EQ(dest.At(9, y), 0xFFFF);
        EXPECT_EQ(dest.At(10, y), 0x1111);
    }
}

TEST(GDI, EllipsePointsFollowTheRadiusFormula)
{
    const auto points = MGDI16bit::EllipsePoints(100, 100, 40, 20);
    EXPECT_EQ(points[0].x, 140);
    EXPECT_EQ(points[0].y, 100);
    EXPECT_EQ(points[64].x, points[0].x);
    EXPECT_EQ(points[64].y, points[0].y);
    EXPECT_EQ(points[32].x, 60);
    // At 90 degrees the radius is ry; the later point of the pair (cx - dx) wins.
    EXPECT_EQ(points[16].y, 120);
    EXPECT_EQ(points[48].y, 80);
    const auto dot = MGDI16bit::EllipsePoints(5, 5, 0, 0);
    for (const MPoint& p : dot) {
        EXPECT_EQ(p.x, 5);
        EXPECT_EQ(p.y, 5);
    }
}

TEST(GDI, FilledEllipseStaysInsideItsBoundingBox)
{
    MGDI16bit gdi;
    MemorySurface dest(64, 64, 64);
    gdi.DrawEllipse(&dest, 32, 32, 20, 10, 0xFFFFFFFFu, 1);
    int filled = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (dest.At(x, y)) {
                ++filled;
                EXPECT_TRUE(x >= 12 && x <= 52 && y >= 22 && y <= 42) << x << "," << y;
            }
    // Close to the area pi * 20 * 10 = 628.
    EXPECT_GT(filled, 560);
    EXPECT_LT(filled, 660);
    EXPECT_EQ(dest.At(32, 32), 0xFFFF);
}

}  // namespace
