// The mixer's silence: with nothing playing it hands out zeros without asking its sources for
// anything, and a silence after an overload leaves the output as mixing the silence would; the
// rounding of what it hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"
#include "MDirect/MDirectLib/Audio/AudioMixer.h"

namespace pw::test {
namespace {

using audio::kMixChannels;

// A source adding a constant level while switched on; it counts how often it is mixed.
class LevelSource : public audio::MixerSource {
public:
    void MixInto(float* stereo, int frames) override
    {
        ++mixed;
        for (int i = 0; i < frames * kMixChannels; ++i) stereo[i] += level;
    }
    bool Sounding() const override { return on; }

    float level = 0.0f;
    bool on = false;
    int mixed = 0;
};

std::vector<int16_t> Render(audio::AudioMixer& mixer, int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * kMixChannels, int16_t{-1});
    mixer.Render(out.data(), frames);
    return out;
}

bool AllZero(const std::vector<int16_t>& values)
{
    return std::all_of(values.begin(), values.end(), [](int16_t value) { return value == 0; });
}

TEST(AudioMixer, SilenceIsZerosWithoutMixingAnySource)
{
    audio::AudioMixer mixer;
    audio::MixerVoice stopped(std::make_shared<const audio::MixPcm>(2048, int16_t{1000}));
    LevelSource source;
    source.level = 500.0f;
    mixer.Attach(&stopped);
    mixer.AttachSource(&source);

    EXPECT_TRUE(AllZero(Render(mixer, 3000)));
    EXPECT_EQ(source.mixed, 0);
    EXPECT_FALSE(mixer.IsPlaying(&stopped));

    // Once sounding, the source is mixed chunk by chunk and heard.
    source.on = true;
    const std::vector<int16_t> heard = Render(mixer, audio::kMixChunkFrames * 2);
    EXPECT_EQ(source.mixed, 2);
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](int16_t value) { return value == 500; }));
    mixer.Detach(&stopped);
    mixer.DetachSource(&source);
}

// Every output value is the mix rounded half away from zero, whatever its place in a chunk (the
// conversion runs several values at a time, with a remainder after them).
TEST(AudioMixer, OutputValuesAreTheMixRoundedHalfAwayFromZero)
{
    struct Case {
        float level;
        int16_t heard;
    };
    audio::AudioMixer mixer;
    LevelSource source;
    source.on = true;
    mixer.AttachSource(&source);
    for (const Case c : {Case{0.5f, 1}, Case{-0.5f, -1}, Case{0.49f, 0}, Case{-0.49f, 0}, Case{1.5f, 2},
                         Case{-2.5f, -3}, Case{100.25f, 100}, Case{-30000.5f, -30001}}) {
        source.level = c.level;
        const std::vector<int16_t> heard = Render(mixer, audio::kMixChunkFrames + 7);
        EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [&](int16_t value) { return value == c.heard; }))
            << c.level;
    }
    mixer.DetachSource(&source);
}

// After an overload the limiter's gain recovers over the following silence; a quiet sound
// starting within that recovery comes out exactly as it does when the silence was mixed as
// a sound of level zero.
TEST(AudioMixer, ASilenceAfterAnOverloadRecoversAsAMixedOneDoes)
{
    struct Case {
        int silentFrames;
    };
    for (const Case c : {Case{10}, Case{audio::kMixChunkFrames}, Case{4000}, Case{44100}}) {
        std::vector<int16_t> outputs[2];
        for (int skipped = 0; skipped < 2; ++skipped) {
            audio::AudioMixer mixer;
            audio::MixerVoice loud(std::make_shared<const audio::MixPcm>(600 * kMixChannels, int16_t{30000}));
            audio::MixerVoice loud2(std::make_shared<const audio::MixPcm>(600 * kMixChannels, int16_t{30000}));
            LevelSource quiet;
            mixer.Attach(&loud);
            mixer.Attach(&loud2);
            mixer.AttachSource(&quiet);
            mixer.Play(&loud);
            mixer.Play(&loud2);
            Render(mixer, 600);
            // The silence: either nothing sounds, or the source sounds at level zero.
            quiet.on = skipped == 0;
            const std::vector<int16_t> silence = Render(mixer, c.silentFrames);
            EXPECT_TRUE(AllZero(silence)) << c.silentFrames;
            quiet.on = true;
            quiet.level = 20000.0f;
            outputs[skipped] = Render(mixer, 2000);
            mixer.Detach(&loud);
            mixer.Detach(&loud2);
            mixer.DetachSource(&quiet);
        }
        EXPECT_EQ(outputs[0], outputs[1]) << c.silentFrames;
        // Within the recovery the quiet sound is still turned down; after it, it is as it is.
        EXPECT_EQ(outputs[0].back() == 20000, c.silentFrames >= 44100) << c.silentFrames;
    }
}

}  // namespace
}  // namespace pw::test
