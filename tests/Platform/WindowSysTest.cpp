// Window system: settings, mouse mapping and delivery, activation, close requests, full-screen
// toggles, the text field, and the input dispatcher's key polling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "CursorBytes.h"
#include "RecordingApplication.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/Input/MInputSys.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"
#include "Support/FakeEventSource.h"
#include "Support/TempDir.h"

#include <SDL.h>

namespace {

using pw::WindowEventType;
using pw::test::KeyEvent;
using pw::test::MouseEvent;
using pw::test::SimpleEvent;

// The dummy video driver cannot make cursors; under a real display (Xvfb) it can.
bool VideoDriverHasCursors()
{
    // The 1 x 1 opaque pixel is wrapped in place as the surface's data, so it must outlive the
    // surface; the pitch of 4 bytes is one row of one 32-bit pixel.
    uint32_t pixel = 0xFF000000u;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(&pixel, 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
    // The cursor is attempted only when the surface exists, and both are freed at once because
    // only whether creation worked is wanted.
    SDL_Cursor* cursor = surface ? SDL_CreateColorCursor(surface, 0, 0) : nullptr;
    if (cursor) SDL_FreeCursor(cursor);
    if (surface) SDL_FreeSurface(surface);
    return cursor != nullptr;
}

// Stands in for the window's host: it hands out its own input system and records each host call,
// counting mode changes and window moves and keeping every sound activation value in arrival
// order.
class FakeHost : public MWindowHost {
public:
    MInputSys* GetInputSys() override { return &input; }
    int ChangeDisplayMode() override
    {
        ++modeChanges;
        // Every mode change reports 1, so the toggle tests can count calls without a real display
        // switch.
        return 1;
    }
    void UpdateWindowRect() override { ++moves; }
    void OnSoundActivate(int active) override { soundActive.push_back(active); }

    MInputSys input;
    int modeChanges = 0;
    int moves = 0;
    std::vector<int> soundActive;
};

class WindowSysTest : public ::testing::Test {
protected:
    // An overwrite flag of 0 keeps a video driver already chosen in the environment, so under a
    // real display the cursor tests run instead of skipping.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    // Starts the window on a desktop of the given width with the stored setting (none: -1).
    void Start(int desktopWidth, int storedSetting = -1)
    {
        // The setting must be in the file before Init, which decides the start mode; -1 leaves the
        // file without the key.
        if (storedSetting != -1) WriteSettingInt("Pairwick.ini", "APP", "FullScreen", storedSetting);
        // The event source and desktop width are set before Init because the client size and start
        // mode tested below depend on the width.
        window.SetEventSource(&events);
        window.SetDesktopWidthOverride(desktopWidth);
        ASSERT_EQ(1, window.Init(&host, nullptr, "Pairwick", 107, &app));
        // Input starts after the window, taking the window and the recording application that
        // mouse and key reports are delivered to.
        host.input.Init(&window, &app);
    }

    // A 2 x 2 cursor picture of one colour.
    static std::string SolidCursorFrame(uint32_t argb)
    {
        // Every pixel of the 2 x 2, 32-bit picture gets the given colour and the second function
        // returns false for every pixel.
        return pw::test::MakeIconFile(
            {{pw::test::MakeDib(
                  2, 2, 32, {}, [argb](int, int) { return argb; }, [](int, int) { return false; }),
              2, 2, 0, 0}});
    }

    // Loads an animated cursor of these pictures, 100 ms a step, from a file; what LoadCursor says.
    int LoadAnimatedCursor(const std::vector<std::string>& frames)
    {
        pw::test::AniSpec spec;
        spec.frames = frames;
        // A rate of 6 jiffies of 1/60 s is the 100 ms step the animation tests time against.
        spec.rates.assign(frames.size(), 6);
        // The file lives in the scoped user folder, so it goes away with the test.
        const std::string path = userDir.Dir().File("animated.ani");
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // -1 on a failed open differs from every value the callers assert for, so a missing file
        // fails the test instead of looking like a load result.
        if (!file) return -1;
        const std::string bytes = pw::test::MakeAni(spec);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return window.LoadCursor(path.c_str(), 1);
    }

    // value starts at 0, so when the read leaves it alone an absent key reads the same as a stored
    // 0.
    int StoredSetting()
    {
        int value = 0;
        ReadSettingInt("Pairwick.ini", "APP", "FullScreen", value);
        return value;
    }

    // Declaration order sets lifetimes: the clock comes before the event source built on it, and
    // the window is destroyed first while the user folder goes last.
    pw::test::ScopedUserDir userDir;
    pw::FakeClock clock{1000};
    pw::test::FakeEventSource events{clock};
    pw::test::RecordingApplication app;
    FakeHost host;
    WindowSys window;
};

TEST_F(WindowSysTest, ClientSizeAndStartModeFollowDesktopAndSetting)
{
    struct Case {
        int desktop;
        int setting;
        int clientWidth;
        int fullScreen;
    };
    // Worked cases: a 1024 desktop with no setting gives an 800 x 600 window; an 800 desktop gives
    // 640 x 480 in full screen; setting 2 acts like no setting (1024 stays windowed, 800 goes full
    // screen), while 0 and 1 choose the mode directly.
    const Case cases[] = {
        {1024, -1, 800, 0}, {800, -1, 640, 1}, {640, -1, 640, 1}, {1024, 1, 800, 1},
        {800, 0, 640, 0},   {1024, 2, 800, 0}, {800, 2, 640, 1},
    };
    for (const Case& c : cases) {
        // Each case builds its own folder, clock, host and window so no stored setting or window
        // state leaks into the next case.
        pw::test::ScopedUserDir dir;
        pw::FakeClock caseClock;
        pw::test::FakeEventSource caseEvents(caseClock);
        FakeHost caseHost;
        WindowSys caseWindow;
        if (c.setting != -1) WriteSettingInt("Pairwick.ini", "APP", "FullScreen", c.setting);
        caseWindow.SetEventSource(&caseEvents);
        caseWindow.SetDesktopWidthOverride(c.desktop);
        ASSERT_EQ(1, caseWindow.Init(&caseHost, nullptr, "Pairwick", 107, nullptr));
        EXPECT_EQ(c.clientWidth, caseWindow.GetClientWidth()) << c.desktop << " " << c.setting;
        // Height is always three quarters of the width: 800 gives 600, 640 gives 480.
        EXPECT_EQ(c.clientWidth * 3 / 4, caseWindow.GetClientHeight());
        EXPECT_EQ(c.fullScreen, caseWindow.IsFullScreen()) << c.desktop << " " << c.setting;
        EXPECT_TRUE(caseWindow.GetHwnd() != nullptr);
    }
}

TEST_F(WindowSysTest, StartModeOverrideWinsOverTheSettingAndTheClosingModeIsStored)
{
    struct Case {
        int desktop;
        int setting;
        int override;
        int fullScreen;
    };
    // An override of -1 means none, so the last case falls back to the stored 1; an override of 0
    // on an 800 desktop keeps the window even though that desktop otherwise starts full screen.
    const Case cases[] = {
        {1024, 0, 1, 1}, {1024, 1, 0, 0}, {800, -1, 0, 0}, {1024, -1, 1, 1}, {1024, 1, -1, 1},
    };
    for (const Case& c : cases) {
        pw::test::ScopedUserDir dir;
        pw::FakeClock caseClock;
        pw::test::FakeEventSource caseEvents(caseClock);
        FakeHost caseHost;
        WindowSys caseWindow;
        if (c.setting != -1) WriteSettingInt("Pairwick.ini", "APP", "FullScreen", c.setting);
        caseWindow.SetEventSource(&caseEvents);
        caseWindow.SetDesktopWidthOverride(c.desktop);
        caseWindow.SetFullScreenOverride(c.override);
        ASSERT_EQ(1, caseWindow.Init(&caseHost, nullptr, "Pairwick", 107, nullptr));
        EXPECT_EQ(c.fullScreen, caseWindow.IsFullScreen()) << c.setting << " " << c.override;
        // With no application given to Init, the close request ends the loop at once and
        // PumpMessages returns 0.
        caseEvents.Now(SimpleEvent(WindowEventType::CloseRequest));
        EXPECT_EQ(0, caseWindow.PumpMessages(0));
        EXPECT_EQ(c.fullScreen, StoredSetting()) << c.setting << " " << c.override;
    }
}

TEST_F(WindowSysTest, SettingIsWrittenOnceWhenTheWindowCloses)
{
    // An 800 desktop with setting 2 starts full screen, so the value written at close (1) differs
    // from the stored 2.
    Start(800, 2);
    EXPECT_EQ(2, StoredSetting());  // nothing written while the window lives
    events.Now(SimpleEvent(WindowEventType::CloseRequest));
    EXPECT_EQ(0, window.PumpMessages(0));
    EXPECT_EQ(1, window.IsQuit());
    EXPECT_EQ(1, StoredSetting());
}

TEST_F(WindowSysTest, RefusedCloseKeepsTheWindowAndLoop)
{
    Start(1024);
    // A refusal keeps PumpMessages returning 1 and the quit flag clear, while the application is
    // still asked each time.
    app.allowClose = 0;
    window.Close();
    EXPECT_EQ(1, window.PumpMessages(0));
    EXPECT_EQ(1, app.closeRequests);
    EXPECT_EQ(0, window.IsQuit());
    app.allowClose = 1;
    window.Close();
    EXPECT_EQ(0, window.PumpMessages(0));
    EXPECT_EQ(2, app.closeRequests);
}

TEST_F(WindowSysTest, TerminateRequestAsksToCloseAndEndsWhateverTheAnswer)
{
    struct Case {
        int allowClose;
        int asked;  // a refusal (a screen moving on instead) is asked once more
    };
    // In both cases the loop ends; only the number of times the application is asked depends on
    // its answer.
    for (const Case c : {Case{1, 1}, Case{0, 2}}) {
        pw::test::ScopedUserDir dir;
        pw::FakeClock caseClock;
        pw::test::FakeEventSource caseEvents(caseClock);
        pw::test::RecordingApplication caseApp;
        FakeHost caseHost;
        WindowSys caseWindow;
        caseApp.allowClose = c.allowClose;
        caseWindow.SetEventSource(&caseEvents);
        caseWindow.SetDesktopWidthOverride(1024);
        ASSERT_EQ(1, caseWindow.Init(&caseHost, nullptr, "Pairwick", 107, &caseApp));
        caseEvents.PostTerminateRequest();
        EXPECT_EQ(0, caseWindow.PumpMessages(0)) << c.allowClose;
        EXPECT_EQ(1, caseWindow.IsQuit());
        EXPECT_EQ(c.asked, caseApp.closeRequests) << c.allowClose;
        // Starting at -1 rather than 0 keeps a read that leaves the value alone from matching the
        // expected 0, which is the windowed mode of a 1024 desktop.
        int stored = -1;
        ReadSettingInt("Pairwick.ini", "APP", "FullScreen", stored);
        EXPECT_EQ(0, stored);  // the window's mode is kept as at any end
    }
}

TEST_F(WindowSysTest, SmallWindowScalesMousePositionsToTheLogicalScreen)
{
    // A 640 x 480 window is scaled to the 800 x 600 logical screen: 320 * 800 / 640 = 400 and 240
    // * 600 / 480 = 300.
    Start(800, 0);  // 640x480 window
    ASSERT_EQ(640, window.GetClientWidth());
    host.input.Register(kMouseLeftDown, 0);
    MPoint seen;
    // The position is read inside the delivery callback, so it is the one in effect when the code
    // is reported.
    app.onMouse = [&](int) { host.input.GetMousePos(seen); };
    events.Now(MouseEvent(WindowEventType::MouseDown, 320, 240, pw::MouseButton::Left));
    window.PumpMessages(0);
    ASSERT_EQ(std::vector<int>{kMouseLeftDown}, app.mouseCodes);
    EXPECT_EQ(400, seen.x);
    EXPECT_EQ(300, seen.y);
}

TEST_F(WindowSysTest, LargeWindowPassesPositionsUnchanged)
{
    // A 1024 desktop gives an 800-wide window, equal to the logical screen, so no scaling applies.
    Start(1024);
    host.input.Register(kMouseMove, 0);
    events.Now(MouseEvent(WindowEventType::MouseMove, 799, 1));
    window.PumpMessages(0);
    MPoint point;
    host.input.GetMousePos(point);
    EXPECT_EQ(799, point.x);
    EXPECT_EQ(1, point.y);
    EXPECT_EQ(std::vector<int>{kMouseMove}, app.mouseCodes);
}

TEST_F(WindowSysTest, UnregisteredMouseEventsMoveThePositionButAreNotDelivered)
{
    Start(1024);
    // Codes 256 to 259 are registered but not 260, the right-button release, and the middle button
    // has no code at all.
    for (int code : {257, 258, 259, 256}) host.input.Register(code, 0);
    events.Now(MouseEvent(WindowEventType::MouseUp, 123, 45, pw::MouseButton::Right));
    events.Now(MouseEvent(WindowEventType::MouseDown, 5, 6, pw::MouseButton::Middle));
    window.PumpMessages(0);
    EXPECT_TRUE(app.mouseCodes.empty());
    MPoint point;
    host.input.GetMousePos(point);
    EXPECT_EQ(123, point.x);
    // The position is the right release's 123, 45, not the middle press's 5, 6, so the
    // middle-button event does not move it.
    EXPECT_EQ(45, point.y);
}

TEST_F(WindowSysTest, MouseButtonsMapToTheirCodes)
{
    Start(1024);
    // Registering the whole range lets every code through; the expected order matches move, left
    // down, left up, right down, right up.
    for (int code = kMouseCodeFirst; code <= kMouseCodeLast; ++code) host.input.Register(code, 0);
    events.Now(MouseEvent(WindowEventType::MouseMove, 1, 1));
    events.Now(MouseEvent(WindowEventType::MouseDown, 1, 1, pw::MouseButton::Left));
    events.Now(MouseEvent(WindowEventType::MouseUp, 1, 1, pw::MouseButton::Left));
    events.Now(MouseEvent(WindowEventType::MouseDown, 1, 1, pw::MouseButton::Right));
    events.Now(MouseEvent(WindowEventType::MouseUp, 1, 1, pw::MouseButton::Right));
    window.PumpMessages(0);
    EXPECT_EQ((std::vector<int>{256, 257, 258, 259, 260}), app.mouseCodes);
}

TEST_F(WindowSysTest, FocusChangesReachSoundThenApplication)
{
    Start(1024);
    // The window starts active, so the first focus loss gives the 0 seen first in both logs.
    EXPECT_EQ(1, window.IsActive());
    events.Now(SimpleEvent(WindowEventType::FocusLost));
    window.PumpMessages(0);
    EXPECT_EQ(0, window.IsActive());
    events.Now(SimpleEvent(WindowEventType::FocusGained));
    window.PumpMessages(0);
    EXPECT_EQ(1, window.IsActive());
    EXPECT_EQ((std::vector<int>{0, 1}), host.soundActive);
    EXPECT_EQ((std::vector<std::string>{"activate 0", "activate 1"}), app.calls);
}

TEST_F(WindowSysTest, InactiveWindowWaitsForEventsOnly)
{
    Start(1024);
    events.Now(SimpleEvent(WindowEventType::FocusLost));
    window.PumpMessages(60);
    // The first pump handles the focus loss; clearing the waits keeps only those made while
    // already inactive.
    events.waits.clear();
    window.PumpMessages(60);
    ASSERT_FALSE(events.waits.empty());
    // -1 is recorded instead of the 60 ms frame interval a running window waits, as the cursor
    // test shows.
    EXPECT_EQ(-1, events.waits.front());
}

TEST_F(WindowSysTest, AltEnterTogglesOncePerPress)
{
    Start(1024);
    ASSERT_EQ(0, window.IsFullScreen());
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkReturn, pw::kKeyModAlt));
    // The fourth argument marks these presses as key repeats, which do not toggle, so three events
    // give one switch.
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkReturn, pw::kKeyModAlt, true));
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkReturn, pw::kKeyModAlt, true));
    window.PumpMessages(0);
    EXPECT_EQ(1, window.IsFullScreen());
    EXPECT_EQ(1, host.modeChanges);
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkReturn, pw::kKeyModAlt));
    window.PumpMessages(0);
    EXPECT_EQ(0, window.IsFullScreen());
    EXPECT_EQ(2, host.modeChanges);
    EXPECT_GE(host.moves, 1);  // back in a window, the display learns where it is
    // Enter alone does nothing.
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkReturn));
    window.PumpMessages(0);
    EXPECT_EQ(0, window.IsFullScreen());
}

