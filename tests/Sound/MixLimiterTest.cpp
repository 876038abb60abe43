// The mix's peak limiter on its own: transparent below the ceiling, never above it, one gain for
// both channels, and a smooth return to unity.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"
#include "MDirect/MDirectLib/Audio/MixLimiter.h"

namespace pw::audio {
namespace {

// Interleaved stereo frames of a sine with the given peak, the right channel at half level.
std::vector<float> Sine(int frames, double peak, double hertz = 440.0)
{
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        const double value = peak * std::sin(2.0 * M_PI * hertz * i / kMixRate);
        out.push_back(static_cast<float>(value));
        out.push_back(static_cast<float>(value / 2));
    }
    return out;
}

float MaxMagnitude(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(MixLimiter, BelowTheCeilingTheMixPassesUnchanged)
{
    for (double peak : {0.0, 1000.0, 19660.0, 30000.0, static_cast<double>(kLimiterCeiling)}) {
        MixLimiter limiter;
        const std::vector<float> in = Sine(kMixRate / 10, peak);
        std::vector<float> out = in;
        limiter.Process(out.data(), kMixRate / 10);
        EXPECT_EQ(in, out) << peak;
        EXPECT_EQ(1.0f, limiter.Gain()) << peak;
    }
}

TEST(MixLimiter, OverloadsNeverPassTheCeilingAndBothChannelsShareTheGain)
{
    for (double peak : {31000.0, 40000.0, 65534.0, 200000.0}) {
        MixLimiter limiter;
        const std::vector<float> in = Sine(kMixRate / 10, peak);
        std::vector<float> out = in;
        limiter.Process(out.data(), kMixRate / 10);
        EXPECT_LE(MaxMagnitude(out), kLimiterCeiling * (1.0f + 1e-6f)) << peak;
        // Loud parts stay loud: turned down to the ceiling, not far below it.
        EXPECT_GE(MaxMagnitude(out), kLimiterCeiling * 0.99f) << peak;
        for (size_t i = 0; i < in.size(); i += 2) {
            if (in[i] == 0.0f) continue;
            EXPECT_FLOAT_EQ(out[i] / in[i], out[i + 1] / in[i + 1]) << peak << " frame " << i / 2;
        }
    }
}

TEST(MixLimiter, AfterAnOverloadTheGainReturnsSmoothlyToUnity)
{
    MixLimiter limiter;
    std::vector<float> loud = Sine(kMixRate / 20, 61868.0);  // twice the ceiling
    limiter.Process(loud.data(), kMixRate / 20);
    EXPECT_NEAR(0.5f, limiter.Gain(), 0.01f);

    // One time constant later the gain has come back about 63 % of the way; it never jumps.
    std::vector<float> quiet(static_cast<size_t>(kMixChannels), 0.0f);
    float gain = limiter.Gain();
    const int timeConstant = kMixRate * kLimiterReleaseMs / 1000;
    for (int frame = 0; frame < timeConstant; ++frame) {
        limiter.Process(quiet.data(), 1);
        EXPECT_GE(limiter.Gain(), gain);
        EXPECT_LT(limiter.Gain() - gain, 0.001f);
        gain = limiter.Gain();
    }
    EXPECT_NEAR(0.5f + 0.5f * (1.0f - std::exp(-1.0f)), gain, 0.01f);

    // Within a second it is back at exactly unity, and quiet sound passes unchanged again.
    std::vector<float> settle(static_cast<size_t>(kMixRate) * kMixChannels, 0.0f);
    limiter.Process(settle.data(), kMixRate);
    EXPECT_EQ(1.0f, limiter.Gain());
    const std::vector<float> in = Sine(1000, 12345.0);
    std::vector<float> out = in;
    limiter.Process(out.data(), 1000);
    EXPECT_EQ(in, out);
}

}  // namespace
}  // namespace pw::audio
