// The mix's peak limiter: instant gain reduction at an overload, smooth recovery afterwards.
#include "MDirect/MDirectLib/Audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"

namespace pw::audio {

namespace {

// A gain this close to unity is unity: the remaining step is far below audibility, and an
// exponential recovery would otherwise never arrive.
constexpr float kUnitySnap = 1.0f - 1.0e-4f;

}  // namespace

MixLimiter::MixLimiter()
    : m_release(static_cast<float>(1.0 - std::exp(-1000.0 / (kLimiterReleaseMs * static_cast<double>(kMixRate)))))
{
}

void MixLimiter::Process(float* stereo, int frames)
{
    // At unity, a run with no value beyond the ceiling passes unchanged, and looking for one
    // is a loop the compiler runs several values at a time: the common case, music alone,
    // costs a fraction of the frame-by-frame walk.
    if (m_gain == 1.0f) {
        int over = 0;
        for (int i = 0; i < frames * kMixChannels; ++i) over |= std::fabs(stereo[i]) > kLimiterCeiling;
        if (over == 0) return;
    }
    for (int frame = 0; frame < frames; ++frame, stereo += kMixChannels) {
        if (m_gain < 1.0f) {
            m_gain += (1.0f - m_gain) * m_release;
            if (m_gain > kUnitySnap) m_gain = 1.0f;
        }
        const float peak = std::max(std::fabs(stereo[0]), std::fabs(stereo[1]));
        if (peak * m_gain > kLimiterCeiling) m_gain = kLimiterCeiling / peak;
        if (m_gain == 1.0f) continue;
        stereo[0] *= m_gain;
        stereo[1] *= m_gain;
    }
}

}  // namespace pw::audio
