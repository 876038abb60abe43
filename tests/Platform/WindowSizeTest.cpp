// The window at any size, driven through SDL's own events: resized, or switched to full screen by
// key or by the maximize box, it maps the mouse exactly onto the picture it shows, and it comes
// back at the size and place the player left it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>

#include "RecordingApplication.h"
#include "ScaleProbes.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/Input/MInputSys.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"
#include "Support/SdlTestEvents.h"
#include "Support/TempDir.h"

namespace {

class CountingHost : public MWindowHost {
public:
    MInputSys* GetInputSys() override { return &input; }
    int ChangeDisplayMode() override
    {
        ++modeChanges;
        return 1;
    }
    void UpdateWindowRect() override { ++rectUpdates; }
    void OnSoundActivate(int) override {}

    MInputSys input;
    int modeChanges = 0;
    int rectUpdates = 0;
};

int StoredInt(const char* key)
{
    int value = 0;
    ReadSettingInt("Pairwick.ini", "APP", key, value);
    return value;
}

class WindowSizeTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void Start()
    {
        window.SetEventSource(&events);
        window.SetDesktopWidthOverride(1024);
        ASSERT_EQ(1, window.Init(&host, nullptr, "Pairwick", 107, &app));
        host.input.Init(&window, &app);
        host.input.Register(kMouseLeftDown, 0);
        app.onMouse = [this](int) { host.input.GetMousePos(seen); };
        Pump();
    }

    SDL_Window* Sdl() { return static_cast<SDL_Window*>(window.GetHwnd()); }
    Uint32 Id() { return pw::test::WindowIdOf(window.GetHwnd()); }
    void Pump() { window.PumpMessages(0); }

    // What the window manager does when the player drags the window's border: SDL learns the new
    // size and queues SDL_WINDOWEVENT_SIZE_CHANGED, which the program takes from SDL's queue.
    void Resize(int width, int height)
    {
        const int before = host.rectUpdates;
        SDL_SetWindowSize(Sdl(), width, height);
        Pump();
        EXPECT_GT(host.rectUpdates, before) << "the size change did not reach the display";
    }

    // The logical point a left press at a window point reaches the game as.
    MPoint Press(int x, int y)
    {
        seen = MPoint{-1, -1};
        EXPECT_TRUE(pw::test::PushMouseButton(Id(), true, x, y));
        Pump();
        return seen;
    }

    // The window has the size it is said to have, and every press lands where the case says.
    void ExpectPresses(const pw::test::ScaleCase& c)
    {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(Sdl(), &width, &height);
        ASSERT_EQ(c.width, width);
        ASSERT_EQ(c.height, height);
        for (const pw::test::ScaleProbe& p : c.probes) {
            const MPoint got = Press(p.x, p.y);
            EXPECT_EQ(p.pictureX, got.x) << c.width << "x" << c.height << " at " << p.x << "," << p.y;
            EXPECT_EQ(p.pictureY, got.y) << c.width << "x" << c.height << " at " << p.x << "," << p.y;
        }
    }

    // Pumps until the window has a size: on a real X server the server carries a switch out a
    // little later than it is asked for.
    void PumpUntilSize(int width, int height)
    {
        int w = 0;
        int h = 0;
        for (int pump = 0; pump < 200; ++pump) {
            Pump();
            SDL_GetWindowSize(Sdl(), &w, &h);
            if (w == width && h == height) return;
            SDL_Delay(10);
        }
        ADD_FAILURE() << "the window is " << w << "x" << h << ", not " << width << "x" << height;
    }

    pw::test::ScopedUserDir userDir;
    pw::FakeClock clock{1000};
    pw::test::ClockedSdlEventSource events{clock};
    pw::test::RecordingApplication app;
    CountingHost host;
    WindowSys window;
    MPoint seen;
};

