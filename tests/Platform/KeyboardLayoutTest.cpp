// Keys as SDL reports them: shortcuts follow what a key means in the player's keyboard layout
// (its keycode), not where it sits (its scancode), and typing a name never switches the screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RecordingApplication.h"
#include "MDevice/MDeviceLib/Input/MInputSys.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"
#include "MDirect/MDirectLib/Window/private/SdlKeys.h"
#include "Support/SdlTestEvents.h"
#include "Support/TempDir.h"

namespace {

class StringClipboard : public pw::TextClipboard {
public:
    std::string GetText() override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

class NullHost : public MWindowHost {
public:
    MInputSys* GetInputSys() override { return &input; }
    int ChangeDisplayMode() override
    {
        ++modeChanges;
        return 1;
    }
    void UpdateWindowRect() override {}
    void OnSoundActivate(int) override {}

    MInputSys input;
    int modeChanges = 0;
};

// Where a layout puts the letters the edit field's shortcuts use: the scancode of the key that
// types each of a, c, x and v.
struct Layout {
    const char* name;
    SDL_Scancode a;
    SDL_Scancode c;
    SDL_Scancode x;
    SDL_Scancode v;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

constexpr Layout kLayouts[] = {
    {"QWERTY", SDL_SCANCODE_A, SDL_SCANCODE_C, SDL_SCANCODE_X, SDL_SCANCODE_V},
    {"AZERTY", SDL_SCANCODE_Q, SDL_SCANCODE_C, SDL_SCANCODE_X, SDL_SCANCODE_V},
    {"Dvorak", SDL_SCANCODE_A, SDL_SCANCODE_I, SDL_SCANCODE_B, SDL_SCANCODE_PERIOD},
};

// The window system on SDL's dummy driver, fed real SDL key events.
class SdlKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        window.SetEventSource(&events);
        window.SetDesktopWidthOverride(1024);
        ASSERT_EQ(1, window.Init(&host, nullptr, "Pairwick", 107, &app));
        host.input.Init(&window, &app);
        id = pw::test::WindowIdOf(window.GetHwnd());
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        edit = window.GetEditHwnd();
        edit->SetClipboard(&clipboard);
    }
    void TearDown() override
    {
        if (edit) edit->SetClipboard(nullptr);
    }

    // A press and release of the key with Ctrl held, as the layout reports it.
    void CtrlKey(SDL_Keycode keycode, SDL_Scancode scancode)
    {
        ASSERT_TRUE(pw::test::PushKey(id, true, keycode, scancode, KMOD_LCTRL));
        ASSERT_TRUE(pw::test::PushKey(id, false, keycode, scancode, KMOD_LCTRL));
        window.PumpMessages(0);
    }

    pw::test::ScopedUserDir userDir;
    pw::FakeClock clock{1000};
    pw::test::ClockedSdlEventSource events{clock};
    pw::test::RecordingApplication app;
    NullHost host;
    WindowSys window;
    Uint32 id = 0;
    pw::TextEditModel* edit = nullptr;
    StringClipboard clipboard;
};

class KeyboardLayoutTest : public SdlKeysTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(KeyboardLayoutTest, EditShortcutsFollowTheLayoutNotTheKeyPosition)
{
    const Layout& layout = GetParam();
    edit->SetFocused(true);
    edit->SetText("Gwen");

