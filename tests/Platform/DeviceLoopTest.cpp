// The device: start-up order and failure, the frame loop's pacing on a fake clock (late frames,
// no catching up, game time per frame), waiting between frames, a still screen's fewer wakes,
// the inactive window, closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "RecordingApplication.h"
#include "MDevice/MDeviceLib/Animation/private/MGameAnimates.h"
#include "MDevice/MDeviceLib/Device/MSimpleDevice.h"
#include "MDirect/MDirectLib/Display/private/MMemoryDDraw.h"
#include "Support/FakeEventSource.h"
#include "Support/FatalCatcher.h"
#include "Support/TempDir.h"

#include <SDL.h>

namespace {

using pw::WindowEventType;
using pw::test::MouseEvent;
using pw::test::SimpleEvent;

class DeviceLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // Starts a device on the memory display with the folder file system, whose frames each
    // draw something new.
    MSimpleDevice& Start()
    {
        device = std::make_unique<MSimpleDevice>();
        device->UseMemoryDisplay(true);
        device->SetEventSource(&events);
        app.onFrame = [this] { RecordMovingFrame(); };
        EXPECT_EQ(1, device->Init(nullptr, "Pairwick", 107, &app, 60, 0, 0, 0));
        return *device;
    }
    // Notes the frame's time and moves a square by a pixel: the screen never stands still.
    void RecordMovingFrame()
    {
        frameTimes.push_back(pw::NowMs());
        const int x = int(frameTimes.size() % 700);
        device->GetSimpleGraphics().DrawRect(x, 0, x + 10, 10, 0xFFFFFFFF, 1);
    }
    // Runs frames until n intervals of game time have passed.
    void Frames(int n)
    {
        const int target = device->GetTime() + n * 60;
        while (device->GetTime() < target) ASSERT_TRUE(device->Step());
    }
    MMemoryDDraw* Display() { return static_cast<MMemoryDDraw*>(device->GetSimpleGraphics().GetDisplay()); }

    pw::test::ScopedUserDir userDir;
    pw::FakeClock clock{1000};
    pw::test::FakeEventSource events{clock};
    pw::test::RecordingApplication app;
    std::vector<int64_t> frameTimes;
    std::unique_ptr<MSimpleDevice> device;
};

TEST_F(DeviceLoopTest, InitStartsEveryServiceAndGameTimeAtZero)
{
    MSimpleDevice& d = Start();
    EXPECT_NE(nullptr, d.GetWindowSys()->GetHwnd());
    EXPECT_NE(nullptr, d.GetMFile());
    EXPECT_NE(nullptr, Display());
    EXPECT_EQ(60, d.GetFrameInterval());
    EXPECT_EQ(0, d.GetTime());
    d.Shutdown();
    EXPECT_EQ(nullptr, d.GetMFile());
    EXPECT_EQ(nullptr, d.GetSimpleGraphics().GetDisplay());
    d.Shutdown();  // twice is harmless
}

TEST_F(DeviceLoopTest, FileSystemIsNullUntilOpened)
{
    MSimpleDevice d;
    EXPECT_EQ(nullptr, d.GetMFile());
    EXPECT_EQ(1, d.OpenFileSys(0, "ignored", 0));
    MFile* first = d.GetMFile();
    EXPECT_NE(nullptr, first);
    // Opening again replaces the file system; the INI store reads through the new one.
    pw::test::TempDir dir;
    dir.Write("a.ini", "[S]\nK=7\n");
    EXPECT_EQ(1, d.OpenFileSys(0, "ignored", 0));
    EXPECT_NE(nullptr, d.GetMFile());
    d.GetIniFile()->SetIniFileName(dir.File("a.ini").c_str());
    EXPECT_EQ(7, d.GetIniFile()->ReadInt("S", "K", 0, -1));
}

TEST_F(DeviceLoopTest, MissingPackIsFatalAfterTheWindowExists)
{
    MSimpleDevice d;
    d.UseMemoryDisplay(true);
    d.SetEventSource(&events);
    const std::string message = pw::test::ExpectFatal([&] { d.Init(nullptr, "NoSuchGame", 107, &app, 60, 1, 0, 0); });
    EXPECT_NE(std::string::npos, message.find("NoSuchGame.qvt")) << message;
    EXPECT_NE(nullptr, d.GetWindowSys()->GetHwnd());
}

TEST_F(DeviceLoopTest, FramesComeEverySixtyMillisecondsWaitingInBetween)
{
    MSimpleDevice& d = Start();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(d.Step());
    EXPECT_EQ((std::vector<int64_t>{1060, 1120, 1180, 1240, 1300}), frameTimes);
    EXPECT_EQ(300, d.GetTime());
    EXPECT_EQ(5, Display()->GetPresentCount());
    // Every pump waited for the time left until the next frame: no spinning.
    EXPECT_EQ((std::vector<int>{60, 60, 60, 60, 60}), events.waits);
}

