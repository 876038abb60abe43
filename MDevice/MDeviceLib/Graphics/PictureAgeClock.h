// The clock a picture cache's idle budgets count down with.
#pragma once

#include <atomic>
#include <limits>

namespace pw {

// What the idle budgets of a picture cache count down with: the milliseconds of frames
// presented so far. Each picture keeps the moment its budget runs out, so a frame lowers every
// budget by moving the clock alone; the earliest of those moments says when the cache next has
// to be looked through. Atomic because a loading thread sets the budgets of the pictures it
// loads while frames are presented.
struct PictureAgeClock {
    std::atomic<long long> nowMs{0};
    std::atomic<long long> earliestRunOutMs{std::numeric_limits<long long>::max()};
};

}  // namespace pw
