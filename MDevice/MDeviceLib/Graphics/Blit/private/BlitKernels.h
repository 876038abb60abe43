// The five blit kernels (opaque copy, mask blend, faded mask blend, tinted blend, colour fill)
// over 565 pixels: the kernel table (a plain per-pixel reference set and the vector sets, each
// with the processor feature it needs) and the rectangle entry points.
#pragma once

#include <cstdint>
#include <span>

#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"

namespace pw {

// One row of each kernel. n pixels; src, mask and dst may have any alignment; the results are
// exactly those of Blend565 for every pixel (the vector sets only go faster).
struct BlitRowKernels {
    void (*copyRow)(const std::uint16_t* src, std::uint16_t* dst, int n);
    void (*maskBlendRow)(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n);
    // Opacity of each pixel is FadedOpacity(mask, alpha).
    void (*fadedBlendRow)(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha);
    // The source pixel is Tint565(src, tint); opacity as the faded blend.
    void (*tintedBlendRow)(const std::uint16_t* src, const std::uint8_t* mask, std::uint16_t* dst, int n, int alpha,
                           TintScale tint);
    // Blends the constant pixel with opacity alpha.
    void (*fillRow)(std::uint16_t* dst, int n, int alpha, std::uint16_t pixel);
};

struct BlitSource;
struct BlitTarget;

// Whole-window versions of the masked kernels, which keep the per-row set-up out of the row
// loop (narrow windows such as tiles have many short rows). Null: the rectangle entry points
// loop over the row kernels.
struct BlitRectKernels {
    void (*maskBlend)(const BlitSource& src, const BlitTarget& dst, int width, int height) = nullptr;
    void (*fadedBlend)(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha) = nullptr;
    void (*tintedBlend)(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha,
                        TintScale tint) = nullptr;
};

// The processor feature a kernel set is compiled for.
enum class BlitCpu {
    Any,   // plain C++: runs everywhere
    Sse2,  // the x86-64 baseline
    Avx2,
};

// One row of the kernel table: the functions and the feature the processor needs to run them.
struct BlitKernelSet {
    const char* name;
    BlitCpu cpu;
    BlitRowKernels rows;
    BlitRectKernels rects;
};

// Every kernel set built into this program, fastest first. The vector sets are built only for
// x86-64 (and not with PAIRWICK_REFERENCE_KERNELS); the last row is always the reference set.
std::span<const BlitKernelSet> BlitKernelTable();
// Whether this processor has what the set needs.
bool RunsHere(const BlitKernelSet& set);
// The per-pixel formulas written plainly: the yardstick the vector sets are tested against, and
// the set chosen where no vector set runs.
const BlitKernelSet& ReferenceBlitKernels();
// The first row of the table this processor runs, chosen once.
const BlitKernelSet& FastBlitKernels();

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
                    const BlitKernelSet& kernels = FastBlitKernels());
void BlitMaskBlend(const BlitSource& src, const BlitTarget& dst, int width, int height,
                   const BlitKernelSet& kernels = FastBlitKernels());
void BlitFadedMaskBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha,
                        const BlitKernelSet& kernels = FastBlitKernels());
void BlitTintedBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha, TintScale tint,
                     const BlitKernelSet& kernels = FastBlitKernels());
// Fills with the 565 value of (r, g, b) blended at opacity alpha.
void BlitColorFill(const BlitTarget& dst, int width, int height, int alpha, int r, int g, int b,
                   const BlitKernelSet& kernels = FastBlitKernels());

}  // namespace pw
