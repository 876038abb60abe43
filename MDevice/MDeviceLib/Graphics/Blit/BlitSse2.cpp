// SSE2 blit kernels: eight 565 pixels per step, then one group of four, then the last one to
// three pixels by the scalar formula; whole groups are copied or skipped when their mask
// bytes are all opaque or all transparent.
#include <algorithm>
#include <cstring>

#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernelSets.h"
#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitVector128.h"

namespace pw {
namespace {

using namespace blit128;

void CopyRowSse2(const std::uint16_t* src, std::uint16_t* dst, int n)
{
    // The guard keeps a non-positive n from being converted to a huge size_t for memcpy.
    if (n > 0) std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(std::uint16_t));
}

void MaskBlendRowSse2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n)
{
    // The row is covered in steps of 8, then at most one step of 4, then scalar pixels. For
    // example, n = 15 runs one 8-step (i = 8), one 4-step (i = 12), and three scalar pixels.
    int i = 0;
    for (; i + 8 <= n; i += 8) MaskBlendStep<8>(src + i, mask + i, dst + i);
    if (i + 4 <= n) MaskBlendStep<4>(src + i, mask + i, dst + i), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], mask[i]);
}

void FadedBlendRowSse2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha)
{
    // Only the low byte of alpha is used. Its top five bits are broadcast, because Faded
    // multiplies each mask lane by alpha >> 3.
    const __m128i alpha5 = _mm_set1_epi16(static_cast<short>((alpha & 0xFF) >> 3));
    int i = 0;
    for (; i + 8 <= n; i += 8) FadedBlendStep<8>(src + i, mask + i, dst + i, alpha5);
    if (i + 4 <= n) FadedBlendStep<4>(src + i, mask + i, dst + i, alpha5), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(src[i], dst[i], FadedOpacity(mask[i], alpha));
}

void TintedBlendRowSse2(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha,
                        TintScale tint)
{
    const __m128i alpha5 = _mm_set1_epi16(static_cast<short>((alpha & 0xFF) >> 3));
    // The tint factors are broadcast once per row and shared by every vector step.
    const TintFactors k(tint);
    int i = 0;
    for (; i + 8 <= n; i += 8) TintedBlendStep<8>(src + i, mask + i, dst + i, alpha5, k);
    if (i + 4 <= n) TintedBlendStep<4>(src + i, mask + i, dst + i, alpha5, k), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(Tint565(src[i], tint), dst[i], FadedOpacity(mask[i], alpha));
}

void FillRowSse2(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel)
{
    // Alpha is reduced to its low byte. At 0 nothing is written, and at 255 the pixel is stored
    // directly. Only values in between go through FillTerms.
    alpha &= 0xFF;
    if (alpha == 0 || n <= 0) return;
    if (alpha == 255) {
        std::fill_n(dst, n, pixel);
        return;
    }
    const FillTerms terms(pixel, alpha);
    int i = 0;
    for (; i + 8 <= n; i += 8) FillStep<8>(dst + i, terms);
    if (i + 4 <= n) FillStep<4>(dst + i, terms), i += 4;
    for (; i < n; ++i) dst[i] = Blend565(pixel, dst[i], alpha);
}

}  // namespace

BlitKernelSet blit::Sse2KernelSet()
{
    // The empty rects member means the rectangle entry points always loop over these row kernels.
    return {
        "sse2", BlitCpu::Sse2, {CopyRowSse2, MaskBlendRowSse2, FadedBlendRowSse2, TintedBlendRowSse2, FillRowSse2}, {}};
}

}  // namespace pw
