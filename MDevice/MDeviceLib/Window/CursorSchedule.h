// Which frame of an animated cursor shows at a given time: the steps played in a loop.
#pragma once

#include <cstdint>
#include <vector>

#include "MDevice/MDeviceLib/Window/CursorFile.h"

namespace pw {

class CursorSchedule {
public:
    // Starts the steps at nowMs with the first one.
    void Reset(const std::vector<CursorStep>& steps, int64_t nowMs);
    void Clear();

    // Moves to the step due at nowMs; true when that shows another frame.
    bool Advance(int64_t nowMs);
    // The frame of the current step; -1 without steps.
    int CurrentFrame() const;

private:
    std::vector<CursorStep> m_steps;
    size_t m_step = 0;
    int64_t m_stepStartMs = 0;
    int64_t m_cycleMs = 0;
};

}  // namespace pw
