// The program's one monotonic millisecond clock.
#include "MDevice/MDeviceLib/Core/Clock.h"

#include <atomic>
#include <chrono>

namespace pw {
namespace {

// Taken during static initialisation, so real times count from about program start.
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
std::atomic<ClockSource*> g_source{nullptr};

}  // namespace

int64_t NowMs()
{
    // An installed source overrides the real clock.
    if (ClockSource* source = g_source.load()) return source->NowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count();
}

ClockSource* SetClockSource(ClockSource* source) { return g_source.exchange(source); }

// Remembers the source it replaced and restores it on destruction, so nested fake clocks must end
// in reverse order.
FakeClock::FakeClock(int64_t startMs) : m_nowMs(startMs), m_previous(SetClockSource(this)) {}

FakeClock::~FakeClock() { SetClockSource(m_previous); }

}  // namespace pw
