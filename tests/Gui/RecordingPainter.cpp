// The recording painter used by the GUI tests.
#include "RecordingPainter.h"

#include <cstring>

namespace pw::test {

// A null handle records nothing and returns 0. Otherwise the handle's path, title and frame are
// stored in the record's own fields, so later checks do not read the handle again.
int RecordingPainter::DrawAni(int x, int y, const CToyAniData* pAniData, const MRect* pSrcRect, int nAlpha,
                              MColor color)
{
    if (pAniData == nullptr) {
        return 0;
    }
    PaintCall call;
    call.op = PaintOp::Ani;
    call.x = x;
    call.y = y;
    call.path = pAniData->m_strAniPath;
    call.title = pAniData->m_strTitle;
    call.frame = pAniData->m_nFrame;
    // hasSource tells a check whether source means anything. With no source rect, source keeps its
    // default value.
    call.hasSource = pSrcRect != nullptr;
    if (pSrcRect != nullptr) {
        call.source = *pSrcRect;
    }
    call.alpha = nAlpha;
    call.color = color;
    m_calls.push_back(call);
    return 1;
}

// Null text records nothing and returns 0. A null font name is stored as an empty string, because
// building a std::string from a null char pointer is undefined.
int RecordingPainter::DrawText(int x, int y, MColor color, const char* pText, const char* pFontName, int nSpacing,
                               int nAlpha)
{
    if (pText == nullptr) {
        return 0;
    }
    PaintCall call;
    call.op = PaintOp::Text;
    call.x = x;
    call.y = y;
    call.color = color;
    call.text = pText;
    call.font = pFontName != nullptr ? pFontName : "";
    call.spacing = nSpacing;
    call.alpha = nAlpha;
    m_calls.push_back(call);
    return 1;
}

// Takes no checks, so every call is recorded and returns 1. x and y hold the first end, and x2 and
// y2 hold the second.
int RecordingPainter::DrawLine(int x1, int y1, int x2, int y2, MColor color, int nAlpha)
{
    PaintCall call;
    call.op = PaintOp::Line;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.color = color;
    call.alpha = nAlpha;
    m_calls.push_back(call);
    return 1;
}

int RecordingPainter::DrawRect(int x1, int y1, int x2, int y2, MColor color, int bFill, int nAlpha)
{
    PaintCall call;
    call.op = PaintOp::Rect;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.color = color;
    call.fill = bFill;
    call.alpha = nAlpha;
    m_calls.push_back(call);
    return 1;
}

// The measurement is recorded as Measure, so a test can see which texts were measured, while
// Draws() leaves it out. The size comes from the pretend font: "abc" gives 3 * 7 = 21 wide and 12
// high. Each byte counts as one character. Null text leaves size untouched.
int RecordingPainter::MeasureText(const char* pText, const char* pFontName, int nSpacing, int size[2])
{
    if (pText == nullptr) {
        return 0;
    }
    PaintCall call;
    call.op = PaintOp::Measure;
    call.text = pText;
    call.font = pFontName != nullptr ? pFontName : "";
    call.spacing = nSpacing;
    m_calls.push_back(call);
    size[0] = static_cast<int>(std::strlen(pText)) * kCharWidth;
    size[1] = kTextHeight;
    return 1;
}

// Copies every call except measurements, keeping their order.
std::vector<PaintCall> RecordingPainter::Draws() const
{
    std::vector<PaintCall> draws;
    for (const PaintCall& call : m_calls) {
        if (call.op != PaintOp::Measure) {
            draws.push_back(call);
        }
    }
    return draws;
}

// Filters by any single op, so Draws(PaintOp::Measure) returns the measurements alone.
std::vector<PaintCall> RecordingPainter::Draws(PaintOp op) const
{
    std::vector<PaintCall> draws;
    for (const PaintCall& call : m_calls) {
        if (call.op == op) {
            draws.push_back(call);
        }
    }
    return draws;
}

// Only Ani records are read. Other calls between them do not affect the list.
std::vector<std::string> RecordingPainter::AniTitles() const
{
    std::vector<std::string> titles;
    for (const PaintCall& call : m_calls) {
        if (call.op == PaintOp::Ani) {
            titles.push_back(call.title);
        }
    }
    return titles;
}

}  // namespace pw::test
