// One frame's drawing, written down instead of done: what the graphics system compares with the
// previous frame to learn whether anything on screen changed, and replays when it did.
#pragma once

#include <cstdint>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

class MAniFrame;

struct MDrawCommand {
    enum class Kind : std::uint8_t { Ani, Text, Line, Rect, Polygon, Ellipse, Clear };

    Kind kind = Kind::Clear;
    // Ani: whether a source rectangle was given. Rect, polygon, ellipse: filled.
    int flag = 0;
    // Ani, text: x, y. Line, rect: x1, y1, x2, y2. Ellipse: centre and radii.
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    // Ani: the source rectangle, when given.
    int sourceLeft = 0;
    int sourceTop = 0;
    int sourceRight = 0;
    int sourceBottom = 0;
    MColor color = 0;
    MColor light = 0;
    // The frame, found when the draw was asked for (a frame outlives its picture's eviction;
    // frames themselves go only through the catalogue changes that replay the list first).
    const MAniFrame* pFrame = nullptr;
    // Text: the text, then the font name, each ending in a zero. Polygon: the corners.
    std::uint32_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    int spacing = 0;

    bool operator==(const MDrawCommand&) const = default;
};

class MDrawList {
public:
    void Clear();
    bool operator==(const MDrawList& other) const { return m_commands == other.m_commands && m_data == other.m_data; }

    void AddAni(const MAniFrame* pFrame, int x, int y, const MRect* pSource, MColor color, MColor light);
    void AddText(int x, int y, const char* pText, const char* pFontName, int nSpacing, MColor color, MColor light);
    void AddLine(int x1, int y1, int x2, int y2, MColor color);
    void AddRect(int x1, int y1, int x2, int y2, MColor color, int bFill);
    void AddPolygon(const MPoint* pPoints, int nCount, MColor color, int bFill);
    void AddEllipse(int nCenterX, int nCenterY, int nRadiusX, int nRadiusY, MColor color, int bFill);
    void AddClear(MColor color);

    const std::vector<MDrawCommand>& Commands() const { return m_commands; }
    static MRect Source(const MDrawCommand& command)
    {
        return MRect{command.sourceLeft, command.sourceTop, command.sourceRight, command.sourceBottom};
    }
    const char* Text(const MDrawCommand& command) const { return m_data.data() + command.dataOffset; }
    // The font name of a text command.
    const char* FontName(const MDrawCommand& command) const;
    const MPoint* Points(const MDrawCommand& command) const
    {
        return reinterpret_cast<const MPoint*>(m_data.data() + command.dataOffset);
    }
    bool IsEmpty() const { return m_commands.empty(); }
    // Whether command i draws the same here and in the other list (same kind and values, the
    // same text or corners wherever they are kept). Both lists must have a command i.
    bool SameAt(const MDrawList& other, std::size_t i) const;

private:
    // The bytes a command keeps in the data: text and font name, or corners.
    std::size_t DataBytes(const MDrawCommand& command) const;
    // A shape given by four numbers (two corners, or a centre and radii), its colour and fill.
    void AddShape(MDrawCommand::Kind kind, int a, int b, int c, int d, MColor color, int bFill);
    // Appends bytes, keeping the points of a polygon aligned; returns their offset.
    std::uint32_t Append(const void* pBytes, std::size_t nSize);

    // Both keep their capacity across frames: after the first few frames a list allocates
    // nothing more.
    std::vector<MDrawCommand> m_commands;
    std::vector<char> m_data;
};
