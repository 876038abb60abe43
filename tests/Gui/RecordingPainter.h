// A painter for tests: records every call with its arguments and measures text in a fixed-width
// pretend font, so drawing can be checked without a display.
#pragma once

#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/Painter.h"
#include "MDevice/MDeviceLib/Gui/ToyAniData.h"

namespace pw::test {

enum class PaintOp { Ani, Text, Line, Rect, Measure };

struct PaintCall {
    PaintOp op = PaintOp::Ani;
    int x = 0;  // DrawAni, DrawText: position; DrawLine, DrawRect: first corner
    int y = 0;
    int x2 = 0;  // DrawLine, DrawRect: second corner
    int y2 = 0;
    std::string title;  // DrawAni: the handle's title (path and frame below)
    std::string path;
    int frame = 0;
    bool hasSource = false;
    MRect source;
    int alpha = 0;
    MColor color = 0;
    std::string text;  // DrawText, MeasureText
    std::string font;
    int spacing = 0;
    int fill = 0;
};

class RecordingPainter : public CPainter {
public:
    // The pretend font: every character kCharWidth wide, every text kTextHeight high.
    static constexpr int kCharWidth = 7;
    static constexpr int kTextHeight = 12;

    int DrawAni(int x, int y, const CToyAniData* pAniData, const MRect* pSrcRect, int nAlpha, MColor color) override;
    int DrawText(int x, int y, MColor color, const char* pText, const char* pFontName, int nSpacing,
                 int nAlpha) override;
    int DrawLine(int x1, int y1, int x2, int y2, MColor color, int nAlpha) override;
    int DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill, int nAlpha) override;
    int MeasureText(const char* pText, const char* pFontName, int nSpacing, int size[2]) override;

    const std::vector<PaintCall>& Calls() const { return m_calls; }
    // The drawing calls only (measurements left out), in order.
    std::vector<PaintCall> Draws() const;
    std::vector<PaintCall> Draws(PaintOp op) const;
    // Titles of the images drawn, in drawing order.
    std::vector<std::string> AniTitles() const;
    void Clear() { m_calls.clear(); }

private:
    std::vector<PaintCall> m_calls;
};

}  // namespace pw::test
