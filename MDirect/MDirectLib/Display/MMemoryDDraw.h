// The display with no window: presents into a frame kept in memory (tests, benchmarks, headless runs).
#pragma once

#include <vector>

#include "MDirect/MDirectLib/Display/MDDraw.h"

class MMemoryDDraw : public MDDraw {
public:
    MMemoryDDraw() = default;
    ~MMemoryDDraw() override = default;

    int Init(void* window, int width, int height, int bitsPerPixel, int fullScreen) override;
    void ReleaseSurfaces() override;
    int RestoreSurfaces() override;
    // Copies the back surface into the shown frame and counts the present.
    int Present() override;

    int BltToBack(int x, int y, const MDDrawSurface* source, const MRect* sourceRect) override;
    int TouchBack(int a, int b, int c) override;
    void FillBack(uint16_t pixel) override;

    int ToggleFullScreen() override;
    int IsFullScreen() override { return m_fullScreen; }

    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    void UpdateWindowRects() override {}
    MDDrawSurface* CreateOffscreenSurface(int width, int height) override;

    int LockBack() override { return m_back.Lock(); }
    void UnlockBack() override { m_back.Unlock(); }
    int IsBackLocked() override { return m_back.IsLocked(); }
    void* GetBackBits() override { return m_back.GetBits(); }
    int GetBackPitch() override { return m_back.GetPitch(); }
    MDDrawSurface* GetBackSurface() override { return &m_back; }
    int GetBitDepth() override { return 16; }
    void AbandonPlatform() override {}

    // The last presented frame, width x height pixels, rows packed (width pixels apart).
    const std::vector<uint16_t>& GetShownFrame() const { return m_shown; }
    int GetPresentCount() const { return m_presentCount; }

private:
    MDDrawSurface m_back;
    std::vector<uint16_t> m_shown;
    int m_width = 0;
    int m_height = 0;
    int m_fullScreen = 0;
    int m_presentCount = 0;
};
