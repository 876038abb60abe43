// The game's sound events: names from "ini/Sound.ini" with every key required, numbered
// playing, the music forever and the volume relays.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Game/Definitions/IniReader.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "MDevice/MDeviceLib/Sound/MSoundSys.h"
#include "RecordingSoundSys.h"
#include "Support/FatalCatcher.h"
#include "Support/MemoryFiles.h"

namespace {

using pw::test::MemoryFiles;
using pw::test::RecordingSoundSys;

// Eight keys, one value each; the tests take Win through SeriesRemove as event numbers 0 to 6, and
// Music is kept apart.
const char* const kFullIni =
    "[Sound]\nMusic=music/theme.mid\nWin=sound/win.wavm\nRemoveBlock=sound/remove.oggm\n"
    "SelectBlock=sound/select.wavm\nButtonDown=sound/down.wavm\nButtonFocus=sound/focus.wavm\n"
    "NoRemove=sound/no.wavm\nSeriesRemove=sound/series.oggm\n";

class SoundEventsTest : public ::testing::Test {
protected:
    void Load(const std::string& text)
    {
        // A new file set on each Load, so text from an earlier case cannot be read again.
        files = std::make_unique<MemoryFiles>(MemoryFiles::Match::AnyCase);
        files->Put("ini/Sound.ini", text);
        ini.ClearAll();  // the store keeps a file once read
        ini.SetMFile(files.get());
        reader.SetIniFile(&ini);
    }

    std::unique_ptr<MemoryFiles> files;
    MIniFile ini;
    CIniReader reader;
    RecordingSoundSys sound;
    CSoundEvents events;
};

TEST_F(SoundEventsTest, EventNumbersPlayTheirNamedSounds)
{
    Load(kFullIni);
    ASSERT_TRUE(events.Init(&sound, reader));
    EXPECT_EQ(events.GetMusicName(), "music/theme.mid");
    const char* expected[] = {"sound/win.wavm",   "sound/remove.oggm", "sound/select.wavm", "sound/down.wavm",
                              "sound/focus.wavm", "sound/no.wavm",     "sound/series.oggm"};
    // kEventCount is seven here, matching the seven played names checked below in order.
    for (int event = 0; event < CSoundEvents::kEventCount; ++event) events.Play(event, 1);
    ASSERT_EQ(sound.sounds.size(), 7u);
    for (int event = 0; event < CSoundEvents::kEventCount; ++event) {
        EXPECT_EQ(sound.sounds[event].first, expected[event]) << event;
        EXPECT_EQ(sound.sounds[event].second, 1);
    }
}

TEST_F(SoundEventsTest, TheBoardsSoundsPlayTheirNamedSounds)
{
    using pw::board::BoardSound;
    Load(kFullIni);
    ASSERT_TRUE(events.Init(&sound, reader));
    const std::pair<BoardSound, const char*> cases[] = {{BoardSound::RemoveBlock, "sound/remove.oggm"},
                                                        {BoardSound::SelectBlock, "sound/select.wavm"},
                                                        {BoardSound::NoRemove, "sound/no.wavm"}};
    for (const auto& [board, name] : cases) {
        sound.sounds.clear();
        // ForBoard turns a board sound into the event number that Play takes.
        events.Play(CSoundEvents::ForBoard(board), 1);
        ASSERT_EQ(sound.sounds.size(), 1u);
        EXPECT_EQ(sound.sounds[0].first, name);
    }
}

TEST_F(SoundEventsTest, NumbersOutsideTheListDoNothing)
{
    Load(kFullIni);
    ASSERT_TRUE(events.Init(&sound, reader));
    // The numbers -1, 7 (one past the last event) and 1000 are ignored without playing anything.
    for (int event : {-1, 7, 1000}) events.Play(event, 1);
    EXPECT_TRUE(sound.sounds.empty());
}

TEST_F(SoundEventsTest, AnEmptyValueKeepsItsSlot)
{
    std::string text = kFullIni;
    // The 22 characters are the whole "NoRemove=sound/no.wavm" line text, so the key stays with an
    // empty value; it plays an empty name, and SeriesRemove keeps its own slot.
    text.replace(text.find("NoRemove=sound/no.wavm"), 22, "NoRemove=");
    Load(text);
    ASSERT_TRUE(events.Init(&sound, reader));
    events.Play(CSoundEvents::kNoRemove, 1);
    events.Play(CSoundEvents::kSeriesRemove, 1);
    ASSERT_EQ(sound.sounds.size(), 2u);
    EXPECT_EQ(sound.sounds[0].first, "");
    EXPECT_EQ(sound.sounds[1].first, "sound/series.oggm");
}

TEST_F(SoundEventsTest, EveryKeyIsRequired)
{
    for (const char* key :
         {"Music", "Win", "RemoveBlock", "SelectBlock", "ButtonDown", "ButtonFocus", "NoRemove", "SeriesRemove"}) {
        std::string text = kFullIni;
        // The leading newline matches the key only at the start of a line. The erase starts after
        // that newline and runs to the end of the line, taking the line's own newline with it, so
        // the key line is removed whole.
        const size_t at = text.find(std::string("\n") + key + "=");
        text.erase(at + 1, text.find('\n', at + 1) - at);
        Load(text);
        const std::string message = pw::test::ExpectFatal([&] { events.Init(&sound, reader); });
        // The message has the file, the section and the key, with two spaces before "not find!!".
        EXPECT_EQ(message, std::string("ini/Sound.ini : Sound : ") + key + "  not find!!");
    }
}

TEST_F(SoundEventsTest, MusicRepeatsForeverAndVolumesAreRelayed)
{
    Load(kFullIni);
    ASSERT_TRUE(events.Init(&sound, reader));
    events.PlayMusic();
    ASSERT_EQ(sound.media.size(), 1u);
    // The count -1 is the one the music is played with, the "forever" in the test's name.
    EXPECT_EQ(sound.media[0], std::make_pair(std::string("music/theme.mid"), -1));

    events.SetSoundVolume(33);
    events.SetMusicVolume(77);
    // The volume setters set the sound system's own values, and the getters read them back from
    // it.
    EXPECT_EQ(sound.soundVolume, 33);
    EXPECT_EQ(sound.mediaVolume, 77);
    EXPECT_EQ(events.GetSoundVolume(), 33);
    EXPECT_EQ(events.GetMusicVolume(), 77);
}

// The music can be made ready before it is wanted (its synthesis then runs while the loading
// screen is up) without starting it.
TEST_F(SoundEventsTest, PreparingTheMusicLoadsItWithoutPlayingIt)
{
    Load(kFullIni);
    ASSERT_TRUE(events.Init(&sound, reader));
    // Preparing the music loads it by name but starts no media.
    events.PrepareMusic();
    EXPECT_EQ(sound.loadedMedia, std::vector<std::string>{"music/theme.mid"});
    EXPECT_TRUE(sound.media.empty());
}

TEST_F(SoundEventsTest, WithoutASoundSystemInitFails)
{
    Load(kFullIni);
    // Init fails without a sound system; Play and PlayMusic then do nothing, and the volume reads
    // 0 rather than the recorder's 85.
    EXPECT_FALSE(events.Init(nullptr, reader));
    events.Play(0, 1);
    events.PlayMusic();
    EXPECT_EQ(events.GetSoundVolume(), 0);
}

}  // namespace
