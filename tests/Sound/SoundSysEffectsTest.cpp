// The sound system's effects, heard through the offline mix: volumes, duplicates, counts,
// caching by normalized name and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MDirect/MDirectLib/Audio/MDSound.h"
#include "SoundTestKit.h"

namespace pw::test {
namespace {

// Three copies add up to 24000, which stays below full scale, so the sums checked in these tests
// come out exact.
constexpr int16_t kLevel = 8000;

class SoundSysEffects : public SoundSysFixture {
protected:
    // Two flat sounds of 100 ms and 200 ms, stored under upper-case paths that the tests play by
    // lower-case or mixed-case names.
    void SetUp() override
    {
        SoundSysFixture::SetUp();
        AddFile("SOUND/HIT.WAVM", FlatWavm(100, kLevel));
        AddFile("SOUND/LONG.WAVM", FlatWavm(200, kLevel));
        Start();
    }
};

// Counts interleaved stereo frames by their left sample only, so a frame counts as sounding when
// its left sample is not zero.
size_t SoundingFrames(const std::vector<int16_t>& samples)
{
    size_t frames = 0;
    for (size_t i = 0; i < samples.size(); i += 2) frames += samples[i] != 0;
    return frames;
}

TEST_F(SoundSysEffects, VolumeZeroSilencesAnEffectCompletely)
{
    sys.SetSoundVolume(0);
    sys.PlaySound("sound/hit.wavm", 1);
    ASSERT_EQ(sys.GetPlayingCount("sound/hit.wavm"), 1);
    // The instance still counts as playing at volume 0, yet the mix is exactly zero.
    EXPECT_EQ(Peak(Render(100)), 0);
}

TEST_F(SoundSysEffects, VolumeHundredAgainstFiftyIsTwentyFiveDecibels)
{
    sys.SetSoundVolume(100);
    sys.PlaySound("sound/long.wavm", 1);
    const double full = Rms(Render(100));
    sys.StopAllSounds();
    sys.SetSoundVolume(50);
    sys.PlaySound("sound/long.wavm", 1);
    const double half = Rms(Render(100));
    EXPECT_NEAR(full, kLevel, 0.5);
    // 25 dB is an amplitude ratio of 10^(25/20), about 17.8, so the sound at volume 50 has an RMS
    // of about 8000 / 17.8 ≈ 450.
    EXPECT_NEAR(DecibelsBetween(full, half), 25.0, 0.05);
}

TEST_F(SoundSysEffects, VolumeReachesPlayingDuplicates)
{
    sys.SetSoundVolume(100);
    sys.PlaySound("sound/long.wavm", 1);
    sys.PlaySound("sound/long.wavm", 1);
    // Two copies add up to 16000. Setting volume 0 afterwards silences both, so the volume applies
    // to sounds already playing.
    EXPECT_EQ(Peak(Render(20)), 2 * kLevel);
    sys.SetSoundVolume(0);
    EXPECT_EQ(Peak(Render(20)), 0);
}

TEST_F(SoundSysEffects, TwoDuplicatesSoundAtOnceAndEndIndependently)
{
    sys.SetSoundVolume(100);
    sys.PlaySound("sound/long.wavm", 1);
    const std::vector<int16_t> alone = Render(50);
    sys.PlaySound("sound/long.wavm", 1);
    EXPECT_EQ(sys.GetPlayingCount("sound/long.wavm"), 2);
    // The first copy started at 0 ms: 50 ms alone plus 150 ms brings it to its end at 200 ms.
    const std::vector<int16_t> together = Render(150);  // until the first one's end at 200 ms
    // The playing count drops only when Update retires the finished instance, not while rendering.
    sys.Update();
    EXPECT_EQ(sys.GetPlayingCount("sound/long.wavm"), 1);
    const std::vector<int16_t> second = Render(50);  // the duplicate's last 50 ms
    const std::vector<int16_t> after = Render(20);
    sys.Update();

    EXPECT_TRUE(std::all_of(alone.begin(), alone.end(), [](int16_t s) { return s == kLevel; }));
    EXPECT_TRUE(std::all_of(together.begin(), together.end(), [](int16_t s) { return s == 2 * kLevel; }));
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](int16_t s) { return s == kLevel; }));
    EXPECT_EQ(Peak(after), 0);
    EXPECT_EQ(sys.GetPlayingCount("sound/long.wavm"), 0);
}

TEST_F(SoundSysEffects, ThreeQuickStartsGiveThreeOverlappingInstances)
{
    sys.SetSoundVolume(100);
    // All three starts use upper-case names and share one file load, as the single load counted
    // below shows.
    for (int i = 0; i < 3; ++i) sys.PlaySound("SOUND/LONG.WAVM", 1);
    EXPECT_EQ(sys.GetPlayingCount("sound/long.wavm"), 3);
    EXPECT_EQ(Peak(Render(10)), 3 * kLevel);
    EXPECT_EQ(files.loadCalls, 1);
}

