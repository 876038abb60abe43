// Forwards the draw buffer's back-surface calls to the display's surface object.
#include "MDevice/MDeviceLib/Graphics/private/MSimpleGraphicsBackSurface.h"

#include "MDirect/MDirectLib/Display/MDDrawSurface.h"

// Each call is passed on unchanged to m_pSurface, the display's surface, so the width, height,
// bits and pitch the draw buffer sees are those of that surface.
int MSimpleGraphicsBackSurface::GetWidth() { return m_pSurface->GetWidth(); }
int MSimpleGraphicsBackSurface::GetHeight() { return m_pSurface->GetHeight(); }
// The lock state lives in the display's surface, so Lock, Unlock and IsLocked here and on the
// display act on one lock.
int MSimpleGraphicsBackSurface::Lock() { return m_pSurface->Lock(); }
void MSimpleGraphicsBackSurface::Unlock() { m_pSurface->Unlock(); }
int MSimpleGraphicsBackSurface::IsLocked() { return m_pSurface->IsLocked(); }
void* MSimpleGraphicsBackSurface::GetBits() { return m_pSurface->GetBits(); }
int MSimpleGraphicsBackSurface::GetPitch() { return m_pSurface->GetPitch(); }
// Only the low 16 bits of the pixel are kept, as the display's surface fills with 16-bit values:
// 0x0001F800 fills with 0xF800.
void MSimpleGraphicsBackSurface::Fill(std::uint32_t pixel) { m_pSurface->Fill(static_cast<std::uint16_t>(pixel)); }
