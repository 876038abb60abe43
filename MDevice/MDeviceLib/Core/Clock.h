// The program's one monotonic millisecond clock, replaceable by a fake clock in tests.
#pragma once

#include <cstdint>

namespace pw {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual int64_t NowMs() const = 0;
};

// Milliseconds since the program started, from the monotonic clock (or the installed source).
int64_t NowMs();

// Installs a clock source; nullptr restores the real clock. Returns the previous source.
ClockSource* SetClockSource(ClockSource* source);

// A clock that moves only when told to. Installs itself for its lifetime.
class FakeClock : public ClockSource {
public:
    explicit FakeClock(int64_t startMs = 0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    int64_t NowMs() const override { return m_nowMs; }
    void Advance(int64_t ms) { m_nowMs += ms; }
    void Set(int64_t ms) { m_nowMs = ms; }

private:
    int64_t m_nowMs;
    ClockSource* m_previous;
};

}  // namespace pw