// Dragged to each size the picture is shown at, and to sizes with bars, the window maps every
// press onto the picture point drawn under it.
TEST_F(WindowSizeTest, AResizedWindowMapsTheMouseExactlyAtEveryScale)
{
    Start();
    for (const pw::test::ScaleCase& c : pw::test::ScaleCases()) {
        if (c.width != 800) Resize(c.width, c.height);  // it starts at 800x600
        ExpectPresses(c);
    }
    // Scale 2 with bars left and right (50 pixels each): a press on a bar lands on the edge.
    Resize(1700, 1200);
    ExpectPresses({1700,
                   1200,
                   {{0, 10, 0, 5},
                    {49, 0, 0, 0},
                    {50, 0, 0, 0},
                    {51, 0, 0, 0},
                    {52, 2, 1, 1},
                    {1649, 1199, 799, 599},
                    {1650, 600, 799, 300},
                    {1699, 600, 799, 300}}});
    // Scale 1.5 below scale 2 on a wider window: filtered, bars of 100 pixels.
    Resize(1400, 900);
    ExpectPresses({1400, 900, {{100, 0, 0, 0}, {102, 2, 1, 1}, {700, 450, 400, 300}, {1299, 899, 799, 599}}});
}

// Full screen, entered by key or by the maximize box, maps from the size the window really has
// after the switch (the screen's), exactly as the same window size would in a window. Run on a
// virtual X screen of each size the picture is shown at, and on the dummy driver's screen.
TEST_F(WindowSizeTest, FullScreenMapsTheMouseExactlyOnThisScreen)
{
    Start();
    SDL_Rect screen{0, 0, 0, 0};
    ASSERT_EQ(0, SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(Sdl()), &screen));
    const pw::test::ScaleCase* scale = pw::test::ScaleCaseFor(screen.w, screen.h);
    ASSERT_NE(nullptr, scale) << "no probes for a " << screen.w << "x" << screen.h << " screen";
    struct Way {
        const char* name;
        std::function<void()> enter;
    };
    const Way ways[] = {
        {"Alt+Enter", [&] { ASSERT_TRUE(pw::test::PushKey(Id(), true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT)); }},
        {"F11", [&] { ASSERT_TRUE(pw::test::PushKey(Id(), true, SDLK_F11, SDL_SCANCODE_F11)); }},
        {"maximize", [&] { ASSERT_TRUE(pw::test::PushWindowEvent(Id(), SDL_WINDOWEVENT_MAXIMIZED)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.enter();
        PumpUntilSize(screen.w, screen.h);
        ASSERT_EQ(1, window.IsFullScreen());
        ExpectPresses(*scale);
        // Back in a window at the window's own size.
        ASSERT_TRUE(pw::test::PushKey(Id(), true, SDLK_F11, SDL_SCANCODE_F11));
        PumpUntilSize(800, 600);
        ASSERT_EQ(0, window.IsFullScreen());
        ExpectPresses(*pw::test::ScaleCaseFor(800, 600));
    }
    EXPECT_EQ(6, host.modeChanges);
}

// Started in full screen, the window covers the screen once the display is in place (the first
// pump), and the display learns its size.
TEST_F(WindowSizeTest, FullScreenAtStartCoversTheScreen)
{
    window.SetFullScreenOverride(1);
    window.SetEventSource(&events);
    window.SetDesktopWidthOverride(1024);
    ASSERT_EQ(1, window.Init(&host, nullptr, "Pairwick", 107, &app));
    ASSERT_EQ(1, window.IsFullScreen());
    SDL_Rect screen{0, 0, 0, 0};
    ASSERT_EQ(0, SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(Sdl()), &screen));
    PumpUntilSize(screen.w, screen.h);
    EXPECT_NE(0u, SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_GT(host.rectUpdates, 0);
    int x = -1;
    int y = -1;
    SDL_GetWindowPosition(Sdl(), &x, &y);
    EXPECT_EQ(screen.x, x);
    EXPECT_EQ(screen.y, y);
}

// The maximize box asks for full screen: the window manager's maximized size, reported before or
// after the new state, is not taken for the window's own size, which comes back afterwards.
TEST_F(WindowSizeTest, MaximizeGoesFullScreenAndTheWindowComesBackAtItsOwnSize)
{
    Start();
    Resize(1000, 750);
    struct Order {
        const char* name;
        bool sizeFirst;
    };
    for (const Order order : {Order{"size first", true}, Order{"state first", false}}) {
        SCOPED_TRACE(order.name);
        if (order.sizeFirst) SDL_SetWindowSize(Sdl(), 2400, 1800);
        ASSERT_TRUE(pw::test::PushWindowEvent(Id(), SDL_WINDOWEVENT_MAXIMIZED));
        if (!order.sizeFirst) SDL_SetWindowSize(Sdl(), 2400, 1800);
        Pump();
        ASSERT_EQ(1, window.IsFullScreen());
        // A repeated report of the state is not a new request.
        ASSERT_TRUE(pw::test::PushWindowEvent(Id(), SDL_WINDOWEVENT_MAXIMIZED));
        Pump();
        EXPECT_EQ(1, window.IsFullScreen());
        ASSERT_TRUE(pw::test::PushKey(Id(), true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
        Pump();
        ASSERT_EQ(0, window.IsFullScreen());
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(Sdl(), &width, &height);
        EXPECT_EQ(1000, width);
        EXPECT_EQ(750, height);
        ExpectPresses({1000, 750, {{0, 0, 0, 0}, {999, 749, 799, 599}, {500, 375, 400, 300}}});
    }
}

// The size and place of the window are kept in the settings file beside the full-screen flag and
// come back at the next start.
TEST_F(WindowSizeTest, TheSettingsFileKeepsTheWindowsSizeAndPlace)
{
    Start();
    Resize(1000, 700);
    SDL_SetWindowPosition(Sdl(), 30, 40);
    ASSERT_TRUE(pw::test::PushWindowEvent(Id(), SDL_WINDOWEVENT_MOVED, 30, 40));
    Pump();
    ASSERT_TRUE(pw::test::PushCloseBoxClick(Id()));
    EXPECT_EQ(0, window.PumpMessages(0));
    EXPECT_EQ(1000, StoredInt("WindowWidth"));
    EXPECT_EQ(700, StoredInt("WindowHeight"));
    EXPECT_EQ(30, StoredInt("WindowX"));
    EXPECT_EQ(40, StoredInt("WindowY"));
    EXPECT_EQ(0, StoredInt("FullScreen"));

    CountingHost nextHost;
    WindowSys next;
    pw::test::ClockedSdlEventSource nextEvents{clock};
    next.SetEventSource(&nextEvents);
    ASSERT_EQ(1, next.Init(&nextHost, nullptr, "Pairwick", 107, nullptr));
    next.PumpMessages(0);
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(next.GetHwnd()), &width, &height);
    SDL_GetWindowPosition(static_cast<SDL_Window*>(next.GetHwnd()), &x, &y);
    EXPECT_EQ(1000, width);
    EXPECT_EQ(700, height);
    EXPECT_EQ(30, x);
    EXPECT_EQ(40, y);
}

// A player who leaves in full screen (entered by key or by the maximize box) finds the window's
// own size in the settings file, and the window at that size when the game next starts in a window.
TEST_F(WindowSizeTest, LeavingInFullScreenKeepsTheWindowsOwnSize)
{
    const bool byMaximize[] = {false, true};
    for (const bool maximize : byMaximize) {
        SCOPED_TRACE(maximize ? "maximize" : "Alt+Enter");
        pw::test::ScopedUserDir dir;
        {
            CountingHost firstHost;
            WindowSys first;
            pw::test::ClockedSdlEventSource firstEvents{clock};
            first.SetEventSource(&firstEvents);
            first.SetDesktopWidthOverride(1024);
            ASSERT_EQ(1, first.Init(&firstHost, nullptr, "Pairwick", 107, nullptr));
            SDL_Window* sdl = static_cast<SDL_Window*>(first.GetHwnd());
            const Uint32 id = SDL_GetWindowID(sdl);
            SDL_SetWindowSize(sdl, 900, 700);
            first.PumpMessages(0);
            if (maximize) {
                SDL_SetWindowSize(sdl, 2400, 1800);
                ASSERT_TRUE(pw::test::PushWindowEvent(id, SDL_WINDOWEVENT_MAXIMIZED));
            } else {
                ASSERT_TRUE(pw::test::PushKey(id, true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
            }
            first.PumpMessages(0);
            ASSERT_EQ(1, first.IsFullScreen());
            ASSERT_TRUE(pw::test::PushCloseBoxClick(id));
            EXPECT_EQ(0, first.PumpMessages(0));
        }
        EXPECT_EQ(1, StoredInt("FullScreen"));
        EXPECT_EQ(900, StoredInt("WindowWidth"));
        EXPECT_EQ(700, StoredInt("WindowHeight"));

        CountingHost nextHost;
        WindowSys next;
        pw::test::ClockedSdlEventSource nextEvents{clock};
        next.SetEventSource(&nextEvents);
        next.SetFullScreenOverride(0);
        ASSERT_EQ(1, next.Init(&nextHost, nullptr, "Pairwick", 107, nullptr));
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(next.GetHwnd()), &width, &height);
        EXPECT_EQ(900, width);
        EXPECT_EQ(700, height);
    }
}

// Stored values that no longer fit (another screen, a hand-edited file) give a window that does.
TEST_F(WindowSizeTest, StoredPlacesThatDoNotFitTheScreenAreMended)
{
    SDL_Rect usable{0, 0, 0, 0};
    SDL_Rect bounds{0, 0, 0, 0};
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    ASSERT_EQ(0, SDL_GetDisplayUsableBounds(0, &usable));
    ASSERT_EQ(0, SDL_GetDisplayBounds(0, &bounds));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    struct Case {
        int width, height, x, y;
        int expectedWidth, expectedHeight;
        bool centred;
    };
    const Case cases[] = {
        {900, 700, 10, 20, 900, 700, false},
        {100, 700, 10, 20, 800, 600, true},                 // too small: the default
        {usable.w + 500, 700, 0, 0, usable.w, 700, false},  // wider than the screen
        {900, 700, -5000, 20, 900, 700, true},              // off every display
    };
    for (const Case& c : cases) {
        pw::test::ScopedUserDir dir;
        WriteSettingInts("Pairwick.ini", "APP",
                         {{"WindowWidth", c.width}, {"WindowHeight", c.height}, {"WindowX", c.x}, {"WindowY", c.y}});
        CountingHost caseHost;
        WindowSys caseWindow;
        pw::test::ClockedSdlEventSource caseEvents{clock};
        caseWindow.SetEventSource(&caseEvents);
        ASSERT_EQ(1, caseWindow.Init(&caseHost, nullptr, "Pairwick", 107, nullptr));
        caseWindow.PumpMessages(0);
        SDL_Window* sdl = static_cast<SDL_Window*>(caseWindow.GetHwnd());
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        SDL_GetWindowSize(sdl, &width, &height);
        SDL_GetWindowPosition(sdl, &x, &y);
        EXPECT_EQ(c.expectedWidth, width) << c.width << " " << c.x;
        EXPECT_EQ(c.expectedHeight, height) << c.width << " " << c.x;
        if (c.centred) {
            EXPECT_EQ(bounds.x + (bounds.w - width) / 2, x) << c.width << " " << c.x;
        } else {
            EXPECT_EQ(c.x, x) << c.width << " " << c.x;
        }
    }
}

}  // namespace
