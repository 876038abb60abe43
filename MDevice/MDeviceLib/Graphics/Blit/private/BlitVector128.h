// 128-bit blend steps on groups of 8 or 4 565 pixels in 16-bit lanes: the whole SSE2 kernel
// set, and the short groups at the end of the rows of the AVX2 set.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitConstants.h"
#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"

namespace pw::blit128 {

// N pixels (8 or 4) into the low lanes; with 4 the upper lanes are 0 and never stored.
template <int N>
inline __m128i LoadPixels(const std::uint16_t* p)
{
    // With N = 8, 16 bytes are loaded unaligned. With N = 4, only 8 bytes are loaded into the low
    // half and the upper lanes are zeroed.
    if constexpr (N == 8)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    else
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

template <int N>
inline void StorePixels(std::uint16_t* p, __m128i v)
{
    // With N = 4, only the low 8 bytes are written, so pixels past the group stay untouched.
    if constexpr (N == 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    else
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
}

// N mask bytes widened to 16-bit lanes, and whether they are all 255 or all 0.
struct MaskGroup {
    // Each 16-bit lane holds 0..255. The lanes above N are 0.
    __m128i opacity;
    bool allOpaque;
    bool allClear;
};

template <int N>
inline MaskGroup LoadMask(const std::uint8_t* m)
{
    __m128i bytes;
    // With N = 8, eight mask bytes are loaded. With N = 4, exactly four bytes are read through
    // memcpy, and the rest of the register is zero.
    if constexpr (N == 8) {
        bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m));
    } else {
        std::int32_t four;
        std::memcpy(&four, m, sizeof four);
        bytes = _mm_cvtsi32_si128(four);
    }
    // movemask gives one bit per byte, and lanes keeps only the first N bits (0xFF for 8, 0x0F for
    // 4). This stops the zero upper bytes from counting towards allClear.
    constexpr int lanes = (1 << N) - 1;
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1))) & lanes;
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())) & lanes;
    // Unpacking against zero widens each mask byte into a 16-bit lane.
    return MaskGroup{_mm_unpacklo_epi8(bytes, _mm_setzero_si128()), opaque == lanes, clear == lanes};
}

// Blend565 per lane from the source's channels (red and blue 0..31, green 0..63 in low bits).
inline __m128i BlendChannels(__m128i sr, __m128i sg, __m128i sb, __m128i d, __m128i opacity)
{
    // a5 (0..31) and a6 (0..63) scale opacity down to 5-bit and 6-bit channel depth. i5 and i6 are
    // the destination's complementary weights.
    const __m128i a5 = _mm_srli_epi16(opacity, 3);
    const __m128i a6 = _mm_srli_epi16(opacity, 2);
    const __m128i i5 = _mm_sub_epi16(_mm_set1_epi16(31), a5);
    const __m128i i6 = _mm_sub_epi16(_mm_set1_epi16(63), a6);
    const __m128i rb = _mm_set1_epi16(static_cast<short>(blit::kRedBlueReciprocal));
    // yr = sr * a5 + dr * (31 - a5) + 16 is at most 31 * 31 + 16 = 977, so it fits in 16 bits.
    const __m128i yr = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sr, a5), _mm_mullo_epi16(_mm_srli_epi16(d, 11), i5)),
                                     _mm_set1_epi16(16));
    const __m128i yb = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(sb, a5), _mm_mullo_epi16(_mm_and_si128(d, _mm_set1_epi16(0x1F)), i5)),
        _mm_set1_epi16(16));
    // tg = sg * a6 + dg * (63 - a6) + 32 is the green sum t + 32 described in BlitConstants.
    const __m128i tg =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sg, a6),
                                    _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(d, 5), _mm_set1_epi16(0x3F)), i6)),
                      _mm_set1_epi16(32));
    // The high multiply by 2113 divides by 32 with rounding. For example, y = 977 gives 977 * 2113
    // >> 16 = 31, the same as (977 + 30) >> 5. Red is then shifted into bits 11..15.
    const __m128i red = _mm_slli_epi16(_mm_mulhi_epu16(yr, rb), 11);
    const __m128i blue = _mm_mulhi_epu16(yb, rb);
    // The multiply by 33280 leaves green already shifted into bits 5..10. For example, tg = 4001
    // gives 2031, and masking with 0x07E0 keeps 63 << 5.
    const __m128i green = _mm_and_si128(_mm_mulhi_epu16(tg, _mm_set1_epi16(static_cast<short>(blit::kGreenReciprocal))),
                                        _mm_set1_epi16(0x07E0));
    return _mm_or_si128(_mm_or_si128(red, green), blue);
}

inline __m128i Blend(__m128i s, __m128i d, __m128i opacity)
{
    // The source pixel is split into its three channels, and the shared channel blend does the
    // rest.
    return BlendChannels(_mm_srli_epi16(s, 11), _mm_and_si128(_mm_srli_epi16(s, 5), _mm_set1_epi16(0x3F)),
                         _mm_and_si128(s, _mm_set1_epi16(0x1F)), d, opacity);
}

