// The desktop's window under the engine's window system: the video service, the one window, its
// place, size and full-screen state, the pointer's visibility and the source of its events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace pw {

class MEventSource;

// A rectangle on the desktop, in the desktop's pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// What the window system asks of the desktop. It decides when and why; this only carries it out.
// Calls about the window do nothing (and getters answer false) while there is none.
class MPlatformWindow {
public:
    virtual ~MPlatformWindow() = default;

    // Starts the desktop's video service unless it runs already, and its game-controller service
    // if it can (without it the game plays on with the mouse and the keyboard). False (logged)
    // when there is no video. The desktop's own handling of termination signals stays off: they
    // are the program's business.
    virtual bool StartVideo() = 0;
    // Stops the game-controller service StartVideo started (closing any pad still open).
    virtual void StopControllers() = 0;
    // Whether StartVideo started the video service, so that StopVideo ends it; cursors made for
    // the window must be freed before that.
    virtual bool OwnsVideo() const = 0;
    virtual void StopVideo() = 0;
    // Forgets the window and the services without releasing them, for a process ending from a
    // state in which releasing them could fail.
    virtual void Abandon() = 0;

    // The first display's width; 0 when it cannot be told.
    virtual int DesktopWidth() = 0;
    virtual int DisplayCount() = 0;
    virtual bool DisplayBounds(int display, ScreenRect& bounds) = 0;
    // The bounds less what the desktop keeps for itself (panels, docks).
    virtual bool DisplayUsableBounds(int display, ScreenRect& bounds) = 0;

    // A resizable window of this inside size, hidden and centred. False (logged) when the desktop
    // refuses it.
    virtual bool Create(const char* title, int width, int height) = 0;
    // The window's icon from width x height ARGB pixels, rows from the top.
    virtual void SetIcon(const std::uint32_t* argb, int width, int height) = 0;
    virtual void Destroy() = 0;
    // The desktop's own handle of the window, for the display back-end; null when there is none.
    virtual void* NativeHandle() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Raise() = 0;
    // Out of the maximized or minimized state.
    virtual void Restore() = 0;
    virtual void SetMinimumSize(int width, int height) = 0;
    // The place of the window's inside on the desktop.
    virtual void SetPosition(int x, int y) = 0;
    virtual void Center() = 0;
    virtual bool GetPosition(int& x, int& y) = 0;
    // The size of the window's inside.
    virtual void SetSize(int width, int height) = 0;
    virtual bool GetSize(int& width, int& height) = 0;
    // The display the window is on; -1 when it cannot be told.
    virtual int DisplayIndex() = 0;
    // Desktop full screen on, or back to a window; false when the desktop refused (LastError).
    virtual bool SetFullScreen(bool fullScreen) = 0;
    // Neither full screen nor maximized nor minimized: its place and size are the player's.
    virtual bool IsOrdinary() = 0;
    // What the desktop said about its last refusal.
    virtual const char* LastError() = 0;

    // The desktop's pointer over the window, shown or hidden.
    virtual void ShowPointer(bool shown) = 0;
    // The window's events, keyboard state and game controllers; needs the video service.
    virtual std::unique_ptr<MEventSource> CreateEventSource() = 0;
    // Called once, on the thread that found it, when the connection to the desktop's display
    // breaks for good (its server ended): the process ends right after it returns, and nothing
    // in it may touch the window or the display. Null stops it. Only desktops that report a
    // lost display (X11) call it.
    virtual void SetDisplayLostHandler(std::function<void()> handler) = 0;
};

// The desktop's window for this platform.
std::unique_ptr<MPlatformWindow> CreatePlatformWindow();

}  // namespace pw
