// Turns SDL events into the window system's events.
#include "MDevice/MDeviceLib/Window/SdlEventSource.h"

#include <SDL.h>

#include <cstring>

#include "MDevice/MDeviceLib/Input/VirtualKeys.h"

namespace pw {

namespace {

// The code of the user event that carries a terminate request ("PWTR"), so that any other user
// event is not taken for one.
constexpr Sint32 kTerminateRequestCode = 0x50575452;

unsigned ModifiersOf(Uint16 mod)
{
    unsigned modifiers = kKeyModNone;
    if (mod & KMOD_SHIFT) modifiers |= kKeyModShift;
    if (mod & KMOD_CTRL) modifiers |= kKeyModCtrl;
    if (mod & KMOD_ALT) modifiers |= kKeyModAlt;
    return modifiers;
}

MouseButton ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

bool TranslateWindowEvent(const SDL_WindowEvent& in, WindowEvent& out)
{
    switch (in.event) {
    case SDL_WINDOWEVENT_CLOSE: out.type = WindowEventType::CloseRequest; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = WindowEventType::FocusGained; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: out.type = WindowEventType::FocusLost; return true;
    case SDL_WINDOWEVENT_MAXIMIZED: out.type = WindowEventType::Maximized; return true;
    case SDL_WINDOWEVENT_RESTORED: out.type = WindowEventType::Restored; return true;
    case SDL_WINDOWEVENT_MOVED: out.type = WindowEventType::Moved; return true;
    // Every size change, whoever made it, comes as SIZE_CHANGED (RESIZED only for outside ones).
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        out.type = WindowEventType::Resized;
        out.x = in.data1;
        out.y = in.data2;
        return true;
    case SDL_WINDOWEVENT_EXPOSED: out.type = WindowEventType::Exposed; return true;
    default: return false;
    }
}

// Fills `out` from an SDL event; false for events the engine has no use for.
bool Translate(const SDL_Event& in, WindowEvent& out)
{
    out = WindowEvent{};
    switch (in.type) {
    case SDL_QUIT:
        out.type = WindowEventType::CloseRequest;
        return true;
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(in.window, out);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        out.type = WindowEventType::Exposed;
        return true;
    case SDL_MOUSEMOTION:
        out.type = WindowEventType::MouseMove;
        out.x = in.motion.x;
        out.y = in.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.type = in.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
        out.x = in.button.x;
        out.y = in.button.y;
        out.button = ButtonOf(in.button.button);
        return out.button != MouseButton::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = in.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.key = VirtualKeyFromKey(in.key.keysym.sym, in.key.keysym.scancode);
        out.modifiers = ModifiersOf(in.key.keysym.mod);
        out.repeat = in.key.repeat != 0;
        return true;
    case SDL_TEXTINPUT:
        out.type = WindowEventType::TextInput;
        std::strncpy(out.text, in.text.text, sizeof(out.text) - 1);
        return true;
    case SDL_USEREVENT:
        if (in.user.code != kTerminateRequestCode) return false;
        out.type = WindowEventType::TerminateRequest;
        return true;
    default:
        return false;
    }
}

// When its last window's close box is clicked SDL queues a quit of its own right behind the
// window's close. It is the same click, not a second request (which would skip past a screen that
// answered the first one by staying open), so it is taken out of the queue with the close.
void DropQuitBehindWindowClose(const SDL_Event& taken)
{
    if (taken.type != SDL_WINDOWEVENT || taken.window.event != SDL_WINDOWEVENT_CLOSE) return;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_QUIT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT);
    }
}

// Translates one event taken from SDL's queue; false when it is none of ours.
bool Take(const SDL_Event& in, WindowEvent& out)
{
    DropQuitBehindWindowClose(in);
    return Translate(in, out);
}

}  // namespace

bool SdlEventSource::WaitEvent(WindowEvent& event, int timeoutMs)
{
    SDL_Event sdlEvent;
    // Events the engine ignores do not end the wait early only to come back with nothing, but
    // they do end it: the caller then simply asks again with the time left.
    if (timeoutMs == 0) {
        while (SDL_PollEvent(&sdlEvent)) {
            if (Take(sdlEvent, event)) return true;
        }
        return false;
    }
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&sdlEvent) : SDL_WaitEventTimeout(&sdlEvent, timeoutMs);
    if (!got) return false;
    if (Take(sdlEvent, event)) return true;
    return WaitEvent(event, 0);
}

bool SdlEventSource::IsKeyDown(int virtualKey)
{
    SDL_Window* focus = SDL_GetKeyboardFocus();
    if (!focus) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    int scancodes[2] = {0, 0};
    int n = ScancodesFromVirtualKey(virtualKey, scancodes);
    // A letter is polled where the current layout has it, as its key events report it; a
    // layout without that Latin letter keeps the letter's usual position.
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        const SDL_Scancode placed = SDL_GetScancodeFromKey(SDLK_a + (virtualKey - 'A'));
        if (placed != SDL_SCANCODE_UNKNOWN) scancodes[0] = placed;
        n = 1;
    }
    for (int i = 0; i < n; ++i) {
        if (scancodes[i] > 0 && scancodes[i] < count && state[scancodes[i]]) return true;
    }
    return false;
}

void SdlEventSource::PostCloseRequest()
{
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SdlEventSource::PostTerminateRequest()
{
    SDL_Event terminate;
    SDL_zero(terminate);
    terminate.type = SDL_USEREVENT;
    terminate.user.code = kTerminateRequestCode;
    SDL_PushEvent(&terminate);
}

void SdlEventSource::SetTextInput(bool enabled)
{
    if (enabled) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace pw
