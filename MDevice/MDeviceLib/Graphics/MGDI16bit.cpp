// Software primitives on 565 pixels: clipped blended lines, rectangles, scan-line polygons
// and ellipses drawn as 65-point polygons.
#include "MDevice/MDeviceLib/Graphics/private/MGDI16bit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernels.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceBase.h"
#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"

namespace {

// DrawLine keeps only the top five bits of the alpha byte, so alpha 248 to 255 gives this value
// and the line overwrites each pixel, while any lower alpha blends through the table.
constexpr int kFullLineOpacity = 31;
// Polygon rows further above the destination than this are not walked one by one: edges that
// start higher enter the walk here at their interpolated x.
constexpr int kPolygonRowsAboveDest = 4096;

// Left and right exclude each other, as do top and bottom, so a point beyond a corner of the
// surface sets exactly one bit of each pair.
enum OutCode : int { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// Entry [i][j] is five-bit channel j scaled by five-bit weight i, truncated: [31][j] is j, [0][j]
// is 0, and [16][31] is 16.
constexpr pw::LineBlendTable BuildLineBlendTable()
{
    pw::LineBlendTable table{};
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) table[i][j] = static_cast<std::uint8_t>(i * j / 31);
    return table;
}

// Built at compile time; GetLineBlendTable hands out this same table.
constexpr pw::LineBlendTable kLineBlendTable = BuildLineBlendTable();

// Truncation toward zero that cannot overflow.
int TruncToInt(double value)
{
    // NaN gives 0 and values beyond the int range saturate to its ends; otherwise the cast
    // truncates, so -2.7 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// a + b * c / d with truncating division, exact for any int inputs.
long long Interpolate(long long a, long long b, long long c, long long d)
{
    // The product is formed in 128 bits, so no int-range inputs can overflow before the division.
    // Example: Interpolate(5, -15, 10, 15) is 5 + (-150 / 15), which is -5. d must not be zero.
    return a + static_cast<long long>(static_cast<__int128>(b) * c / d);
}

}  // namespace

const pw::LineBlendTable& pw::GetLineBlendTable() { return kLineBlendTable; }

MGDI16bit::MGDI16bit() = default;

MGDI16bit::~MGDI16bit() = default;

// Returns false when no part of the segment can be on a width by height surface; otherwise moves
// each outside endpoint onto the surface edge, keeping the direction of the segment.
bool MGDI16bit::ClipLine(int width, int height, int& x1, int& y1, int& x2, int& y2)
{
    const long long maxX = width - 1LL;
    const long long maxY = height - 1LL;
    auto outCode = [&](long long x, long long y) {
        int code = 0;
        if (x < 0)
            code |= kLeft;
        else if (x > maxX)
            code |= kRight;
        if (y < 0)
            code |= kTop;
        else if (y > maxY)
            code |= kBottom;
        return code;
    };
    const int code1 = outCode(x1, y1);
    const int code2 = outCode(x2, y2);
    // Both ends beyond the same side: the segment cannot cross the surface.
    if (code1 & code2) return false;
    // Both ends inside: nothing to move.
    if (!code1 && !code2) return true;

    // Both moves interpolate along the original segment, so moving the first endpoint does not
    // change where the second one lands.
    const long long ax = x1, ay = y1, bx = x2, by = y2;
    // Moves an outside endpoint onto the side its code names; a corner tries top or bottom first.
    auto moveOnto = [&](int code, int& x, int& y) {
        long long nx = 0, ny = 0;
        bool placed = false;
        if (code & (kTop | kBottom)) {
            // by - ay cannot be zero here: this end lies above or below the surface, and the test
            // on code1 & code2 has ruled out the other end lying on the same side.
            ny = (code & kTop) ? 0 : maxY;
            nx = Interpolate(ax, bx - ax, ny - ay, by - ay);
            // If the crossing of the top or bottom row falls beside the surface, a corner point
            // goes on to try the left or right column instead.
            placed = nx >= 0 && nx <= maxX;
        }
        if (!placed && (code & (kLeft | kRight))) {
            nx = (code & kLeft) ? 0 : maxX;
            ny = Interpolate(ay, by - ay, nx - ax, bx - ax);
        }
        // Still outside after the move means the segment passes beside a corner. Example on a 100
        // by 100 surface: (-10, 5) to (5, -10) meets column 0 at y = -5, so the whole line is
        // dropped.
        if (outCode(nx, ny)) return false;
        // nx and ny now lie in 0..maxX and 0..maxY, so the casts fit.
        x = static_cast<int>(nx);
        y = static_cast<int>(ny);
        return true;
    };
    if (code1 && !moveOnto(code1, x1, y1)) return false;
    if (code2 && !moveOnto(code2, x2, y2)) return false;
    return true;
}

// Clips the segment, then walks it in float steps, writing or blending one 565 pixel per step.
void MGDI16bit::DrawLine(MSurfaceBase* pDest, int x1, int y1, int x2, int y2, MColor color)
{
    if (!pDest) return;
    const int width = pDest->GetWidth();
    const int height = pDest->GetHeight();
    if (width <= 0 || height <= 0 || !ClipLine(width, height, x1, y1, x2, y2)) return;

    auto* bits = static_cast<std::uint8_t*>(pDest->GetBits());
    const int pitch = pDest->GetPitch();
    const std::uint16_t pixel = pw::ColorTo565(color);
    // Each channel is cut to five bits. Green is read and written through shift 6 as its top five
    // bits, so all three channels share one 32-step table.
    const int a5 = static_cast<int>(color >> 24) >> 3;
    const int r5 = static_cast<int>((color >> 16) & 0xFF) >> 3;
    const int g5 = static_cast<int>((color >> 8) & 0xFF) >> 3;
    const int b5 = static_cast<int>(color & 0xFF) >> 3;
    // keep weighs the destination by 31 - a5 and add weighs the source by a5. Their truncated sum
    // never exceeds 31, so a blended channel cannot spill into its neighbour. Example: a5 16,
    // destination red 31, source red 0 gives 15 + 0 = 15.
    const auto& keep = kLineBlendTable[kFullLineOpacity - a5];
    const auto& add = kLineBlendTable[a5];

    auto plot = [&](float fx, float fy) {
        const int px = static_cast<int>(fx);
        const int py = static_cast<int>(fy);
        // Steps accumulated in float can drift over a long line, so each plot checks its bounds
        // again.
        if (px < 0 || py < 0 || px >= width || py >= height) return;
        // The pitch counts bytes, so the row is found in bytes before indexing 16-bit pixels.
        auto* p = reinterpret_cast<std::uint16_t*>(bits + static_cast<std::ptrdiff_t>(py) * pitch) + px;
        if (a5 == kFullLineOpacity) {
            *p = pixel;
            return;
        }
        const int d = *p;
        const int r = keep[d >> 11] + add[r5];
        const int g = keep[(d >> 6) & 31] + add[g5];
        const int b = keep[d & 31] + add[b5];
        *p = static_cast<std::uint16_t>(r << 11 | g << 6 | b);
    };

    // The longer axis decides the count, so each step moves one pixel along it and steps + 1
    // pixels are plotted. Example: (0, 0) to (3, 1) gives x = 0, 1, 2, 3. A zero-length line plots
    // its single point.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    const float dx = steps ? static_cast<float>(x2 - x1) / static_cast<float>(steps) : 0.0f;
    const float dy = steps ? static_cast<float>(y2 - y1) / static_cast<float>(steps) : 0.0f;
    float fx = static_cast<float>(x1);
    float fy = static_cast<float>(y1);
    plot(fx, fy);
    for (int i = 0; i < steps; ++i) {
        fx += dx;
        fy += dy;
        plot(fx, fy);
    }
}

void MGDI16bit::DrawRect(MSurfaceBase* pDest, int x1, int y1, int x2, int y2, MColor color, int bFill)
{
    if (!pDest) return;
    // The corners are put in order, so both the outline and the fill accept them in any order.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (!bFill) {
        DrawLine(pDest, x1, y1, x2, y1, color);
        DrawLine(pDest, x2, y1, x2, y2, color);
        DrawLine(pDest, x2, y2, x1, y2, color);
        DrawLine(pDest, x1, y2, x1, y1, color);
        return;
    }
    // The fill is limited to the surface's horizontal draw window and its full height. right is
    // kept at or above left because std::clamp needs lo <= hi.
    const int left = std::max(pDest->GetDrawLeft(), 0);
    const int right = std::max(std::min(pDest->GetDrawRight(), pDest->GetWidth()), left);
    const int height = pDest->GetHeight();
    x1 = std::clamp(x1, left, right);
    x2 = std::clamp(x2, left, right);
    y1 = std::clamp(y1, 0, std::max(height, 0));
    y2 = std::clamp(y2, 0, std::max(height, 0));
    // The fill treats x2 and y2 as exclusive: (0, 0) to (10, 5) fills 10 by 5 pixels, while the
    // outline lines do reach column x2 and row y2.
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    const pw::BlitTarget target{static_cast<std::uint8_t*>(pDest->GetBits()), pDest->GetPitch(), x1, y1};
    // The full 8-bit alpha and channels go to the blit kernel, not the five-bit values used by
    // lines.
    pw::BlitColorFill(target, x2 - x1, y2 - y1, static_cast<int>(color >> 24), static_cast<int>((color >> 16) & 0xFF),
                      static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF));
}