TEST_F(WindowSysTest, FullScreenMapsTheMouseThroughTheScaledFrame)
{
    Start(1024);
    // Alt+Enter switches the 1024 desktop's window into full screen before the mouse is mapped.
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkReturn, pw::kKeyModAlt));
    window.PumpMessages(0);
    ASSERT_EQ(1, window.IsFullScreen());
    int width = 0;
    int height = 0;
    // The full-screen size comes from whatever display the driver reports, so the test reads it
    // instead of assuming one.
    SDL_GetWindowSize(static_cast<SDL_Window*>(window.GetHwnd()), &width, &height);
    host.input.Register(kMouseLeftDown, 0);
    MPoint seen;
    app.onMouse = [&](int) { host.input.GetMousePos(seen); };
    // The centre of the screen is the centre of the frame, whatever size the screen has.
    events.Now(MouseEvent(WindowEventType::MouseDown, width / 2, height / 2, pw::MouseButton::Left));
    window.PumpMessages(0);
    EXPECT_EQ(400, seen.x) << width << "x" << height;
    EXPECT_EQ(300, seen.y);
    // The bottom-right pixel maps to 799, 599, the last logical pixel, at any screen size.
    events.Now(MouseEvent(WindowEventType::MouseDown, width - 1, height - 1, pw::MouseButton::Left));
    window.PumpMessages(0);
    EXPECT_EQ(799, seen.x);
    EXPECT_EQ(599, seen.y);
}