// While frames draw what is on screen, a wake runs two frames back to back after sleeping
// through both intervals; game time still grows by one interval a frame. Input, a change the
// screen makes by itself, and a frame already overdue each bring single frames back.
TEST_F(DeviceLoopTest, AStillScreenWakesEveryOtherIntervalAndRunsBothFrames)
{
    MSimpleDevice& d = Start();
    int x = 0;
    bool moving = false;
    size_t longFrame = 0;
    app.onFrame = [&] {
        frameTimes.push_back(pw::NowMs());
        if (moving) ++x;
        d.GetSimpleGraphics().DrawRect(x, 0, x + 10, 10, 0xFFFFFFFF, 1);
        if (frameTimes.size() == longFrame) clock.Advance(100);
    };
    const auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(d.Step());
    };
    steps(4);
    // The first frame is new on screen, the second finds nothing changed: from then on, pairs.
    std::vector<int64_t> expected{1060, 1120, 1240, 1240, 1360, 1360};
    EXPECT_EQ(expected, frameTimes);
    EXPECT_EQ((std::vector<int>{60, 60, 120, 120}), events.waits);
    EXPECT_EQ(360, d.GetTime());
    EXPECT_EQ(1, Display()->GetPresentCount());

    // A mouse move at 1400 is handled when it comes; the next frame runs when due, alone.
    d.GetInputSys()->Register(kMouseMove, 0);
    events.At(1400, MouseEvent(WindowEventType::MouseMove, 10, 20));
    steps(1);
    EXPECT_EQ(expected, frameTimes);
    steps(2);
    expected.insert(expected.end(), {1420, 1540, 1540});
    EXPECT_EQ(expected, frameTimes);

    // Something starting to move by itself shows on the next wake; while it moves, frames come
    // every interval, and once it stops, pairs again.
    moving = true;
    steps(2);
    moving = false;
    steps(2);
    expected.insert(expected.end(), {1660, 1660, 1720, 1780, 1900, 1900});
    EXPECT_EQ(expected, frameTimes);
    EXPECT_EQ(4, Display()->GetPresentCount());

    // A still frame that takes long, last of its wake, is followed at once by one frame alone:
    // no interval is made up.
    longFrame = frameTimes.size() + 2;
    steps(3);
    expected.insert(expected.end(), {2020, 2020, 2120, 2240, 2240});
    EXPECT_EQ(expected, frameTimes);
    EXPECT_EQ(int(frameTimes.size()) * 60, d.GetTime());
}

// A frame that asks for the same drawing as the one on screen is neither drawn nor presented;
// the first one that differs reaches the screen whole, and so does the first frame after
// anything drew into the buffer outside a frame.
TEST_F(DeviceLoopTest, OnlyFramesThatChangeAreDrawnAndPresented)
{
    MSimpleDevice& d = Start();
    MSimpleGraphics& graphics = d.GetSimpleGraphics();
    int left = 100;
    app.onFrame = [&] {
        graphics.Clear(0x000000);
        graphics.DrawRect(left, 10, left + 20, 30, 0xFFFFFFFF, 1);
    };
    const auto shownAt = [&](int x, int y) { return Display()->GetShownFrame()[size_t(y) * 800 + size_t(x)]; };
    struct Step {
        int left;  // where the frame draws its rectangle
        int frames;
        long drawn;  // frames drawn so far
        int presents;
    };
    for (const Step& step : {Step{100, 1, 1, 1}, Step{100, 20, 1, 1}, Step{140, 1, 2, 2}, Step{140, 30, 2, 2}}) {
        left = step.left;
        Frames(step.frames);
        EXPECT_EQ(step.drawn, graphics.GetDrawnFrameCount()) << step.left;
        EXPECT_EQ(step.presents, Display()->GetPresentCount()) << step.left;
        EXPECT_EQ(0xFFFF, shownAt(step.left + 5, 15)) << step.left;
    }
    EXPECT_EQ(0, shownAt(105, 15));  // the rectangle moved away
    EXPECT_EQ(d.GetTime() / 60 - graphics.GetDrawnFrameCount(), graphics.GetSkippedFrameCount());

    // Drawn outside a frame: the next frame, the same as before, is drawn again over it.
    graphics.DrawRect(300, 300, 310, 310, 0xFFFFFFFF, 1);
    ASSERT_TRUE(d.Step());
    EXPECT_EQ(3, graphics.GetDrawnFrameCount());
    EXPECT_EQ(0, shownAt(305, 305));
    EXPECT_EQ(0xFFFF, shownAt(145, 15));
}

