// The 565 surface: 8-byte aligned pixel and mask rows, clipped draws through the blit kernels.
#pragma once

#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"

namespace pw {
// Every pixel row and mask row starts on this boundary, which the kernels' group loads rely on.
inline constexpr int kSurfaceRowAlignment = 8;
// Source windows start on a multiple of this many pixels (the alignment rule of Draw).
inline constexpr int kSourceColumnSnap = 4;
}  // namespace pw

class MAniSurface16bit : public MAniSurface {
public:
    MAniSurface16bit();
    ~MAniSurface16bit() override;

    // The aligned pixel start.
    void* GetBits() override { return m_pPixelStart; }
    // Clips to the destination, snaps the source's left edge to a multiple of 4 pixels and picks
    // the kernel from the colour and light (see the .cpp).
    void Draw(MSurfaceBase* pDest, int x, int y, const MRect* pSrcRect, MColor color, MColor light) override;
    void Release() override;
    int GetPixel(int x, int y, unsigned char out[4]) override;
    int SetPixel(int x, int y, MColor color) override;
    int CreateBits(int width, int height, const MPictureView& color, const MPictureView* pMask) override;

    // Creates an all-opaque mask (255 everywhere, padding included), replacing an old one.
    void CreateMask(int width, int height);
    bool HasMaskBlock() const { return m_pCurMaskData != nullptr; }
    const std::uint8_t* GetMaskBits() const { return m_pMaskStart; }
    int GetMaskPitch() const { return m_nMaskPitch; }

    // Pitch of a pixel row (width x 2) and of a mask row (width), rounded up to 8 bytes.
    static int PixelPitchFor(int width);
    static int MaskPitchFor(int width);

private:
    bool PictureFits(int width, int height, const MPictureView& picture) const;
    // Draws the window src, already clipped, with its top-left at (x, y) of dest through the
    // kernel the colour and light call for.
    void BlitWindow(MSurfaceBase& dest, const MRect& src, int x, int y, MColor color, MColor light);

    std::uint8_t* m_pPixelStart = nullptr;
    std::unique_ptr<std::uint8_t[]> m_pCurMaskData;
    std::uint8_t* m_pMaskStart = nullptr;
    int m_nMaskPitch = 0;
};
