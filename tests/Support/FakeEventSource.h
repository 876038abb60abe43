// A scripted event source for the window system: timed events, a key state, and a fake clock
// that moves forward while the loop "waits", so tests never sleep.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Window/WindowEvent.h"

namespace pw::test {

class FakeEventSource : public pw::MEventSource {
public:
    explicit FakeEventSource(pw::FakeClock& clock) : m_clock(clock) {}

    // Queues an event that arrives at the given time (now, when earlier).
    void At(int64_t timeMs, const pw::WindowEvent& event) { m_events.emplace(timeMs, event); }
    void Now(const pw::WindowEvent& event) { At(m_clock.NowMs(), event); }

    bool WaitEvent(pw::WindowEvent& event, int timeoutMs) override
    {
        waits.push_back(timeoutMs);
        const int64_t now = m_clock.NowMs();
        if (!m_events.empty()) {
            const int64_t due = m_events.begin()->first;
            const bool arrives = due <= now || timeoutMs < 0 || (timeoutMs > 0 && due <= now + timeoutMs);
            if (arrives) {
                if (due > now) m_clock.Set(due);
                event = m_events.begin()->second;
                m_events.erase(m_events.begin());
                return true;
            }
        }
        // Nothing arrives: a wait with a time-out lets that much time pass; a wait without one
        // would never end, which a test notices through `waits`.
        if (timeoutMs > 0) m_clock.Advance(timeoutMs);
        if (timeoutMs < 0) ++foreverWaits;
        return false;
    }

    bool IsKeyDown(int virtualKey) override { return keysDown.count(virtualKey) != 0; }
    void PostCloseRequest() override
    {
        pw::WindowEvent close;
        close.type = pw::WindowEventType::CloseRequest;
        Now(close);
    }
    void PostTerminateRequest() override { Now(SimpleEventOf(pw::WindowEventType::TerminateRequest)); }
    void SetTextInput(bool enabled) override { textInput = enabled; }

    std::set<int> keysDown;
    std::vector<int> waits;
    int foreverWaits = 0;
    bool textInput = true;

private:
    static pw::WindowEvent SimpleEventOf(pw::WindowEventType type)
    {
        pw::WindowEvent event;
        event.type = type;
        return event;
    }

    pw::FakeClock& m_clock;
    std::multimap<int64_t, pw::WindowEvent> m_events;
};

inline pw::WindowEvent MouseEvent(pw::WindowEventType type, int x, int y,
                                  pw::MouseButton button = pw::MouseButton::None)
{
    pw::WindowEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

inline pw::WindowEvent KeyEvent(pw::WindowEventType type, int key, unsigned modifiers = 0, bool repeat = false)
{
    pw::WindowEvent event;
    event.type = type;
    event.key = key;
    event.modifiers = modifiers;
    event.repeat = repeat;
    return event;
}

inline pw::WindowEvent SimpleEvent(pw::WindowEventType type)
{
    pw::WindowEvent event;
    event.type = type;
    return event;
}

}  // namespace pw::test
