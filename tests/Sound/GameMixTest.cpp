// The game's own sounds from the pack, mixed offline the way play overlaps them, at full effect
// volume: no overlap may clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/File/MPackFileSys.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "MDevice/MDeviceLib/Sound/SoundSettings.h"
#include "SoundTestKit.h"

namespace pw::test {
namespace {

// Sounds that start together, then more sounds a moment later (the moment is swept).
struct Overlap {
    const char* name;
    std::vector<const char*> first;
    std::vector<const char*> later;
};

// What play makes sound at once: the second tile of a pair plays SelectBlock and RemoveBlock
// (and SeriesRemove within a series); the next pair can follow within a few hundred
// milliseconds; the win follows the last removal; a button's hover sound is followed by its
// press sound.
const Overlap kOverlaps[] = {
    {"pair removed", {"SelectBlock", "RemoveBlock"}, {}},
    {"pair removed in a series", {"SelectBlock", "RemoveBlock", "SeriesRemove"}, {}},
    {"two removals in a series",
     {"SelectBlock", "RemoveBlock", "SeriesRemove"},
     {"SelectBlock", "RemoveBlock", "SeriesRemove"}},
    {"last pair, then the win", {"SelectBlock", "RemoveBlock", "SeriesRemove"}, {"Win"}},
    {"first tile, then a wrong second", {"SelectBlock"}, {"NoRemove"}},
    {"hover, then press", {"ButtonFocus"}, {"ButtonDown"}},
    {"press, then hover and press the next", {"ButtonDown"}, {"ButtonFocus", "ButtonDown"}},
};
const int kLaterMs[] = {0, 10, 20, 30, 50, 80, 120, 200, 300};
// Long enough for the longest sound of the pack to end after the latest start.
constexpr int kMixMs = 2500;
// Silence between two overlaps, so that each starts from a settled mix.
constexpr int kSettleMs = 1000;

// Output values that reached the 16-bit rails: clipped, or at best limited to full scale.
int RailSamples(const std::vector<int16_t>& samples)
{
    int count = 0;
    for (int16_t s : samples) count += s == INT16_MAX || s == INT16_MIN;
    return count;
}

class GameMix : public SoundSysFixture {
protected:
    void SetUp() override
    {
        SoundSysFixture::SetUp();
        std::string error;
        ASSERT_EQ(pack.OpenPath(PAIRWICK_BINARY_DIR "/Pairwick.qvt", true, &error), 1) << error;
        ini.SetMFile(&pack);
        ASSERT_EQ(sys.Init(&pack, "Pairwick"), 1);
        sys.SetSoundVolume(100);
    }
    std::string SoundName(const char* event)
    {
        char name[512] = {};
        EXPECT_EQ(ini.GetStr("ini/Sound.ini", "Sound", event, name, sizeof name), 1) << event;
        return name;
    }
    void Play(const std::vector<const char*>& events)
    {
        for (const char* event : events) {
            const std::string name = SoundName(event);
            const int before = sys.GetPlayingCount(name.c_str());
            sys.PlaySound(name.c_str(), 1);
            EXPECT_EQ(sys.GetPlayingCount(name.c_str()), before + 1) << event;
        }
    }
    // The whole mix of one overlap.
    std::vector<int16_t> Mix(const Overlap& overlap, int laterMs)
    {
        Play(overlap.first);
        std::vector<int16_t> mix = Render(laterMs);
        Play(overlap.later);
        const std::vector<int16_t> rest = Render(kMixMs - laterMs);
        mix.insert(mix.end(), rest.begin(), rest.end());
        sys.StopAllSounds();
        Render(kSettleMs);
        return mix;
    }

    MPackFileSys pack;
    MIniFile ini;
};

TEST_F(GameMix, NoOverlapOfTheGameSoundsClipsAtFullVolume)
{
    for (const Overlap& overlap : kOverlaps) {
        for (int laterMs : kLaterMs) {
            if (overlap.later.empty() && laterMs > 0) break;
            const std::vector<int16_t> mix = Mix(overlap, laterMs);
            const int rail = RailSamples(mix);
            std::printf("%-40s +%3d ms: peak %5d, %5d samples at the rails\n", overlap.name, laterMs, Peak(mix), rail);
            EXPECT_EQ(rail, 0) << overlap.name << " +" << laterMs << " ms";
        }
    }
}

// Loudness of a sound over the span it is audible: from the first to the last sample within
// 40 dB of its peak, so that the silence around a short effect does not count.
double AudibleRms(const std::vector<int16_t>& samples)
{
    const int threshold = std::max(1, Peak(samples) / 100);
    size_t first = samples.size(), last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < threshold) continue;
        first = std::min(first, i);
        last = i;
    }
    return first <= last ? Rms(samples, first, last + 1) : 0.0;
}

// At the volumes a new player starts with, the music sits within 6 dB of the effects that play
// over it, so neither drowns the other. Effects are measured one by one as play starts them;
// their loudness is the power mean over the set. The music is measured over half a minute.
TEST_F(GameMix, AtTheDefaultVolumesMusicAndEffectsAreWithinSixDecibels)
{
    sys.SetSoundVolume(pw::sound::kDefaultSoundVolume);
    sys.SetMediaVolume(pw::sound::kDefaultMediaVolume);
    double power = 0;
    const char* effects[] = {"SelectBlock", "RemoveBlock", "SeriesRemove", "NoRemove",
                             "Win",         "ButtonDown",  "ButtonFocus"};
    for (const char* event : effects) {
        Play({event});
        const std::vector<int16_t> sound = Render(kMixMs);
        sys.StopAllSounds();
        Render(kSettleMs);
        const double rms = AudibleRms(sound);
        std::printf("%-14s RMS %7.1f\n", event, rms);
        power += rms * rms;
    }
    const double effectsRms = std::sqrt(power / std::size(effects));

    char music[512] = {};
    ASSERT_EQ(ini.GetStr("ini/Sound.ini", "Sound", "Music", music, sizeof music), 1);
    sys.PlayMedia(music, -1);
    ASSERT_FALSE(sys.GetMediaName().empty());
    const std::vector<int16_t> played = Render(30000);
    sys.StopMedia();
    const double musicRms = AudibleRms(played);
    const double difference = DecibelsBetween(musicRms, effectsRms);
    std::printf("effects RMS %.1f, music RMS %.1f: music %+.1f dB\n", effectsRms, musicRms, difference);
    EXPECT_LE(std::abs(difference), 6.0);
}

// The music plays under everything, up to +20 dB at music volume 100.
TEST_F(GameMix, TheMusicWithTheEffectsNeverClips)
{
    const std::string music = [&] {
        char name[512] = {};
        EXPECT_EQ(ini.GetStr("ini/Sound.ini", "Sound", "Music", name, sizeof name), 1);
        return std::string(name);
    }();
    for (int volume : {60, 100}) {
        sys.SetMediaVolume(volume);
        sys.PlayMedia(music.c_str(), -1);
        ASSERT_FALSE(sys.GetMediaName().empty());
        std::vector<int16_t> mix = Render(kMixMs);
        const Overlap& series = kOverlaps[2];
        const std::vector<int16_t> removal = Mix(series, 100);
        mix.insert(mix.end(), removal.begin(), removal.end());
        sys.StopMedia();
        std::printf("music at %3d with %s: peak %5d, %5d samples at the rails\n", volume, series.name, Peak(mix),
                    RailSamples(mix));
        EXPECT_EQ(RailSamples(mix), 0) << volume;
    }
}

}  // namespace
}  // namespace pw::test