// One point draws a pixel and two draw a line. Three or more are filled or outlined, and the (i +
// 1) % nCount edge closes the outline.
void MGDI16bit::DrawPolygon(MSurfaceBase* pDest, const MPoint* pPoints, int nCount, MColor color, int bFill)
{
    if (!pDest || !pPoints || nCount <= 0) return;
    if (nCount == 1) {
        DrawLine(pDest, pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y, color);
        return;
    }
    if (nCount == 2) {
        DrawLine(pDest, pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y, color);
        return;
    }
    if (bFill) {
        FillPolygon(pDest, pPoints, nCount, color);
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        const MPoint& a = pPoints[i];
        const MPoint& b = pPoints[(i + 1) % nCount];
        DrawLine(pDest, a.x, a.y, b.x, b.y, color);
    }
}

// Fills pixels t up to, but not including, u on row y, clipped to the surface width. The ends may
// come in either order.
void MGDI16bit::FillSpan(MSurfaceBase* pDest, int y, int t, int u, MColor color)
{
    if (t > u) std::swap(t, u);
    const int width = pDest->GetWidth();
    if (y < 0 || y >= pDest->GetHeight() || u <= 0 || t >= width) return;
    t = std::max(t, 0);
    u = std::min(u, width);
    if (u - t < 1) return;
    const pw::BlitTarget target{static_cast<std::uint8_t*>(pDest->GetBits()), pDest->GetPitch(), t, y};
    pw::BlitColorFill(target, u - t, 1, static_cast<int>(color >> 24), static_cast<int>((color >> 16) & 0xFF),
                      static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF));
}

