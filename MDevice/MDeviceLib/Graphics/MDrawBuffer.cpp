// The draw buffer's modes: straight into the locked back surface, or into a memory buffer.
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer.h"

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Graphics/MBackSurface.h"

MDrawBuffer::MDrawBuffer() = default;

MDrawBuffer::~MDrawBuffer() = default;

void MDrawBuffer::LockBackSurface()
{
    ASSERT(m_pMDrawSuface);
    if (!m_pMDrawSuface->IsLocked()) VERIFY(m_pMDrawSuface->Lock());
}

int MDrawBuffer::GetPitch()
{
    if (m_pMemoryBuffer) return m_nMemoryPitch;
    LockBackSurface();
    return m_pMDrawSuface->GetPitch();
}

void* MDrawBuffer::GetBits()
{
    if (m_pMemoryBuffer) return m_pMemoryBuffer.get();
    LockBackSurface();
    return m_pMDrawSuface->GetBits();
}

void MDrawBuffer::Clear(std::uint32_t) {}

void MDrawBuffer::CreateMemoryBuffer() {}

void MDrawBuffer::Flush() {}

void MDrawBuffer::FillMemory(std::uint32_t) {}

int MDrawBuffer::Attach(MBackSurface* pSurface)
{
    m_pMDrawSuface = pSurface;
    if (!pSurface) {
        m_nWidth = 0;
        m_nHeight = 0;
        return 0;
    }
    m_nWidth = pSurface->GetWidth();
    m_nHeight = pSurface->GetHeight();
    // A memory buffer made for another size would be drawn past its end: remake it.
    if (m_pMemoryBuffer) CreateMemoryBuffer();
    return 1;
}

void MDrawBuffer::SetBitDepth(int bits)
{
    if (bits == 16)
        FreeMemoryBuffer();
    else if (!m_pMemoryBuffer)
        CreateMemoryBuffer();
    m_nDisplayDepth = bits;
}

void MDrawBuffer::FreeMemoryBuffer()
{
    m_pMemoryBuffer.reset();
    m_nBufferWords = 0;
    m_nMemoryPitch = 0;
}

void MDrawBuffer::PrepareFlush()
{
    if (m_pMemoryBuffer) Flush();
}