// FadedOpacity per lane: (mask * (alpha >> 3)) >> 5.
inline __m128i Faded(__m128i mask, __m128i alpha5) { return _mm_srli_epi16(_mm_mullo_epi16(mask, alpha5), 5); }

struct TintFactors {
    __m128i red, green, blue;
    // Each tint scale is broadcast to all lanes once.
    explicit TintFactors(TintScale t)
        : red(_mm_set1_epi16(t.red)), green(_mm_set1_epi16(t.green)), blue(_mm_set1_epi16(t.blue))
    {
    }
};

template <int N>
inline void MaskBlendStep(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst)
{
    const MaskGroup m = LoadMask<N>(mask);
    // A fully clear group leaves the destination untouched and never loads it. A fully opaque
    // group stores the source without reading the destination.
    if (m.allClear) return;
    const __m128i s = LoadPixels<N>(src);
    StorePixels<N>(dst, m.allOpaque ? s : Blend(s, LoadPixels<N>(dst), m.opacity));
}

template <int N>
inline void FadedBlendStep(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, __m128i alpha5)
{
    const MaskGroup m = LoadMask<N>(mask);
    // Only the all-clear skip applies here, because faded opacity tops out at 247.
    if (m.allClear) return;
    StorePixels<N>(dst, Blend(LoadPixels<N>(src), LoadPixels<N>(dst), Faded(m.opacity, alpha5)));
}

template <int N>
inline void TintedBlendStep(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, __m128i alpha5,
                            const TintFactors& k)
{
    const MaskGroup m = LoadMask<N>(mask);
    if (m.allClear) return;
    const __m128i s = LoadPixels<N>(src);
    // Each channel is multiplied by its tint scale and shifted right by 4, then clamped to its
    // maximum. For example, red 20 with scale 32 gives 40, which is clamped to 31.
    const __m128i sr =
        _mm_min_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 11), k.red), 4), _mm_set1_epi16(31));
    const __m128i sg = _mm_min_epi16(
        _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(s, 5), _mm_set1_epi16(0x3F)), k.green), 4),
        _mm_set1_epi16(63));
    const __m128i sb = _mm_min_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(s, _mm_set1_epi16(0x1F)), k.blue), 4),
                                     _mm_set1_epi16(31));
    // The tinted channels go straight into BlendChannels, so the tinted source is never repacked.
    StorePixels<N>(dst, BlendChannels(sr, sg, sb, LoadPixels<N>(dst), Faded(m.opacity, alpha5)));
}

// The constant fill pixel's share of each channel sum (source x opacity + rounding), made once
// per row, so that only the destination's share is multiplied per pixel.
struct FillTerms {
    __m128i i5, i6, red, blue, green;
    // The fill pixel's weighted share plus the rounding constant is computed in scalar code once.
    // For example, red 31 at alpha 128 gives a5 = 16 and a red term of 31 * 16 + 16 = 512.
    FillTerms(std::uint16_t pixel, int alpha)
    {
        const int a5 = alpha >> 3, a6 = alpha >> 2;
        i5 = _mm_set1_epi16(static_cast<short>(31 - a5));
        i6 = _mm_set1_epi16(static_cast<short>(63 - a6));
        red = _mm_set1_epi16(static_cast<short>((pixel >> 11) * a5 + 16));
        blue = _mm_set1_epi16(static_cast<short>((pixel & 0x1F) * a5 + 16));
        green = _mm_set1_epi16(static_cast<short>(((pixel >> 5) & 0x3F) * a6 + 32));
    }
};

template <int N>
inline void FillStep(std::uint16_t* dst, const FillTerms& t)
{
    // Only the destination share is multiplied per lane. It is added to the precomputed term and
    // then goes through the same reciprocal divisions as BlendChannels.
    const __m128i d = LoadPixels<N>(dst);
    const __m128i rb = _mm_set1_epi16(static_cast<short>(blit::kRedBlueReciprocal));
    const __m128i yr = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(d, 11), t.i5), t.red);
    const __m128i yb = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, _mm_set1_epi16(0x1F)), t.i5), t.blue);
    const __m128i tg =
        _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(d, 5), _mm_set1_epi16(0x3F)), t.i6), t.green);
    const __m128i red = _mm_slli_epi16(_mm_mulhi_epu16(yr, rb), 11);
    const __m128i blue = _mm_mulhi_epu16(yb, rb);
    const __m128i green = _mm_and_si128(_mm_mulhi_epu16(tg, _mm_set1_epi16(static_cast<short>(blit::kGreenReciprocal))),
                                        _mm_set1_epi16(0x07E0));
    StorePixels<N>(dst, _mm_or_si128(_mm_or_si128(red, green), blue));
}

}  // namespace pw::blit128
