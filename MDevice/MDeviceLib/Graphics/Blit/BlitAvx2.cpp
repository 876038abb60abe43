// AVX2 blit kernels: sixteen 565 pixels per step with the arithmetic of the 128-bit steps on
// twice the lanes. A row of 16 pixels or more ends with one overlapping group; shorter rows go
// through the 128-bit groups and the scalar formula. Compiled for AVX2 function by function; the
// kernel table chooses the set only when the processor has AVX2.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "MDevice/MDeviceLib/Graphics/Blit/BlitKernelSets.h"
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
    return MaskGroup16{_mm256_cvtepu8_epi16(bytes), _mm_test_all_ones(bytes) != 0, _mm_testz_si128(bytes, bytes) != 0};
}

PW_AVX2 inline __m256i BlendChannels16(__m256i sr, __m256i sg, __m256i sb, __m256i d, __m256i opacity)
{
    const __m256i a5 = _mm256_srli_epi16(opacity, 3);
    const __m256i a6 = _mm256_srli_epi16(opacity, 2);
    const __m256i i5 = _mm256_sub_epi16(Set16(31), a5);
    const __m256i i6 = _mm256_sub_epi16(Set16(63), a6);
    const __m256i rb = Set16(blit::kRedBlueRoundingReciprocal);
    const __m256i yr = _mm256_add_epi16(_mm256_mullo_epi16(sr, a5), _mm256_mullo_epi16(_mm256_srli_epi16(d, 11), i5));
    const __m256i yb = _mm256_add_epi16(_mm256_mullo_epi16(sb, a5), _mm256_mullo_epi16(_mm256_and_si256(d, Set16(0x1F)), i5));
    const __m256i tg = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(sg, a6),
                         _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(d, 5), Set16(0x3F)), i6)),
        Set16(32));
    const __m256i red = _mm256_slli_epi16(_mm256_mulhrs_epi16(yr, rb), 11);
    const __m256i blue = _mm256_mulhrs_epi16(yb, rb);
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

// A row of 16 pixels or more that is not a whole number of groups ends with one group over its
// last 16 pixels. That group is computed from the destination as it was before the row was
// drawn and stored after the others: the lanes it shares with the previous group get exactly
// the values that group wrote (same source, mask and destination pixels), so nothing is
// blended twice and nothing has to be read back.
inline bool HasOverlappingEnd(int n) { return n > 16 && n % 16 != 0; }

PW_AVX2 void CopyRowAvx2(const std::uint16_t* src, std::uint16_t* dst, int n)
{
    if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
}

PW_AVX2 inline bool MaskBlendGroup(const std::uint16_t* src, const std::uint8_t* mask, const std::uint16_t* dst,
                                   __m256i& out)
{
    const MaskGroup16 m = LoadMask16(mask);
    if (m.allClear) return false;
    const __m256i s = Load16(src);
    out = m.allOpaque ? s : Blend16(s, Load16(dst), m.opacity);
    return true;
}

[[gnu::always_inline]] PW_AVX2 inline void MaskBlendRowBody(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n)
{
    int i = 0;
    __m256i out, end = _mm256_setzero_si256();
    const int j = n - 16;
    const bool drawEnd = HasOverlappingEnd(n) && MaskBlendGroup(src + j, mask + j, dst + j, end);
    for (; i + 16 <= n; i += 16)
        if (MaskBlendGroup(src + i, mask + i, dst + i, out)) Store16(dst + i, out);
    if (i == n) return;
    if (n > 16) {
        if (drawEnd) Store16(dst + j, end);
        return;
    }
    if (i + 8 <= n) blit128::MaskBlendStep<8>(src + i, mask + i, dst + i), i += 8;
    if (i + 4 <= n) blit128::MaskBlendStep<4>(src + i, mask + i, dst + i), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], mask[i]);
}

PW_AVX2 inline bool FadedBlendGroup(const std::uint16_t* src, const std::uint8_t* mask, const std::uint16_t* dst,
                                    __m256i alpha5, __m256i& out)
{
    const MaskGroup16 m = LoadMask16(mask);
    if (m.allClear) return false;
    out = Blend16(Load16(src), Load16(dst), Faded16(m.opacity, alpha5));
    return true;
}

