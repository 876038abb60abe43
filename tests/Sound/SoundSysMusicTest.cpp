// The sound system's music, heard through the offline mix: volume, counts, activation and
// damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"
#include "SoundTestKit.h"

namespace pw::test {
namespace {

class SoundSysMusic : public SoundSysFixture {
protected:
    void SetUp() override
    {
        SoundSysFixture::SetUp();
        AddFile("music/short.mid", MakeMidi(150, 400));
        AddFile("music/gap.mid", MakeMidi(300, 3000));
        Start();
    }

    // Frames whose level rises above the loud threshold after a quiet one.
    static int Onsets(const std::vector<double>& levels, double loud)
    {
        int onsets = 0;
        bool wasLoud = false;
        for (double level : levels) {
            const bool isLoud = level > loud;
            onsets += isLoud && !wasLoud;
            wasLoud = isLoud;
        }
        return onsets;
    }
};

// Muting silences the whole mix, music and effects, while the music carries on underneath (it
// is heard again where it has got to) and the volumes stay what they were.
TEST_F(SoundSysMusic, MuteSilencesTheWholeMixAndKeepsTheVolumes)
{
    // The piece's note lasts 300 ms, then a long gap.
    sys.PlayMedia("music/gap.mid", 1);
    sys.SetMuted(true);
    EXPECT_TRUE(sys.IsMuted());
    EXPECT_EQ(Peak(Render(200)), 0);
    EXPECT_EQ(sys.GetMediaVolume(), 60);
    EXPECT_EQ(sys.GetSoundVolume(), 85);
    sys.SetMuted(false);
    EXPECT_FALSE(sys.IsMuted());
    const double playing = Rms(Render(80));
    EXPECT_GT(playing, 300.0);
    // The note played on while muted: it ends on time, leaving only its fading release.
    const double after = Rms(Render(400));
    EXPECT_LT(after, playing / 2);
}

TEST_F(SoundSysMusic, PlaysIntoTheMix)
{
    sys.PlayMedia("music/gap.mid", 1);
    EXPECT_EQ(sys.GetMediaName(), "MUSIC/GAP.MID");
    EXPECT_GT(Rms(Render(200)), 300.0);
}

TEST_F(SoundSysMusic, VolumeZeroIsThirtyDecibelsDownButNotSilent)
{
    sys.PlayMedia("music/gap.mid", 1);
    const double unity = Rms(Render(250));

    MSimpleSoundSys quiet;
    ASSERT_EQ(quiet.Init(&files, "Pairwick"), 1);
    quiet.SetMediaVolume(0);
    quiet.PlayMedia("music/gap.mid", 1);
    const double low = Rms(RenderMs(quiet.GetMDSound(), 250));

    EXPECT_GT(low, 0.0);
    EXPECT_NEAR(DecibelsBetween(unity, low), 30.0, 0.3);
}

TEST_F(SoundSysMusic, VolumeHundredIsTwentyDecibelsUp)
{
    sys.SetMediaVolume(40);  // -10 dB
    sys.PlayMedia("music/gap.mid", 1);
    const double low = Rms(Render(250));

    MSimpleSoundSys loud;
    ASSERT_EQ(loud.Init(&files, "Pairwick"), 1);
    loud.SetMediaVolume(80);  // +10 dB
    loud.PlayMedia("music/gap.mid", 1);
    const double high = Rms(RenderMs(loud.GetMDSound(), 250));
    EXPECT_NEAR(DecibelsBetween(high, low), 20.0, 0.3);
}

TEST_F(SoundSysMusic, ANegativeCountRepeats)
{
    sys.PlayMedia("music/short.mid", -1);
    const std::vector<double> levels = RunFrames(34);  // about two seconds, five passes
    EXPECT_GE(Onsets(levels, 300.0), 4);
    EXPECT_EQ(sys.GetMediaName(), "MUSIC/SHORT.MID");
    EXPECT_EQ(sys.GetMediaCount(), -1);
}

// A piece whose note sounds up to its end repeats: the restart cuts that note's release short,
// and the cut fades instead of stepping, so no change from one sample to the next is larger
// than the note itself makes.
TEST_F(SoundSysMusic, RepeatsDoNotClick)
{
    AddFile("music/held.mid", MakeMidi(400, 400));
    sys.PlayMedia("music/held.mid", -1);
    std::vector<int16_t> sound;
    RunFrames(20, &sound);
    const auto largestStep = [&](size_t begin, size_t end) {
        int largest = 0;
        for (size_t i = begin + 2; i < end; ++i) largest = std::max(largest, std::abs(sound[i] - sound[i - 2]));
        return largest;
    };
    const size_t noteEnd = static_cast<size_t>(audio::kMixRate) * 2 * 380 / 1000;
    const int inNote = largestStep(0, noteEnd);
    ASSERT_GT(inNote, 100);
    EXPECT_LE(largestStep(0, sound.size()), inNote);
}

TEST_F(SoundSysMusic, ACountOfTwoPlaysTwiceThenStops)
{
    sys.PlayMedia("music/short.mid", 2);
    const std::vector<double> levels = RunFrames(34);
    EXPECT_EQ(Onsets(levels, 300.0), 2);
    EXPECT_TRUE(sys.GetMediaName().empty());
    EXPECT_LT(levels.back(), 1.0);
}

TEST_F(SoundSysMusic, DeactivationStopsAndActivationRestartsFromTheBeginning)
{
    sys.PlayMedia("music/gap.mid", -1);
    const std::vector<double> opening = RunFrames(4);
    RunFrames(10);  // now well inside the silent gap after the note
    sys.OnActivate(0);
    EXPECT_TRUE(sys.GetMediaName().empty());
    const double stopped = Rms(Render(120));
    sys.OnActivate(0);  // a second deactivation must not forget the piece
    sys.OnActivate(1);
    EXPECT_EQ(sys.GetMediaName(), "MUSIC/GAP.MID");
    EXPECT_EQ(sys.GetMediaCount(), -1);
    const std::vector<double> restarted = RunFrames(4);

    EXPECT_LT(stopped, 5.0);
    // Carrying on would have stayed in the gap; the note of the beginning sounds again.
    for (size_t i = 0; i < opening.size(); ++i) {
        EXPECT_GT(restarted[i], 300.0) << i;
        EXPECT_NEAR(DecibelsBetween(opening[i], restarted[i]), 0.0, 3.0) << i;
    }
}

TEST_F(SoundSysMusic, StopMediaByNameOnlyStopsTheCurrentPiece)
{
    sys.PlayMedia("music/gap.mid", -1);
    sys.StopMedia("music/short.mid");
    EXPECT_EQ(sys.GetMediaName(), "MUSIC/GAP.MID");
    sys.StopMedia(" Music/Gap.mid");
    EXPECT_TRUE(sys.GetMediaName().empty());
    sys.Update();
    EXPECT_TRUE(sys.GetMediaName().empty());
}

TEST_F(SoundSysMusic, PlayingAnotherPieceReplacesTheCurrentOne)
{
    sys.PlayMedia("music/gap.mid", -1);
    sys.PlayMedia("music/short.mid", 1);
    EXPECT_EQ(sys.GetMediaName(), "MUSIC/SHORT.MID");
    EXPECT_EQ(sys.LoadMedia("music/gap.mid"), 1);
    EXPECT_EQ(files.loadCalls, 2);
    sys.UnloadMedia("music/short.mid");
    EXPECT_TRUE(sys.GetMediaName().empty());
    sys.UnloadAllMedia();
    EXPECT_EQ(sys.LoadMedia("music/gap.mid"), 1);
    EXPECT_EQ(files.loadCalls, 3);
}

TEST_F(SoundSysMusic, DamagedOrMissingMusicDoesNothing)
{
    Bytes truncated = MakeMidi(150, 400);
    truncated.resize(truncated.size() - 5);
    AddFile("cut.mid", truncated);
    AddFile("noise.mid", Bytes(200, 0x90));
    for (const char* name : {"cut.mid", "noise.mid", "missing.mid"}) {
        sys.PlayMedia(name, -1);
        EXPECT_TRUE(sys.GetMediaName().empty()) << name;
        EXPECT_EQ(sys.LoadMedia(name), 0) << name;
    }
    RunFrames(2);
    EXPECT_EQ(Peak(Render(60)), 0);
}

TEST_F(SoundSysMusic, EffectsAndMusicShareTheMix)
{
    AddFile("beep.wavm", FlatWavm(100, 4000));
    sys.SetSoundVolume(100);
    sys.PlayMedia("music/gap.mid", 1);
    sys.PlaySound("beep.wavm", 1);
    const std::vector<int16_t> mixed = Render(50);
    sys.StopAllSounds();
    EXPECT_GT(Rms(mixed), 3000.0);
    EXPECT_NE(Rms(mixed), 4000.0);
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

using SoundSysRestart = SoundSysFixture;

TEST_F(SoundSysRestart, ASecondInitKeepsTheMusicVolume)
{
    AddFile("gap.mid", MakeMidi(300, 3000));
    Start();
    sys.PlayMedia("gap.mid", 1);
    const double unity = Rms(Render(250));
    sys.SetMediaVolume(20);  // -20 dB
    sys.Release();
    Start();
    EXPECT_EQ(sys.GetMediaVolume(), 20);
    sys.PlayMedia("gap.mid", 1);
    EXPECT_NEAR(DecibelsBetween(unity, Rms(Render(250))), 20.0, 0.3);
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// The lines of every error log in the folder that contain the text.
int LogLinesWith(const std::string& folder, const std::string& text)
{
    int lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("error", 0) != 0) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) lines += line.find(text) != std::string::npos;
    }
    return lines;
}

// Music needs a soundfont; effects do not, and must not fall silent with the music.
class SoundSysWithoutSoundFont : public SoundSysFixture {
protected:
    void SetUp() override
    {
        SoundSysFixture::SetUp();
        MDAudioFactory::Instance().SetSoundFonts({userDir.Dir().File("missing.sf2")});
    }
    void TearDown() override
    {
        SoundSysFixture::TearDown();
        MDAudioFactory::Instance().SetSoundFonts(MDAudioFactory::DefaultSoundFonts());
    }
};

TEST_F(SoundSysWithoutSoundFont, EffectsStillPlayAndTheReasonIsLoggedOnce)
{
    AddFile("hit.wavm", FlatWavm(100, 8000));
    AddFile("song.mid", MakeMidi(100, 200));
    EXPECT_EQ(sys.Init(&files, "Pairwick"), 1);
    ASSERT_NE(sys.GetMDSound(), nullptr);
    EXPECT_EQ(sys.GetMDMusic(), nullptr);

    for (int i = 0; i < 3; ++i) {
        sys.PlayMedia("song.mid", -1);
        EXPECT_TRUE(sys.GetMediaName().empty());
        sys.OnActivate(0);
        sys.OnActivate(1);
        sys.Update();
    }
    sys.SetSoundVolume(100);
    sys.PlaySound("hit.wavm", 1);
    EXPECT_EQ(sys.GetPlayingCount("hit.wavm"), 1);
    EXPECT_EQ(Peak(Render(50)), 8000);
    sys.SetMediaVolume(30);
    EXPECT_EQ(sys.GetMediaVolume(), 30);

    EXPECT_EQ(LogLinesWith(userDir.Dir().Path(), "missing.sf2"), 1);
}

}  // namespace
}  // namespace pw::test
