// SSE2 blit kernels: eight 565 pixels per step in 16-bit lanes, with whole-group copy and skip
// when eight mask bytes are all opaque or all transparent.
#include <emmintrin.h>

#include <cstring>

#include "MDevice/MDeviceLib/Graphics/Blit/BlitConstants.h"
#include "MDevice/MDeviceLib/Graphics/Blit/BlitKernels.h"

namespace pw {
namespace {

constexpr int kStep = 8;

inline __m128i Load8(const std::uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store8(std::uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Eight mask bytes widened to 16-bit lanes, and whether they are all 255 / all 0.
struct MaskGroup {
    __m128i opacity;
    bool allOpaque;
    bool allClear;
};

inline MaskGroup LoadMask8(const std::uint8_t* m)
{
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m));
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1))) & 0xFF;
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())) & 0xFF;
    return MaskGroup{_mm_unpacklo_epi8(bytes, _mm_setzero_si128()), opaque == 0xFF, clear == 0xFF};
}

// Blend565 on eight pixels; a5 = opacity >> 3, a6 = opacity >> 2.
inline __m128i Blend8(__m128i s, __m128i d, __m128i a5, __m128i a6)
{
    const __m128i i5 = _mm_sub_epi16(_mm_set1_epi16(31), a5);
    const __m128i i6 = _mm_sub_epi16(_mm_set1_epi16(63), a6);
    const __m128i lo5 = _mm_set1_epi16(0x1F);
    const __m128i lo6 = _mm_set1_epi16(0x3F);
    const __m128i rb = _mm_set1_epi16(static_cast<short>(blit::kRedBlueReciprocal));
    const __m128i yr = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 11), a5), _mm_mullo_epi16(_mm_srli_epi16(d, 11), i5)),
        _mm_set1_epi16(16));
    const __m128i yb = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, lo5), a5), _mm_mullo_epi16(_mm_and_si128(d, lo5), i5)),
        _mm_set1_epi16(16));
    const __m128i tg = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(s, 5), lo6), a6),
                                                   _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(d, 5), lo6), i6)),
                                     _mm_set1_epi16(32));
    const __m128i red = _mm_slli_epi16(_mm_mulhi_epu16(yr, rb), 11);
    const __m128i blue = _mm_mulhi_epu16(yb, rb);
    const __m128i green = _mm_and_si128(
        _mm_mulhi_epu16(tg, _mm_set1_epi16(static_cast<short>(blit::kGreenReciprocal))), _mm_set1_epi16(0x07E0));
    return _mm_or_si128(_mm_or_si128(red, green), blue);
}

inline __m128i BlendOpacity8(__m128i s, __m128i d, __m128i opacity)
{
    return Blend8(s, d, _mm_srli_epi16(opacity, 3), _mm_srli_epi16(opacity, 2));
}

// FadedOpacity on eight lanes: (mask * (alpha >> 3)) >> 5.
inline __m128i FadedOpacity8(__m128i mask, __m128i alpha5) { return _mm_srli_epi16(_mm_mullo_epi16(mask, alpha5), 5); }

inline __m128i Tint8(__m128i s, __m128i kr, __m128i kg, __m128i kb)
{
    const __m128i r = _mm_min_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 11), kr), 4), _mm_set1_epi16(31));
    const __m128i g = _mm_min_epi16(
        _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(s, 5), _mm_set1_epi16(0x3F)), kg), 4),
        _mm_set1_epi16(63));
    const __m128i b = _mm_min_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(s, _mm_set1_epi16(0x1F)), kb), 4),
                                    _mm_set1_epi16(31));
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
}

void CopyRowSse2(const std::uint16_t* src, std::uint16_t* dst, int n)
{
    if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
}

void MaskBlendRowSse2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n)
{
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const MaskGroup m = LoadMask8(mask + i);
        if (m.allClear) continue;
        const __m128i s = Load8(src + i);
        Store8(dst + i, m.allOpaque ? s : BlendOpacity8(s, Load8(dst + i), m.opacity));
    }
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], mask[i]);
}

void FadedBlendRowSse2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha)
{
    const __m128i alpha5 = _mm_set1_epi16(static_cast<short>((alpha & 0xFF) >> 3));
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const MaskGroup m = LoadMask8(mask + i);
        if (m.allClear) continue;
        Store8(dst + i, BlendOpacity8(Load8(src + i), Load8(dst + i), FadedOpacity8(m.opacity, alpha5)));
    }
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], FadedOpacity(mask[i], alpha));
}

void TintedBlendRowSse2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha,
                        TintScale tint)
{
    const __m128i alpha5 = _mm_set1_epi16(static_cast<short>((alpha & 0xFF) >> 3));
    const __m128i kr = _mm_set1_epi16(tint.red), kg = _mm_set1_epi16(tint.green), kb = _mm_set1_epi16(tint.blue);
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const MaskGroup m = LoadMask8(mask + i);
        if (m.allClear) continue;
        const __m128i s = Tint8(Load8(src + i), kr, kg, kb);
        Store8(dst + i, BlendOpacity8(s, Load8(dst + i), FadedOpacity8(m.opacity, alpha5)));
    }
    for (; i < n; ++i) dst[i] = Blend565(Tint565(src[i], tint), dst[i], FadedOpacity(mask[i], alpha));
}

void FillRowSse2(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel)
{
    alpha &= 0xFF;
    if (alpha == 0 || n <= 0) return;
    int i = 0;
    if (alpha == 255) {
        const __m128i s = _mm_set1_epi16(static_cast<short>(pixel));
        for (; i + kStep <= n; i += kStep) Store8(dst + i, s);
    } else {
        const __m128i s = _mm_set1_epi16(static_cast<short>(pixel));
        const __m128i opacity = _mm_set1_epi16(static_cast<short>(alpha));
        for (; i + kStep <= n; i += kStep) Store8(dst + i, BlendOpacity8(s, Load8(dst + i), opacity));
    }
    for (; i < n; ++i) dst[i] = Blend565(pixel, dst[i], alpha);
}

}  // namespace

const BlitRowKernels& Sse2BlitKernels()
{
    static const BlitRowKernels kernels{"sse2", CopyRowSse2, MaskBlendRowSse2, FadedBlendRowSse2,
                                        TintedBlendRowSse2, FillRowSse2};
    return kernels;
}

}  // namespace pw