[[gnu::always_inline]] PW_AVX2 inline void FadedBlendRowBody(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                               int alpha)
{
    const __m256i alpha5 = Set16((alpha & 0xFF) >> 3);
    int i = 0;
    __m256i out, end = _mm256_setzero_si256();
    const int j = n - 16;
    const bool drawEnd = HasOverlappingEnd(n) && FadedBlendGroup(src + j, mask + j, dst + j, alpha5, end);
    for (; i + 16 <= n; i += 16)
        if (FadedBlendGroup(src + i, mask + i, dst + i, alpha5, out)) Store16(dst + i, out);
    if (i == n) return;
    if (n > 16) {
        if (drawEnd) Store16(dst + j, end);
        return;
    }
    const __m128i alpha5x8 = _mm256_castsi256_si128(alpha5);
    if (i + 8 <= n) blit128::FadedBlendStep<8>(src + i, mask + i, dst + i, alpha5x8), i += 8;
    if (i + 4 <= n) blit128::FadedBlendStep<4>(src + i, mask + i, dst + i, alpha5x8), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], FadedOpacity(mask[i], alpha));
}

struct TintFactors16 {
    __m256i red, green, blue;
};

PW_AVX2 inline bool TintedBlendGroup(const std::uint16_t* src, const std::uint8_t* mask, const std::uint16_t* dst,
                                     __m256i alpha5, const TintFactors16& k, __m256i& out)
{
    const MaskGroup16 m = LoadMask16(mask);
    if (m.allClear) return false;
    const __m256i s = Load16(src);
    const __m256i sr = _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 11), k.red), 4), Set16(31));
    const __m256i sg = _mm256_min_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(s, 5), Set16(0x3F)), k.green), 4),
        Set16(63));
    const __m256i sb =
        _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, Set16(0x1F)), k.blue), 4), Set16(31));
    out = BlendChannels16(sr, sg, sb, Load16(dst), Faded16(m.opacity, alpha5));
    return true;
}

[[gnu::always_inline]] PW_AVX2 inline void TintedBlendRowBody(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                                int alpha, TintScale tint)
{
    const __m256i alpha5 = Set16((alpha & 0xFF) >> 3);
    const TintFactors16 k{Set16(tint.red), Set16(tint.green), Set16(tint.blue)};
    int i = 0;
    __m256i out, end = _mm256_setzero_si256();
    const int j = n - 16;
    const bool drawEnd = HasOverlappingEnd(n) && TintedBlendGroup(src + j, mask + j, dst + j, alpha5, k, end);
    for (; i + 16 <= n; i += 16)
        if (TintedBlendGroup(src + i, mask + i, dst + i, alpha5, k, out)) Store16(dst + i, out);
    if (i == n) return;
    if (n > 16) {
        if (drawEnd) Store16(dst + j, end);
        return;
    }
    const __m128i alpha5x8 = _mm256_castsi256_si128(alpha5);
    const blit128::TintFactors k8(tint);
    if (i + 8 <= n) blit128::TintedBlendStep<8>(src + i, mask + i, dst + i, alpha5x8, k8), i += 8;
    if (i + 4 <= n) blit128::TintedBlendStep<4>(src + i, mask + i, dst + i, alpha5x8, k8), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(Tint565(src[i], tint), dst[i], FadedOpacity(mask[i], alpha));
}

PW_AVX2 void MaskBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n)
{
    MaskBlendRowBody(src, mask, dst, n);
}

PW_AVX2 void FadedBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                               int alpha)
{
    FadedBlendRowBody(src, mask, dst, n, alpha);
}

PW_AVX2 void TintedBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                                int alpha, TintScale tint)
{
    TintedBlendRowBody(src, mask, dst, n, alpha, tint);
}

// Row addresses of a window: pixel rows, mask rows and target rows one pitch apart.
struct WindowRows {
    const std::uint8_t* src;
    const std::uint8_t* mask;
    std::uint8_t* dst;
    WindowRows(const BlitSource& s, const BlitTarget& d)
        : src(s.bits + static_cast<std::ptrdiff_t>(s.top) * s.pitch + s.left * 2),
          mask(s.mask + static_cast<std::ptrdiff_t>(s.top) * s.maskPitch + s.left),
          dst(d.bits + static_cast<std::ptrdiff_t>(d.y) * d.pitch + d.x * 2)
    {
    }
    const std::uint16_t* Src(const BlitSource& s, int row) const
    {
        return reinterpret_cast<const std::uint16_t*>(src + static_cast<std::ptrdiff_t>(row) * s.pitch);
    }
    const std::uint8_t* Mask(const BlitSource& s, int row) const { return mask + static_cast<std::ptrdiff_t>(row) * s.maskPitch; }
    std::uint16_t* Dst(const BlitTarget& d, int row) const
    {
        return reinterpret_cast<std::uint16_t*>(dst + static_cast<std::ptrdiff_t>(row) * d.pitch);
    }
};

