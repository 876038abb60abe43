// The blit kernels written pixel by pixel from the formulas, kept as the reference.
#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernelSets.h"

namespace pw {
namespace {

// The copy goes through Blend565 at opacity 255 instead of a plain assignment, so the reference
// copy follows the same formula as the blends.
void CopyRowReference(const std::uint16_t* src, std::uint16_t* dst, int n)
{
    for (int i = 0; i < n; ++i) dst[i] = Blend565(src[i], dst[i], 255);
}

void MaskBlendRowReference(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n)
{
    for (int i = 0; i < n; ++i) dst[i] = Blend565(src[i], dst[i], mask[i]);
}

// Each pixel's opacity combines its own mask byte with the shared alpha through FadedOpacity.
void FadedBlendRowReference(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha)
{
    for (int i = 0; i < n; ++i) dst[i] = Blend565(src[i], dst[i], FadedOpacity(mask[i], alpha));
}

void TintedBlendRowReference(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha,
                             TintScale tint)
{
    // The tint is applied to the source pixel before blending, so the destination is never tinted.
    for (int i = 0; i < n; ++i) dst[i] = Blend565(Tint565(src[i], tint), dst[i], FadedOpacity(mask[i], alpha));
}

void FillRowReference(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel)
{
    // Alpha is passed to Blend565 without masking or an early exit, pixel by pixel even at 0 or
    // 255.
    for (int i = 0; i < n; ++i) dst[i] = Blend565(pixel, dst[i], alpha);
}

}  // namespace

BlitKernelSet blit::ReferenceKernelSet()
{
    // The empty rects member leaves every window kernel null, so the entry points use these row
    // functions.
    return {
        "reference",
        BlitCpu::Any,
        {CopyRowReference, MaskBlendRowReference, FadedBlendRowReference, TintedBlendRowReference, FillRowReference},
        {}};
}

}  // namespace pw
