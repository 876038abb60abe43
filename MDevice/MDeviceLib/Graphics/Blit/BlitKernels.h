// The five blit kernels (opaque copy, mask blend, faded mask blend, tinted blend, colour fill)
// over 565 pixels: a plain per-pixel reference set, vector sets, and the rectangle entry points.
#pragma once

#include <cstdint>

#include "MDevice/MDeviceLib/Graphics/Pixel565.h"

namespace pw {

// One row of each kernel. n pixels; src, mask and dst may have any alignment; the results are
// exactly those of Blend565 for every pixel (the vector sets only go faster).
struct BlitRowKernels {
    const char* name;
    void (*copyRow)(const std::uint16_t* src, std::uint16_t* dst, int n);
    void (*maskBlendRow)(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n);
    // Opacity of each pixel is FadedOpacity(mask, alpha).
    void (*fadedBlendRow)(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                          int alpha);
    // The source pixel is Tint565(src, tint); opacity as the faded blend.
    void (*tintedBlendRow)(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n,
                           int alpha, TintScale tint);
    // Blends the constant pixel with opacity alpha.
    void (*fillRow)(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel);
};

struct BlitSource;
struct BlitTarget;

// Whole-window versions of the masked kernels, which keep the per-row set-up out of the row
// loop (narrow windows such as tiles have many short rows). Null: the rectangle entry points
// loop over the row kernels.
struct BlitRectKernels {
    void (*maskBlend)(const BlitSource& src, const BlitTarget& dst, int width, int height);
    void (*fadedBlend)(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha);
    void (*tintedBlend)(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha,
                        TintScale tint);
};

// The AVX2 window kernels; null when the processor lacks AVX2.
const BlitRectKernels* Avx2BlitRectKernels();

// The per-pixel formulas written plainly: the yardstick the vector sets are tested against.
const BlitRowKernels& ReferenceBlitKernels();
// SSE2, the x86-64 baseline: eight pixels per step.
const BlitRowKernels& Sse2BlitKernels();
// AVX2, sixteen pixels per step; null when the processor lacks AVX2.
const BlitRowKernels* Avx2BlitKernels();
// The fastest set this processor runs, chosen once.
const BlitRowKernels& FastBlitKernels();

// Where a kernel reads: pixel rows (and the mask rows of masked kernels) and the top-left
// pixel of the window to draw.
struct BlitSource {
    const std::uint8_t* bits = nullptr;
    int pitch = 0;
    const std::uint8_t* mask = nullptr;
    int maskPitch = 0;
    int left = 0;
    int top = 0;
};

// Where a kernel writes: destination rows and the top-left pixel of the target window.
struct BlitTarget {
    std::uint8_t* bits = nullptr;
    int pitch = 0;
    int x = 0;
    int y = 0;
};

// Rectangle kernels: width x height pixels, already clipped by the caller. Nothing is written
// for a width or height below 1. The kernel set defaults to FastBlitKernels().
void BlitOpaqueCopy(const BlitSource& src, const BlitTarget& dst, int width, int height,
                    const BlitRowKernels& kernels = FastBlitKernels());
void BlitMaskBlend(const BlitSource& src, const BlitTarget& dst, int width, int height,
                   const BlitRowKernels& kernels = FastBlitKernels());
void BlitFadedMaskBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha,
                        const BlitRowKernels& kernels = FastBlitKernels());
void BlitTintedBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha,
                     TintScale tint, const BlitRowKernels& kernels = FastBlitKernels());
// Fills with the 565 value of (r, g, b) blended at opacity alpha.
void BlitColorFill(const BlitTarget& dst, int width, int height, int alpha, int r, int g, int b,
                   const BlitRowKernels& kernels = FastBlitKernels());

}  // namespace pw
