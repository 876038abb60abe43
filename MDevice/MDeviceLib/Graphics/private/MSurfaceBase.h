// What every pixel container offers to the blit kernels: size, pitch and the address of (0, 0).
#pragma once

// Implemented by pictures (MAniSurface) and the draw buffer (MDrawBuffer). Pixels are 565.
class MSurfaceBase {
public:
    virtual ~MSurfaceBase() = default;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // Bytes from one pixel row to the next.
    virtual int GetPitch() = 0;
    // Address of the pixel at (0, 0); the draw buffer may lock its back surface to give it.
    virtual void* GetBits() = 0;
    // The columns draws may change, left to right (exclusive): all of them, unless the surface
    // is a band cut to some. Pictures and filled rectangles are clipped and aligned on the whole
    // width first and cut to these columns last, so what they leave there is what they would
    // leave on the whole surface.
    virtual int GetDrawLeft() { return 0; }
    virtual int GetDrawRight() { return GetWidth(); }
};
