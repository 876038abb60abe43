// The 16-bit 565 pixel format and the exact per-pixel arithmetic every blit and primitive uses.
#pragma once

#include <cstdint>

namespace pw {

// Channel layout of a 565 pixel: red in bits 11-15, green in 5-10, blue in 0-4.
inline constexpr std::uint16_t kRed565Mask = 0xF800;
inline constexpr std::uint16_t kGreen565Mask = 0x07E0;
inline constexpr std::uint16_t kBlue565Mask = 0x001F;

// 8-bit channels to 565: low bits are dropped, never rounded.
constexpr std::uint16_t Pack565(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return static_cast<std::uint16_t>(((r & 0xFF) >> 3) << 11 | ((g & 0xFF) >> 2) << 5 | (b & 0xFF) >> 3);
}

// The 565 value of a 0x??RRGGBB colour (the top byte is ignored).
constexpr std::uint16_t ColorTo565(std::uint32_t color) { return Pack565(color >> 16, color >> 8, color); }

// Blends source s over destination d with opacity a (0..255). Exact at both ends: a = 255 gives s,
// a = 0 gives d. Every intermediate value stays below 0xFDF8, which is what lets the vector
// kernels keep the arithmetic in 16-bit lanes.
constexpr std::uint16_t Blend565(std::uint16_t s, std::uint16_t d, std::uint32_t a)
{
    const std::uint32_t a5 = (a & 0xFF) >> 3;
    const std::uint32_t a6 = (a & 0xFF) >> 2;
    const std::uint32_t y = (s >> 11) * a5 + (d >> 11) * (31 - a5) + 16;
    const std::uint32_t red = (y + (y >> 5)) >> 5;
    const std::uint32_t z = (s & 0x1F) * a5 + (d & 0x1F) * (31 - a5) + 16;
    const std::uint32_t blue = (z + (z >> 5)) >> 5;
    const std::uint32_t x = ((s >> 5) & 0x3F) * 16 * a6 + ((d >> 5) & 0x3F) * 16 * (63 - a6) + 512;
    const std::uint32_t greenBits = ((x + (x >> 6)) >> 5) & kGreen565Mask;
    return static_cast<std::uint16_t>(red << 11 | greenBits | blue);
}

// Opacity of the faded and tinted kernels: the mask byte scaled by the alpha's top five bits,
// so it never exceeds 247.
constexpr std::uint32_t FadedOpacity(std::uint32_t mask, std::uint32_t alpha)
{
    return ((mask & 0xFF) * ((alpha & 0xFF) >> 3)) >> 5;
}

// Per-channel scale factors of the tinted kernel, each 0..31 (16 leaves a channel unchanged).
struct TintScale {
    std::uint8_t red = 16;
    std::uint8_t green = 16;
    std::uint8_t blue = 16;
};

// Factors from a tint colour and a light: each channel is half the colour plus half the light
// (0..254), then its top five bits.
constexpr TintScale MakeTintScale(std::uint32_t color, std::uint32_t light)
{
    auto factor = [](std::uint32_t c, std::uint32_t l, int shift) {
        const std::uint32_t f = (((c >> shift) & 0xFF) >> 1) + (((l >> shift) & 0xFF) >> 1);
        return static_cast<std::uint8_t>(f >> 3);
    };
    return TintScale{factor(color, light, 16), factor(color, light, 8), factor(color, light, 0)};
}

// Scales each channel of s by its factor / 16, clamped at the channel's maximum.
constexpr std::uint16_t Tint565(std::uint16_t s, TintScale k)
{
    std::uint32_t r = ((s >> 11) * k.red) >> 4;
    std::uint32_t g = (((s >> 5) & 0x3F) * k.green) >> 4;
    std::uint32_t b = ((s & 0x1F) * k.blue) >> 4;
    r = r > 31 ? 31 : r;
    g = g > 63 ? 63 : g;
    b = b > 31 ? 31 : b;
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

}  // namespace pw
