// The program's one window: creation, full screen, cursor, event pump, and events turned into engine calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "MDevice/MDeviceLib/Input/TextEditModel.h"
#include "MDevice/MDeviceLib/Window/CursorPlayer.h"
#include "MDevice/MDeviceLib/Window/MouseMapping.h"
#include "MDevice/MDeviceLib/Window/WindowEvent.h"

class MApplication;
class MInputSys;

namespace pw {
class MPlatformWindow;
class TerminationSignals;
}  // namespace pw

// What the window system needs from the device that owns it.
class MWindowHost {
public:
    virtual ~MWindowHost() = default;
    virtual MInputSys* GetInputSys() = 0;
    // The graphics system follows a window/full-screen switch; 0 when it could not.
    virtual int ChangeDisplayMode() = 0;
    // The window moved or changed size in window mode: the display recomputes where it draws.
    virtual void UpdateWindowRect() = 0;
    // The sound system hears about activation before the application does.
    virtual void OnSoundActivate(int active) = 0;
};

class WindowSys {
public:
    WindowSys();
    // Frees the cursor and the window.
    virtual ~WindowSys();
    WindowSys(const WindowSys&) = delete;
    WindowSys& operator=(const WindowSys&) = delete;

    // The desktop's handle of the window, for the display back-end; null before Init.
    virtual void* GetHwnd();
    // The single-line text field the GUI's edit box works through (focus, text, selection).
    virtual pw::TextEditModel* GetEditHwnd();
    virtual int ToggleFullScreen();
    virtual int IsFullScreen();
    // fromFile 1: name is a cursor file (".ani", ".cur" or ".ico"), read from the current folder.
    // fromFile 0: name is a built-in cursor resource id in decimal ("130"). 1 on success; on
    // failure 0 and the previous cursor is gone (no custom cursor: the pointer is hidden).
    virtual int LoadCursor(const char* name, int fromFile);
    // Asks the window to close, as if the user had closed it (the application may refuse).
    virtual void Close();
    // Handles every waiting event without waiting (or, while inactive, after waiting for one).
    // 0 once the window has been destroyed, else 1.
    virtual int PumpMessages();

    // 1 on success; 0 (with a log line) when the window cannot be created.
    int Init(MWindowHost* host, void* instance, const char* appName, int iconId, MApplication* application);
    // The frame loop's pump: while active it waits at most waitMs for the first event, while
    // inactive until an event comes. An animated cursor moves to its current step after the wait.
    int PumpMessages(int waitMs);
    // Frees the platform window; the device calls it after the display has let go of it.
    void DestroyPlatformWindow();
    // After Init: a termination signal becomes a terminate request in this window's event queue
    // (saved as a close, then the window goes whatever the application answers). Until the
    // platform window is freed.
    void WatchTerminationSignals(pw::TerminationSignals* signals);
    // Forgets the window, cursors and video without releasing them, for a process ending from
    // inside a frame whose display may be gone. Only destruction follows.
    void AbandonPlatform();

    // 1 when the game window has the keyboard focus (not the text field) and the key is down.
    int IsGameKeyDown(int virtualKey);
    // One event, as the pump hands it over; tests call it directly too.
    void HandleEvent(const pw::WindowEvent& event);
    // Events handled so far: the frame loop tells from it whether a pump brought input.
    unsigned long GetHandledEventCount() const { return m_handledEvents; }

    int IsActive() const { return m_active; }
    int IsQuit() const { return m_quit; }
    int GetClientWidth() const { return m_clientWidth; }
    int GetClientHeight() const { return m_clientHeight; }
    int HasCustomCursor() const { return m_customCursor; }
    const pw::CursorPlayer& GetCursor() const { return m_cursor; }

    // Before Init: take events from this source instead of the desktop's (tests), and pretend the
    // desktop has this width (0: ask the desktop).
    void SetEventSource(pw::MEventSource* source) { m_pInjectedSource = source; }
    void SetDesktopWidthOverride(int width) { m_desktopWidthOverride = width; }
    // Before Init: start full screen (1) or in a window (0) whatever the setting says, as the
    // command line asks; -1 follows the setting. The mode at closing is stored as always.
    void SetFullScreenOverride(int fullScreen) { m_fullScreenOverride = fullScreen; }

    // The window's place and size while it is an ordinary window: restored after full screen and
    // kept in the settings file.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = pw::kFrameWidth;
        int height = pw::kFrameHeight;
        bool positioned = false;  // false: centred on the desktop
    };
    const Placement& GetPlacement() const { return m_placement; }

private:
    bool CreatePlatformWindow(int iconId);
    // The stored place and size when they still fit a display, else the default size, centred.
    void ReadPlacement();
    // Takes the window's place and size while it is an ordinary window.
    void NotePlacement();
    bool EnterFullScreen();
    // A display attaching to the window may have the desktop create its window anew (a GL
    // renderer needs a GL window) with no more than its size and windowed place: the smallest
    // size, and the screen's place in full screen without a window manager, would be lost, and a
    // shown window would flash. So the window is created hidden and shown at the first pump,
    // when the display is in place, then given those and its stored place.
    void FinishPlatformWindow();
    // Moves the window to the placement's place.
    void PlaceWindow();
    // ToggleFullScreen; takePlacement false keeps the placement noted so far (the window's size
    // at the switch is not one the player chose).
    int SwitchFullScreen(bool takePlacement);
    void ApplyWindowPlacement();
    void OnCloseRequest();
    void OnTerminateRequest();
    void OnDisplayLost();
    void DestroyWindow();
    void OnMouseEvent(const pw::WindowEvent& event);
    void OnKeyEvent(const pw::WindowEvent& event);
    void OnActivate(int active);
    void ApplyCursor();
    int DesktopWidth() const;
    pw::MouseMapping CurrentMouseMapping() const;

    MWindowHost* m_pHost = nullptr;
    MInputSys* m_pInputSys = nullptr;
    MApplication* m_pApplication = nullptr;
    std::string m_appName;
    std::string m_settingsFile;
    // The desktop's window; made with the window system, it does nothing until Init.
    std::unique_ptr<pw::MPlatformWindow> m_pPlatform;
    std::unique_ptr<pw::MEventSource> m_pPlatformSource;
    pw::MEventSource* m_pInjectedSource = nullptr;
    pw::MEventSource* m_pSource = nullptr;
    pw::TerminationSignals* m_pSignals = nullptr;
    std::unique_ptr<pw::TextClipboard> m_pClipboard;
    pw::TextEditModel m_edit;
    pw::CursorPlayer m_cursor;
    int m_clientWidth = pw::kFrameWidth;
    int m_clientHeight = pw::kFrameHeight;
    int m_desktopWidthOverride = 0;
    int m_fullScreenOverride = -1;
    int m_active = 0;
    int m_quit = 0;
    int m_largeScreen = 1;
    int m_fullScreen = 0;
    int m_customCursor = 0;
    bool m_finishPending = false;
    Placement m_placement;
    // The placement before the last change, and the pump that changed it: a window manager may
    // report a maximized window's new size before its new state.
    Placement m_previousPlacement;
    unsigned m_pumpSerial = 0;
    unsigned long m_handledEvents = 0;
    unsigned m_placementSerial = 0;
};
