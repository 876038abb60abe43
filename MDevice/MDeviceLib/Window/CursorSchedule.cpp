// The timing of animated cursors.
#include "MDevice/MDeviceLib/Window/CursorSchedule.h"

namespace pw {

void CursorSchedule::Reset(const std::vector<CursorStep>& steps, int64_t nowMs)
{
    m_steps = steps;
    m_step = 0;
    m_stepStartMs = nowMs;
    m_cycleMs = 0;
    for (const CursorStep& step : m_steps) m_cycleMs += step.durationMs > 0 ? step.durationMs : 0;
}

void CursorSchedule::Clear()
{
    m_steps.clear();
    m_step = 0;
    m_cycleMs = 0;
}

int CursorSchedule::CurrentFrame() const { return m_steps.empty() ? -1 : m_steps[m_step].frame; }

bool CursorSchedule::Advance(int64_t nowMs)
{
    if (m_steps.size() < 2 || m_cycleMs <= 0) return false;
    const int before = CurrentFrame();
    // After a long stall (an inactive window pumps no events) whole turns are skipped at once.
    if (nowMs - m_stepStartMs > m_cycleMs) m_stepStartMs += (nowMs - m_stepStartMs) / m_cycleMs * m_cycleMs;
    // Steps of no time are passed over; the cycle has time, so this ends.
    while (nowMs - m_stepStartMs >= m_steps[m_step].durationMs) {
        m_stepStartMs += m_steps[m_step].durationMs > 0 ? m_steps[m_step].durationMs : 0;
        m_step = (m_step + 1) % m_steps.size();
    }
    return CurrentFrame() != before;
}

}  // namespace pw
