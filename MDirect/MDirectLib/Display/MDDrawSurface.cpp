// The 16-bit pixel surface in our own memory that the draw buffer draws into.
#include "MDirect/MDirectLib/Display/MDDrawSurface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// Rows start on this boundary: the blit kernels load 8 bytes at a time, aligned.
constexpr int kRowAlignment = 16;
}  // namespace

// The pixel block comes from std::aligned_alloc, so it has to be released with std::free rather
// than delete[].
void MDDrawSurface::FreeDeleter::operator()(uint16_t* p) const { std::free(p); }

MDDrawSurface::MDDrawSurface(int width, int height) { SetSize(width, height); }

int MDDrawSurface::SetSize(int width, int height)
{
    // The old pixels are freed and every field is reset first, so any failure below leaves a
    // consistent empty surface, unlocked.
    m_pixels.reset();
    m_width = m_height = m_pitch = 0;
    m_locked = false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        // A 0 x 0 request is the deliberate way to empty the surface and counts as success; any
        // other out-of-range side is a failure.
        return (width == 0 && height == 0) ? 1 : 0;
    }
    // Each row's byte width is rounded up to a multiple of 16. For example, a width of 321 needs
    // 642 bytes, so (642 + 15) / 16 * 16 gives a pitch of 656.
    const int pitch = (width * 2 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    const size_t bytes = size_t(pitch) * size_t(height);
    // std::aligned_alloc requires the size to be a multiple of the alignment, and the pitch
    // guarantees that.
    void* memory = std::aligned_alloc(kRowAlignment, bytes);
    if (!memory) return 0;
    std::memset(memory, 0, bytes);
    m_pixels.reset(static_cast<uint16_t*>(memory));
    m_width = width;
    m_height = height;
    m_pitch = pitch;
    return 1;
}

const uint16_t* MDDrawSurface::Row(int y) const
{
    // Null is returned for an empty surface or a row outside 0..height-1.
    if (!m_pixels || y < 0 || y >= m_height) return nullptr;
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(m_pixels.get()) +
                                             size_t(y) * size_t(m_pitch));
}

int MDDrawSurface::Lock()
{
    // Locking an empty surface fails, so GetBits never hands out a null block as if it were valid.
    if (!m_pixels) return 0;
    m_locked = true;
    return 1;
}

int MDDrawSurface::Touch(int, int, int)
{
    // Touch only ends the lock and ignores its arguments.
    Unlock();
    return 0;
}

void MDDrawSurface::Fill(uint32_t pixel)
{
    if (!m_pixels) return;
    uint8_t* base = reinterpret_cast<uint8_t*>(m_pixels.get());
    for (int y = 0; y < m_height; ++y) {
        uint16_t* row = reinterpret_cast<uint16_t*>(base + size_t(y) * size_t(m_pitch));
        // Only the low 16 bits of the value are stored. The padding bytes at the end of each row
        // are left untouched.
        std::fill(row, row + m_width, static_cast<uint16_t>(pixel));
    }
}

int MDDrawSurface::BltFrom(int x, int y, const MDDrawSurface* source, const MRect* sourceRect)
{
    if (!source || !source->m_pixels || !m_pixels) return -1;
    MRect rect = sourceRect ? *sourceRect : MRect{0, 0, source->m_width, source->m_height};
    // Keep the rectangle inside the source, then clip the destination the same amount.
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, source->m_width);
    rect.bottom = std::min(rect.bottom, source->m_height);
    // A negative destination position moves the source start right or down by the same amount. For
    // example, with x = -3 and columns 0..10, the copy starts at column 3 and lands at x = 0.
    if (x < 0) {
        rect.left -= x;
        x = 0;
    }
    if (y < 0) {
        rect.top -= y;
        y = 0;
    }
    // Clip the right edge to the room left in this surface. With 5 pixels of room after x, columns
    // 3..10 become 3..8.
    rect.right = std::min(rect.right, rect.left + (m_width - x));
    rect.bottom = std::min(rect.bottom, rect.top + (m_height - y));
    // A rectangle that clips to nothing is not an error and returns 0.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return 0;

    const size_t rowBytes = size_t(rect.right - rect.left) * 2;
    uint8_t* destination = reinterpret_cast<uint8_t*>(m_pixels.get());
    for (int row = rect.top; row < rect.bottom; ++row) {
        const uint16_t* from = source->Row(row) + rect.left;
        uint8_t* to = destination + size_t(y + row - rect.top) * size_t(m_pitch) + size_t(x) * 2;
        // memmove is used because the copy stays correct even if the source and destination rows
        // overlap.
        std::memmove(to, from, rowBytes);
    }
    return 0;
}
