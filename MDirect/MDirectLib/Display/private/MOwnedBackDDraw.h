// The part every display shares: a back surface kept in our own memory and what only forwards to it.
#pragma once

#include <array>
#include <cstdint>

#include "MDirect/MDirectLib/Display/MDDraw.h"

// Both displays draw into an MDDrawSurface of their own and differ only in how a frame is shown,
// so the back-surface calls, the off-screen surfaces, the frame size and the mode flag live here
// once. Init, the surfaces' screen side, Present and the mode switch stay with each display.
class MOwnedBackDDraw : public MDDraw {
public:
    int PresentUnchanged() override;
    void LimitChanges(const MRect* bands, int count) override;
    int BltToBack(int x, int y, const MDDrawSurface* source, const MRect* sourceRect) override;
    int TouchBack(int a, int b, int c) override;
    void FillBack(uint16_t pixel) override;

    int IsFullScreen() override { return m_fullScreen; }
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    // A surface in our memory like the back surface; null when that size cannot be made.
    MDDrawSurface* CreateOffscreenSurface(int width, int height) override;

    int LockBack() override { return m_back.Lock(); }
    void UnlockBack() override { m_back.Unlock(); }
    int IsBackLocked() override { return m_back.IsLocked(); }
    void* GetBackBits() override { return m_back.GetBits(); }
    int GetBackPitch() override { return m_back.GetPitch(); }
    MDDrawSurface* GetBackSurface() override { return &m_back; }
    int GetBitDepth() override { return 16; }

protected:
    // What an unchanged frame needs of the screen when the back surface was not written.
    virtual int ShowUnchanged() { return kDDrawOk; }
    // The bands LimitChanges gave, sorted from the top, or none (look everywhere); Present
    // takes them and forgets them.
    static constexpr int kMaxChangedBands = 8;
    int TakeChangedBands(std::array<MRect, kMaxChangedBands>& bands);

    MDDrawSurface m_back;
    // The back surface was written through this interface since the last Present; a Present
    // clears it.
    bool m_backWritten = false;
    std::array<MRect, kMaxChangedBands> m_limits{};
    int m_limitCount = 0;
    int m_width = 0;
    int m_height = 0;
    int m_fullScreen = 0;
};
