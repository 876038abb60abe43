// A band of rows of a surface, seen as a surface of its own: draws into it land in those rows
// only, exactly as they would on the whole surface.
#pragma once

#include <cstdint>

#include <cstddef>
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceBase.h"

// The band spans every column: a picture cut at its left edge has its source window snapped
// to a multiple of four columns, which shifts it, and cut at its right edge after such a snap
// it loses a column or two; cuts at the top and the bottom draw the same pixels as the whole
// surface. Coordinates drawn into the band are the surface's, less the band's top.
class MSurfaceBand : public MSurfaceBase {
public:
    // Rows top to bottom (exclusive) of the whole surface.
    MSurfaceBand(MSurfaceBase& whole, int top, int bottom) : m_whole(whole), m_top(top), m_bottom(bottom) {}

    int GetWidth() override { return m_whole.GetWidth(); }
    int GetHeight() override { return m_bottom - m_top; }
    int GetPitch() override { return m_whole.GetPitch(); }
    void* GetBits() override
    {
        auto* bits = static_cast<std::uint8_t*>(m_whole.GetBits());
        return bits + static_cast<std::ptrdiff_t>(m_top) * m_whole.GetPitch();
    }

private:
    MSurfaceBase& m_whole;
    int m_top;
    int m_bottom;
};
