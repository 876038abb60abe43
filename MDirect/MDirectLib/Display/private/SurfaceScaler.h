// Puts parts of the 565 frame into a 32-bit window framebuffer, converted and scaled, without a GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

namespace pw {

// A 32-bit pixel layout given by where each 8-bit channel lies (shift of its lowest bit) and the
// bits every pixel carries besides the colour (an opaque alpha, if the layout has one).
struct PixelLayout32 {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    uint32_t constantBits = 0;
};

// Draws the frame into a framebuffer where PlacePicture put it: from scale 2 each frame pixel is a
// square of identical pixels, at scale 1 a copy, otherwise a bilinear blend of the four nearest
// frame pixels (pixel centres mapped onto each other, edges clamped). Only the part of the
// output that a changed rectangle of the frame reaches is drawn, so a still frame costs nothing
// and a blinking hint only its tiles. The tables are made once per placement; drawing allocates
// nothing.
class SurfaceScaler {
public:
    // Prepares for a frame of frameWidth x frameHeight drawn at `placement` (inside the output)
    // in the given layout. An empty placement draws nothing.
    void Configure(int frameWidth, int frameHeight, const MRect& placement, bool crisp, const PixelLayout32& layout);

    // The output rectangle that a change of the frame's rectangle `changed` repaints: the
    // placement's part whose pixels read any of the changed frame pixels. Empty when none.
    MRect OutputRectFor(const MRect& changed) const;

    // Repaints OutputRectFor(changed) from the frame (rows `framePitch` bytes apart) into the
    // framebuffer (rows `outputPitch` bytes apart, 4 bytes a pixel). Returns that rectangle.
    MRect Draw(const uint16_t* frame, int framePitch, const MRect& changed, uint32_t* output, int outputPitch) const;

    // The 565 pixel as the output layout's pixel. Worked out rather than looked up, so that a
    // row of them is converted several pixels at a time.
    uint32_t Convert(uint16_t pixel) const { return Convert(pixel, m_layout); }
    static uint32_t Convert(uint32_t p, const PixelLayout32& layout)
    {
        return (Widen5(p >> 11) << layout.redShift) | (Widen6((p >> 5) & 63) << layout.greenShift) |
               (Widen5(p & 31) << layout.blueShift) | layout.constantBits;
    }

    const MRect& Placement() const { return m_placement; }
    bool IsCrisp() const { return m_crisp; }
    int Scale() const { return m_scale; }

private:
    // Channels widen by repeating their top bits, as SDL's own conversion does, so a frame shown
    // through the framebuffer has the very colours the renderer showed.
    static constexpr uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
    static constexpr uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

    // One output column's or row's bilinear source: the lower of two neighbours and the weight
    // (0..256) of the upper one.
    struct Tap {
        int index;
        int weight;
    };

    void DrawWhole(const uint16_t* frame, int framePitch, const MRect& changed, uint32_t* output,
                   int outputPitch) const;
    void DrawFiltered(const uint16_t* frame, int framePitch, const MRect& out, uint32_t* output, int outputPitch) const;

    int m_frameWidth = 0;
    int m_frameHeight = 0;
    MRect m_placement;
    bool m_crisp = true;
    int m_scale = 1;  // the whole-number scale when crisp
    PixelLayout32 m_layout;
    std::vector<Tap> m_columns;  // per output column of the placement (filtered scale)
    std::vector<Tap> m_rows;     // per output row of the placement (filtered scale)
    // One frame row converted, before its pixels become squares (made once per placement).
    mutable std::vector<uint32_t> m_row;
};

}  // namespace pw
