// The display with no window: presents into a frame kept in memory (tests, benchmarks, headless runs).
#pragma once

#include <vector>

#include "MDirect/MDirectLib/Display/private/MOwnedBackDDraw.h"

class MMemoryDDraw : public MOwnedBackDDraw {
public:
    MMemoryDDraw() = default;
    ~MMemoryDDraw() override = default;

    int Init(void* window, int width, int height, int bitsPerPixel, int fullScreen) override;
    void ReleaseSurfaces() override;
    int RestoreSurfaces() override;
    // Copies the back surface into the shown frame and counts the present. An unchanged frame
    // shows nothing new and is not counted.
    int Present() override;

    int ToggleFullScreen() override;
    void UpdateWindowRects() override {}
    void AbandonPlatform() override {}

    // The last presented frame, width x height pixels, rows packed (width pixels apart).
    const std::vector<uint16_t>& GetShownFrame() const { return m_shown; }
    int GetPresentCount() const { return m_presentCount; }

private:
    std::vector<uint16_t> m_shown;
    int m_presentCount = 0;
};
