// CompleteAniPlayer: plays one titled animation of the completion window frame by frame at its
// own pace, once or repeated.
#pragma once

#include <cstdint>
#include <string>

#include "Game/Board/BoardTypes.h"

class CompleteAniPlayer {
public:
    // repeat 1: play once and stay on the last frame; 0: loop; n > 1: play n times.
    void Init(const std::string& strTitle, int nFrameCount, int nIntervalMs, int nRepeat, int64_t nNow);
    // Time for the next frame (interval elapsed since the last step)?
    bool IsDue(int64_t nNow) const { return nNow - m_nClock >= m_nInterval; }
    // Steps one frame and restarts the interval; 1 while running, 0 once it has finished.
    int Advance(int64_t nNow);

    const std::string& GetTitle() const { return m_strTitle; }
    int GetFrame() const { return m_nFrame; }
    int GetFrameCount() const { return m_nFrameCount; }
    BoardPoint m_ptPos;

private:
    std::string m_strTitle;
    int m_nFrame = 0;
    int m_nFrameCount = 0;
    int m_nRepeat = 1;
    int m_nInterval = 0;
    int64_t m_nClock = 0;
};

// A one-shot delay: off, or running since a start for an interval.
class CompleteTimer {
public:
    void Start(int nIntervalMs, int64_t nNow)
    {
        m_bOn = true;
        m_nInterval = nIntervalMs;
        m_nStart = nNow;
    }
    void Stop() { m_bOn = false; }
    bool IsOn() const { return m_bOn; }
    bool HasElapsed(int64_t nNow) const { return m_bOn && nNow - m_nStart >= m_nInterval; }

private:
    bool m_bOn = false;
    int m_nInterval = 0;
    int64_t m_nStart = 0;
};
