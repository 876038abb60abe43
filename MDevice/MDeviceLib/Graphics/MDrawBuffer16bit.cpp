// The 565 draw buffer: memory layout, clearing, and conversion to the display's format.
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer16bit.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Graphics/MBackSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"

namespace {

// Memory rows are padded to 8 bytes: width 101 at 2 bytes per pixel gives 202, rounded up to a
// pitch of 208.
constexpr int kRowAlignment = 8;
// Two spare words leave room to move the start to an 8-byte boundary.
constexpr int kSpareWords = 2;

}  // namespace

// Each 565 pixel takes two bytes, and CreateMemoryBuffer's pitch is built on this.
MDrawBuffer16bit::MDrawBuffer16bit() { m_nBytesPerPixel = 2; }

MDrawBuffer16bit::~MDrawBuffer16bit() = default;

std::uint8_t* MDrawBuffer16bit::MemoryStart() const
{
    auto* block = reinterpret_cast<std::uint8_t*>(m_pMemoryBuffer.get());
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    // Up to 7 bytes are skipped to reach an 8-byte boundary. The block is made of 32-bit words, so
    // the skip is 0 or 4, which the two spare words cover.
    return block + ((kRowAlignment - address % kRowAlignment) % kRowAlignment);
}

void* MDrawBuffer16bit::GetBits()
{
    // In memory mode the aligned start is returned, not the block itself.
    if (m_pMemoryBuffer) return MemoryStart();
    return MDrawBuffer::GetBits();
}

void MDrawBuffer16bit::CreateMemoryBuffer()
{
    // For width 101 and height 10, the pitch is 208 and the buffer holds 10*208/4 + 2 = 522 words.
    // The pitch is a multiple of 8, so the division by 4 is exact.
    m_nMemoryPitch = (m_nWidth * m_nBytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    m_nBufferWords = m_nHeight * m_nMemoryPitch / 4 + kSpareWords;
    m_pMemoryBuffer.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(m_nBufferWords)]);
    ASSERT(m_pMemoryBuffer);
    // Every word starts at 0, so every pixel starts as 0.
    std::fill_n(m_pMemoryBuffer.get(), m_nBufferWords, 0u);
}

void MDrawBuffer16bit::FillMemory(std::uint32_t color)
{
    if (!m_pMemoryBuffer) return;
    const std::uint32_t pixel = pw::ColorTo565(color);
    // Each 32-bit word carries two copies of the 565 pixel, so the fill also covers row padding
    // and the spare words.
    std::fill_n(m_pMemoryBuffer.get(), m_nBufferWords, pixel | pixel << 16);
}

void MDrawBuffer16bit::Clear(std::uint32_t color)
{
    // In memory mode only the buffer is cleared; the back surface gets nothing until Flush.
    if (m_pMemoryBuffer) {
        FillMemory(color);
        return;
    }
    ASSERT(m_pMDrawSuface);
    // The back surface is unlocked before it is filled.
    if (m_pMDrawSuface->IsLocked()) m_pMDrawSuface->Unlock();
    m_pMDrawSuface->Fill(pw::ColorTo565(color));
}

void MDrawBuffer16bit::ConvertRowTo555(const std::uint16_t* in, std::uint8_t* out, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint16_t p = in[i];
        // Red and green shift down one bit and blue stays, so green's lowest bit is dropped:
        // 0RRRRRGG GGGBBBBB.
        const std::uint16_t q = static_cast<std::uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F));
        std::memcpy(out + 2 * i, &q, sizeof q);
    }
}

void MDrawBuffer16bit::ConvertRowTo888(const std::uint16_t* in, std::uint8_t* out, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint16_t p = in[i];
        // Each channel is moved to the top of its byte: byte 0 is blue, byte 1 green, byte 2 red.
        // The low bits carry bits of the neighbouring channel, so 0xFFFF gives FF FF FF.
        out[3 * i] = static_cast<std::uint8_t>((p << 3) & 0xFF);
        out[3 * i + 1] = static_cast<std::uint8_t>((p >> 3) & 0xFF);
        out[3 * i + 2] = static_cast<std::uint8_t>(p >> 8);
    }
}

void MDrawBuffer16bit::ConvertRowToXrgb(const std::uint16_t* in, std::uint8_t* out, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        // Red, green and blue land in bits 23-19, 15-10 and 7-3, and kXrgbLowBitsFill sets the
        // rest.
        const std::uint32_t q = ((p & 0xF800) << 8) | ((p & 0x07E0) << 5) | ((p & 0x001F) << 3) | pw::kXrgbLowBitsFill;
        std::memcpy(out + 4 * i, &q, sizeof q);
    }
}

void MDrawBuffer16bit::Flush()
{
    // In direct mode everything was drawn into the back surface already, so there is nothing to
    // convert.
    if (!m_pMemoryBuffer) return;
    void (*convert)(const std::uint16_t*, std::uint8_t*, int) = nullptr;
    switch (m_nDisplayDepth) {
    case 15: convert = ConvertRowTo555; break;
    case 24: convert = ConvertRowTo888; break;
    case 32: convert = ConvertRowToXrgb; break;
    // Any other depth, 16 included, copies nothing.
    default: return;
    }
    // The output is addressed with the lock's own pitch, which may differ from the memory pitch.
    LockBackSurface();
    auto* out = static_cast<std::uint8_t*>(m_pMDrawSuface->GetBits());
    const int outPitch = m_pMDrawSuface->GetPitch();
    const std::uint8_t* in = MemoryStart();
    // Every pixel of a row is converted, whatever the width (not only whole groups of four).
    for (int y = 0; y < m_nHeight; ++y)
        convert(reinterpret_cast<const std::uint16_t*>(in + static_cast<std::ptrdiff_t>(y) * m_nMemoryPitch),
                out + static_cast<std::ptrdiff_t>(y) * outPitch, m_nWidth);
}
