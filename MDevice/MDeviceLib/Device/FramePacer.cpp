// Frame pacing on pw::NowMs.
#include "MDevice/MDeviceLib/Device/FramePacer.h"

#include <algorithm>

#include "MDevice/MDeviceLib/Core/Clock.h"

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

bool MFramePacer::IsDue() const { return pw::NowMs() >= m_lastFrameMs + m_intervalMs; }

int MFramePacer::MsUntilDue() const
{
    const int64_t left = m_lastFrameMs + m_intervalMs - pw::NowMs();
    return left <= 0 ? 0 : static_cast<int>(std::min<int64_t>(left, m_intervalMs));
}

void MFramePacer::BeginFrame() { m_lastFrameMs = pw::NowMs(); }
