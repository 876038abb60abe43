// The written-down frame.
#include "MDevice/MDeviceLib/Graphics/MDrawList.h"

#include <cstring>

namespace {
// Each data block starts on an MPoint boundary, so point arrays are aligned for MPoint.
constexpr std::size_t kDataAlignment = alignof(MPoint);
}  // namespace

void MDrawList::Clear()
{
    m_commands.clear();
    m_data.clear();
}

std::uint32_t MDrawList::Append(const void* pBytes, std::size_t nSize)
{
    // Data goes at the next aligned offset, and that offset is returned. If MPoint's alignment is
    // 4 and 13 bytes are stored, new data goes at 16, and resize zero-fills bytes 13-15.
    const std::size_t offset = (m_data.size() + kDataAlignment - 1) / kDataAlignment * kDataAlignment;
    m_data.resize(offset + nSize);
    if (nSize > 0) std::memcpy(m_data.data() + offset, pBytes, nSize);
    return static_cast<std::uint32_t>(offset);
}

std::size_t MDrawList::DataBytes(const MDrawCommand& command) const
{
    switch (command.kind) {
    // Text data is the text with its zero, then the font name with its zero. dataSize counts the
    // first part and strlen finds the second, so "Hi" with "Sans" gives 3 + 4 + 1 = 8 bytes.
    case MDrawCommand::Kind::Text: return command.dataSize + std::strlen(FontName(command)) + 1;
    // For a polygon, dataSize counts points, not bytes.
    case MDrawCommand::Kind::Polygon: return command.dataSize * sizeof(MPoint);
    default: return 0;
    }
}

bool MDrawList::SameAt(const MDrawList& other, std::size_t i) const
{
    // Both commands are copied so that zeroing their offsets leaves the stored lists unchanged. i
    // must be in range for both lists.
    MDrawCommand mine = m_commands[i];
    MDrawCommand theirs = other.m_commands[i];
    if (mine.kind != theirs.kind) return false;
    const std::size_t bytes = DataBytes(mine);
    if (bytes != other.DataBytes(theirs)) return false;
    if (bytes > 0 &&
        std::memcmp(m_data.data() + mine.dataOffset, other.m_data.data() + theirs.dataOffset, bytes) != 0) {
        return false;
    }
    // The same payload can sit at different offsets in two lists. Offsets are zeroed so that only
    // kind, payload and the remaining fields decide equality.
    mine.dataOffset = 0;
    theirs.dataOffset = 0;
    return mine == theirs;
}

void MDrawList::AddAni(const MAniFrame* pFrame, int x, int y, const MRect* pSource, MColor color, MColor light)
{
    // Fields not set here keep what emplace_back's default construction gave them. That lets two
    // equal calls compare equal in SameAt.
    MDrawCommand& command = m_commands.emplace_back();
    command.kind = MDrawCommand::Kind::Ani;
    // Only the pointer is stored, so the frame must still exist when the command is used.
    command.pFrame = pFrame;
    command.a = x;
    command.b = y;
    if (pSource != nullptr) {
        // flag marks that a source rectangle was given. Without one, the source fields keep their
        // defaults.
        command.flag = 1;
        command.sourceLeft = pSource->left;
        command.sourceTop = pSource->top;
        command.sourceRight = pSource->right;
        command.sourceBottom = pSource->bottom;
    }
    command.color = color;
    command.light = light;
}

void MDrawList::AddText(int x, int y, const char* pText, const char* pFontName, int nSpacing, MColor color,
                        MColor light)
{
    const std::size_t textSize = std::strlen(pText) + 1;
    const std::size_t fontSize = std::strlen(pFontName) + 1;
    // Only the text start is aligned. dataSize records the text length with its zero so FontName
    // can find the font right after it.
    const std::uint32_t offset = Append(pText, textSize);
    // The font name follows the text's zero at once (a character needs no alignment).
    m_data.insert(m_data.end(), pFontName, pFontName + fontSize);
    MDrawCommand& command = m_commands.emplace_back();
    command.kind = MDrawCommand::Kind::Text;
    command.a = x;
    command.b = y;
    command.dataOffset = offset;
    command.dataSize = static_cast<std::uint32_t>(textSize);
    command.spacing = nSpacing;
    command.color = color;
    command.light = light;
}

const char* MDrawList::FontName(const MDrawCommand& command) const
{
    // The font name begins just past the text's zero, as AddText laid it out.
    return m_data.data() + command.dataOffset + command.dataSize;
}

void MDrawList::AddShape(MDrawCommand::Kind kind, int a, int b, int c, int d, MColor color, int bFill)
{
    MDrawCommand& command = m_commands.emplace_back();
    command.kind = kind;
    command.a = a;
    command.b = b;
    command.c = c;
    command.d = d;
    command.color = color;
    command.flag = bFill;
}

void MDrawList::AddLine(int x1, int y1, int x2, int y2, MColor color)
{
    AddShape(MDrawCommand::Kind::Line, x1, y1, x2, y2, color, 0);
}

void MDrawList::AddRect(int x1, int y1, int x2, int y2, MColor color, int bFill)
{
    AddShape(MDrawCommand::Kind::Rect, x1, y1, x2, y2, color, bFill);
}

void MDrawList::AddPolygon(const MPoint* pPoints, int nCount, MColor color, int bFill)
{
    // A null list or a non-positive count stores no points. For example, nCount -3 stores 0 points
    // while d keeps -3.
    const std::size_t count = pPoints != nullptr && nCount > 0 ? static_cast<std::size_t>(nCount) : 0;
    MDrawCommand& command = m_commands.emplace_back();
    command.kind = MDrawCommand::Kind::Polygon;
    command.dataOffset = Append(pPoints, count * sizeof(MPoint));
    command.dataSize = static_cast<std::uint32_t>(count);
    // A null corner list still reaches the primitive, which decides what it means.
    command.c = pPoints == nullptr ? 1 : 0;
    // d keeps the count as given, apart from the stored point count in dataSize.
    command.d = nCount;
    command.color = color;
    command.flag = bFill;
}

void MDrawList::AddEllipse(int nCenterX, int nCenterY, int nRadiusX, int nRadiusY, MColor color, int bFill)
{
    AddShape(MDrawCommand::Kind::Ellipse, nCenterX, nCenterY, nRadiusX, nRadiusY, color, bFill);
}

void MDrawList::AddClear(MColor color)
{
    MDrawCommand& command = m_commands.emplace_back();
    command.kind = MDrawCommand::Kind::Clear;
    // A clear command carries only its colour.
    command.color = color;
}
