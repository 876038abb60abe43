// The SDL event source: what SDL's queue holds after a player's action becomes the window
// system's events, one request per action.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDirect/MDirectLib/Window/private/PadInput.h"
#include "MDirect/MDirectLib/Window/private/SdlEventSource.h"
#include "Support/SdlTestEvents.h"

namespace {

using pw::WindowEventType;

class SdlEventSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
        // As the window system starts them with the window.
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
        window = SDL_CreateWindow("Pairwick", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(nullptr, window) << SDL_GetError();
        id = SDL_GetWindowID(window);
        // Whatever creating the window queued is not part of any test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Every event the source hands out until SDL's queue is empty.
    std::vector<pw::WindowEvent> Drain()
    {
        std::vector<pw::WindowEvent> events;
        pw::WindowEvent event;
        while (source.WaitEvent(event, 0)) events.push_back(event);
        return events;
    }
    int CloseRequests(const std::vector<pw::WindowEvent>& events)
    {
        int count = 0;
        for (const pw::WindowEvent& event : events) count += event.type == WindowEventType::CloseRequest ? 1 : 0;
        return count;
    }

    SDL_Window* window = nullptr;
    Uint32 id = 0;
    pw::SdlEventSource source;
};

TEST_F(SdlEventSourceTest, OneClickOnTheCloseBoxIsOneCloseRequest)
{
    ASSERT_TRUE(pw::test::PushCloseBoxClick(id));
    EXPECT_EQ(1, CloseRequests(Drain()));
    // A second click is a second request, and so is each of two clicks queued together.
    ASSERT_TRUE(pw::test::PushCloseBoxClick(id));
    ASSERT_TRUE(pw::test::PushCloseBoxClick(id));
    EXPECT_EQ(2, CloseRequests(Drain()));
}

TEST_F(SdlEventSourceTest, AQuitAloneAndTheWindowsCloseAloneAreOneRequestEach)
{
    ASSERT_TRUE(pw::test::PushQuit());
    EXPECT_EQ(1, CloseRequests(Drain()));
    ASSERT_TRUE(pw::test::PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(1, CloseRequests(Drain()));
    // The program's own close request (WindowSys::Close) posts one.
    source.PostCloseRequest();
    EXPECT_EQ(1, CloseRequests(Drain()));
}

TEST_F(SdlEventSourceTest, AQuitAfterOtherEventsIsARequestOfItsOwn)
{
    // The window closed, the player moved the mouse, then something else asked to quit.
    ASSERT_TRUE(pw::test::PushWindowEvent(id, SDL_WINDOWEVENT_CLOSE));
    ASSERT_TRUE(pw::test::PushMouseMotion(id, 10, 10));
    ASSERT_TRUE(pw::test::PushQuit());
    const std::vector<pw::WindowEvent> events = Drain();
    EXPECT_EQ(2, CloseRequests(events));
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ(WindowEventType::MouseMove, events[1].type);
}

// A wait hands out the first of what is queued and the calls after it the rest, in order; once
// the queue has been found empty, what comes next is seen by the next call, with or without a
// wait.
TEST_F(SdlEventSourceTest, AWaitAndTheCallsAfterItHandOutEveryQueuedEventInOrder)
{
    const Uint8 sent[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MOVED};
    for (Uint8 windowEvent : sent) ASSERT_TRUE(pw::test::PushWindowEvent(id, windowEvent));
    pw::WindowEvent event;
    ASSERT_TRUE(source.WaitEvent(event, 100));
    std::vector<pw::WindowEvent> events{event};
    for (const pw::WindowEvent& more : Drain()) events.push_back(more);
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ(WindowEventType::FocusLost, events[0].type);
    EXPECT_EQ(WindowEventType::FocusGained, events[1].type);
    EXPECT_EQ(WindowEventType::Moved, events[2].type);

    for (const int wait : {0, 100}) {
        ASSERT_TRUE(pw::test::PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST));
        ASSERT_TRUE(source.WaitEvent(event, wait)) << wait;
        EXPECT_EQ(WindowEventType::FocusLost, event.type) << wait;
        EXPECT_FALSE(source.WaitEvent(event, 0)) << wait;
    }
}

TEST_F(SdlEventSourceTest, ATerminateRequestPostedFromAnotherThreadArrivesOnce)
{
    std::thread poster([this] { source.PostTerminateRequest(); });
    poster.join();
    const std::vector<pw::WindowEvent> events = Drain();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(WindowEventType::TerminateRequest, events[0].type);
    // Nobody else's user events are taken for one.
    SDL_Event other;
    SDL_zero(other);
    other.type = SDL_USEREVENT;
    other.user.code = 12345;
    ASSERT_EQ(1, SDL_PushEvent(&other));
    EXPECT_TRUE(Drain().empty());
}

// Keys as the pad tests write them: '+' pressed, '-' released, '*' repeated.
std::vector<std::pair<char, int>> KeysOf(const std::vector<pw::WindowEvent>& events)
{
    std::vector<std::pair<char, int>> keys;
    for (const pw::WindowEvent& event : events) {
        if (event.type == WindowEventType::KeyDown) keys.emplace_back(event.repeat ? '*' : '+', event.key);
        if (event.type == WindowEventType::KeyUp) keys.emplace_back('-', event.key);
    }
    return keys;
}

using Keys = std::vector<std::pair<char, int>>;

TEST_F(SdlEventSourceTest, PadsPluggedInAndPulledOutAreOpenedAndClosedAndEachPlays)
{
    EXPECT_EQ(0, source.PadCount());
    pw::test::VirtualPad first;
    pw::test::VirtualPad second("Second test pad");
    ASSERT_TRUE(first.IsPlugged()) << SDL_GetError();
    ASSERT_TRUE(second.IsPlugged()) << SDL_GetError();
    EXPECT_TRUE(KeysOf(Drain()).empty());
    EXPECT_EQ(2, source.PadCount());

    // Every button the game uses, pressed and let go on the first pad, as SDL reports it.
    struct Case {
        SDL_GameControllerButton button;
        int key;
        unsigned modifiers;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, pw::kVkReturn, pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_B, pw::kVkEscape, pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_X, 'H', pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_Y, 'U', pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_BACK, pw::kVkEscape, pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_START, 'P', pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pw::kVkTab, pw::kKeyModShift},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pw::kVkTab, pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, pw::kVkUp, pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pw::kVkDown, pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pw::kVkLeft, pw::kKeyModNone},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pw::kVkRight, pw::kKeyModNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(first.SetButton(c.button, true));
        std::vector<pw::WindowEvent> events = Drain();
        ASSERT_EQ(1u, events.size());
        EXPECT_EQ(WindowEventType::KeyDown, events[0].type);
        EXPECT_EQ(c.key, events[0].key);
        EXPECT_EQ(c.modifiers, events[0].modifiers);
        EXPECT_FALSE(events[0].repeat);
        ASSERT_TRUE(first.SetButton(c.button, false));
        EXPECT_EQ((Keys{{'-', c.key}}), KeysOf(Drain()));
    }
    // The buttons the game has no use for make no keys.
    ASSERT_TRUE(first.SetButton(SDL_CONTROLLER_BUTTON_GUIDE, true));
    ASSERT_TRUE(first.SetButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, true));
    ASSERT_TRUE(first.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    EXPECT_TRUE(KeysOf(Drain()).empty());

    // Both pads play at once.
    ASSERT_TRUE(first.SetButton(SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_EQ((Keys{{'+', 'H'}}), KeysOf(Drain()));
    ASSERT_TRUE(second.SetButton(SDL_CONTROLLER_BUTTON_Y, true));
    EXPECT_EQ((Keys{{'+', 'U'}}), KeysOf(Drain()));

    // A pad pulled out while a button is held lets go of it; the other pad plays on.
    first.Unplug();
    EXPECT_EQ((Keys{{'-', 'H'}}), KeysOf(Drain()));
    EXPECT_EQ(1, source.PadCount());
    ASSERT_TRUE(second.SetButton(SDL_CONTROLLER_BUTTON_Y, false));
    EXPECT_EQ((Keys{{'-', 'U'}}), KeysOf(Drain()));
    ASSERT_TRUE(second.SetButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ((Keys{{'+', pw::kVkReturn}}), KeysOf(Drain()));
    second.Unplug();
    Drain();
    EXPECT_EQ(0, source.PadCount());

    // Plugged in again, a pad is opened again.
    pw::test::VirtualPad again;
    ASSERT_TRUE(again.IsPlugged());
    Drain();
    EXPECT_EQ(1, source.PadCount());
    ASSERT_TRUE(again.SetButton(SDL_CONTROLLER_BUTTON_START, true));
    EXPECT_EQ((Keys{{'+', 'P'}}), KeysOf(Drain()));
}

TEST_F(SdlEventSourceTest, TheStickPushesOnceAndAHeldDirectionRepeatsOnTheProgramsClock)
{
    pw::FakeClock clock(1000);
    pw::test::VirtualPad pad;
    ASSERT_TRUE(pad.IsPlugged()) << SDL_GetError();
    Drain();
    ASSERT_TRUE(pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, pw::kPadStickDeadZone / 2));
    EXPECT_TRUE(KeysOf(Drain()).empty());
    ASSERT_TRUE(pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
    EXPECT_EQ((Keys{{'+', pw::kVkRight}}), KeysOf(Drain()));
    clock.Advance(pw::kPadRepeatDelayMs - 1);
    EXPECT_TRUE(KeysOf(Drain()).empty());
    clock.Advance(1);
    EXPECT_EQ((Keys{{'*', pw::kVkRight}}), KeysOf(Drain()));
    // A wait, even one without an end, ends for the repeat that is due.
    clock.Advance(pw::kPadRepeatIntervalMs);
    pw::WindowEvent event;
    ASSERT_TRUE(source.WaitEvent(event, -1));
    EXPECT_EQ(WindowEventType::KeyDown, event.type);
    EXPECT_TRUE(event.repeat);

    // Behind a window without the focus the held stick repeats no more.
    ASSERT_TRUE(pw::test::PushWindowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST));
    const std::vector<pw::WindowEvent> lost = Drain();
    ASSERT_EQ(1u, lost.size());
    EXPECT_EQ(WindowEventType::FocusLost, lost[0].type);
    clock.Advance(10 * pw::kPadRepeatDelayMs);
    EXPECT_TRUE(KeysOf(Drain()).empty());
    // Both axes moved in one go count as one position: straight from right to up, with no
    // passing press of anything else.
    ASSERT_TRUE(pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000));
    ASSERT_TRUE(pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    EXPECT_EQ((Keys{{'-', pw::kVkRight}, {'+', pw::kVkUp}}), KeysOf(Drain()));
    ASSERT_TRUE(pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    EXPECT_EQ((Keys{{'-', pw::kVkUp}}), KeysOf(Drain()));
}

}  // namespace