TEST_F(WindowSysTest, MaximizeRequestSwitchesToFullScreenOnce)
{
    Start(1024);
    events.Now(SimpleEvent(WindowEventType::Maximized));
    window.PumpMessages(0);
    EXPECT_EQ(1, window.IsFullScreen());
    // A second maximize while already full screen does not switch back, leaving one mode change in
    // all.
    events.Now(SimpleEvent(WindowEventType::Maximized));
    window.PumpMessages(0);
    EXPECT_EQ(1, window.IsFullScreen());
    EXPECT_EQ(1, host.modeChanges);
}

TEST_F(WindowSysTest, KeyPollingReportsHeldAndReleasedKeys)
{
    Start(1024);
    // Registering with 0 asks for held reports and with 1 for releases; space gets both, Escape
    // only the release.
    host.input.Register('A', 0);            // held
    host.input.Register(pw::kVkSpace, 1);   // release
    host.input.Register(pw::kVkSpace, 0);   // adds held to it
    host.input.Register(pw::kVkEscape, 1);  // release only
    events.keysDown = {'A', pw::kVkSpace, pw::kVkEscape};
    host.input.Poll();
    host.input.Poll();
    events.keysDown = {};
    host.input.Poll();
    host.input.Poll();
    // Four polls: two with all keys down each give held reports for space (32) then A (65); the
    // third gives the releases of Escape and space; the fourth gives nothing.
    const std::vector<std::string> expected = {
        "down 32", "down 65", "down 32", "down 65",  // held keys, every frame, ascending codes
        "up 27",   "up 32",                          // releases once, on the first frame seen up
    };
    EXPECT_EQ(expected, app.calls);
}

