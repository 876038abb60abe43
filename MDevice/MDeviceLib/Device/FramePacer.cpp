// Frame pacing on pw::NowMs.
#include "MDevice/MDeviceLib/Device/FramePacer.h"

#include <algorithm>

#include "MDevice/MDeviceLib/Core/Clock.h"

// A negative interval counts as 0. Timing restarts from now, so no frame is due at once.
void MFramePacer::SetInterval(int intervalMs)
{
    m_intervalMs = std::max(intervalMs, 0);
    m_lastFrameMs = pw::NowMs();
}

void MFramePacer::Reset(int intervalMs)
{
    SetInterval(intervalMs);
    m_gameTimeMs = 0;
}

// Gives the milliseconds until frames intervals (at least one) have passed since the last frame.
// Example: interval 20, frames 2, last frame 100, now 110 gives 30. The cap at span applies if the
// clock reads earlier than the last frame.
int MFramePacer::MsUntilDue(int frames) const
{
    const int64_t span = int64_t(m_intervalMs) * std::max(frames, 1);
    const int64_t left = m_lastFrameMs + span - pw::NowMs();
    return left <= 0 ? 0 : static_cast<int>(std::min(left, span));
}

// Counts whole intervals passed, capped at most. Example: interval 20 and 65 ms passed give 3, or
// 2 if most is 2. A zero interval allows at most one frame.
int MFramePacer::DueFrames(int most) const
{
    const int64_t passed = pw::NowMs() - m_lastFrameMs;
    if (passed < m_intervalMs) return 0;
    if (m_intervalMs <= 0) return std::min(most, 1);
    return static_cast<int>(std::min<int64_t>(passed / m_intervalMs, most));
}

void MFramePacer::BeginFrame() { m_lastFrameMs = pw::NowMs(); }
