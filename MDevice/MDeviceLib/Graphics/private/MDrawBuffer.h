// The frame every picture is composed in: 565 pixels, either straight in the display's locked
// back surface (16-bit display) or in a memory buffer converted at present time.
#pragma once

#include <cstdint>
#include <memory>

#include "MDevice/MDeviceLib/Graphics/private/MSurfaceBase.h"

class MBackSurface;

class MDrawBuffer : public MSurfaceBase {
public:
    MDrawBuffer();
    ~MDrawBuffer() override;
    MDrawBuffer(const MDrawBuffer&) = delete;
    MDrawBuffer& operator=(const MDrawBuffer&) = delete;

    int GetWidth() override { return m_nWidth; }
    int GetHeight() override { return m_nHeight; }
    // Memory pitch in memory mode, else the back surface's (locking it first if needed).
    int GetPitch() override;
    // The memory buffer in memory mode, else the back surface's memory (locking it if needed).
    void* GetBits() override;

    // Fills the frame with a colour 0x00RRGGBB. Base: nothing.
    virtual void Clear(std::uint32_t color);
    virtual void CreateMemoryBuffer();
    // Converts the memory buffer into the back surface in the display's format. Base: nothing.
    virtual void Flush();
    // Writes the colour's 565 value into every word of the memory buffer. Base: nothing.
    virtual void FillMemory(std::uint32_t color);

    // Stores the back surface and takes its size; 0 for a null surface, else 1.
    int Attach(MBackSurface* pSurface);
    // 16: draw straight into the back surface (frees the memory buffer); anything else: draw
    // into memory and convert in Flush.
    void SetBitDepth(int bits);
    void FreeMemoryBuffer();
    // Flush, in memory mode only.
    void PrepareFlush();

    int GetBitDepth() const { return m_nDisplayDepth; }
    bool IsMemoryMode() const { return m_pMemoryBuffer != nullptr; }
    MBackSurface* GetBackSurface() const { return m_pMDrawSuface; }

protected:
    // Locks the back surface when it is not locked yet; a failed lock is fatal.
    void LockBackSurface();

    MBackSurface* m_pMDrawSuface = nullptr;
    std::unique_ptr<std::uint32_t[]> m_pMemoryBuffer;
    int m_nBufferWords = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBytesPerPixel = 2;
    int m_nMemoryPitch = 0;
    int m_nDisplayDepth = 16;
};