TEST_F(WindowSysTest, KeysDoNotCountWhileTheTextFieldHasFocus)
{
    Start(1024);
    host.input.Register('A', 0);
    events.keysDown = {'A'};
    // While the text field has focus, polling reports no key and IsKeyDown answers 0.
    window.GetEditHwnd()->SetFocused(true);
    host.input.Poll();
    EXPECT_EQ(0, host.input.IsKeyDown('A'));
    EXPECT_TRUE(app.calls.empty());
    window.GetEditHwnd()->SetFocused(false);
    // No poll runs between losing focus and this check, yet the key reads down again.
    EXPECT_EQ(1, host.input.IsKeyDown('A'));
}

TEST_F(WindowSysTest, ClearsDropRegistrationsByKind)
{
    // A bare input system, never initialised, is enough to test registration.
    MInputSys input;
    input.Register('A', 0);
    input.Register(kMouseLeftDown, 0);
    input.ClearKeys();
    EXPECT_FALSE(input.IsRegistered('A'));
    EXPECT_TRUE(input.IsRegistered(kMouseLeftDown));
    input.Register('A', 1);
    input.ClearMouse();
    EXPECT_TRUE(input.IsRegistered('A'));
    EXPECT_FALSE(input.IsRegistered(kMouseLeftDown));
    input.Clear();
    EXPECT_FALSE(input.IsRegistered('A'));
    input.Register(-1, 0);
    // 261 lies outside the mouse codes and is not kept; -1 is also offered as an out-of-range
    // code.
    input.Register(261, 0);
    EXPECT_FALSE(input.IsRegistered(261));
    // The 9s make sure the 0 read back comes from the call, not from the point's starting value.
    MPoint point{9, 9};
    EXPECT_EQ(0, input.GetMousePos(point).x);  // (0, 0) before any mouse event
}

