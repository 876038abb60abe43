// The volume mappings: effect attenuation, music gain and their linear factors.
#include <gtest/gtest.h>

#include <cmath>

#include "MDirect/MDirectLib/Audio/private/VolumeMapping.h"

namespace pw::audio {
namespace {

// Each step below 100 costs 50 centibels, so 85 gives (85-100)*50 = -750. Volume 0 drops to -10000
// instead of -5000, and values outside 0..100 clamp.
TEST(VolumeMapping, EffectAttenuationFollowsFiftyHundredthsPerStep)
{
    const struct {
        int volume, centibels;
    } cases[] = {
        {100, 0}, {85, -750}, {50, -2500}, {1, -4950}, {0, -10000}, {150, 0}, {-20, -10000},
    };
    for (const auto& c : cases) EXPECT_EQ(EffectCentibels(c.volume), c.centibels) << c.volume;
}

// Uses the same 50 centibels a step around 60: 0 gives -3000 and 100 gives +2000.
TEST(VolumeMapping, MusicGainIsUnityAtSixty)
{
    const struct {
        int volume, centibels;
    } cases[] = {
        {60, 0}, {0, -3000}, {100, 2000}, {1, -2950}, {150, 2000}, {-5, -3000},
    };
    for (const auto& c : cases) EXPECT_EQ(MusicCentibels(c.volume), c.centibels) << c.volume;
}

// The gain is 10^(cb/2000): 2000 gives 10 and -3000 gives 10^-1.5, while -10000 gives exactly
// zero.
TEST(VolumeMapping, GainFactorsMatchDecibels)
{
    EXPECT_FLOAT_EQ(CentibelsToGain(0), 1.0f);
    EXPECT_NEAR(CentibelsToGain(2000), 10.0f, 1e-4);
    EXPECT_NEAR(CentibelsToGain(-3000), std::pow(10.0, -1.5), 1e-6);
    EXPECT_NEAR(CentibelsToGain(-4950), std::pow(10.0, -2.475), 1e-7);
    EXPECT_EQ(CentibelsToGain(-10000), 0.0f);
}

}  // namespace
}  // namespace pw::audio
