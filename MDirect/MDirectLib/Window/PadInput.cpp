// Game controllers as keys: buttons, d-pad and stick pushes, releases and the held direction's repeat.
#include "MDirect/MDirectLib/Window/private/PadInput.h"

#include <algorithm>
#include <cstdlib>

#include "MDevice/MDeviceLib/Input/VirtualKeys.h"

namespace pw {

namespace {

bool IsDirection(PadButton button)
{
    return button == PadButton::DpadUp || button == PadButton::DpadDown || button == PadButton::DpadLeft ||
           button == PadButton::DpadRight;
}

}  // namespace

PadKey PadButtonKey(PadButton button)
{
    PadKey key;
    switch (button) {
    case PadButton::A: key.key = kVkReturn; break;
    case PadButton::B:
    case PadButton::Back: key.key = kVkEscape; break;
    case PadButton::X: key.key = 'H'; break;
    case PadButton::Y: key.key = 'U'; break;
    case PadButton::Start: key.key = 'P'; break;
    case PadButton::LeftShoulder:
        key.key = kVkTab;
        key.modifiers = kKeyModShift;
        break;
    case PadButton::RightShoulder: key.key = kVkTab; break;
    case PadButton::DpadUp: key.key = kVkUp; break;
    case PadButton::DpadDown: key.key = kVkDown; break;
    case PadButton::DpadLeft: key.key = kVkLeft; break;
    case PadButton::DpadRight: key.key = kVkRight; break;
    case PadButton::Count: break;
    }
    return key;
}

PadInput::PadInput()
{
    // Room for the pads a player plugs in, so that only an unusual number of them allocates.
    m_pads.reserve(4);
}

PadInput::Pad& PadInput::PadOf(int padId)
{
    for (Pad& pad : m_pads) {
        if (pad.id == padId) return pad;
    }
    Pad pad;
    pad.id = padId;
    m_pads.push_back(pad);
    return m_pads.back();
}

void PadInput::OnButton(int padId, PadButton button, bool down, int64_t nowMs)
{
    if (button < PadButton::A || button >= PadButton::Count) return;
    Pad& pad = PadOf(padId);
    bool& held = pad.held[static_cast<size_t>(button)];
    // A press is one key press; a report of the state the button already has is none.
    if (held == down) return;
    held = down;
    const PadKey key = PadButtonKey(button);
    const int source = static_cast<int>(button);
    if (down) {
        Press(padId, IsDirection(button) ? source : -1, key, nowMs);
    } else {
        Release(padId, source, key);
    }
}

PadInput::Direction PadInput::StickDirection(Direction held, int x, int y)
{
    const int ax = std::abs(x);
    const int ay = std::abs(y);
    if (held != Direction::None) {
        // How far the stick still leans the way it was pushed, and how far across it.
        int along = 0;
        int across = 0;
        switch (held) {
        case Direction::Left:
            along = -x;
            across = ay;
            break;
        case Direction::Right:
            along = x;
            across = ay;
            break;
        case Direction::Up:
            along = -y;
            across = ax;
            break;
        case Direction::Down:
            along = y;
            across = ax;
            break;
        case Direction::None: break;
        }
        const bool turned = across > kPadStickPushThreshold && across > along;
        if (along > kPadStickDeadZone && !turned) return held;
    }
    if (std::max(ax, ay) <= kPadStickPushThreshold) return Direction::None;
    if (ax >= ay) return x < 0 ? Direction::Left : Direction::Right;
    return y < 0 ? Direction::Up : Direction::Down;
}

int PadInput::DirectionKey(Direction direction)
{
    switch (direction) {
    case Direction::Up: return kVkUp;
    case Direction::Down: return kVkDown;
    case Direction::Left: return kVkLeft;
    case Direction::Right: return kVkRight;
    case Direction::None: break;
    }
    return 0;
}

void PadInput::OnStick(int padId, int x, int y, int64_t nowMs)
{
    Pad& pad = PadOf(padId);
    const Direction now = StickDirection(pad.stick, x, y);
    if (now == pad.stick) return;
    if (pad.stick != Direction::None) {
        PadKey up;
        up.key = DirectionKey(pad.stick);
        Release(padId, kStickSource, up);
    }
    pad.stick = now;
    if (now != Direction::None) {
        PadKey down;
        down.key = DirectionKey(now);
        Press(padId, kStickSource, down, nowMs);
    }
}

void PadInput::RemovePad(int padId)
{
    auto it = std::find_if(m_pads.begin(), m_pads.end(), [padId](const Pad& pad) { return pad.id == padId; });
    if (it == m_pads.end()) return;
    for (size_t i = 0; i < it->held.size(); ++i) {
        if (it->held[i]) Release(padId, static_cast<int>(i), PadButtonKey(static_cast<PadButton>(i)));
    }
    if (it->stick != Direction::None) {
        PadKey up;
        up.key = DirectionKey(it->stick);
        Release(padId, kStickSource, up);
    }
    if (m_repeat.active && m_repeat.padId == padId) m_repeat.active = false;
    m_pads.erase(it);
}

void PadInput::StopRepeat() { m_repeat.active = false; }

void PadInput::Press(int padId, int source, const PadKey& key, int64_t nowMs)
{
    Queue(key);
    // Only directions repeat; any other press ends a repeat, as another key does on a keyboard.
    m_repeat.active = source >= 0;
    if (!m_repeat.active) return;
    m_repeat.padId = padId;
    m_repeat.source = source;
    m_repeat.key = key.key;
    m_repeat.nextMs = nowMs + kPadRepeatDelayMs;
}

void PadInput::Release(int padId, int source, PadKey key)
{
    key.down = false;
    Queue(key);
    if (m_repeat.active && m_repeat.padId == padId && m_repeat.source == source) m_repeat.active = false;
}

void PadInput::Queue(const PadKey& key)
{
    // Every report is taken before SDL's next event is, so the queue holds at most what one report
    // or one removed pad makes; were it ever full, a late key is dropped rather than an early one.
    if (m_queueCount == kQueueSize) return;
    m_queue[static_cast<size_t>((m_queueHead + m_queueCount) % kQueueSize)] = key;
    ++m_queueCount;
}

bool PadInput::Take(int64_t nowMs, PadKey& key)
{
    if (m_queueCount > 0) {
        key = m_queue[static_cast<size_t>(m_queueHead)];
        m_queueHead = (m_queueHead + 1) % kQueueSize;
        --m_queueCount;
        return true;
    }
    if (!m_repeat.active || nowMs < m_repeat.nextMs) return false;
    key = PadKey{};
    key.key = m_repeat.key;
    key.repeat = true;
    // On time the repeats keep their beat; asked late, the one repeat stands for all that were
    // missed, not a burst of them.
    m_repeat.nextMs += kPadRepeatIntervalMs;
    if (m_repeat.nextMs <= nowMs) m_repeat.nextMs = nowMs + kPadRepeatIntervalMs;
    return true;
}

int PadInput::MsUntilNextKey(int64_t nowMs) const
{
    if (m_queueCount > 0) return 0;
    if (!m_repeat.active) return -1;
    return static_cast<int>(std::max<int64_t>(0, m_repeat.nextMs - nowMs));
}

}  // namespace pw
