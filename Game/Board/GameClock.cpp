// CGameClock: counts seconds on the program's millisecond clock, one per frame at most.
#include "Game/Board/GameClock.h"

#include <cstdint>

#include "Game/Board/BoardTypes.h"
#include "MDevice/MDeviceLib/Core/Clock.h"

void CGameClock::Start(int nSeconds)
{
    // A negative start is clamped to 0.
    m_nSeconds = nSeconds < 0 ? 0 : nSeconds;
    Resume();
}

void CGameClock::Resume()
{
    if (m_bRunning) return;
    m_bRunning = true;
    m_nInterval = pw::board::kClockSecondMs;
    m_nStart = pw::NowMs();
}

void CGameClock::Stop()
{
    m_bRunning = false;
    m_nStart = 0;
    m_nInterval = 0;
}

void CGameClock::Tick()
{
    if (!m_bRunning) return;
    const int64_t now = pw::NowMs();
    // m_nStart becomes the current reading rather than moving forward by one interval, so a late
    // frame drops the excess. Starting at 0, a Tick at 1250 counts one second, and the next second
    // ends at 2250.
    if (now >= m_nStart + m_nInterval) {
        m_nStart = now;
        Add(1);
    }
}

void CGameClock::Add(int nDelta)
{
    // The sum is taken in 64 bits so that adding to INT32_MAX clamps rather than overflowing.
    const int64_t sum = static_cast<int64_t>(m_nSeconds) + nDelta;
    m_nSeconds = sum < 0 ? 0 : (sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum));
}
