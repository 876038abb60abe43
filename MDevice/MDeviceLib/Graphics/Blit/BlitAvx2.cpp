// AVX2 blit kernels: sixteen 565 pixels per step with the arithmetic of the 128-bit steps on
// twice the lanes; the end of a row goes through one 8-group, one 4-group and the scalar
// formula. Compiled for AVX2 function by function and used only when the processor has it.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "MDevice/MDeviceLib/Graphics/Blit/BlitKernels.h"
#include "MDevice/MDeviceLib/Graphics/Blit/BlitVector128.h"

#define PW_AVX2 __attribute__((target("avx2")))

namespace pw {
namespace {

PW_AVX2 inline __m256i Load16(const std::uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
PW_AVX2 inline void Store16(std::uint16_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
PW_AVX2 inline __m256i Set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }

struct MaskGroup16 {
    __m256i opacity;
    bool allOpaque;
    bool allClear;
};

PW_AVX2 inline MaskGroup16 LoadMask16(const std::uint8_t* m)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m));
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1)));
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    return MaskGroup16{_mm256_cvtepu8_epi16(bytes), opaque == 0xFFFF, clear == 0xFFFF};
}

PW_AVX2 inline __m256i BlendChannels16(__m256i sr, __m256i sg, __m256i sb, __m256i d, __m256i opacity)
{
    const __m256i a5 = _mm256_srli_epi16(opacity, 3);
    const __m256i a6 = _mm256_srli_epi16(opacity, 2);
    const __m256i i5 = _mm256_sub_epi16(Set16(31), a5);
    const __m256i i6 = _mm256_sub_epi16(Set16(63), a6);
    const __m256i rb = Set16(blit::kRedBlueReciprocal);
    const __m256i yr = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(sr, a5), _mm256_mullo_epi16(_mm256_srli_epi16(d, 11), i5)), Set16(16));
    const __m256i yb = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(sb, a5), _mm256_mullo_epi16(_mm256_and_si256(d, Set16(0x1F)), i5)),
        Set16(16));
    const __m256i tg = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(sg, a6),
                         _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(d, 5), Set16(0x3F)), i6)),
        Set16(32));
    const __m256i red = _mm256_slli_epi16(_mm256_mulhi_epu16(yr, rb), 11);
    const __m256i blue = _mm256_mulhi_epu16(yb, rb);
    const __m256i green = _mm256_and_si256(_mm256_mulhi_epu16(tg, Set16(blit::kGreenReciprocal)), Set16(0x07E0));
    return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

PW_AVX2 inline __m256i Blend16(__m256i s, __m256i d, __m256i opacity)
{
    return BlendChannels16(_mm256_srli_epi16(s, 11), _mm256_and_si256(_mm256_srli_epi16(s, 5), Set16(0x3F)),
                           _mm256_and_si256(s, Set16(0x1F)), d, opacity);
}

PW_AVX2 inline __m256i Faded16(__m256i mask, __m256i alpha5)
{
    return _mm256_srli_epi16(_mm256_mullo_epi16(mask, alpha5), 5);
}

PW_AVX2 void CopyRowAvx2(const std::uint16_t* src, std::uint16_t* dst, int n)
{
    if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
}

PW_AVX2 void MaskBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n)
{
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const MaskGroup16 m = LoadMask16(mask + i);
        if (m.allClear) continue;
        const __m256i s = Load16(src + i);
        Store16(dst + i, m.allOpaque ? s : Blend16(s, Load16(dst + i), m.opacity));
    }
    if (i + 8 <= n) blit128::MaskBlendStep<8>(src + i, mask + i, dst + i), i += 8;
    if (i + 4 <= n) blit128::MaskBlendStep<4>(src + i, mask + i, dst + i), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], mask[i]);
}

PW_AVX2 void FadedBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                               int alpha)
{
    const __m256i alpha5 = Set16((alpha & 0xFF) >> 3);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const MaskGroup16 m = LoadMask16(mask + i);
        if (m.allClear) continue;
        Store16(dst + i, Blend16(Load16(src + i), Load16(dst + i), Faded16(m.opacity, alpha5)));
    }
    const __m128i alpha5x8 = _mm256_castsi256_si128(alpha5);
    if (i + 8 <= n) blit128::FadedBlendStep<8>(src + i, mask + i, dst + i, alpha5x8), i += 8;
    if (i + 4 <= n) blit128::FadedBlendStep<4>(src + i, mask + i, dst + i, alpha5x8), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], FadedOpacity(mask[i], alpha));
}

PW_AVX2 void TintedBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                                int alpha, TintScale tint)
{
    const __m256i alpha5 = Set16((alpha & 0xFF) >> 3);
    const __m256i kr = Set16(tint.red), kg = Set16(tint.green), kb = Set16(tint.blue);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const MaskGroup16 m = LoadMask16(mask + i);
        if (m.allClear) continue;
        const __m256i s = Load16(src + i);
        const __m256i sr = _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 11), kr), 4), Set16(31));
        const __m256i sg = _mm256_min_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(s, 5), Set16(0x3F)), kg), 4), Set16(63));
        const __m256i sb =
            _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, Set16(0x1F)), kb), 4), Set16(31));
        Store16(dst + i, BlendChannels16(sr, sg, sb, Load16(dst + i), Faded16(m.opacity, alpha5)));
    }
    const __m128i alpha5x8 = _mm256_castsi256_si128(alpha5);
    const blit128::TintFactors k(tint);
    if (i + 8 <= n) blit128::TintedBlendStep<8>(src + i, mask + i, dst + i, alpha5x8, k), i += 8;
    if (i + 4 <= n) blit128::TintedBlendStep<4>(src + i, mask + i, dst + i, alpha5x8, k), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(Tint565(src[i], tint), dst[i], FadedOpacity(mask[i], alpha));
}

PW_AVX2 void FillRowAvx2(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel)
{
    alpha &= 0xFF;
    if (alpha == 0 || n <= 0) return;
    if (alpha == 255) {
        std::fill_n(dst, n, pixel);
        return;
    }
    // The constant pixel's share of each channel sum is made once; only the destination's
    // share is multiplied per pixel.
    const int a5 = alpha >> 3, a6 = alpha >> 2;
    const __m256i i5 = Set16(31 - a5), i6 = Set16(63 - a6);
    const __m256i sr = Set16((pixel >> 11) * a5 + 16);
    const __m256i sb = Set16((pixel & 0x1F) * a5 + 16);
    const __m256i sg = Set16(((pixel >> 5) & 0x3F) * a6 + 32);
    const __m256i rb = Set16(blit::kRedBlueReciprocal);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i d = Load16(dst + i);
        const __m256i yr = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 11), i5), sr);
        const __m256i yb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, Set16(0x1F)), i5), sb);
        const __m256i tg =
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(d, 5), Set16(0x3F)), i6), sg);
        const __m256i red = _mm256_slli_epi16(_mm256_mulhi_epu16(yr, rb), 11);
        const __m256i blue = _mm256_mulhi_epu16(yb, rb);
        const __m256i green = _mm256_and_si256(_mm256_mulhi_epu16(tg, Set16(blit::kGreenReciprocal)), Set16(0x07E0));
        Store16(dst + i, _mm256_or_si256(_mm256_or_si256(red, green), blue));
    }
    const blit128::FillTerms terms(pixel, alpha);
    if (i + 8 <= n) blit128::FillStep<8>(dst + i, terms), i += 8;
    if (i + 4 <= n) blit128::FillStep<4>(dst + i, terms), i += 4;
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
