// Real SDL events for tests: a source that takes them from SDL's own queue exactly as the program
// does (while a fake clock stands in for the waiting), and builders that push into that queue the
// events a player's actions make, so that doubled, missing or mistranslated SDL events show.
#pragma once

#include <SDL.h>

#include <cstring>

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDirect/MDirectLib/Window/private/SdlEventSource.h"

namespace pw::test {

// The program's SdlEventSource, except that a wait with nothing queued moves the fake clock on
// instead of blocking (SDL's queue only fills when a test pushes into it).
class ClockedSdlEventSource : public pw::MEventSource {
public:
    explicit ClockedSdlEventSource(pw::FakeClock& clock) : m_clock(clock) {}

    bool WaitEvent(pw::WindowEvent& event, int timeoutMs) override
    {
        if (m_sdl.WaitEvent(event, 0)) return true;
        if (timeoutMs > 0) m_clock.Advance(timeoutMs);
        if (timeoutMs < 0) ++foreverWaits;
        return false;
    }
    bool IsKeyDown(int virtualKey) override { return m_sdl.IsKeyDown(virtualKey); }
    void PostCloseRequest() override { m_sdl.PostCloseRequest(); }
    void PostTerminateRequest() override { m_sdl.PostTerminateRequest(); }
    void SetTextInput(bool enabled) override { m_sdl.SetTextInput(enabled); }

    int foreverWaits = 0;

private:
    pw::FakeClock& m_clock;
    pw::SdlEventSource m_sdl;
};

inline Uint32 WindowIdOf(void* window) { return window ? SDL_GetWindowID(static_cast<SDL_Window*>(window)) : 0; }

inline bool PushSdl(SDL_Event& event) { return SDL_PushEvent(&event) == 1; }

inline bool PushMouseMotion(Uint32 windowId, int x, int y)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.x = x;
    event.motion.y = y;
    return PushSdl(event);
}

inline bool PushMouseButton(Uint32 windowId, bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return PushSdl(event);
}

// A key as SDL reports it: where it is on the keyboard (scancode) and what it means in the
// current layout (keycode).
inline bool PushKey(Uint32 windowId, bool down, SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod = KMOD_NONE,
                    bool repeat = false)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = keycode;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return PushSdl(event);
}

inline bool PushText(Uint32 windowId, const char* text)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return PushSdl(event);
}

inline bool PushWindowEvent(Uint32 windowId, Uint8 windowEvent, int data1 = 0, int data2 = 0)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = windowEvent;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return PushSdl(event);
}

inline bool PushQuit()
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_QUIT;
    return PushSdl(event);
}

// A game controller made of SDL's virtual joystick, in the standard controller layout (SDL maps
// a virtual pad's buttons and axes in the order of its own controller buttons and axes). Plugged
// in when made, pulled out when destroyed or told to; the program sees it through SDL's queue
// like a real pad. Made and gone while SDL's game-controller support runs (the window's life). SDL's dummy video driver
// never gives a window the keyboard focus, and SDL holds pad input back from a program without the focus: the pad's
// tests let it through.
class VirtualPad {
public:
    explicit VirtualPad(const char* name = "Test pad")
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0 || !SDL_IsGameController(index)) return;
        m_joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool IsPlugged() const { return m_joystick != nullptr; }
    bool SetButton(SDL_GameControllerButton button, bool down)
    {
        return m_joystick && SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0) == 0;
    }
    bool SetAxis(SDL_GameControllerAxis axis, Sint16 value)
    {
        return m_joystick && SDL_JoystickSetVirtualAxis(m_joystick, axis, value) == 0;
    }
    // Pulled out: SDL reports the pad's removal at its next event pump.
    void Unplug()
    {
        if (!m_joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        // The device index of a pad moves as others come and go; its instance id stays.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
    }

private:
    SDL_Joystick* m_joystick = nullptr;
};

// One click on the window's close box: SDL reports the window's close and, because it is its
// last window, a quit right after it.
inline bool PushCloseBoxClick(Uint32 windowId)
{
    return PushWindowEvent(windowId, SDL_WINDOWEVENT_CLOSE) && PushQuit();
}

}  // namespace pw::test