TEST_F(WindowSysTest, TextFieldTakesTypedTextAndEditingKeysOnlyWithFocus)
{
    Start(1024);
    pw::TextEditModel* edit = window.GetEditHwnd();
    // The fake source's textInput flag shows whether text collection is on.
    EXPECT_FALSE(events.textInput);  // no text collected until the field has focus
    pw::WindowEvent typed = SimpleEvent(WindowEventType::TextInput);
    // snprintf copies into the fixed text buffer without running past it.
    std::snprintf(typed.text, sizeof(typed.text), "%s", "abc");
    events.Now(typed);
    window.PumpMessages(0);
    EXPECT_EQ("", edit->GetText());

    edit->SetFocused(true);
    EXPECT_TRUE(events.textInput);
    // Trace: typing gives "abc" with the caret at the end; Backspace leaves "ab"; Home puts the
    // caret before "a"; Shift+Right selects "a"; Delete removes it, leaving "b".
    events.Now(typed);
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkBack));
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkHome));
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkRight, pw::kKeyModShift));
    events.Now(KeyEvent(WindowEventType::KeyDown, pw::kVkDelete));
    window.PumpMessages(0);
    EXPECT_EQ("b", edit->GetText());
    // Each change of the text is reported to the application as one "edit" call.
    const int changes = static_cast<int>(std::count(app.calls.begin(), app.calls.end(), "edit"));
    EXPECT_EQ(3, changes);  // typing, backspace, delete; caret moves are no change
    edit->SetFocused(false);
    EXPECT_FALSE(events.textInput);
}

