// Game controllers as keys: each pad button, d-pad direction and left-stick push becomes the key a
// keyboard player would press, so that every screen and dialog answers a pad as it answers keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MDevice/MDeviceLib/Window/WindowEvent.h"

namespace pw {

// The pad controls that mean something to the game, in the standard controller layout (A is the
// lower face button, B the right one, X the left one, Y the upper one).
enum class PadButton : int {
    A,              // Enter: selects the cell under the board cursor, presses the focused or default button
    B,              // Escape: back (the game's menu, a dialog's cancel)
    X,              // H: hint
    Y,              // U: undo
    Back,           // Escape: the game's menu
    Start,          // P: pause
    LeftShoulder,   // Shift+Tab: the previous control
    RightShoulder,  // Tab: the next control
    DpadUp,         // the arrows
    DpadDown,
    DpadLeft,
    DpadRight,
    Count,
};

// The stick's range is -32768..32767 on each axis, negative to the left and upwards. Past the
// push threshold it counts as pushed in the direction of its larger axis; it counts as let go
// only once back inside the dead zone, so a stick resting near the threshold does not chatter.
inline constexpr int kPadStickPushThreshold = 16384;
inline constexpr int kPadStickDeadZone = 8000;
// A held direction repeats like a keyboard's arrow: first after the delay, then every interval.
inline constexpr int kPadRepeatDelayMs = 400;
inline constexpr int kPadRepeatIntervalMs = 100;

// One key a pad action stands for.
struct PadKey {
    bool down = true;
    int key = 0;  // virtual key (VirtualKeys.h)
    unsigned modifiers = kKeyModNone;
    bool repeat = false;  // a held direction's repeat
};

// The key each pad button stands for.
PadKey PadButtonKey(PadButton button);

// Turns pad input into key presses and releases, several pads at once, each known by its id.
// Times come from the caller, so the repeat is driven by whatever clock the caller has. The last
// direction pushed on any pad is the one that repeats, as the last key pressed does on a keyboard.
class PadInput {
public:
    PadInput();

    // A pad's buttons and stick; a pad unheard of so far is added on its first report.
    void OnButton(int padId, PadButton button, bool down, int64_t nowMs);
    // The left stick's position, both axes together: SDL reports a diagonal push one axis at a
    // time, and the first alone would pass for a push straight along it.
    void OnStick(int padId, int x, int y, int64_t nowMs);
    // The pad is gone: what it held is released.
    void RemovePad(int padId);
    // Nothing repeats until a direction is pushed anew (the window lost the focus).
    void StopRepeat();

    // The next key: queued presses and releases first, then a repeat that is due.
    bool Take(int64_t nowMs, PadKey& key);
    // 0 when a key is waiting, the milliseconds until the next repeat, -1 when nothing repeats.
    int MsUntilNextKey(int64_t nowMs) const;
    int PadCount() const { return static_cast<int>(m_pads.size()); }

private:
    enum class Direction : int { None, Up, Down, Left, Right };
    // Where a repeating direction comes from: a d-pad button or (kStickSource) the stick.
    static constexpr int kStickSource = static_cast<int>(PadButton::Count);
    static constexpr int kQueueSize = 32;

    struct Pad {
        int id = 0;
        std::array<bool, static_cast<std::size_t>(PadButton::Count)> held{};
        Direction stick = Direction::None;
    };
    struct Repeat {
        bool active = false;
        int padId = 0;
        int source = 0;
        int key = 0;
        int64_t nextMs = 0;
    };

    Pad& PadOf(int padId);
    static Direction StickDirection(Direction held, int x, int y);
    static int DirectionKey(Direction direction);
    void Press(int padId, int source, const PadKey& key, int64_t nowMs);
    void Release(int padId, int source, PadKey key);
    void Queue(const PadKey& key);

    std::vector<Pad> m_pads;  // grows only when a pad arrives
    std::array<PadKey, kQueueSize> m_queue{};
    int m_queueHead = 0;
    int m_queueCount = 0;
    Repeat m_repeat;
};

}  // namespace pw