PW_AVX2 void MaskBlendRectAvx2(const BlitSource& s, const BlitTarget& d, int width, int height)
{
    const WindowRows rows(s, d);
    for (int row = 0; row < height; ++row) MaskBlendRowBody(rows.Src(s, row), rows.Mask(s, row), rows.Dst(d, row), width);
}

PW_AVX2 void FadedBlendRectAvx2(const BlitSource& s, const BlitTarget& d, int width, int height, int alpha)
{
    const WindowRows rows(s, d);
    for (int row = 0; row < height; ++row)
        FadedBlendRowBody(rows.Src(s, row), rows.Mask(s, row), rows.Dst(d, row), width, alpha);
}

PW_AVX2 void TintedBlendRectAvx2(const BlitSource& s, const BlitTarget& d, int width, int height, int alpha,
                                 TintScale tint)
{
    const WindowRows rows(s, d);
    for (int row = 0; row < height; ++row)
        TintedBlendRowBody(rows.Src(s, row), rows.Mask(s, row), rows.Dst(d, row), width, alpha, tint);
}

// The constant fill pixel's share of each channel sum, made once per row; only the
// destination's share is multiplied per pixel.
struct FillTerms16 {
    __m256i i5, i6, red, blue, green;
};

PW_AVX2 inline __m256i FillGroup(const std::uint16_t* dst, const FillTerms16& t)
{
    const __m256i d = Load16(dst);
    const __m256i rb = Set16(blit::kRedBlueRoundingReciprocal);
    const __m256i yr = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 11), t.i5), t.red);
    const __m256i yb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, Set16(0x1F)), t.i5), t.blue);
    const __m256i tg = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(d, 5), Set16(0x3F)), t.i6), t.green);
    const __m256i red = _mm256_slli_epi16(_mm256_mulhrs_epi16(yr, rb), 11);
    const __m256i blue = _mm256_mulhrs_epi16(yb, rb);
    const __m256i green = _mm256_and_si256(_mm256_mulhi_epu16(tg, Set16(blit::kGreenReciprocal)), Set16(0x07E0));
    return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

PW_AVX2 void FillRowAvx2(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel)
{
    alpha &= 0xFF;
    if (alpha == 0 || n <= 0) return;
    if (alpha == 255) {
        std::fill_n(dst, n, pixel);
        return;
    }
    const int a5 = alpha >> 3, a6 = alpha >> 2;
    const FillTerms16 terms{Set16(31 - a5), Set16(63 - a6), Set16((pixel >> 11) * a5),
                            Set16((pixel & 0x1F) * a5), Set16(((pixel >> 5) & 0x3F) * a6 + 32)};
    int i = 0;
    const int j = n - 16;
    const __m256i end = HasOverlappingEnd(n) ? FillGroup(dst + j, terms) : _mm256_setzero_si256();
    for (; i + 16 <= n; i += 16) Store16(dst + i, FillGroup(dst + i, terms));
    if (i == n) return;
    if (n > 16) {
        Store16(dst + j, end);
        return;
    }
    const blit128::FillTerms terms8(pixel, alpha);
    if (i + 8 <= n) blit128::FillStep<8>(dst + i, terms8), i += 8;
    if (i + 4 <= n) blit128::FillStep<4>(dst + i, terms8), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(pixel, dst[i], alpha);
}

}  // namespace

BlitKernelSet blit::Avx2KernelSet()
{
    return {"avx2", BlitCpu::Avx2, {CopyRowAvx2, MaskBlendRowAvx2, FadedBlendRowAvx2, TintedBlendRowAvx2, FillRowAvx2},
            {MaskBlendRectAvx2, FadedBlendRectAvx2, TintedBlendRectAvx2}};
}

}  // namespace pw