TEST_F(SoundSysEffects, ACountPlaysThatManyTimes)
{
    for (int count : {1, 2, 3}) {
        std::vector<int16_t> sound;
        sys.PlaySound("sound/hit.wavm", count);
        RunFrames(12, &sound);
        // 4410 frames is one 100 ms play of the hit at 44100 frames a second.
        EXPECT_EQ(SoundingFrames(sound), static_cast<size_t>(count) * 4410) << count;
        EXPECT_EQ(sys.GetPlayingCount("sound/hit.wavm"), 0) << count;
    }
}

TEST_F(SoundSysEffects, TheSecondPlayStartsAtTheFirstUpdateAfterTheFirstEnds)
{
    sys.PlaySound("sound/hit.wavm", 2);
    std::vector<int16_t> sound;
    RunFrames(4, &sound);
    // 100 ms of sound, silence until the update at 120 ms, then the second 100 ms.
    const size_t framesPerMs = 441 / 10;
    EXPECT_NE(sound[2 * (50 * framesPerMs)], 0);
    EXPECT_EQ(sound[2 * (110 * framesPerMs)], 0);
    EXPECT_NE(sound[2 * (130 * framesPerMs)], 0);
    EXPECT_EQ(sound[2 * (230 * framesPerMs)], 0);
}

TEST_F(SoundSysEffects, ANegativeCountPlaysUntilStopped)
{
    sys.PlaySound("sound/hit.wavm", -1);
    const std::vector<double> levels = RunFrames(30);
    EXPECT_EQ(sys.GetPlayingCount("sound/hit.wavm"), 1);
    // The last two levels are summed, so the check holds even when one of those frames falls in
    // the gap between repeats.
    EXPECT_GT(levels.back() + levels[levels.size() - 2], 0.0);
    // Leading and trailing spaces and mixed case still reach the instance, because names are
    // normalized before lookup.
    sys.StopSound(" Sound/Hit.wavm ");
    EXPECT_EQ(sys.GetPlayingCount("sound/hit.wavm"), 0);
    EXPECT_EQ(Peak(Render(30)), 0);
}

TEST_F(SoundSysEffects, CountZeroEndsAtTheNextUpdate)
{
    sys.PlaySound("sound/hit.wavm", 0);
    sys.Update();
    EXPECT_EQ(sys.GetPlayingCount("sound/hit.wavm"), 0);
}

TEST_F(SoundSysEffects, StopAndUnload)
{
    sys.PlaySound("sound/hit.wavm", -1);
    sys.PlaySound("sound/long.wavm", -1);
    sys.PlaySound("sound/long.wavm", -1);
    sys.StopSound("sound/long.wavm");
    EXPECT_EQ(sys.GetPlayingCount("sound/long.wavm"), 0);
    EXPECT_EQ(sys.GetPlayingCount("sound/hit.wavm"), 1);
    sys.StopAllSounds();
    EXPECT_EQ(sys.GetPlayingCount("sound/hit.wavm"), 0);
    EXPECT_EQ(Peak(Render(20)), 0);

    // One load for the hit and one for the long sound, which serves both of its copies.
    EXPECT_EQ(files.loadCalls, 2);
    sys.UnloadSound("sound/hit.wavm");
    sys.PlaySound("sound/hit.wavm", 1);
    // Unloading drops the cached samples, so the next play loads the file again.
    EXPECT_EQ(files.loadCalls, 3);
    sys.UnloadAllSounds();
    EXPECT_EQ(sys.GetPlayingCount("sound/hit.wavm"), 0);
    EXPECT_EQ(sys.LoadSound("sound/long.wavm"), 1);
    EXPECT_EQ(files.loadCalls, 4);
}

TEST_F(SoundSysEffects, WavmExtraBytesAreNotPlayed)
{
    WavmSpec spec;
    // The two extra bytes after the format fields must be skipped, not played: only the 441 frames
    // at level 1000 may sound.
    spec.extra = {0x00, 0x40};
    AddFile("extra.wavm", MakeWavm(spec, FlatPcm16(441, 1, 1000)));
    sys.SetSoundVolume(100);
    sys.PlaySound("extra.wavm", 1);
    const std::vector<int16_t> sound = Render(20);
    EXPECT_EQ(sound[0], 1000);
    EXPECT_EQ(Peak(sound), 1000);
    EXPECT_EQ(SoundingFrames(sound), 441u);
}

