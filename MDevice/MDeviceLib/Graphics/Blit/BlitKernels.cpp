// The kernel table, the choice of the fastest set this processor runs, and the rectangle entry
// points over clipped windows.
#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernels.h"

#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernelSets.h"

namespace pw {
namespace {

// Pitch counts bytes but left counts 16-bit pixels, so the row offset is added to the byte pointer
// and left is added after the cast. For example, top 2, row 1, pitch 640 and left 5 give bits +
// 1920 bytes + 10 bytes. The product is widened to ptrdiff_t so that it is not computed in int.
const std::uint16_t* SourceRow(const BlitSource& src, int row)
{
    return reinterpret_cast<const std::uint16_t*>(src.bits + static_cast<std::ptrdiff_t>(src.top + row) * src.pitch) +
           src.left;
}

// The mask has one byte per pixel and its own maskPitch, so left adds straight to the byte
// pointer. The mask window shares top and left with the pixel window.
const std::uint8_t* MaskRow(const BlitSource& src, int row)
{
    return src.mask + static_cast<std::ptrdiff_t>(src.top + row) * src.maskPitch + src.left;
}

// Same addressing as SourceRow, with the window origin taken from x and y.
std::uint16_t* TargetRow(const BlitTarget& dst, int row)
{
    return reinterpret_cast<std::uint16_t*>(dst.bits + static_cast<std::ptrdiff_t>(dst.y + row) * dst.pitch) + dst.x;
}

}  // namespace

std::span<const BlitKernelSet> BlitKernelTable()
{
    // The table is built once, on the first call, in the order FastBlitKernels searches. The x86
    // sets exist only when PAIRWICK_X86_KERNELS is set, and the reference set is always the last
    // element.
    static const BlitKernelSet table[] = {
#if PAIRWICK_X86_KERNELS
        blit::Avx2KernelSet(),
        blit::Sse2KernelSet(),
#endif
        blit::ReferenceKernelSet(),
    };
    return table;
}

bool RunsHere(const BlitKernelSet& set)
{
    switch (set.cpu) {
    case BlitCpu::Any: return true;
#if PAIRWICK_X86_KERNELS
    // SSE2 is the x86-64 baseline, so any build with the x86 kernels can run it without a check.
    case BlitCpu::Sse2: return true;
    case BlitCpu::Avx2: {
        // The check runs once and is cached. __builtin_cpu_init fills in the feature data that
        // __builtin_cpu_supports reads, so it has to come first.
        static const bool avx2 = [] {
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2") != 0;
        }();
        return avx2;
    }
#else
    case BlitCpu::Sse2:
    case BlitCpu::Avx2: return false;
#endif
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

// This is correct only while the reference set stays the table's last element.
const BlitKernelSet& ReferenceBlitKernels() { return BlitKernelTable().back(); }

const BlitKernelSet& FastBlitKernels()
{
    // The first runnable element wins, so the table's order is the preference order. The reference
    // set has BlitCpu::Any, so the loop always finds at least that set.
    static const BlitKernelSet& fastest = []() -> const BlitKernelSet& {
        for (const BlitKernelSet& set : BlitKernelTable())
            if (RunsHere(set)) return set;
        return ReferenceBlitKernels();
    }();
    return fastest;
}

void BlitOpaqueCopy(const BlitSource& src, const BlitTarget& dst, int width, int height, const BlitKernelSet& kernels)
{
    if (width < 1 || height < 1) return;
    // Whole-width rows packed back to back on both sides (a full-frame picture into the draw
    // buffer) are one block: copy them in one go.
    const int rowBytes = width * 2;
    // With both pitches equal to width * 2 (for example, width 320 and pitch 640), the rows are
    // contiguous. Then a single copyRow of 320 * height pixels starting at row 0 replaces height
    // separate calls.
    if (src.pitch == rowBytes && dst.pitch == rowBytes) {
        kernels.rows.copyRow(SourceRow(src, 0), TargetRow(dst, 0), width * height);
        return;
    }
    for (int row = 0; row < height; ++row) kernels.rows.copyRow(SourceRow(src, row), TargetRow(dst, row), width);
}

void BlitMaskBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, const BlitKernelSet& kernels)
{
    if (width < 1 || height < 1) return;
    // A non-null whole-window kernel takes over the entire rectangle. The reference and SSE2 sets
    // leave rects empty, so they fall through to the row loop.
    if (kernels.rects.maskBlend) return kernels.rects.maskBlend(src, dst, width, height);
    for (int row = 0; row < height; ++row)
        kernels.rows.maskBlendRow(SourceRow(src, row), MaskRow(src, row), TargetRow(dst, row), width);
}

void BlitFadedMaskBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha,
                        const BlitKernelSet& kernels)
{
    if (width < 1 || height < 1) return;
    // Same precedence as BlitMaskBlend: the window kernel runs if present, otherwise the rows are
    // processed one at a time.
    if (kernels.rects.fadedBlend) return kernels.rects.fadedBlend(src, dst, width, height, alpha);
    for (int row = 0; row < height; ++row)
        kernels.rows.fadedBlendRow(SourceRow(src, row), MaskRow(src, row), TargetRow(dst, row), width, alpha);
}

void BlitTintedBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha, TintScale tint,
                     const BlitKernelSet& kernels)
{
    if (width < 1 || height < 1) return;
    // The tint and alpha pass through unchanged to whichever path runs.
    if (kernels.rects.tintedBlend) return kernels.rects.tintedBlend(src, dst, width, height, alpha, tint);
    for (int row = 0; row < height; ++row)
        kernels.rows.tintedBlendRow(SourceRow(src, row), MaskRow(src, row), TargetRow(dst, row), width, alpha, tint);
}

void BlitColorFill(const BlitTarget& dst, int width, int height, int alpha, int r, int g, int b,
                   const BlitKernelSet& kernels)
{
    // Unlike the other entry points, this one also skips work when the low byte of alpha is 0. A
    // height below 1 simply leaves the loop empty.
    if (width < 1 || (alpha & 0xFF) == 0) return;
    // The colour is packed once, and every row gets the same 565 value.
    const std::uint16_t pixel =
        Pack565(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(b));
    for (int row = 0; row < height; ++row) kernels.rows.fillRow(TargetRow(dst, row), width, alpha, pixel);
}

}  // namespace pw
