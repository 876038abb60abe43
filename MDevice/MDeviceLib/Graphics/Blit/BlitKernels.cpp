// Chooses the fastest kernel set once and runs the row kernels over clipped rectangles.
#include "MDevice/MDeviceLib/Graphics/Blit/BlitKernels.h"

namespace pw {
namespace {

const std::uint16_t* SourceRow(const BlitSource& src, int row)
{
    return reinterpret_cast<const std::uint16_t*>(src.bits + static_cast<std::ptrdiff_t>(src.top + row) * src.pitch) +
           src.left;
}

const std::uint8_t* MaskRow(const BlitSource& src, int row)
{
    return src.mask + static_cast<std::ptrdiff_t>(src.top + row) * src.maskPitch + src.left;
}

std::uint16_t* TargetRow(const BlitTarget& dst, int row)
{
    return reinterpret_cast<std::uint16_t*>(dst.bits + static_cast<std::ptrdiff_t>(dst.y + row) * dst.pitch) + dst.x;
}

// The window kernels that go with a row kernel set, if it has them.
const BlitRectKernels* RectKernelsFor(const BlitRowKernels& kernels)
{
    return &kernels == Avx2BlitKernels() ? Avx2BlitRectKernels() : nullptr;
}

}  // namespace

const BlitRowKernels& FastBlitKernels()
{
    static const BlitRowKernels& fastest = Avx2BlitKernels() ? *Avx2BlitKernels() : Sse2BlitKernels();
    return fastest;
}

void BlitOpaqueCopy(const BlitSource& src, const BlitTarget& dst, int width, int height,
                    const BlitRowKernels& kernels)
{
    if (width < 1 || height < 1) return;
    // Whole-width rows packed back to back on both sides (a full-frame picture into the draw
    // buffer) are one block: copy them in one go.
    const int rowBytes = width * 2;
    if (src.pitch == rowBytes && dst.pitch == rowBytes) {
        kernels.copyRow(SourceRow(src, 0), TargetRow(dst, 0), width * height);
        return;
    }
    for (int row = 0; row < height; ++row) kernels.copyRow(SourceRow(src, row), TargetRow(dst, row), width);
}

void BlitMaskBlend(const BlitSource& src, const BlitTarget& dst, int width, int height,
                   const BlitRowKernels& kernels)
{
    if (width < 1 || height < 1) return;
    if (const BlitRectKernels* rect = RectKernelsFor(kernels)) return rect->maskBlend(src, dst, width, height);
    for (int row = 0; row < height; ++row)
        kernels.maskBlendRow(SourceRow(src, row), MaskRow(src, row), TargetRow(dst, row), width);
}

void BlitFadedMaskBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha,
                        const BlitRowKernels& kernels)
{
    if (width < 1 || height < 1) return;
    if (const BlitRectKernels* rect = RectKernelsFor(kernels)) return rect->fadedBlend(src, dst, width, height, alpha);
    for (int row = 0; row < height; ++row)
        kernels.fadedBlendRow(SourceRow(src, row), MaskRow(src, row), TargetRow(dst, row), width, alpha);
}

void BlitTintedBlend(const BlitSource& src, const BlitTarget& dst, int width, int height, int alpha,
                     TintScale tint, const BlitRowKernels& kernels)
{
    if (width < 1 || height < 1) return;
    if (const BlitRectKernels* rect = RectKernelsFor(kernels))
        return rect->tintedBlend(src, dst, width, height, alpha, tint);
    for (int row = 0; row < height; ++row)
        kernels.tintedBlendRow(SourceRow(src, row), MaskRow(src, row), TargetRow(dst, row), width, alpha, tint);
}

void BlitColorFill(const BlitTarget& dst, int width, int height, int alpha, int r, int g, int b,
                   const BlitRowKernels& kernels)
{
    if (width < 1 || (alpha & 0xFF) == 0) return;
    const std::uint16_t pixel = Pack565(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(g),
                                        static_cast<std::uint32_t>(b));
    for (int row = 0; row < height; ++row) kernels.fillRow(TargetRow(dst, row), width, alpha, pixel);
}

}  // namespace pw
