// The SDL event source: what SDL's queue holds after a player's action becomes the window
// system's events, one request per action.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "SdlTestEvents.h"
#include "MDevice/MDeviceLib/Window/SdlEventSource.h"

namespace {

using pw::WindowEventType;

class SdlEventSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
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

}  // namespace
