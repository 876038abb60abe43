// Frame pacing on the monotonic clock: when the next frame is due, and the game time it adds.
#pragma once

#include <cstdint>

// A frame is due once the interval has passed since the last frame began. The start of a frame
// is read when it begins, so a late frame is followed at once by the next only when that one is
// due too, and missed intervals are never made up; game time still grows by exactly one
// interval per frame, whatever the real time taken.
class MFramePacer {
public:
    // Sets the interval and restarts the frame clock now; game time stays.
    void SetInterval(int intervalMs);
    int GetInterval() const { return m_intervalMs; }
    // Back to the start: frame clock restarted now, game time 0.
    void Reset(int intervalMs);

    // Milliseconds until the given number of intervals has passed since the last frame began
    // (0 once it has): with 1, until the next frame is due.
    int MsUntilDue(int frames = 1) const;
    // How many intervals have passed since the last frame began, at most the given number: the
    // frames a wake may run back to back.
    int DueFrames(int most) const;
    // Marks the start of a frame (reads the clock again).
    void BeginFrame();
    // Adds one interval of game time.
    void EndFrame() { m_gameTimeMs += m_intervalMs; }

    int GetGameTime() const { return m_gameTimeMs; }

private:
    int m_intervalMs = 0;
    int64_t m_lastFrameMs = 0;
    int m_gameTimeMs = 0;
};
