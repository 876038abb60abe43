// The display in an SDL window: the back surface goes to the window's framebuffer, or through a GPU.
#pragma once

#include <array>
#include <vector>

#include "MDirect/MDirectLib/Display/private/MOwnedBackDDraw.h"
#include "MDirect/MDirectLib/Display/private/SurfaceScaler.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

// The back surface lives in our memory (the draw buffer writes it directly, it keeps its pixels
// between frames); Present shows it scaled to the window's output, aspect kept, with black bars
// where the aspects differ: by whole numbers with nearest-neighbour pixels from twice the frame's
// size on, filtered below (PlacePicture). No vsync: the frame loop paces.
//
// Two ways to the screen. Where a GPU draws (GpuProbe), the frame is uploaded into an RGB565
// streaming texture and an accelerated renderer scales it. Where GL would only rasterise on the
// CPU, loading it costs tens of megabytes and a texture upload plus a full-window draw every
// frame, so the frame goes instead straight into the window's framebuffer (SDL's window surface,
// XShm on X11): only the rectangles of the frame that changed are converted and scaled there
// (SurfaceScaler) and only their part of the window is sent to the display server.
// A frame identical to the one on screen is not shown again (a still screen costs next to
// nothing) unless the window needs drawing anew: exposed, resized, switched, or restored.
class MSdlDDraw : public MOwnedBackDDraw {
public:
    enum class Path { Automatic, Renderer, WindowSurface };

    // Automatic asks GpuProbe; the others are for tests and for a user's explicit choice.
    explicit MSdlDDraw(Path path = Path::Automatic) : m_requestedPath(path) {}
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
    // Whether frames go straight into the window's framebuffer (no renderer at all).
    bool UsesWindowSurface() const { return m_useSurface; }
    // Pixels of the window sent to the display server by the last frame shown.
    long GetLastUpdatedArea() const { return m_lastUpdatedArea; }
    // How many frames reached the screen (identical frames skipped).
    int GetShownCount() const { return m_shownCount; }
    // Where the frame is drawn in the window's output, and whether with hard pixel edges.
    const MRect& GetDestination() const { return m_destination; }
    bool IsCrisp() const { return m_crisp; }

    // At most this many changed rectangles are sent apart; more are merged into the last.
    static constexpr int kMaxChangedRects = 16;

private:
    bool CreatePresenter();
    bool CreateRenderer();
    bool AttachWindowSurface();
    int PresentToSurface();
    // Collects the changed rectangles of the back surface against the frame on screen, and
    // remembers the new frame. Returns how many (0: nothing changed).
    int TakeChangedRects();
    // Presents a frame whose back surface is as last shown: nothing is compared, and the
    // window is drawn only when it needs the whole picture again.
    int ShowUnchanged() override;
    bool CreateTexture();
    void ApplyScaleMode();

    std::vector<uint16_t> m_shown;  // the frame on screen, rows packed
    std::array<MRect, kMaxChangedRects> m_changed{};
    Path m_requestedPath = Path::Automatic;
    bool m_useSurface = false;
    SDL_Surface* m_pSurface = nullptr;  // the window's framebuffer, owned by the window
    pw::SurfaceScaler m_scaler;
    long m_lastUpdatedArea = 0;
    bool m_needsRedraw = true;
    bool m_backUnchanged = false;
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
