// The display's back surface seen through the draw buffer's back-surface interface.
#pragma once

#include "MDevice/MDeviceLib/Graphics/MBackSurface.h"

class MDDrawSurface;

// The display keeps one back-surface object for its whole life (mode switches included), so
// this view can hold its address.
class MSimpleGraphicsBackSurface final : public MBackSurface {
public:
    explicit MSimpleGraphicsBackSurface(MDDrawSurface* pSurface) : m_pSurface(pSurface) {}

    int GetWidth() override;
    int GetHeight() override;
    int Lock() override;
    void Unlock() override;
    int IsLocked() override;
    void* GetBits() override;
    int GetPitch() override;
    void Fill(std::uint32_t pixel) override;

private:
    MDDrawSurface* m_pSurface;
};
