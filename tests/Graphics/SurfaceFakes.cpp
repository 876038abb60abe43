// Test doubles for the pixel tests (see SurfaceFakes.h).
#include "SurfaceFakes.h"

#include <cstring>

namespace pw::test {

// pitchPixels may exceed width. Every pixel, the guard columns included, starts as fill, so any
// pixel a draw did not write still holds it.
MemorySurface::MemorySurface(int width, int height, int pitchPixels, std::uint16_t fill)
    : m_width(width),
      m_height(height),
      m_pitchPixels(pitchPixels),
      m_pixels(static_cast<std::size_t>(pitchPixels) * height, fill)
{
}

// Every byte starts as 0xCD so that bytes no one wrote stand out. The pitch here is in bytes, not
// pixels.
MemoryBackSurface::MemoryBackSurface(int width, int height, int bytesPerPixel, int pitchBytes)
    : m_width(width),
      m_height(height),
      m_bytesPerPixel(bytesPerPixel),
      m_pitch(pitchBytes),
      m_bytes(static_cast<std::size_t>(pitchBytes) * height, 0xCD)
{
}

int MemoryBackSurface::Lock()
{
    // Every call is counted, including failed ones. With failLock set the surface stays unlocked,
    // so GetBits returns null and GetPitch returns 0.
    ++lockCount;
    if (failLock) return 0;
    m_locked = true;
    return 1;
}

void MemoryBackSurface::Fill(std::uint32_t pixel)
{
    ++fillCount;
    lastFill = pixel;
    // Only the first width pixels of each row are written, so the bytes past the width keep 0xCD.
    // Each pixel gets the first bytesPerPixel bytes of pixel as they lie in memory.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            std::memcpy(m_bytes.data() + static_cast<std::size_t>(y) * m_pitch + x * m_bytesPerPixel, &pixel,
                        static_cast<std::size_t>(m_bytesPerPixel));
}

MPictureView TestPicture::View() const
{
    MPictureView view;
    view.width = width;
    view.height = height;
    view.pixels = pixels.data();
    view.rowStride = stride;
    // An empty alpha vector gives a null alpha pointer, which the view uses to mean no mask.
    view.alpha = alpha.empty() ? nullptr : alpha.data();
    return view;
}

void TestPicture::Set(int x, int y, std::uint32_t rgb)
{
    std::uint8_t* p = pixels.data() + static_cast<std::size_t>(y) * stride + 3 * x;
    // 0xRRGGBB is stored as blue, green, red bytes, the layout View hands to the surface.
    p[0] = static_cast<std::uint8_t>(rgb);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb >> 16);
}

}  // namespace pw::test
