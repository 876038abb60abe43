// The 565 surface: row layout, conversion from decoded pictures, clipping, the alignment rule,
// the kernel choice, and pixel access.
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface16bit.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernels.h"
#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"

namespace {

constexpr int kOpaqueMaskByte = 255;

int RoundUpToAlignment(long long bytes)
{
    const long long a = pw::kSurfaceRowAlignment;
    return static_cast<int>((bytes + a - 1) / a * a);
}

// An allocation of rows x pitch plus room to move the start to the alignment boundary. Null
// when the size is absurd or memory runs out (the caller asserts).
std::unique_ptr<std::uint8_t[]> AllocateRows(int pitch, int rows)
{
    const long long bytes = static_cast<long long>(pitch) * rows + pw::kSurfaceRowAlignment;
    if (pitch < 0 || rows < 0 || bytes > (1LL << 31)) return nullptr;
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]);
}

std::uint8_t* AlignedStart(std::uint8_t* block)
{
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t a = pw::kSurfaceRowAlignment;
    return block + ((a - address % a) % a);
}

// The alignment rule: the source window starts on a multiple of 4 pixels. Remainders 1 go
// left, 2 and 3 go right; the remainder keeps the sign of the left edge.
int SnapSourceLeft(int left)
{
    switch (left % pw::kSourceColumnSnap) {
    case 1: return left - 1;
    case 2: return left + 2;
    case 3: return left + 1;
    default: return left;
    }
}

// Where a draw lands once it is cut: the source window and the destination point of its top-left.
struct ClippedWindow {
    MRect src;
    int x;
    int y;
};

// Cuts the window asked of Draw to the picture and to the destination and applies the alignment
// rule. Empty when nothing is left to draw.
std::optional<ClippedWindow> ClipWindow(const MRect& given, int x, int y, int pictureWidth, int pictureHeight,
                                        long long destWidth, long long destHeight)
{
    // Clipping runs in 64 bits so that no caller's coordinates can overflow it.
    long long left = given.left, top = given.top, right = given.right, bottom = given.bottom;
    long long dx = x, dy = y;

    // A window reaching outside the picture is cut to it; what remains stays where it would
    // have been drawn.
    if (left < 0) {
        dx -= left;
        left = 0;
    }
    if (top < 0) {
        dy -= top;
        top = 0;
    }
    right = std::min<long long>(right, pictureWidth);
    bottom = std::min<long long>(bottom, pictureHeight);

    if (dx + (right - left) > destWidth) right = left + destWidth - dx;
    if (dx < 0) {
        left -= dx;
        dx = 0;
    }
    if (dy + (bottom - top) > destHeight) bottom = top + destHeight - dy;
    if (dy < 0) {
        top -= dy;
        dy = 0;
    }

    if (left > pictureWidth || top > pictureHeight) return std::nullopt;
    left = SnapSourceLeft(static_cast<int>(left));
    // Snapping left by one pixel widens the window; it must still end inside the destination.
    if (dx + (right - left) > destWidth) right = left + destWidth - dx;

    if (right - left < 1 || bottom - top < 1) return std::nullopt;
    return ClippedWindow{
        {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)},
        static_cast<int>(dx),
        static_cast<int>(dy)};
}

// Cuts a clipped and aligned window to the columns the destination lets draws change. It runs
// after the alignment rule, so every column kept gets the pixel the uncut window gives it.
std::optional<ClippedWindow> KeepColumns(ClippedWindow window, int left, int right)
{
    if (window.x < left) {
        window.src.left += left - window.x;
        window.x = left;
    }
    if (window.x >= right) return std::nullopt;
    window.src.right = std::min(window.src.right, window.src.left + (right - window.x));
    if (window.src.right - window.src.left < 1) return std::nullopt;
    return window;
}

}  // namespace

MAniSurface16bit::MAniSurface16bit() = default;

MAniSurface16bit::~MAniSurface16bit() { Release(); }

int MAniSurface16bit::PixelPitchFor(int width) { return RoundUpToAlignment(static_cast<long long>(width) * 2); }

int MAniSurface16bit::MaskPitchFor(int width) { return RoundUpToAlignment(width); }

void MAniSurface16bit::Release()
{
    m_pCurMaskData.reset();
    m_pMaskStart = nullptr;
    m_nMaskPitch = 0;
    m_pPixelStart = nullptr;
    ReleaseBase();
}

void MAniSurface16bit::CreateMask(int width, int height)
{
    m_pCurMaskData.reset();
    m_nMaskPitch = MaskPitchFor(width);
    m_pCurMaskData = AllocateRows(m_nMaskPitch, height);
    ASSERT(m_pCurMaskData);
    std::memset(m_pCurMaskData.get(), kOpaqueMaskByte,
                static_cast<std::size_t>(m_nMaskPitch) * height + pw::kSurfaceRowAlignment);
    m_pMaskStart = AlignedStart(m_pCurMaskData.get());
}

bool MAniSurface16bit::PictureFits(int width, int height, const MPictureView& picture) const
{
    return picture.pixels != nullptr && picture.width >= width && picture.height >= height &&
           static_cast<long long>(picture.rowStride) >= static_cast<long long>(width) * 3;
}