// Scan-line fill. Edges are kept sorted by their upper row and join the active list when the walk
// reaches that row. Each row's crossings are filled in pairs (even-odd rule).
void MGDI16bit::FillPolygon(MSurfaceBase* pDest, const MPoint* pPoints, int nCount, MColor color)
{
    m_edges.clear();
    m_active.clear();
    int minY = INT_MAX;
    int maxY = INT_MIN;
    for (int i = 0; i < nCount; ++i) {
        minY = std::min(minY, pPoints[i].y);
        maxY = std::max(maxY, pPoints[i].y);
        const MPoint& a = pPoints[i];
        const MPoint& b = pPoints[(i + 1) % nCount];
        // The upper end is the one with the smaller y. A horizontal edge takes its smaller x as
        // its upper end.
        const bool aUpper = a.y < b.y || (a.y == b.y && a.x < b.x);
        const MPoint& up = aUpper ? a : b;
        const MPoint& low = aUpper ? b : a;
        const Edge edge{up.x, up.y, low.x, low.y};
        // After every edge with the same upper row: the list stays in input order per row.
        const auto at = std::upper_bound(m_edges.begin(), m_edges.end(), edge.upperY,
                                         [](int row, const Edge& e) { return row < e.upperY; });
        m_edges.insert(at, edge);
    }

    auto activate = [&](const Edge& e, int row) {
        // step is the change in x per row. Example: edge (0, 0) to (10, 10) gives (0 - 10) / (0 -
        // 10) = 1. A horizontal edge gets 0.
        const double step = e.upperY == e.lowerY
                                ? 0.0
                                : static_cast<double>(e.upperX - e.lowerX) / (static_cast<double>(e.upperY) - e.lowerY);
        const double x = e.upperX + step * (static_cast<double>(row) - e.upperY);
        // Edges are not re-sorted as they advance, so the list of a self-intersecting polygon can
        // be out of order: only a linear walk finds the first edge with a larger x.
        const auto at = std::find_if(m_active.begin(), m_active.end(), [x](const ActiveEdge& a) { return a.x > x; });
        m_active.insert(at, ActiveEdge{x, step, e.lowerY});
    };

    // Rows above -4096 are skipped. Edges that begin higher but reach firstRow join the walk there
    // at their interpolated x.
    const int firstRow = std::max(minY, -kPolygonRowsAboveDest);
    // The walk stops at the last surface row. Rows from -4096 to -1 are walked, but FillSpan draws
    // nothing on them.
    const int lastRow = std::min(maxY, pDest->GetHeight() - 1);
    std::size_t next = 0;
    for (; next < m_edges.size() && m_edges[next].upperY < firstRow; ++next)
        if (m_edges[next].lowerY >= firstRow) activate(m_edges[next], firstRow);

    // row is long long so the increment past lastRow cannot overflow.
    for (long long row = firstRow; row <= lastRow; ++row) {
        const int y = static_cast<int>(row);
        for (; next < m_edges.size() && m_edges[next].upperY == y; ++next) activate(m_edges[next], y);
        m_crossings.clear();
        for (std::size_t k = 0; k < m_active.size();) {
            // An edge covers rows upperY to lowerY - 1. A vertex shared by two edges is therefore
            // counted once, and a horizontal edge ends on the row it starts, adding no crossing.
            // Example: triangle (0, 0), (10, 10), (0, 10) fills row 5 from 0 to 5 and nothing on
            // row 10.
            if (m_active[k].endRow == y) {
                m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            m_crossings.push_back(TruncToInt(m_active[k].x));
            m_active[k].x += m_active[k].step;
            ++k;
        }
        // An odd crossing left over is ignored. A pair whose ends come out of order is swapped by
        // FillSpan.
        for (std::size_t k = 0; k + 1 < m_crossings.size(); k += 2)
            FillSpan(pDest, y, m_crossings[k], m_crossings[k + 1], color);
    }
}

// Computes a quarter of the ellipse at angles 0 to 16 steps of 2π/64 and mirrors each point into
// the other three quadrants, filling indices 0 to 64. Point 64 repeats point 0, which closes the
// outline.
std::array<MPoint, pw::kEllipsePoints> MGDI16bit::EllipsePoints(int cx, int cy, int rx, int ry)
{
    std::array<MPoint, pw::kEllipsePoints> points{};
    const double step = 2.0 * std::numbers::pi / 64.0;
    const double a = rx;
    const double b = ry;
    double theta = 0.0;
    for (int i = 0; i <= 16; ++i) {
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        const double denominator = std::sqrt(b * b * c * c + a * a * s * s);
        // Both radii 0 leave 0 / 0: the ellipse shrinks to its centre.
        const double r = denominator > 0.0 ? a * b / denominator : 0.0;
        const double dx = r * c;
        const double dy = r * s;
        points[i] = MPoint{TruncToInt(cx + dx), TruncToInt(cy + dy)};
        points[32 - i] = MPoint{TruncToInt(cx - dx), TruncToInt(cy + dy)};
        points[32 + i] = MPoint{TruncToInt(cx - dx), TruncToInt(cy - dy)};
        points[64 - i] = MPoint{TruncToInt(cx + dx), TruncToInt(cy - dy)};
        theta += step;
    }
    return points;
}

void MGDI16bit::DrawEllipse(MSurfaceBase* pDest, int cx, int cy, int rx, int ry, MColor color, int bFill)
{
    const std::array<MPoint, pw::kEllipsePoints> points = EllipsePoints(cx, cy, rx, ry);
    // Fill or outline follows the polygon path, including its clipping.
    DrawPolygon(pDest, points.data(), pw::kEllipsePoints, color, bFill);
}
