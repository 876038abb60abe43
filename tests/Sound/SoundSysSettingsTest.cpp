// The two volumes in the settings file, and the silent sound system when no device starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SoundTestKit.h"

namespace pw::test {
namespace {

using SoundSysSettings = SoundSysFixture;

TEST_F(SoundSysSettings, MissingSettingsGiveTheDefaultsAndWriteNothing)
{
    Start();
    EXPECT_EQ(sys.GetSoundVolume(), 85);
    EXPECT_EQ(sys.GetMediaVolume(), 60);
    EXPECT_EQ(SettingsText(), "");
}

// Muting is for the session: the settings file is not touched.
TEST_F(SoundSysSettings, MutingWritesNothing)
{
    userDir.Dir().Write("Pairwick.ini", "[Sound]\nSoundVolume=40\nMediaVolume=30\n");
    Start();
    sys.SetMuted(true);
    sys.SaveVolumes();
    sys.SetMuted(false);
    sys.SaveVolumes();
    EXPECT_EQ(SettingsText(), "[Sound]\nSoundVolume=40\nMediaVolume=30\n");
}

TEST_F(SoundSysSettings, AStoredVolumeIsReadAndWrittenBackUnchanged)
{
    userDir.Dir().Write("Pairwick.ini", "[Sound]\nSoundVolume=40\nMediaVolume=-1\n");
    Start();
    EXPECT_EQ(sys.GetSoundVolume(), 40);
    EXPECT_EQ(sys.GetMediaVolume(), 60);
    const std::string text = SettingsText();
    EXPECT_NE(text.find("SoundVolume=40"), std::string::npos) << text;
}

TEST_F(SoundSysSettings, StoredVolumesAreClamped)
{
    userDir.Dir().Write("Pairwick.ini", "[Sound]\nSoundVolume=150\nMediaVolume=-7\n");
    Start();
    EXPECT_EQ(sys.GetSoundVolume(), 100);
    EXPECT_EQ(sys.GetMediaVolume(), 0);
    const std::string text = SettingsText();
    EXPECT_NE(text.find("SoundVolume=100"), std::string::npos) << text;
    EXPECT_NE(text.find("MediaVolume=0"), std::string::npos) << text;
}

TEST_F(SoundSysSettings, ChangesAreClampedAndWrittenSameValuesWriteNothing)
{
    Start();
    sys.SetSoundVolume(85);
    sys.SetMediaVolume(60);
    EXPECT_EQ(SettingsText(), "");

    sys.SetSoundVolume(150);
    EXPECT_EQ(sys.GetSoundVolume(), 100);
    sys.SaveVolumes();
    std::string text = SettingsText();
    EXPECT_NE(text.find("SoundVolume=100"), std::string::npos) << text;
    EXPECT_NE(text.find("MediaVolume=60"), std::string::npos) << text;

    // Unchanged values leave the file alone, even when it was edited meanwhile.
    userDir.Dir().Write("Pairwick.ini", "edited by hand\n");
    sys.SetSoundVolume(100);
    sys.SaveVolumes();
    EXPECT_EQ(SettingsText(), "edited by hand\n");

    sys.SetMediaVolume(-3);
    EXPECT_EQ(sys.GetMediaVolume(), 0);
    sys.SaveVolumes();
    text = SettingsText();
    EXPECT_NE(text.find("MediaVolume=0"), std::string::npos) << text;
}

// Changes take effect at once but reach the file only when saved: a drag of a volume slider
// sets dozens of values and must not rewrite the file for each.
TEST_F(SoundSysSettings, ChangesAreWrittenWhenSavedInOneGoAndAtRelease)
{
    userDir.Dir().Write("Pairwick.ini", "[Sound]\nSoundVolume=40\nMediaVolume=70\n");
    Start();
    for (int volume = 41; volume <= 50; ++volume) sys.SetSoundVolume(volume);
    sys.SetMediaVolume(20);
    EXPECT_EQ(sys.GetSoundVolume(), 50);
    EXPECT_EQ(SettingsText(), "[Sound]\nSoundVolume=40\nMediaVolume=70\n");

    sys.SaveVolumes();
    EXPECT_EQ(SettingsText(), "[Sound]\nSoundVolume=50\nMediaVolume=20\n");
    // Nothing new: a second save leaves the file alone.
    userDir.Dir().Write("Pairwick.ini", "edited by hand\n");
    sys.SaveVolumes();
    EXPECT_EQ(SettingsText(), "edited by hand\n");

    // A change never saved is written when the system is released (the program ends).
    sys.SetMediaVolume(33);
    sys.Release();
    const std::string text = SettingsText();
    EXPECT_NE(text.find("MediaVolume=33"), std::string::npos) << text;
    EXPECT_NE(text.find("SoundVolume=50"), std::string::npos) << text;
}

// Points SDL at an audio driver that does not exist for the length of a test.
class NoAudioDriver {
public:
    NoAudioDriver()
    {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    ~NoAudioDriver()
    {
        if (m_had)
            setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST_F(SoundSysSettings, WithoutADeviceEverythingIsSilentButVolumesWork)
{
    NoAudioDriver noDriver;
    MDAudioFactory::Instance().SetOutput(AudioOutput::Device);
    userDir.Dir().Write("Pairwick.ini", "[Sound]\nMediaVolume=30\n");
    AddFile("hit.wavm", FlatWavm(100, 1000));
    AddFile("song.mid", MakeMidi(100, 200));

    EXPECT_EQ(sys.Init(&files, "Pairwick"), 0);
    EXPECT_EQ(sys.GetMDSound(), nullptr);
    EXPECT_EQ(sys.GetMDMusic(), nullptr);
    sys.PlaySound("hit.wavm", 1);
    EXPECT_EQ(sys.GetPlayingCount("hit.wavm"), 0);
    EXPECT_EQ(sys.LoadSound("hit.wavm"), 0);
    sys.PlayMedia("song.mid", -1);
    EXPECT_TRUE(sys.GetMediaName().empty());
    EXPECT_EQ(sys.LoadMedia("song.mid"), 0);
    sys.StopSound("hit.wavm");
    sys.StopMedia();
    sys.Update();
    sys.OnActivate(0);
    sys.OnActivate(1);
    EXPECT_EQ(files.loadCalls, 0);

    EXPECT_EQ(sys.GetMediaVolume(), 30);
    sys.SetSoundVolume(20);
    EXPECT_EQ(sys.GetSoundVolume(), 20);
    sys.SaveVolumes();
    const std::string text = SettingsText();
    EXPECT_NE(text.find("SoundVolume=20"), std::string::npos) << text;
    EXPECT_NE(text.find("MediaVolume=30"), std::string::npos) << text;
}

TEST_F(SoundSysSettings, TheDummyDeviceRunsNormally)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MDAudioFactory::Instance().SetOutput(AudioOutput::Device);
    AddFile("hit.wavm", FlatWavm(100, 1000));
    AddFile("song.mid", MakeMidi(100, 200));
    ASSERT_EQ(sys.Init(&files, "Pairwick"), 1);
    sys.PlaySound("hit.wavm", 1);
    EXPECT_EQ(sys.GetPlayingCount("hit.wavm"), 1);
    sys.PlayMedia("song.mid", -1);
    EXPECT_EQ(sys.GetMediaName(), "SONG.MID");
    sys.Update();
    sys.Release();
    EXPECT_EQ(sys.GetMDSound(), nullptr);
}

}  // namespace
}  // namespace pw::test
