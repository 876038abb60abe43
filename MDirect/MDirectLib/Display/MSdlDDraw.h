// The display in an SDL window: the back surface is uploaded into a streaming texture and shown scaled.
#pragma once

#include <vector>

#include "MDirect/MDirectLib/Display/MOwnedBackDDraw.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// The back surface lives in our memory (the draw buffer writes it directly, it keeps its pixels
// between frames); Present uploads it into an RGB565 streaming texture and draws that scaled to
// the window's output, aspect kept, with black bars where the aspects differ: by whole numbers
// with nearest-neighbour pixels from twice the frame's size on, filtered below (PlacePicture). An accelerated
// renderer is preferred, SDL's software renderer is the fallback. No vsync: the frame loop paces.
// A frame identical to the one on screen is not shown again (a still screen costs next to
// nothing) unless the window needs drawing anew: exposed, resized, switched, or restored.
class MSdlDDraw : public MOwnedBackDDraw {
public:
    MSdlDDraw() = default;
    ~MSdlDDraw() override;

    int Init(void* window, int width, int height, int bitsPerPixel, int fullScreen) override;
    void ReleaseSurfaces() override;
    int RestoreSurfaces() override;
    int Present() override;

    int ToggleFullScreen() override;
    void UpdateWindowRects() override;
    void AbandonPlatform() override;

    // Whether the renderer in use is the software one (for the log and tests).
    bool IsSoftwareRenderer() const { return m_software; }
    // How many frames reached the screen (identical frames skipped).
    int GetShownCount() const { return m_shownCount; }
    // Where the frame is drawn in the window's output, and whether with hard pixel edges.
    const MRect& GetDestination() const { return m_destination; }
    bool IsCrisp() const { return m_crisp; }

private:
    bool CreateRenderer();
    bool CreateTexture();
    void ApplyScaleMode();
    // Compares the back surface with the last frame shown, and remembers it when different.
    bool TakeChangedFrame();

    std::vector<uint16_t> m_shown;  // the frame on screen, rows packed
    bool m_needsRedraw = true;
    int m_shownCount = 0;
    SDL_Window* m_pWindow = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    SDL_Texture* m_pTexture = nullptr;
    MRect m_destination;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    bool m_software = false;
    bool m_crisp = true;
};
