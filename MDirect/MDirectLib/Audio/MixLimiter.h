// The last stage of the mix: a peak limiter that keeps overlapping sounds from clipping.
#pragma once

namespace pw::audio {

// Effects are made loud on their own, so two or three of them starting together (a removal in a
// series plays three) sum beyond what 16 bits hold, and cutting the sum off at full scale is a
// harsh crackle. The limiter turns the whole mix down just enough instead: at once when a frame
// would pass the ceiling, and back up to unity smoothly afterwards. Both channels share one
// gain, so the stereo picture stays. While nothing overloads it the gain is exactly 1 and the
// mix passes unchanged, so the volume mappings hold exactly.
class MixLimiter {
public:
    MixLimiter();

    // Scales interleaved stereo frames (16-bit sample units) in place so that no value's
    // magnitude exceeds kLimiterCeiling.
    void Process(float* stereo, int frames);
    // 1 when the mix passes unchanged, below 1 while turned down.
    float Gain() const { return m_gain; }

private:
    float m_gain = 1.0f;
    // The share of the distance back to unity the gain recovers per frame.
    float m_release;
};

}  // namespace pw::audio
