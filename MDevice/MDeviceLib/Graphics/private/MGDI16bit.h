// The software primitives on 565 pixels: blended lines through the 32 x 32 table, filled
// shapes through the colour fill kernel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/private/MGDI.h"

namespace pw {
// Points of the closed polygon an ellipse is drawn as (the last repeats the first).
inline constexpr int kEllipsePoints = 65;
// The blend table: T[i][j] = i * j / 31 (truncating), i, j in 0..31.
using LineBlendTable = std::array<std::array<std::uint8_t, 32>, 32>;
const LineBlendTable& GetLineBlendTable();
}  // namespace pw

class MGDI16bit : public MGDI {
public:
    MGDI16bit();
    ~MGDI16bit() override;

    void DrawLine(MSurfaceBase* pDest, int x1, int y1, int x2, int y2, MColor color) override;
    void DrawRect(MSurfaceBase* pDest, int x1, int y1, int x2, int y2, MColor color, int bFill) override;
    void DrawPolygon(MSurfaceBase* pDest, const MPoint* pPoints, int nCount, MColor color, int bFill) override;
    void DrawEllipse(MSurfaceBase* pDest, int cx, int cy, int rx, int ry, MColor color, int bFill) override;

    // The clipped segment, or false when nothing of it is drawn (exposed for tests).
    static bool ClipLine(int width, int height, int& x1, int& y1, int& x2, int& y2);
    // The points of an ellipse's polygon.
    static std::array<MPoint, pw::kEllipsePoints> EllipsePoints(int cx, int cy, int rx, int ry);

private:
    struct Edge {
        int upperX, upperY, lowerX, lowerY;
    };
    struct ActiveEdge {
        double x;
        double step;
        int endRow;
    };
    void FillPolygon(MSurfaceBase* pDest, const MPoint* pPoints, int nCount, MColor color);
    void FillSpan(MSurfaceBase* pDest, int y, int t, int u, MColor color);

    // Working lists of the polygon fill, kept between calls so a fill allocates only when a
    // polygon is larger than every earlier one.
    std::vector<Edge> m_edges;
    std::vector<ActiveEdge> m_active;
    std::vector<int> m_crossings;
};
