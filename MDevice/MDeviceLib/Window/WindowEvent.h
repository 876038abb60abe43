// The platform events the window system handles, and the source it takes them from.
#pragma once

namespace pw {

enum class WindowEventType {
    None,
    CloseRequest,      // the user (or WindowSys::Close) asks to close the window
    TerminateRequest,  // a termination signal came: save as a close does, then end regardless
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    TextInput,  // typed text, UTF-8 in `text`
    FocusGained,
    FocusLost,
    Maximized,  // the window manager maximized the window (its maximize box)
    Restored,   // the window left the minimized (or maximized) state
    Moved,
    Resized,  // the window's size changed; x and y hold the new width and height
    Exposed,  // the window must be drawn again
};

enum class MouseButton { None, Left, Right, Middle };

enum KeyModifier : unsigned {
    kKeyModNone = 0,
    kKeyModShift = 1u << 0,
    kKeyModCtrl = 1u << 1,
    kKeyModAlt = 1u << 2,
};

struct WindowEvent {
    WindowEventType type = WindowEventType::None;
    int x = 0;  // mouse position in window coordinates
    int y = 0;
    MouseButton button = MouseButton::None;
    int key = 0;  // virtual key (VirtualKeys.h), 0 for keys the engine has no code for
    unsigned modifiers = kKeyModNone;
    bool repeat = false;  // a key-down that the keyboard's auto-repeat made
    char text[32] = {};
};

// Where the window system's events and the keyboard state come from: the desktop in the program, a
// scripted queue in tests (which also moves a fake clock while "waiting").
class MEventSource {
public:
    virtual ~MEventSource() = default;
    // Takes the next event. Waits at most timeoutMs for one (0: do not wait, negative: wait
    // until one comes). Returns false when none came.
    virtual bool WaitEvent(WindowEvent& event, int timeoutMs) = 0;
    // Whether the key is down while our window has the keyboard focus.
    virtual bool IsKeyDown(int virtualKey) = 0;
    // Queues a close request that a waiting WaitEvent wakes up for; callable from any thread.
    virtual void PostCloseRequest() = 0;
    // Queues a terminate request the same way; callable from any thread.
    virtual void PostTerminateRequest() = 0;
    // Starts or stops the delivery of TextInput events (typed characters).
    virtual void SetTextInput(bool enabled) = 0;
};

}  // namespace pw