    CtrlKey(SDLK_a, layout.a);  // select all
    int start = -1;
    int end = -1;
    edit->GetSelection(&start, &end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(4, end);
    CtrlKey(SDLK_c, layout.c);
    EXPECT_EQ("Gwen", clipboard.text);
    CtrlKey(SDLK_x, layout.x);
    EXPECT_EQ("", edit->GetText());
    CtrlKey(SDLK_v, layout.v);
    CtrlKey(SDLK_v, layout.v);
    EXPECT_EQ("GwenGwen", edit->GetText());
}

TEST_P(KeyboardLayoutTest, TheKeyAtAShortcutsUsualPlaceDoesWhatItMeansThere)
{
    const Layout& layout = GetParam();
    if (layout.a == SDL_SCANCODE_A) GTEST_SKIP() << "a stays where it is in this layout";
    edit->SetFocused(true);
    edit->SetText("Gwen");
    // AZERTY types q where QWERTY has a: Ctrl with it selects nothing.
    CtrlKey(SDLK_q, SDL_SCANCODE_A);
    int start = -1;
    int end = -1;
    edit->GetSelection(&start, &end);
    EXPECT_EQ(start, end);
    CtrlKey(SDLK_x, layout.x);
    EXPECT_EQ("Gwen", edit->GetText());
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST_F(SdlKeysTest, AltEnterLeavesTheScreenAloneWhileANameIsTyped)
{
    edit->SetFocused(true);
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
    ASSERT_TRUE(pw::test::PushKey(id, false, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
    window.PumpMessages(0);
    EXPECT_EQ(0, window.IsFullScreen());
    EXPECT_EQ(0, host.modeChanges);
    // Once the name is done the same keys switch as always.
    edit->SetFocused(false);
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
    window.PumpMessages(0);
    EXPECT_EQ(1, window.IsFullScreen());
    EXPECT_EQ(1, host.modeChanges);
}

// Keyboard commands reach the application as presses, one per key-down SDL reports (repeats
// marked), with the modifiers held; while a name is typed only the keys that type nothing
// (Enter, Escape, Tab), and never the keys the window itself takes (Alt+Enter, F11).
TEST_F(SdlKeysTest, KeyPressesReachTheApplicationWithTheirModifiers)
{
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_h, SDL_SCANCODE_H));
    ASSERT_TRUE(pw::test::PushKey(id, false, SDLK_h, SDL_SCANCODE_H));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_z, SDL_SCANCODE_Y, KMOD_LCTRL));  // German layout
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_LEFT, SDL_SCANCODE_LEFT));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, true));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_RSHIFT));
    window.PumpMessages(0);
    const std::vector<std::string> expected = {
        "press 72 mods 0", "press 90 mods 2", "press 37 mods 0", "press 37 mods 0 repeat", "press 27 mods 1",
    };
    EXPECT_EQ(expected, app.presses);

    app.presses.clear();
    edit->SetFocused(true);
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_h, SDL_SCANCODE_H));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_LEFT, SDL_SCANCODE_LEFT));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_RETURN, SDL_SCANCODE_RETURN));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_m, SDL_SCANCODE_M));
    window.PumpMessages(0);
    EXPECT_EQ((std::vector<std::string>{"press 13 mods 0", "press 27 mods 0", "press 9 mods 1"}), app.presses);
}

// F11 switches as Alt+Enter does: once per press, not while a name is typed, and the
// application never sees it.
TEST_F(SdlKeysTest, F11SwitchesFullScreenOncePerPress)
{
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_F11, SDL_SCANCODE_F11));
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, true));
    ASSERT_TRUE(pw::test::PushKey(id, false, SDLK_F11, SDL_SCANCODE_F11));
    window.PumpMessages(0);
    EXPECT_EQ(1, window.IsFullScreen());
    EXPECT_EQ(1, host.modeChanges);
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_F11, SDL_SCANCODE_F11));
    window.PumpMessages(0);
    EXPECT_EQ(0, window.IsFullScreen());
    edit->SetFocused(true);
    ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_F11, SDL_SCANCODE_F11));
    window.PumpMessages(0);
    EXPECT_EQ(0, window.IsFullScreen());
    EXPECT_EQ(2, host.modeChanges);
    EXPECT_TRUE(app.presses.empty());
}

// The engine's key code for a key: letters by what they type, everything else by position, and
// the letter positions of layouts without Latin letters (Cyrillic, Greek) keep the shortcuts.
TEST(VirtualKeyOfKeyTest, LettersByMeaningOtherKeysByPosition)
{
    struct Case {
        SDL_Keycode keycode;
        SDL_Scancode scancode;
        int expected;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_Q, 'A'},          // AZERTY a
        {SDLK_q, SDL_SCANCODE_A, 'Q'},          // AZERTY q
        {SDLK_z, SDL_SCANCODE_W, 'Z'},          // AZERTY z
        {SDLK_COMMA, SDL_SCANCODE_M, 0},        // AZERTY: no letter where QWERTY has m
        {SDLK_m, SDL_SCANCODE_SEMICOLON, 'M'},  // ... it is beside l
        {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},  // AZERTY's digit row types symbols
        {SDLK_QUOTE, SDL_SCANCODE_Q, 0},        // Dvorak's key where QWERTY has q
        {SDLK_v, SDL_SCANCODE_PERIOD, 'V'},     // Dvorak v
        {0x0444, SDL_SCANCODE_A, 'A'},          // Russian: the key types ф
        {SDLK_RETURN, SDL_SCANCODE_RETURN, pw::kVkReturn},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, pw::kVkReturn},
        {SDLK_F11, SDL_SCANCODE_F11, pw::kVkF1 + 10},
        {SDLK_HOME, SDL_SCANCODE_HOME, pw::kVkHome},
        {SDLK_UNKNOWN, SDL_SCANCODE_H, 'H'},  // no keycode at all: where it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, pw::VirtualKeyFromKey(c.keycode, c.scancode)) << c.keycode << " at " << c.scancode;
    }
}

}  // namespace