int MAniSurface16bit::CreateBits(int width, int height, const MPictureView& color, const MPictureView* pMask)
{
    if (width <= 0 || height <= 0 || !PictureFits(width, height, color)) return 0;
    // The mask is read at the colour picture's stride, so it must be the same picture size.
    if (pMask && (!PictureFits(width, height, *pMask) || pMask->width != color.width || pMask->height != color.height ||
                  pMask->rowStride != color.rowStride))
        return 0;

    m_nWidth = width;
    m_nHeight = height;
    m_nPitch = PixelPitchFor(width);
    m_pBitData = AllocateRows(m_nPitch, height);
    ASSERT(m_pBitData);
    m_pPixelStart = AlignedStart(m_pBitData.get());
    // Row padding is never drawn, but it is read by the vector kernels' group loads: keep it defined.
    std::memset(m_pBitData.get(), 0, static_cast<std::size_t>(m_nPitch) * height + pw::kSurfaceRowAlignment);
    if (m_bAlpha) CreateMask(width, height);

    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = color.pixels + static_cast<std::ptrdiff_t>(y) * color.rowStride;
        auto* out = reinterpret_cast<std::uint16_t*>(m_pPixelStart + static_cast<std::ptrdiff_t>(y) * m_nPitch);
        for (int x = 0; x < width; ++x) out[x] = pw::Pack565(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        if (!m_bAlpha) continue;
        std::uint8_t* maskRow = m_pMaskStart + static_cast<std::ptrdiff_t>(y) * m_nMaskPitch;
        if (color.alpha) {
            std::memcpy(maskRow, color.alpha + static_cast<std::ptrdiff_t>(y) * color.width,
                        static_cast<std::size_t>(width));
        } else if (pMask) {
            const std::uint8_t* maskIn = pMask->pixels + static_cast<std::ptrdiff_t>(y) * color.rowStride;
            for (int x = 0; x < width; ++x) maskRow[x] = maskIn[3 * x];
        }
    }
    return 1;
}

void MAniSurface16bit::Draw(MSurfaceBase* pMSurfaceBase, int x, int y, const MRect* pSrcRect, MColor color,
                            MColor light)
{
    ASSERT(pMSurfaceBase);
    ASSERT(m_pBitData);
    MSurfaceBase& dest = *pMSurfaceBase;
    const MRect whole{0, 0, m_nWidth, m_nHeight};
    std::optional<ClippedWindow> window =
        ClipWindow(pSrcRect ? *pSrcRect : whole, x, y, m_nWidth, m_nHeight, dest.GetWidth(), dest.GetHeight());
    if (window) window = KeepColumns(*window, dest.GetDrawLeft(), dest.GetDrawRight());
    if (window) BlitWindow(dest, window->src, window->x, window->y, color, light);
}

void MAniSurface16bit::BlitWindow(MSurfaceBase& dest, const MRect& src, int x, int y, MColor color, MColor light)
{
    const int width = src.right - src.left;
    const int height = src.bottom - src.top;
    pw::BlitSource source{m_pPixelStart, m_nPitch, nullptr, 0, src.left, src.top};
    const pw::BlitTarget target{static_cast<std::uint8_t*>(dest.GetBits()), dest.GetPitch(), x, y};

    // Unchanged and unlit: the picture as it is, through its mask if it has one.
    if (color == kColorUnchanged && light == 0) {
        if (!m_bAlpha) return pw::BlitOpaqueCopy(source, target, width, height);
        source.mask = m_pMaskStart;
        source.maskPitch = m_nMaskPitch;
        return pw::BlitMaskBlend(source, target, width, height);
    }

    // A colour's top byte fades the picture; fully faded draws nothing.
    const int alpha = static_cast<int>(color >> 24);
    if (color != kColorUnchanged && alpha == 0) return;
    // Fading and tinting go through a mask; a picture without one gets an all-opaque mask.
    if (!m_pCurMaskData) CreateMask(m_nWidth, m_nHeight);
    source.mask = m_pMaskStart;
    source.maskPitch = m_nMaskPitch;
    if ((color & kColorTintMask) == kColorTintMask && light == 0)
        return pw::BlitFadedMaskBlend(source, target, width, height, alpha);
    pw::BlitTintedBlend(source, target, width, height, alpha, pw::MakeTintScale(color, light));
}

int MAniSurface16bit::GetPixel(int x, int y, unsigned char out[4])
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || !m_pPixelStart) return 0;
    const std::uint16_t p =
        reinterpret_cast<const std::uint16_t*>(m_pPixelStart + static_cast<std::ptrdiff_t>(y) * m_nPitch)[x];
    out[0] = static_cast<unsigned char>((p << 3) & 0xFF);
    out[1] = static_cast<unsigned char>((p >> 3) & 0xFF);
    out[2] = static_cast<unsigned char>(p >> 8);
    out[3] = m_pMaskStart ? m_pMaskStart[static_cast<std::ptrdiff_t>(y) * m_nMaskPitch + x] : 0;
    return 1;
}

int MAniSurface16bit::SetPixel(int x, int y, MColor color)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || !m_pPixelStart) return 0;
    reinterpret_cast<std::uint16_t*>(m_pPixelStart + static_cast<std::ptrdiff_t>(y) * m_nPitch)[x] =
        pw::ColorTo565(color);
    if (m_pMaskStart)
        m_pMaskStart[static_cast<std::ptrdiff_t>(y) * m_nMaskPitch + x] = static_cast<std::uint8_t>(color >> 24);
    return 1;
}