TEST_F(SoundSysEffects, OggmEffectsPlay)
{
    const Bytes pcm = SinePcm16(11025, 1, 22050, 440.0, 12000.0);
    AddFile("tone.oggm", MakeOggm(static_cast<uint32_t>(pcm.size()), EncodeOggVorbis(pcm, 1, 22050)));
    sys.SetSoundVolume(100);
    sys.PlaySound("TONE.OGGM", 1);
    ASSERT_EQ(sys.GetPlayingCount("tone.oggm"), 1);
    // The half-second tone covers the whole 400 ms render, and the RMS of a sine is its peak over
    // √2, about 8485.
    const double level = Rms(Render(400));
    EXPECT_NEAR(level, 12000.0 / std::sqrt(2.0), 800.0);
}

TEST_F(SoundSysEffects, MissingAndDamagedFilesDoNothingAndAreTriedAgain)
{
    Bytes badExtra = FlatWavm(10, kLevel);
    // Bytes 16 and 17 are the record's extra-size field; 0xFFFF claims 65535 extra bytes that the
    // file does not hold.
    badExtra[16] = 0xFF;
    badExtra[17] = 0xFF;
    Bytes badTag = FlatWavm(10, kLevel);
    // The format tag becomes 7 instead of 1 (PCM).
    badTag[0] = 7;
    AddFile("bad_extra.wavm", badExtra);
    AddFile("bad_tag.wavm", badTag);
    AddFile("junk.oggm", MakeOggm(4000, Bytes(300, 0x4F)));
    AddFile("short.oggm", Bytes{1, 2});
    for (const char* name : {"missing.wavm", "bad_extra.wavm", "bad_tag.wavm", "junk.oggm", "short.oggm"}) {
        const int loadsBefore = files.loadCalls;
        sys.PlaySound(name, 1);
        EXPECT_EQ(sys.GetPlayingCount(name), 0) << name;
        EXPECT_EQ(sys.LoadSound(name), 0) << name;
        // Two loads per name, one by PlaySound and one by LoadSound, so a failure is not
        // remembered and the next request reads the file again.
        EXPECT_EQ(files.loadCalls, loadsBefore + 2) << name;
    }
    sys.Update();
    EXPECT_EQ(Peak(Render(20)), 0);
}

TEST_F(SoundSysEffects, BackEndDuplicatesShareSamplesButStopIndependently)
{
    // Drives the back end directly, without the name cache, to show that duplicate buffers are
    // separate voices over shared samples.
    MDSound* sound = sys.GetMDSound();
    const Bytes wave = FlatWavm(100, kLevel);
    MDSoundBuffer* original = sound->CreateBuffer(wave.data(), static_cast<int>(wave.size()));
    ASSERT_NE(original, nullptr);
    MDSoundBuffer* copy = nullptr;
    ASSERT_EQ(sound->DuplicateBuffer(original, &copy), 1);
    sound->Play(original);
    sound->Play(copy);
    EXPECT_EQ(Peak(Render(10)), 2 * kLevel);
    sound->Stop(copy);
    EXPECT_EQ(sound->IsPlaying(copy), 0);
    EXPECT_EQ(sound->IsPlaying(original), 1);
    EXPECT_EQ(Peak(Render(10)), kLevel);
    sound->DestroyBuffer(original);
    sound->Play(copy);  // the shared samples outlive the original
    EXPECT_EQ(Peak(Render(10)), kLevel);
    sound->DestroyBuffer(copy);
    // A null buffer reports that it is not playing, and null data creates no buffer.
    EXPECT_EQ(sound->IsPlaying(nullptr), 0);
    EXPECT_EQ(sound->CreateBuffer(nullptr, 0), nullptr);
}

// Two sounds near full scale sum far beyond 16 bits: the mix is turned down to just below full
// scale, keeping its sign (never wrapped) and never reaching the rails (never clipped).
TEST_F(SoundSysEffects, AnOverloadedMixIsLimitedNeverWrappedNorClipped)
{
    // Two copies of 30000 add up to 60000, far above 32767; the same happens with −30000 below.
    AddFile("loud.wavm", FlatWavm(50, 30000));
    AddFile("low.wavm", FlatWavm(50, -30000));
    sys.SetSoundVolume(100);
    sys.PlaySound("loud.wavm", 1);
    sys.PlaySound("loud.wavm", 1);
    std::vector<int16_t> mix = Render(10);
    // The minimum and the maximum are equal, so every sample, the very first included, sits at
    // 30934: the limiter leaves no overshoot while its gain settles.
    EXPECT_EQ(*std::min_element(mix.begin(), mix.end()), 30934);
    EXPECT_EQ(*std::max_element(mix.begin(), mix.end()), 30934);
    sys.StopAllSounds();
    sys.PlaySound("low.wavm", 1);
    sys.PlaySound("low.wavm", 1);
    mix = Render(10);
    EXPECT_EQ(*std::min_element(mix.begin(), mix.end()), -30934);
    EXPECT_EQ(*std::max_element(mix.begin(), mix.end()), -30934);
}

}  // namespace
}  // namespace pw::test
