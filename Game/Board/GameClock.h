// CGameClock: the game time in whole seconds, the player's score.
#pragma once

#include <cstdint>

class CGameClock {
public:
    // seconds = s, then Resume.
    void Start(int nSeconds);
    // Begins a new second now unless the clock already runs.
    void Resume();
    // Stops and discards the part of the current second already elapsed.
    void Stop();
    // Once per frame: counts at most one second.
    void Tick();
    // Adds (or with a negative value takes) seconds; never below 0. Works while stopped.
    void Add(int nDelta);

    int GetSeconds() const { return m_nSeconds; }
    bool IsRunning() const { return m_bRunning; }

private:
    int m_nSeconds = 0;
    int m_nInterval = 0;
    // Clock reading at which the current second began; kept with a separate running flag so
    // that a clock started at reading 0 (a fresh fake clock) is not mistaken for a stopped one.
    int64_t m_nStart = 0;
    bool m_bRunning = false;
};
