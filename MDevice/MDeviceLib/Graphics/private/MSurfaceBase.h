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
};
