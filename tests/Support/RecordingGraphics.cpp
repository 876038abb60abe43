// A graphics system that records what is drawn.
#include "Support/RecordingGraphics.h"

#include <cstring>

namespace pw::test {

// Keeps the matching calls in the order they were drawn; Anis and Texts are this with a fixed
// kind.
std::vector<DrawCall> RecordingGraphics::Of(DrawCall::Kind kind) const
{
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls)
        if (call.kind == kind) found.push_back(call);
    return found;
}

std::vector<DrawCall> RecordingGraphics::AnisOf(const std::string& title) const
{
    std::vector<DrawCall> found;
    // Only Ani calls match, and the title must equal the drawn one exactly, case included.
    for (const DrawCall& call : calls)
        if (call.kind == DrawCall::Kind::Ani && call.title == title) found.push_back(call);
    return found;
}

std::vector<DrawCall> RecordingGraphics::TextsAt(int x, int y) const
{
    std::vector<DrawCall> found;
    // Text calls match only at their exact start point, so a text drawn one pixel off is not
    // found.
    for (const DrawCall& call : calls)
        if (call.kind == DrawCall::Kind::Text && call.x == x && call.y == y) found.push_back(call);
    return found;
}

// Fills the fields every kind shares and appends. Callers then set their kind's own fields through
// calls.back(), which must happen before any other Record.
void RecordingGraphics::Record(DrawCall::Kind kind, int x, int y, MColor color, bool fill)
{
    DrawCall call;
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.color = color;
    call.fill = fill;
    calls.push_back(std::move(call));
}

int RecordingGraphics::DrawAni(int x, int y, const char* path, const char* title, int frame, const MRect* rect,
                               MColor color, MColor light)
{
    // The draw is recorded before it is forwarded, so it is kept even when the inner system fails.
    // A null path or title is kept as the empty string.
    Record(DrawCall::Kind::Ani, x, y, color, false);
    DrawCall& call = calls.back();
    call.path = path != nullptr ? path : "";
    call.title = title != nullptr ? title : "";
    call.frame = frame;
    call.hasRect = rect != nullptr;
    if (rect != nullptr) call.rect = *rect;
    call.light = light;
    // Without an inner system the draw always reports success with 1.
    return m_pInner != nullptr ? m_pInner->DrawAni(x, y, path, title, frame, rect, color, light) : 1;
}

int RecordingGraphics::DrawText(int x, int y, const char* text, const char* font, int spacing, MColor color,
                                MColor light)
{
    // A null text is neither recorded nor forwarded, and it returns 0.
    if (text == nullptr) return 0;
    Record(DrawCall::Kind::Text, x, y, color, false);
    DrawCall& call = calls.back();
    call.text = text;
    call.font = font != nullptr ? font : "";
    call.spacing = spacing;
    call.light = light;
    return m_pInner != nullptr ? m_pInner->DrawText(x, y, text, font, spacing, color, light) : 1;
}

void RecordingGraphics::DrawLine(int x1, int y1, int x2, int y2, MColor color)
{
    // Only the start point lands in x and y; the end point is not kept.
    Record(DrawCall::Kind::Line, x1, y1, color, false);
    if (m_pInner != nullptr) m_pInner->DrawLine(x1, y1, x2, y2, color);
}

void RecordingGraphics::DrawRect(int x1, int y1, int x2, int y2, MColor color, int fill)
{
    // Any nonzero fill is recorded as filled.
    Record(DrawCall::Kind::Rect, x1, y1, color, fill != 0);
    if (m_pInner != nullptr) m_pInner->DrawRect(x1, y1, x2, y2, color, fill);
}

void RecordingGraphics::DrawPolygon(const MPoint* points, int count, MColor color, int fill)
{
    // The points are not kept: the call has 0, 0 as its position, so only color and fill can be
    // checked.
    Record(DrawCall::Kind::Polygon, 0, 0, color, fill != 0);
    if (m_pInner != nullptr) m_pInner->DrawPolygon(points, count, color, fill);
}

void RecordingGraphics::DrawEllipse(int centerX, int centerY, int radiusX, int radiusY, MColor color, int fill)
{
    Record(DrawCall::Kind::Ellipse, centerX, centerY, color, fill != 0);
    if (m_pInner != nullptr) m_pInner->DrawEllipse(centerX, centerY, radiusX, radiusY, color, fill);
}

