// The desktop's window over SDL2's video, and the factory that picks it.
#include <SDL.h>

#include <utility>

#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDirect/MDirectLib/Window/PlatformWindow.h"
#include "MDirect/MDirectLib/Window/private/DisplayLoss.h"
#include "MDirect/MDirectLib/Window/private/SdlEventSource.h"

namespace pw {
namespace {

ScreenRect FromSdl(const SDL_Rect& rect) { return ScreenRect{rect.x, rect.y, rect.w, rect.h}; }

// Holds one SDL window and two flags recording which SDL subsystems this object started itself, so
// that the Stop calls shut down only what it started and leave alone anything started elsewhere.
class SdlPlatformWindow : public MPlatformWindow {
public:
    ~SdlPlatformWindow() override = default;

    bool StartVideo() override
    {
        // The hint is set before video starts, so SDL installs no signal handlers of its own and
        // the program's handling of termination signals stays as it is.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // When video is already running, this object uses it without owning it, and StopVideo
        // later leaves it running.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                LogError("window: SDL video cannot start: %s", SDL_GetError());
                return false;
            }
            m_ownsVideo = true;
        }
        // If game-controller support cannot start, that is only logged: the window still starts,
        // just without pads.
        m_ownsControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!m_ownsControllers) LogError("window: no game controllers: %s", SDL_GetError());
        return true;
    }
    void StopControllers() override
    {
        // Stopping this support makes SDL close every pad it opened, so the event source's held
        // pad ids then find nothing.
        if (m_ownsControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m_ownsControllers = false;
    }
    bool OwnsVideo() const override { return m_ownsVideo; }
    void StopVideo() override
    {
        if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_ownsVideo = false;
    }
    void Abandon() override
    {
        // Forgets the window and both ownerships without calling SDL, so a later Destroy,
        // StopVideo or StopControllers does nothing.
        m_window = nullptr;
        m_ownsVideo = false;
        m_ownsControllers = false;
    }

    int DesktopWidth() override
    {
        SDL_DisplayMode mode;
        // Only display 0 is asked; 0 stands for a failed query.
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
        return mode.w;
    }
    int DisplayCount() override { return SDL_GetNumVideoDisplays(); }
    bool DisplayBounds(int display, ScreenRect& bounds) override
    {
        SDL_Rect rect;
        if (SDL_GetDisplayBounds(display, &rect) != 0) return false;
        bounds = FromSdl(rect);
        return true;
    }
    bool DisplayUsableBounds(int display, ScreenRect& bounds) override
    {
        SDL_Rect rect;
        if (SDL_GetDisplayUsableBounds(display, &rect) != 0) return false;
        bounds = FromSdl(rect);
        return true;
    }

    bool Create(const char* title, int width, int height) override
    {
        // The window starts hidden and resizable; it appears only once Show is called.
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
        m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!m_window) {
            LogError("window: SDL_CreateWindow failed: %s", SDL_GetError());
            return false;
        }
        return true;
    }
    void SetIcon(const std::uint32_t* argb, int width, int height) override
    {
        // argb must hold width*height pixels in rows of width*4 bytes; a 32x32 icon, for example,
        // has rows of 128 bytes.
        if (!m_window) return;
        // SDL only reads the pixels, whatever the pointer's constness says.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                                                  width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        // The surface only wraps the caller's pixels, so freeing it right after leaves those
        // pixels untouched.
        SDL_SetWindowIcon(m_window, surface);
        SDL_FreeSurface(surface);
    }
    void Destroy() override
    {
        if (m_window) SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    void* NativeHandle() override { return m_window; }
    void Show() override
    {
        if (m_window) SDL_ShowWindow(m_window);
    }
    void Hide() override
    {
        if (m_window) SDL_HideWindow(m_window);
    }
    void Raise() override
    {
        if (m_window) SDL_RaiseWindow(m_window);
    }
    void Restore() override
    {
        if (m_window) SDL_RestoreWindow(m_window);
    }
    void SetMinimumSize(int width, int height) override
    {
        if (m_window) SDL_SetWindowMinimumSize(m_window, width, height);
    }
    void SetPosition(int x, int y) override
    {
        if (m_window) SDL_SetWindowPosition(m_window, x, y);
    }
    // SDL's centering value goes through SetPosition, so centering does nothing while there is no
    // window.
    void Center() override { SetPosition(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED); }
    bool GetPosition(int& x, int& y) override
    {
        if (!m_window) return false;
        SDL_GetWindowPosition(m_window, &x, &y);
        return true;
    }
    void SetSize(int width, int height) override
    {
        if (m_window) SDL_SetWindowSize(m_window, width, height);
    }
    bool GetSize(int& width, int& height) override
    {
        if (!m_window) return false;
        SDL_GetWindowSize(m_window, &width, &height);
        return true;
    }
    // -1 with no window, matching the negative value SDL returns when it fails.
    int DisplayIndex() override { return m_window ? SDL_GetWindowDisplayIndex(m_window) : -1; }
    bool SetFullScreen(bool fullScreen) override
    {
        if (!m_window) return false;
        // Desktop full screen takes the desktop's current mode without switching modes; a flag of
        // 0 returns the window to windowed.
        return SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    }
    bool IsOrdinary() override
    {
        if (!m_window) return false;
        // Ordinary means not full screen, not maximized and not minimized; with no window the
        // answer is false.
        return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) ==
               0;
    }
    const char* LastError() override { return SDL_GetError(); }

    void ShowPointer(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }
    std::unique_ptr<MEventSource> CreateEventSource() override { return std::make_unique<SdlEventSource>(); }
    // The handler is passed on to WatchDisplayLoss, where an empty function stops the watching.
    void SetDisplayLostHandler(std::function<void()> handler) override { WatchDisplayLoss(std::move(handler)); }

private:
    SDL_Window* m_window = nullptr;
    // True only when StartVideo itself started SDL's video.
    bool m_ownsVideo = false;
    bool m_ownsControllers = false;  // SDL's game-controller support started with the window
};

}  // namespace

// The new window holds no SDL state yet, and nothing is owned until StartVideo succeeds.
std::unique_ptr<MPlatformWindow> CreatePlatformWindow() { return std::make_unique<SdlPlatformWindow>(); }

}  // namespace pw
