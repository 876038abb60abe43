// A graphics system that records what is drawn, for tests of code that draws through MGraphics.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/MGraphics.h"

namespace pw::test {

// One call that reached the graphics system; only the fields of its kind are set.
struct DrawCall {
    enum class Kind { Ani, Text, Line, Rect, Polygon, Ellipse, AniList, Clear };
    Kind kind = Kind::Ani;
    int x = 0, y = 0;
    std::string path, title;  // Ani
    int frame = 0;            // Ani
    bool hasRect = false;     // Ani: a source rectangle was given
    MRect rect{};             // Ani
    std::string text, font;   // Text
    int spacing = 0;          // Text
    bool fill = false;        // Rect, Polygon, Ellipse
    MColor color = 0;
    MColor light = 0;  // Ani, Text
};

// Records every draw. With an inner graphics system every call is forwarded to it as well;
// without one, frames have the counts and sizes set here (by title, else the defaults) and text
// measures glyphWidth (plus the spacing, when spacingWidens) per character by glyphHeight.
class RecordingGraphics : public MGraphics {
public:
    explicit RecordingGraphics(MGraphics* pInner = nullptr) : m_pInner(pInner) {}

    std::vector<DrawCall> calls;  // in the order they came
    std::map<std::string, int> frameCounts;
    std::map<std::string, std::pair<int, int>> sizes;
    int defaultFrameCount = 1;
    std::pair<int, int> defaultSize{10, 10};
    int glyphWidth = 8;
    int glyphHeight = 12;
    bool spacingWidens = false;  // whether each character is wider by the spacing asked for

    void Reset() { calls.clear(); }
    std::vector<DrawCall> Anis() const { return Of(DrawCall::Kind::Ani); }
    std::vector<DrawCall> Texts() const { return Of(DrawCall::Kind::Text); }
    std::vector<DrawCall> AnisOf(const std::string& title) const;
    std::vector<DrawCall> TextsAt(int x, int y) const;

    int DrawAni(int x, int y, const char* path, const char* title, int frame, const MRect* rect, MColor color,
                MColor light) override;
    int DrawText(int x, int y, const char* text, const char* font, int spacing, MColor color, MColor light) override;
    void DrawLine(int x1, int y1, int x2, int y2, MColor color) override;
    void DrawRect(int x1, int y1, int x2, int y2, MColor color, int fill) override;
    void DrawPolygon(const MPoint* points, int count, MColor color, int fill) override;
    void DrawEllipse(int centerX, int centerY, int radiusX, int radiusY, MColor color, int fill) override;
    void DrawAniList(const MAniList* list, int x, int y) override;
    void Clear(MColor color) override;
    int GetFrameCount(const char* path, const char* title) override;
    int GetFrameSize(const char* path, const char* title, int frame, int size[2]) override;
    int MeasureText(const char* text, const char* font, int spacing, int size[2]) override;
    int GetFramePixel(const char* path, const char* title, int frame, int x, int y, std::uint8_t out[4]) override;
    int SetFramePixel(const char* path, const char* title, int frame, int x, int y, MColor color) override;
    int LoadAni(const char* path, const char* title, int pin) override;
    int LoadFont(const char* font, int pin) override;
    void ReleaseAll() override;
    void UnloadAni(const char* path) override;
    void UnloadAniTitle(const char* path, const char* title) override;
    void ReleaseFonts() override;
    void ShareLoadLock(std::mutex* pLock) override;

private:
    std::vector<DrawCall> Of(DrawCall::Kind kind) const;
    void Record(DrawCall::Kind kind, int x, int y, MColor color, bool fill);

    MGraphics* m_pInner;
};

}  // namespace pw::test