void RecordingGraphics::DrawAniList(const MAniList* list, int x, int y)
{
    // The list itself is not kept, and color is recorded as 0.
    Record(DrawCall::Kind::AniList, x, y, 0, false);
    if (m_pInner != nullptr) m_pInner->DrawAniList(list, x, y);
}

void RecordingGraphics::Clear(MColor color)
{
    Record(DrawCall::Kind::Clear, 0, 0, color, true);
    if (m_pInner != nullptr) m_pInner->Clear(color);
}

int RecordingGraphics::GetFrameCount(const char* path, const char* title)
{
    // An inner system answers alone, and the maps here serve only without one. Example: with
    // frameCounts["walk"] = 4, title walk gives 4, and any other title gives defaultFrameCount,
    // which is 1 unless changed.
    if (m_pInner != nullptr) return m_pInner->GetFrameCount(path, title);
    const auto found = frameCounts.find(title != nullptr ? title : "");
    return found != frameCounts.end() ? found->second : defaultFrameCount;
}

int RecordingGraphics::GetFrameSize(const char* path, const char* title, int frame, int size[2])
{
    if (m_pInner != nullptr) return m_pInner->GetFrameSize(path, title, frame, size);
    const auto found = sizes.find(title != nullptr ? title : "");
    // Without an inner system this always succeeds; an unknown or null title gets defaultSize, 10
    // by 10 unless changed.
    const std::pair<int, int>& chosen = found != sizes.end() ? found->second : defaultSize;
    size[0] = chosen.first;
    size[1] = chosen.second;
    return 1;
}

int RecordingGraphics::MeasureText(const char* text, const char* font, int spacing, int size[2])
{
    if (m_pInner != nullptr) return m_pInner->MeasureText(text, font, spacing, size);
    if (text == nullptr) return 0;
    // Counts bytes, not characters. Example: "abc" with glyphWidth 8 and spacing 2 measures 3 * (8
    // + 2) = 30 by 12 when spacingWidens is set, else 24 by 12.
    size[0] = static_cast<int>(std::strlen(text)) * (glyphWidth + (spacingWidens ? spacing : 0));
    size[1] = glyphHeight;
    return 1;
}

int RecordingGraphics::GetFramePixel(const char* path, const char* title, int frame, int x, int y, std::uint8_t out[4])
{
    // Pixels exist only in an inner system; without one, both reading and writing a pixel fail
    // with 0.
    return m_pInner != nullptr ? m_pInner->GetFramePixel(path, title, frame, x, y, out) : 0;
}

int RecordingGraphics::SetFramePixel(const char* path, const char* title, int frame, int x, int y, MColor color)
{
    return m_pInner != nullptr ? m_pInner->SetFramePixel(path, title, frame, x, y, color) : 0;
}

int RecordingGraphics::LoadAni(const char* path, const char* title, int pin)
{
    // Loading is never recorded; without an inner system it reports success with 1 and nothing is
    // kept.
    return m_pInner != nullptr ? m_pInner->LoadAni(path, title, pin) : 1;
}

int RecordingGraphics::LoadFont(const char* font, int pin)
{
    return m_pInner != nullptr ? m_pInner->LoadFont(font, pin) : 1;
}

void RecordingGraphics::ReleaseAll()
{
    // Releases and unloads only pass through to the inner system; without one they do nothing and
    // leave no record.
    if (m_pInner != nullptr) m_pInner->ReleaseAll();
}

void RecordingGraphics::UnloadAni(const char* path)
{
    if (m_pInner != nullptr) m_pInner->UnloadAni(path);
}

void RecordingGraphics::UnloadAniTitle(const char* path, const char* title)
{
    if (m_pInner != nullptr) m_pInner->UnloadAniTitle(path, title);
}

void RecordingGraphics::ReleaseFonts()
{
    if (m_pInner != nullptr) m_pInner->ReleaseFonts();
}

void RecordingGraphics::ShareLoadLock(std::mutex* pLock)
{
    if (m_pInner != nullptr) m_pInner->ShareLoadLock(pLock);
}

}  // namespace pw::test
