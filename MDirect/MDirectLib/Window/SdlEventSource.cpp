// Turns SDL events into the window system's events.
#include "MDirect/MDirectLib/Window/private/SdlEventSource.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDirect/MDirectLib/Window/private/PadInput.h"
#include "MDirect/MDirectLib/Window/private/SdlKeys.h"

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
    case SDL_QUIT: out.type = WindowEventType::CloseRequest; return true;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(in.window, out);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: out.type = WindowEventType::Exposed; return true;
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
    case SDL_TEXTINPUT: {
        out.type = WindowEventType::TextInput;
        // Copied up to the end of SDL's text or of our buffer, whichever comes first, always ended.
        const size_t length = strnlen(in.text.text, sizeof(out.text) - 1);
        std::memcpy(out.text, in.text.text, length);
        out.text[length] = '\0';
        return true;
    }
    case SDL_USEREVENT:
        if (in.user.code != kTerminateRequestCode) return false;
        out.type = WindowEventType::TerminateRequest;
        return true;
    default: return false;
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

// The pad controls the game uses, by SDL's button; Count for the others.
PadButton PadButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return PadButton::Count;
    }
}

}  // namespace

struct SdlEventSource::Pads {
    Pads() { open.reserve(4); }
    ~Pads()
    {
        for (SDL_JoystickID id : open) Release(id);
    }
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    // A pad is held by its instance id alone and found through SDL when needed: SDL closes every
    // pad itself when its game-controller support stops (with the window, see WindowSys), and an
    // id, never reused, then simply finds nothing.
    static void Release(SDL_JoystickID id)
    {
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(controller);
    }

    // SDL reports every pad present when its support starts and every one plugged in later.
    void Open(int deviceIndex)
    {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        if (id < 0) return;
        // Should SDL report a pad that is open already, it is not opened again: SDL would count
        // it open twice, and closing it once at its removal would leave it open.
        if (std::find(open.begin(), open.end(), id) != open.end()) return;
        if (!SDL_GameControllerOpen(deviceIndex)) {
            LogError("input: game controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
            return;
        }
        open.push_back(id);
    }
    void Close(SDL_JoystickID id)
    {
        auto it = std::find(open.begin(), open.end(), id);
        if (it == open.end()) return;
        Release(id);
        open.erase(it);
        input.RemovePad(id);
    }
    // Takes in one of SDL's game-controller events; false for any other event.
    bool Feed(const SDL_Event& in)
    {
        switch (in.type) {
        case SDL_CONTROLLERDEVICEADDED: Open(in.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(in.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const PadButton button = PadButtonOf(in.cbutton.button);
            if (button != PadButton::Count) {
                input.OnButton(in.cbutton.which, button, in.type == SDL_CONTROLLERBUTTONDOWN, NowMs());
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (in.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || in.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // The stick's whole position as SDL holds it now, both axes of it.
                SDL_GameController* controller = SDL_GameControllerFromInstanceID(in.caxis.which);
                if (controller) {
                    input.OnStick(in.caxis.which, SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                  SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY), NowMs());
                }
            }
            return true;
        default: return false;
        }
    }
    // The next key the pads made, as the keyboard would report it.
    bool TakeKey(WindowEvent& out)
    {
        PadKey key;
        if (!input.Take(NowMs(), key)) return false;
        out = WindowEvent{};
        out.type = key.down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.key = key.key;
        out.modifiers = key.modifiers;
        out.repeat = key.repeat;
        return true;
    }

    // Translates one event taken from SDL's queue; false when it is none of ours.
    bool Take(const SDL_Event& in, WindowEvent& out)
    {
        DropQuitBehindWindowClose(in);
        if (Feed(in)) return TakeKey(out);
        // A direction held while the window loses the focus does not go on repeating behind it.
        if (in.type == SDL_WINDOWEVENT && in.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.StopRepeat();
        return Translate(in, out);
    }

    std::vector<SDL_JoystickID> open;  // grows only when a pad is plugged in
    PadInput input;
};

SdlEventSource::SdlEventSource() : m_pads(std::make_unique<Pads>()) {}

SdlEventSource::~SdlEventSource() = default;

int SdlEventSource::PadCount() const
{
    int count = 0;
    for (SDL_JoystickID id : m_pads->open) count += SDL_GameControllerFromInstanceID(id) ? 1 : 0;
    return count;
}

bool SdlEventSource::WaitEvent(WindowEvent& event, int timeoutMs)
{
    // A pad event may stand for two keys (the stick turned from one direction to another).
    if (m_pads->TakeKey(event)) return true;
    SDL_Event sdlEvent;
    // Events the engine ignores do not end the wait early only to come back with nothing, but
    // they do end it: the caller then simply asks again with the time left.
    if (timeoutMs == 0) {
        // Right after a wait SDL has just gathered what the window system, the pads and the
        // input method had: what it queued is taken without asking all of them again, which
        // would cost each wake a round of reads on their sockets for nothing. Any other call
        // asks, as it has to see what came in since.
        if (m_queueFresh) {
            while (SDL_PeepEvents(&sdlEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
                if (m_pads->Take(sdlEvent, event)) return true;
            }
            m_queueFresh = false;
            return false;
        }
        while (SDL_PollEvent(&sdlEvent)) {
            if (m_pads->Take(sdlEvent, event)) return true;
        }
        return false;
    }
    // A held direction's next repeat ends the wait like an event.
    int wait = timeoutMs;
    const int repeatWait = m_pads->input.MsUntilNextKey(NowMs());
    if (repeatWait >= 0 && (wait < 0 || repeatWait < wait)) wait = repeatWait;
    // SDL gathers what came in once before it waits; finding no end-of-poll marker in its queue,
    // it would first gather everything once more, for nothing, as the wait's own gathering comes
    // right after. The marker left in the queue spares every wake that first round of reads.
    SDL_Event marker;
    SDL_zero(marker);
    marker.type = SDL_POLLSENTINEL;
    SDL_PushEvent(&marker);
    const int got = wait < 0 ? SDL_WaitEvent(&sdlEvent) : SDL_WaitEventTimeout(&sdlEvent, wait);
    m_queueFresh = true;
    if (got && m_pads->Take(sdlEvent, event)) return true;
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
