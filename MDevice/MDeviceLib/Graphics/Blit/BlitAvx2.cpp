// AVX2 blit kernels: sixteen 565 pixels per step, the same arithmetic as the SSE2 set on twice
// the lanes. Compiled for AVX2 function by function and only used when the processor has it.
#include <immintrin.h>

#include <cstring>

#include "MDevice/MDeviceLib/Graphics/Blit/BlitConstants.h"
#include "MDevice/MDeviceLib/Graphics/Blit/BlitKernels.h"

#define PW_AVX2 __attribute__((target("avx2")))

namespace pw {
namespace {

constexpr int kStep = 16;

PW_AVX2 inline __m256i Load16(const std::uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
PW_AVX2 inline void Store16(std::uint16_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

struct MaskGroup {
    __m256i opacity;
    bool allOpaque;
    bool allClear;
};

PW_AVX2 inline MaskGroup LoadMask16(const std::uint8_t* m)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m));
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1)));
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    return MaskGroup{_mm256_cvtepu8_epi16(bytes), opaque == 0xFFFF, clear == 0xFFFF};
}

PW_AVX2 inline __m256i Blend16(__m256i s, __m256i d, __m256i a5, __m256i a6)
{
    const __m256i i5 = _mm256_sub_epi16(_mm256_set1_epi16(31), a5);
    const __m256i i6 = _mm256_sub_epi16(_mm256_set1_epi16(63), a6);
    const __m256i lo5 = _mm256_set1_epi16(0x1F);
    const __m256i lo6 = _mm256_set1_epi16(0x3F);
    const __m256i rb = _mm256_set1_epi16(static_cast<short>(blit::kRedBlueReciprocal));
    const __m256i yr = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 11), a5),
                                                         _mm256_mullo_epi16(_mm256_srli_epi16(d, 11), i5)),
                                        _mm256_set1_epi16(16));
    const __m256i yb = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, lo5), a5),
                                                         _mm256_mullo_epi16(_mm256_and_si256(d, lo5), i5)),
                                        _mm256_set1_epi16(16));
    const __m256i tg = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(s, 5), lo6), a6),
                         _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(d, 5), lo6), i6)),
        _mm256_set1_epi16(32));
    const __m256i red = _mm256_slli_epi16(_mm256_mulhi_epu16(yr, rb), 11);
    const __m256i blue = _mm256_mulhi_epu16(yb, rb);
    const __m256i green =
        _mm256_and_si256(_mm256_mulhi_epu16(tg, _mm256_set1_epi16(static_cast<short>(blit::kGreenReciprocal))),
                         _mm256_set1_epi16(0x07E0));
    return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

PW_AVX2 inline __m256i BlendOpacity16(__m256i s, __m256i d, __m256i opacity)
{
    return Blend16(s, d, _mm256_srli_epi16(opacity, 3), _mm256_srli_epi16(opacity, 2));
}

PW_AVX2 inline __m256i FadedOpacity16(__m256i mask, __m256i alpha5)
{
    return _mm256_srli_epi16(_mm256_mullo_epi16(mask, alpha5), 5);
}

PW_AVX2 inline __m256i Tint16(__m256i s, __m256i kr, __m256i kg, __m256i kb)
{
    const __m256i r = _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 11), kr), 4),
                                       _mm256_set1_epi16(31));
    const __m256i g = _mm256_min_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(s, 5), _mm256_set1_epi16(0x3F)), kg), 4),
        _mm256_set1_epi16(63));
    const __m256i b = _mm256_min_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, _mm256_set1_epi16(0x1F)), kb), 4),
        _mm256_set1_epi16(31));
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b);
}

PW_AVX2 void CopyRowAvx2(const std::uint16_t* src, std::uint16_t* dst, int n)
{
    if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
}

PW_AVX2 void MaskBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n)
{
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const MaskGroup m = LoadMask16(mask + i);
        if (m.allClear) continue;
        const __m256i s = Load16(src + i);
        Store16(dst + i, m.allOpaque ? s : BlendOpacity16(s, Load16(dst + i), m.opacity));
    }
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], mask[i]);
}

PW_AVX2 void FadedBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                               int alpha)
{
    const __m256i alpha5 = _mm256_set1_epi16(static_cast<short>((alpha & 0xFF) >> 3));
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const MaskGroup m = LoadMask16(mask + i);
        if (m.allClear) continue;
        Store16(dst + i, BlendOpacity16(Load16(src + i), Load16(dst + i), FadedOpacity16(m.opacity, alpha5)));
    }
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], FadedOpacity(mask[i], alpha));
}

PW_AVX2 void TintedBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                                int alpha, TintScale tint)
{
    const __m256i alpha5 = _mm256_set1_epi16(static_cast<short>((alpha & 0xFF) >> 3));
    const __m256i kr = _mm256_set1_epi16(tint.red);
    const __m256i kg = _mm256_set1_epi16(tint.green);
    const __m256i kb = _mm256_set1_epi16(tint.blue);
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const MaskGroup m = LoadMask16(mask + i);
        if (m.allClear) continue;
        const __m256i s = Tint16(Load16(src + i), kr, kg, kb);
        Store16(dst + i, BlendOpacity16(s, Load16(dst + i), FadedOpacity16(m.opacity, alpha5)));
    }
    for (; i < n; ++i) dst[i] = Blend565(Tint565(src[i], tint), dst[i], FadedOpacity(mask[i], alpha));
}

PW_AVX2 void FillRowAvx2(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel)
{
    alpha &= 0xFF;
    if (alpha == 0 || n <= 0) return;
    const __m256i s = _mm256_set1_epi16(static_cast<short>(pixel));
    int i = 0;
    if (alpha == 255) {
        for (; i + kStep <= n; i += kStep) Store16(dst + i, s);
    } else {
        const __m256i opacity = _mm256_set1_epi16(static_cast<short>(alpha));
        for (; i + kStep <= n; i += kStep) Store16(dst + i, BlendOpacity16(s, Load16(dst + i), opacity));
    }
    for (; i < n; ++i) dst[i] = Blend565(pixel, dst[i], alpha);
}

}  // namespace

const BlitRowKernels* Avx2BlitKernels()
{
    static const BlitRowKernels kernels{"avx2", CopyRowAvx2, MaskBlendRowAvx2, FadedBlendRowAvx2,
                                        TintedBlendRowAvx2, FillRowAvx2};
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &kernels : nullptr;
}

}  // namespace pw