TEST_F(WindowSysTest, CursorLoadingFallsBackAndHidesWithoutCursor)
{
    Start(1024);
    EXPECT_EQ(0, window.HasCustomCursor());
    // A missing file fails with 0 and leaves no custom cursor.
    EXPECT_EQ(0, window.LoadCursor("no-such-cursor.ani", 1));
    EXPECT_EQ(0, window.HasCustomCursor());
    // This failure is checked before the skip, so it runs under the dummy driver too.
    EXPECT_EQ(0, window.LoadCursor("131", 0));  // no such built-in cursor
    if (!VideoDriverHasCursors()) GTEST_SKIP() << "this video driver has no cursors";
    EXPECT_EQ(1, window.LoadCursor("130", 0));
    EXPECT_EQ(1, window.HasCustomCursor());
    // A failed load after a successful one also leaves no custom cursor.
    EXPECT_EQ(0, window.LoadCursor("131", 0));
    EXPECT_EQ(0, window.HasCustomCursor());
}

// While frames run, an animated cursor changes on their wakes: waking the loop for each of its
// steps as well would double what a screen left alone costs. It still keeps its own timing.
TEST_F(WindowSysTest, AnimatedCursorStepsOnTheFramesWakes)
{
    Start(1024);
    if (!VideoDriverHasCursors()) GTEST_SKIP() << "this video driver has no cursors";
    // Identical pictures are enough because only the frame index is checked.
    const std::string frame = SolidCursorFrame(0xFF000000u);
    ASSERT_EQ(1, LoadAnimatedCursor({frame, frame}));

    clock.Advance(70);  // the next step is due in 30 ms, the next frame in 60
    events.waits.clear();
    window.PumpMessages(60);
    EXPECT_EQ((std::vector<int>{60}), events.waits);
    // The step due at 100 ms is shown on the 60 ms frame wake rather than by an extra wake of its
    // own.
    EXPECT_EQ(1, window.GetCursor().CurrentFrame());  // shown on the frame's wake, 30 ms late
    clock.Advance(75);
    window.PumpMessages(0);
    // With two frames the index wraps back to 0 on the next step.
    EXPECT_EQ(0, window.GetCursor().CurrentFrame());  // the next step still came 100 ms after the last
}

