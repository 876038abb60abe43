// The game's sound button: ButtonDown on a press, ButtonFocus once per entry from the normal
// state, through the sound events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Definitions/IniReader.h"
#include "Game/Screens/SoundButton.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "MDevice/MDeviceLib/Sound/MSoundSys.h"
#include "RecordingSoundSys.h"
#include "Support/MemoryFiles.h"

namespace {

// The top-level window the button is placed in; mouse events are sent through it so they reach the
// button by position.
class Root : public CGuiWnd {
public:
    Root() { Create(0, 0, 800, 600, nullptr); }
};

// A button at (100, 100)-(200, 140).
class SoundButtonTest : public testing::Test {
protected:
    // The order matters: the sound names are put into the memory files, the store is cleared and
    // pointed at them, the reader is bound, and the events read their names before the button is
    // made in the root.
    SoundButtonTest()
    {
        // All eight keys are given, since Init fails fatally on any missing key, as
        // SoundEventsTest checks.
        m_files.Put("ini/Sound.ini",
                    "[Sound]\nMusic=m.mid\nWin=win\nRemoveBlock=remove\nSelectBlock=select\nButtonDown=down\n"
                    "ButtonFocus=focus\nNoRemove=no\nSeriesRemove=series\n");
        m_ini.ClearAll();
        m_ini.SetMFile(&m_files);
        m_reader.SetIniFile(&m_ini);
        m_events.Init(&m_sound, m_reader);
        m_button.Create(100, 100, 100, 40, &m_root);
    }
    void Mouse(int x, int y, int kind) { m_root.DispatchMouse(x, y, kind); }

    pw::test::MemoryFiles m_files{pw::test::MemoryFiles::Match::AnyCase};
    MIniFile m_ini;
    CIniReader m_reader;
    pw::test::RecordingSoundSys m_sound;
    CSoundEvents m_events;
    Root m_root;
    // The button keeps a reference to m_events, so it must be declared after it.
    CSoundButton m_button{m_events};
};

TEST_F(SoundButtonTest, PressPlaysButtonDownOnce)
{
    // (150, 120) lies inside the button, which spans x 100 to 200 and y 100 to 140.
    Mouse(150, 120, kGuiMouseLDown);
    EXPECT_EQ(m_sound.Names(), std::vector<std::string>{"down"});
    // The second value is the play count, so 1 means one play.
    EXPECT_EQ(m_sound.sounds[0].second, 1);
    Mouse(150, 120, kGuiMouseLUp);
    Mouse(10, 10, kGuiMouseLDown);  // a press elsewhere is silent
    EXPECT_EQ(m_sound.sounds.size(), 1u);
}

TEST_F(SoundButtonTest, FocusSoundPlaysOncePerEntry)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"entering from outside", {{10, 10}, {150, 120}}, {"focus"}},
        {"moving within it plays nothing more", {{150, 120}, {160, 125}, {199, 139}}, {"focus"}},
        {"leaving and entering again", {{150, 120}, {10, 10}, {150, 120}}, {"focus", "focus"}},
        {"moving outside is silent", {{10, 10}, {300, 300}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sound.sounds.clear();
        // Moving to (500, 500) first puts the pointer outside the button, so each case starts from
        // the normal state whatever the last case left.
        Mouse(500, 500, kGuiMouseMove);
        for (const auto& [x, y] : c.moves) {
            Mouse(x, y, kGuiMouseMove);
        }
        EXPECT_EQ(m_sound.Names(), c.sounds);
    }
}

TEST_F(SoundButtonTest, ReEnteringWhileHeldPlaysNoFocusSound)
{
    // Focus plays on entry; after the press, leaving and coming back plays nothing more, and the
    // button stays in kButtonDown.
    Mouse(150, 120, kGuiMouseMove);
    Mouse(150, 120, kGuiMouseLDown);
    Mouse(10, 10, kGuiMouseMove);
    Mouse(150, 120, kGuiMouseMove);
    EXPECT_EQ(m_sound.Names(), (std::vector<std::string>{"focus", "down"}));
    EXPECT_EQ(m_button.GetState(), kButtonDown);
}

TEST_F(SoundButtonTest, DisabledButtonIsSilent)
{
    // Both the routed events and the direct handler calls are checked, so a disabled button is
    // silent on either path.
    m_button.Enable(false);
    Mouse(150, 120, kGuiMouseMove);
    Mouse(150, 120, kGuiMouseLDown);
    m_button.OnMouseMove(150, 120);
    m_button.OnLButtonDown(150, 120);
    EXPECT_TRUE(m_sound.sounds.empty());
}

TEST_F(SoundButtonTest, ClicksStillReachTheCallback)
{
    struct Clicks {
        int count = 0;
        void On(int, int) { ++count; }
    } clicks;
    // A click is a press and a release inside the button, and the callback gets it alongside the
    // down sound.
    m_button.SetClickCallback(MakeGuiCallback(&clicks, &Clicks::On));
    Mouse(150, 120, kGuiMouseLDown);
    Mouse(150, 120, kGuiMouseLUp);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(m_button.GetType(), kGuiTypeButton);
}

}  // namespace
