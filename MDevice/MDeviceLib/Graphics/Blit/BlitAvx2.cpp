// AVX2 blit kernels: sixteen 565 pixels per step with the arithmetic of the 128-bit steps on
// twice the lanes. A row of 16 pixels or more ends with one overlapping group; shorter rows go
// through the 128-bit groups and the scalar formula. Compiled for AVX2 function by function; the
// kernel table chooses the set only when the processor has AVX2.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernelSets.h"
#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitVector128.h"

#define PW_AVX2 __attribute__((target("avx2")))

namespace pw {
namespace {

PW_AVX2 inline __m256i Load16(const std::uint16_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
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
    const __m256i yb =
        _mm256_add_epi16(_mm256_mullo_epi16(sb, a5), _mm256_mullo_epi16(_mm256_and_si256(d, Set16(0x1F)), i5));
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

// The row skeleton of every AVX2 kernel. The kernel K brings its pointers and per-row terms and
// three pieces: Group(i, out), the 16 pixels from i (false when they are all transparent and
// nothing is stored); Step<N>(i), the 128-bit step over 8 or 4 pixels; Pixel(i), the formula
// for one pixel.
//
// A row of 16 pixels or more that is not a whole number of groups ends with one group over its
// last 16 pixels. That group is computed from the destination as it was before the row was
// drawn and stored after the others: the lanes it shares with the previous group get exactly
// the values that group wrote (same source, mask and destination pixels), so nothing is
// blended twice and nothing has to be read back. Rows shorter than 16 pixels go through the
// 128-bit steps and the per-pixel formula.
template <class K>
[[gnu::always_inline]] PW_AVX2 inline void DrawRow(const K& k, int n)
{
    __m256i out, end = _mm256_setzero_si256();
    const int j = n - 16;
    const bool hasOverlappingEnd = n > 16 && n % 16 != 0;
    const bool drawEnd = hasOverlappingEnd && k.Group(j, end);
    int i = 0;
    for (; i + 16 <= n; i += 16)
        if (k.Group(i, out)) Store16(k.dst + i, out);
    if (i == n) return;
    if (n > 16) {
        if (drawEnd) Store16(k.dst + j, end);
        return;
    }
    if (i + 8 <= n) k.template Step<8>(i), i += 8;
    if (i + 4 <= n) k.template Step<4>(i), i += 4;
    for (; i < n; ++i) k.Pixel(i);
}

PW_AVX2 void CopyRowAvx2(const std::uint16_t* src, std::uint16_t* dst, int n)
{
    if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
}

struct MaskBlendKernel {
    const std::uint16_t* src;
    const std::uint8_t* mask;
    std::uint16_t* dst;

    PW_AVX2 bool Group(int i, __m256i& out) const
    {
        const MaskGroup16 m = LoadMask16(mask + i);
        if (m.allClear) return false;
        const __m256i s = Load16(src + i);
        out = m.allOpaque ? s : Blend16(s, Load16(dst + i), m.opacity);
        return true;
    }
    template <int N>
    void Step(int i) const
    {
        blit128::MaskBlendStep<N>(src + i, mask + i, dst + i);
    }
    void Pixel(int i) const { dst[i] = Blend565(src[i], dst[i], mask[i]); }
};

struct FadedBlendKernel {
    const std::uint16_t* src;
    const std::uint8_t* mask;
    std::uint16_t* dst;
    int alpha;
    __m256i alpha5;

    PW_AVX2 FadedBlendKernel(const std::uint16_t* s, const std::uint8_t* m, std::uint16_t* d, int a)
        : src(s), mask(m), dst(d), alpha(a), alpha5(Set16((a & 0xFF) >> 3))
    {
    }
    PW_AVX2 bool Group(int i, __m256i& out) const
    {
        const MaskGroup16 m = LoadMask16(mask + i);
        if (m.allClear) return false;
        out = Blend16(Load16(src + i), Load16(dst + i), Faded16(m.opacity, alpha5));
        return true;
    }
    template <int N>
    PW_AVX2 void Step(int i) const
    {
        blit128::FadedBlendStep<N>(src + i, mask + i, dst + i, _mm256_castsi256_si128(alpha5));
    }
    void Pixel(int i) const { dst[i] = Blend565(src[i], dst[i], FadedOpacity(mask[i], alpha)); }
};

struct TintedBlendKernel {
    const std::uint16_t* src;
    const std::uint8_t* mask;
    std::uint16_t* dst;
    int alpha;
    TintScale tint;
    __m256i alpha5, red, green, blue;

    PW_AVX2 TintedBlendKernel(const std::uint16_t* s, const std::uint8_t* m, std::uint16_t* d, int a, TintScale t)
        : src(s),
          mask(m),
          dst(d),
          alpha(a),
          tint(t),
          alpha5(Set16((a & 0xFF) >> 3)),
          red(Set16(t.red)),
          green(Set16(t.green)),
          blue(Set16(t.blue))
    {
    }
    PW_AVX2 bool Group(int i, __m256i& out) const
    {
        const MaskGroup16 m = LoadMask16(mask + i);
        if (m.allClear) return false;
        const __m256i s = Load16(src + i);
        const __m256i sr =
            _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 11), red), 4), Set16(31));
        const __m256i sg = _mm256_min_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(s, 5), Set16(0x3F)), green), 4),
            Set16(63));
        const __m256i sb = _mm256_min_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, Set16(0x1F)), blue), 4), Set16(31));
        out = BlendChannels16(sr, sg, sb, Load16(dst + i), Faded16(m.opacity, alpha5));
        return true;
    }
    template <int N>
    PW_AVX2 void Step(int i) const
    {
        blit128::TintedBlendStep<N>(src + i, mask + i, dst + i, _mm256_castsi256_si128(alpha5),
                                    blit128::TintFactors(tint));
    }
    void Pixel(int i) const { dst[i] = Blend565(Tint565(src[i], tint), dst[i], FadedOpacity(mask[i], alpha)); }
};