// Each step is a request to the window system: it is sent only while the pointer is over the
// window, where the cursor can be seen, and keeps its timing either way.
TEST_F(WindowSysTest, AnimatedCursorStepsOnlyUnderThePointer)
{
    Start(1024);
    if (!VideoDriverHasCursors()) GTEST_SKIP() << "this video driver has no cursors";
    // Three different colours give each step a different cursor, so a change of SDL's cursor is
    // visible.
    ASSERT_EQ(1, LoadAnimatedCursor(
                     {SolidCursorFrame(0xFF000000u), SolidCursorFrame(0xFFFFFFFFu), SolidCursorFrame(0xFF808080u)}));

    // Events come from the fake source, so SDL has not seen the pointer enter the window.
    ASSERT_EQ(nullptr, SDL_GetMouseFocus());
    SDL_Cursor* const shown = SDL_GetCursor();
    // The step advances the index even though SDL's cursor stays the one shown before.
    clock.Advance(100);
    window.PumpMessages(0);
    EXPECT_EQ(1, window.GetCursor().CurrentFrame());
    EXPECT_EQ(shown, SDL_GetCursor());

    auto* sdlWindow = static_cast<SDL_Window*>(window.GetHwnd());
    ASSERT_NE(nullptr, sdlWindow);
    SDL_WarpMouseInWindow(sdlWindow, 10, 10);
    // Waiting with no event buffer lets SDL handle the warp without taking events off the queue,
    // for up to 200 tries of 10 ms, until the window has the pointer.
    for (int i = 0; i < 200 && SDL_GetMouseFocus() != sdlWindow; ++i) SDL_WaitEventTimeout(nullptr, 10);
    ASSERT_EQ(sdlWindow, SDL_GetMouseFocus());
    clock.Advance(100);
    window.PumpMessages(0);
    // Under the pointer the next step both advances the index and changes SDL's cursor.
    EXPECT_EQ(2, window.GetCursor().CurrentFrame());
    EXPECT_NE(shown, SDL_GetCursor());
}

}  // namespace
