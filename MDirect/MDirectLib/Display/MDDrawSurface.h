// A 16-bit (RGB565) pixel surface in our own memory: the display's back surface and off-screen surfaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "MDevice/MDeviceLib/Graphics/MBackSurface.h"
#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"

// The draw buffer writes straight into the display's back surface through this wrapper: it locks
// it for direct access (pixel address and pitch), fills it, and reads its size. The pixels stay
// between frames: nothing clears them unless someone fills the surface. Every row starts on a
// 16-byte boundary and the pitch is a multiple of 8 bytes, which the blit kernels rely on.
class MDDrawSurface : public MBackSurface {
public:
    // An empty (detached) surface of size 0 x 0.
    MDDrawSurface() = default;
    // A surface of the given size, filled with 0 (black); an impossible size gives an empty one.
    MDDrawSurface(int width, int height);
    ~MDDrawSurface() override = default;
    MDDrawSurface(const MDDrawSurface&) = delete;
    MDDrawSurface& operator=(const MDDrawSurface&) = delete;

    // Copies the rectangle (default: the whole source) of the source to (x, y), clipped to this
    // surface. Returns 0, or -1 when there is nothing to copy from.
    int BltFrom(int x, int y, const MDDrawSurface* source, const MRect* sourceRect = nullptr);
    // Kept for the shape of the display interface: ends a lock. Returns 0.
    int Touch(int, int, int);

    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Direct pixel access. Lock returns 1 and sets the locked flag, 0 for an empty surface.
    int Lock() override;
    void Unlock() override { m_locked = false; }
    int IsLocked() override { return m_locked ? 1 : 0; }
    // The pixel address and the row pitch in bytes while locked; null and 0 otherwise.
    void* GetBits() override { return m_locked ? m_pixels.get() : nullptr; }
    int GetPitch() override { return m_locked ? m_pitch : 0; }

    // Sets every pixel to the 565 value in the low 16 bits (whether locked or not).
    void Fill(uint32_t pixel) override;

    // Gives the surface new pixels of the given size (0 x 0 frees them); contents become black.
    // Returns 1 on success, 0 when the memory could not be had (the surface is then empty).
    int SetSize(int width, int height);

    // Read access that ignores the lock, for presenting and for tests.
    const uint16_t* Pixels() const { return m_pixels.get(); }
    uint16_t* MutablePixels() { return m_pixels.get(); }
    int Pitch() const { return m_pitch; }
    const uint16_t* Row(int y) const;

    // Largest side accepted; bounds the memory one surface can take.
    static constexpr int kMaxSide = 8192;

private:
    struct FreeDeleter {
        void operator()(uint16_t* p) const;
    };

    std::unique_ptr<uint16_t[], FreeDeleter> m_pixels;
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;  // bytes
    bool m_locked = false;
};