PW_AVX2 void MaskBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n)
{
    DrawRow(MaskBlendKernel{src, mask, dst}, n);
}

PW_AVX2 void FadedBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha)
{
    DrawRow(FadedBlendKernel(src, mask, dst, alpha), n);
}

PW_AVX2 void TintedBlendRowAvx2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                                int alpha, TintScale tint)
{
    DrawRow(TintedBlendKernel(src, mask, dst, alpha, tint), n);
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
    const std::uint8_t* Mask(const BlitSource& s, int row) const
    {
        return mask + static_cast<std::ptrdiff_t>(row) * s.maskPitch;
    }
    std::uint16_t* Dst(const BlitTarget& d, int row) const
    {
        return reinterpret_cast<std::uint16_t*>(dst + static_cast<std::ptrdiff_t>(row) * d.pitch);
    }
};

PW_AVX2 void MaskBlendRectAvx2(const BlitSource& s, const BlitTarget& d, int width, int height)
{
    const WindowRows rows(s, d);
    for (int row = 0; row < height; ++row)
        DrawRow(MaskBlendKernel{rows.Src(s, row), rows.Mask(s, row), rows.Dst(d, row)}, width);
}

PW_AVX2 void FadedBlendRectAvx2(const BlitSource& s, const BlitTarget& d, int width, int height, int alpha)
{
    const WindowRows rows(s, d);
    for (int row = 0; row < height; ++row)
        DrawRow(FadedBlendKernel(rows.Src(s, row), rows.Mask(s, row), rows.Dst(d, row), alpha), width);
}

PW_AVX2 void TintedBlendRectAvx2(const BlitSource& s, const BlitTarget& d, int width, int height, int alpha,
                                 TintScale tint)
{
    const WindowRows rows(s, d);
    for (int row = 0; row < height; ++row)
        DrawRow(TintedBlendKernel(rows.Src(s, row), rows.Mask(s, row), rows.Dst(d, row), alpha, tint), width);
}

// The fill has no source: its constant pixel's share of each channel sum is made once per row,
// and only the destination's share is multiplied per pixel.
struct FillKernel {
    std::uint16_t* dst;
    int alpha;
    std::uint16_t pixel;
    __m256i i5, i6, red, blue, green;

    PW_AVX2 FillKernel(std::uint16_t* d, int a, std::uint16_t p)
        : dst(d),
          alpha(a),
          pixel(p),
          i5(Set16(31 - (a >> 3))),
          i6(Set16(63 - (a >> 2))),
          red(Set16((p >> 11) * (a >> 3))),
          blue(Set16((p & 0x1F) * (a >> 3))),
          green(Set16(((p >> 5) & 0x3F) * (a >> 2) + 32))
    {
    }
    PW_AVX2 bool Group(int i, __m256i& out) const
    {
        const __m256i d = Load16(dst + i);
        const __m256i rb = Set16(blit::kRedBlueRoundingReciprocal);
        const __m256i yr = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 11), i5), red);
        const __m256i yb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, Set16(0x1F)), i5), blue);
        const __m256i tg =
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(d, 5), Set16(0x3F)), i6), green);
        const __m256i r = _mm256_slli_epi16(_mm256_mulhrs_epi16(yr, rb), 11);
        const __m256i b = _mm256_mulhrs_epi16(yb, rb);
        const __m256i g = _mm256_and_si256(_mm256_mulhi_epu16(tg, Set16(blit::kGreenReciprocal)), Set16(0x07E0));
        out = _mm256_or_si256(_mm256_or_si256(r, g), b);
        return true;
    }
    template <int N>
    void Step(int i) const
    {
        blit128::FillStep<N>(dst + i, blit128::FillTerms(pixel, alpha));
    }
    void Pixel(int i) const { dst[i] = Blend565(pixel, dst[i], alpha); }
};

PW_AVX2 void FillRowAvx2(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel)
{
    alpha &= 0xFF;
    if (alpha == 0 || n <= 0) return;
    if (alpha == 255) {
        std::fill_n(dst, n, pixel);
        return;
    }
    DrawRow(FillKernel(dst, alpha, pixel), n);
}

}  // namespace

BlitKernelSet blit::Avx2KernelSet()
{
    return {"avx2",
            BlitCpu::Avx2,
            {CopyRowAvx2, MaskBlendRowAvx2, FadedBlendRowAvx2, TintedBlendRowAvx2, FillRowAvx2},
            {MaskBlendRectAvx2, FadedBlendRectAvx2, TintedBlendRectAvx2}};
}

}  // namespace pw
