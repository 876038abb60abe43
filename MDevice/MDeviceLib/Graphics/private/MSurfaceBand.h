// A band of a surface, seen as a surface of its own: draws into it land in its rows and columns
// only, exactly as they would on the whole surface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "MDevice/MDeviceLib/Graphics/private/MSurfaceBase.h"

// The band keeps the whole surface's width and hands its columns over as the columns draws may
// change: a picture cut at its left edge has its source window snapped to a multiple of four
// columns, which shifts it, so a picture crossing the band's left or right edge is placed as on
// the whole width and only then cut to the band. Cuts at the top and the bottom draw the same
// pixels as the whole surface, so the rows are a surface of their own: coordinates drawn into
// the band are the surface's, less the band's top.
class MSurfaceBand : public MSurfaceBase {
public:
    // Rows top to bottom and columns left to right (exclusive) of the whole surface.
    MSurfaceBand(MSurfaceBase& whole, int top, int bottom, int left, int right)
        : m_whole(whole), m_top(top), m_bottom(bottom), m_left(left), m_right(right)
    {
    }

    int GetWidth() override { return m_whole.GetWidth(); }
    int GetHeight() override { return m_bottom - m_top; }
    int GetPitch() override { return m_whole.GetPitch(); }
    void* GetBits() override
    {
        auto* bits = static_cast<std::uint8_t*>(m_whole.GetBits());
        return bits + static_cast<std::ptrdiff_t>(m_top) * m_whole.GetPitch();
    }
    int GetDrawLeft() override { return m_left; }
    int GetDrawRight() override { return m_right; }

private:
    MSurfaceBase& m_whole;
    int m_top;
    int m_bottom;
    int m_left;
    int m_right;
};