TEST_F(DeviceLoopTest, LateFrameIsFollowedAtOnceWithoutCatchingUp)
{
    MSimpleDevice& d = Start();
    app.onFrame = [this] {
        RecordMovingFrame();
        if (frameTimes.size() == 2) clock.Advance(250);  // the second frame takes 250 ms
    };
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(d.Step());
    // Frame 3 starts at once when frame 2 ends (1370); frame 4 one interval after frame 3 began.
    EXPECT_EQ((std::vector<int64_t>{1060, 1120, 1370, 1430}), frameTimes);
    EXPECT_EQ(240, d.GetTime());  // 60 per frame, whatever the real time
}

TEST_F(DeviceLoopTest, EventsArriveBetweenFramesWithoutWaitingForTheFrame)
{
    MSimpleDevice& d = Start();
    d.GetInputSys()->Register(kMouseLeftDown, 0);
    events.At(1030, MouseEvent(WindowEventType::MouseDown, 10, 20, pw::MouseButton::Left));
    std::vector<int64_t> clicks;
    app.onMouse = [&](int) { clicks.push_back(pw::NowMs()); };
    ASSERT_TRUE(d.Step());
    EXPECT_EQ((std::vector<int64_t>{1030}), clicks);
    EXPECT_TRUE(frameTimes.empty());  // the frame is not due yet
    ASSERT_TRUE(d.Step());
    EXPECT_EQ((std::vector<int64_t>{1060}), frameTimes);
}

TEST_F(DeviceLoopTest, InactiveWindowRunsNoFramesUntilAnEventComes)
{
    MSimpleDevice& d = Start();
    events.Now(SimpleEvent(WindowEventType::FocusLost));
    ASSERT_TRUE(d.Step());
    EXPECT_TRUE(frameTimes.empty());
    events.waits.clear();
    events.At(7000, MouseEvent(WindowEventType::MouseMove, 1, 1));
    ASSERT_TRUE(d.Step());  // waits without a time-out until the event at 7000 wakes it
    EXPECT_EQ(-1, events.waits.front());
    EXPECT_EQ((std::vector<int64_t>{7000}), frameTimes);  // then the overdue frame runs, once
    events.waits.clear();
    ASSERT_TRUE(d.Step());
    EXPECT_EQ(-1, events.waits.front());
    EXPECT_EQ(1, events.foreverWaits);  // the second pump found nothing and would block
}

TEST_F(DeviceLoopTest, SetFrameIntervalRestartsTheFrameClock)
{
    MSimpleDevice& d = Start();
    ASSERT_TRUE(d.Step());  // frame at 1060
    clock.Advance(30);
    d.SetFrameInterval(100);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(d.Step());
    EXPECT_EQ((std::vector<int64_t>{1060, 1190, 1290}), frameTimes);
    EXPECT_EQ(260, d.GetTime());
}

TEST_F(DeviceLoopTest, RunEndsWhenTheWindowClosesAndShutsDown)
{
    MSimpleDevice& d = Start();
    app.allowClose = 0;
    events.At(1130, SimpleEvent(WindowEventType::CloseRequest));  // refused
    app.onFrame = [&] {
        RecordMovingFrame();
        if (frameTimes.size() == 4) {
            app.allowClose = 1;
            d.GetWindowSys()->Close();
        }
    };
    d.Run();
    EXPECT_EQ(4u, frameTimes.size());
    EXPECT_EQ(2, app.closeRequests);
    EXPECT_EQ(nullptr, d.GetMFile());
    EXPECT_EQ(nullptr, d.GetWindowSys()->GetHwnd());
}

TEST_F(DeviceLoopTest, GameAnimatesRunOnTheDeviceGameTime)
{
    pw::test::TempDir dir;
    // A catalogue of three frames of one small picture, and a script showing them endlessly.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(nullptr, picture);
    ASSERT_EQ(0, SDL_SaveBMP(picture, dir.File("a.bmp").c_str()));
    SDL_FreeSurface(picture);
    const std::string bmp = dir.File("a.bmp");
    dir.Write("Cat.ani", "[T]\nFrameAmount=3\nFrame0=" + bmp + "\nFrame1=" + bmp + "\nFrame2=" + bmp + "\n");
    dir.Write("Fx.ani", "[Group]\nAniPath=" + dir.File("Cat.ani") +
                            "\nAnimateCount=1\nAnimate0=S\n[S]\nAniTitle=T\nFrameSpeed=100\nLoopCount=0\n");
    MSimpleDevice& d = Start();
    MGameAnimates* animates = d.CreateGameAnimates(dir.File("Fx.ani").c_str(), "Group");
    ASSERT_NE(nullptr, animates);
    animates->Start();
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(d.Step());
        animates->Update();
        seen.push_back(animates->GetAniList().parts[0].nFrame);
    }
    // 100 ms per frame on 60 ms steps of game time, over the catalogue's 3 frames.
    EXPECT_EQ((std::vector<int>{0, 1, 1, 2, 0, 0}), seen);
    EXPECT_EQ(-1, animates->GetTotalTime());  // endless
    animates->Release();
}

}  // namespace
