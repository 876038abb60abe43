// The display back-ends' shared parts: the back surface, the memory display, letterbox geometry
// and the mouse mapping that goes with it.
#include <gtest/gtest.h>

#include <memory>

#include "MDevice/MDeviceLib/Window/MouseMapping.h"
#include "MDirect/MDirectLib/Display/Letterbox.h"
#include "MDirect/MDirectLib/Display/MDirectFactory.h"
#include "MDirect/MDirectLib/Display/MMemoryDDraw.h"
#include "MDirect/MDirectLib/Display/MSdlDDraw.h"

#include <SDL.h>

#include <cstdlib>

namespace {

TEST(BackSurface, LocksForDirectAccessWithAlignedRows)
{
    MDDrawSurface surface(801, 3);
    EXPECT_EQ(nullptr, surface.GetBits());
    EXPECT_EQ(0, surface.GetPitch());
    ASSERT_EQ(1, surface.Lock());
    EXPECT_EQ(1, surface.IsLocked());
    ASSERT_NE(nullptr, surface.GetBits());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(surface.GetBits()) % 16);
    EXPECT_GE(surface.GetPitch(), 801 * 2);
    EXPECT_EQ(0, surface.GetPitch() % 16);
    surface.Unlock();
    EXPECT_EQ(nullptr, surface.GetBits());
    MDDrawSurface empty;
    EXPECT_EQ(0, empty.Lock());
    EXPECT_EQ(0, MDDrawSurface(-1, 5).GetWidth());
}

TEST(BackSurface, BltClipsToTheDestination)
{
    MDDrawSurface target(4, 4);
    MDDrawSurface source(3, 3);
    source.Fill(7);
    target.Fill(1);
    target.BltFrom(2, -1, &source, nullptr);
    EXPECT_EQ(1, target.Row(0)[1]);
    EXPECT_EQ(7, target.Row(0)[2]);
    EXPECT_EQ(7, target.Row(1)[3]);
    EXPECT_EQ(1, target.Row(2)[3]);
    const MRect part{0, 0, 1, 1};
    target.BltFrom(0, 3, &source, &part);
    EXPECT_EQ(7, target.Row(3)[0]);
    EXPECT_EQ(1, target.Row(3)[1]);
    EXPECT_EQ(-1, target.BltFrom(0, 0, nullptr, nullptr));
}

TEST(MemoryDisplay, PresentShowsTheBackSurfaceWhichKeepsItsPixels)
{
    std::unique_ptr<MDDraw> display(MDirectFactory::Instance().CreateDDraw(nullptr));
    ASSERT_NE(nullptr, display);
    ASSERT_EQ(1, display->Init(nullptr, 800, 600, 16, 0));
    EXPECT_EQ(16, display->GetBitDepth());
    MDDrawSurface* back = display->GetBackSurface();
    back->Fill(0xF800);
    ASSERT_EQ(1, display->LockBack());
    static_cast<uint16_t*>(display->GetBackBits())[1] = 0x07E0;
    display->UnlockBack();
    ASSERT_EQ(0, display->Present());
    ASSERT_EQ(0, display->Present());  // a second frame with nothing drawn shows the same
    auto* memory = static_cast<MMemoryDDraw*>(display.get());
    EXPECT_EQ(2, memory->GetPresentCount());
    EXPECT_EQ(0xF800, memory->GetShownFrame()[0]);
    EXPECT_EQ(0x07E0, memory->GetShownFrame()[1]);
    EXPECT_EQ(0xF800, memory->GetShownFrame()[800 * 600 - 1]);
}

TEST(MemoryDisplay, ToggleKeepsTheSameBackSurfaceAndPixels)
{
    MMemoryDDraw display;
    ASSERT_EQ(1, display.Init(nullptr, 800, 600, 16, 0));
    MDDrawSurface* before = display.GetBackSurface();
    before->Fill(0x1234);
    EXPECT_EQ(1, display.ToggleFullScreen());
    EXPECT_EQ(1, display.IsFullScreen());
    EXPECT_EQ(before, display.GetBackSurface());
    EXPECT_EQ(0x1234, display.GetBackSurface()->Row(599)[799]);
    display.ToggleFullScreen();
    EXPECT_EQ(before, display.GetBackSurface());
}

TEST(Letterbox, FitsTheFrameWithItsAspectKept)
{
    struct Case {
        int width, height;
        MRect expected;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},     {1920, 1080, {240, 0, 1680, 1080}},
        {1280, 1024, {0, 32, 1280, 992}}, {640, 480, {0, 0, 640, 480}},
        {0, 600, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const MRect r = pw::LetterboxRect(c.width, c.height, 800, 600);
        EXPECT_EQ(c.expected.left, r.left) << c.width;
        EXPECT_EQ(c.expected.top, r.top) << c.width;
        EXPECT_EQ(c.expected.right, r.right) << c.width;
        EXPECT_EQ(c.expected.bottom, r.bottom) << c.width;
    }
}

TEST(MouseMapping, WindowSizesAndFullScreenLetterbox)
{
    struct Case {
        pw::MouseMapping mapping;
        int x, y, expectedX, expectedY;
    };
    pw::MouseMapping small;
    small.clientWidth = 640;
    small.clientHeight = 480;
    pw::MouseMapping large;
    pw::MouseMapping wide;
    wide.fullScreen = true;
    wide.outputWidth = 1920;
    wide.outputHeight = 1080;
    pw::MouseMapping smallFull = small;
    smallFull.fullScreen = true;
    smallFull.outputWidth = 800;
    smallFull.outputHeight = 600;
    const Case cases[] = {
        {small, 320, 240, 400, 300}, {small, 639, 479, 798, 598}, {small, 1, 1, 1, 1},
        {large, 320, 240, 320, 240}, {large, 799, 599, 799, 599},
        {wide, 960, 540, 400, 300},  {wide, 240, 0, 0, 0},        {wide, 1679, 1079, 799, 599},
        {wide, 100, 500, 0, 277},    {wide, 1900, 10, 799, 5},    {smallFull, 320, 240, 320, 240},
    };
    for (const Case& c : cases) {
        int x = -1;
        int y = -1;
        pw::MapMouseToLogical(c.mapping, c.x, c.y, &x, &y);
        EXPECT_EQ(c.expectedX, x) << c.x << "," << c.y;
        EXPECT_EQ(c.expectedY, y) << c.x << "," << c.y;
    }
}

}  // namespace

namespace {

// The SDL display on SDL's dummy video driver (software renderer, memory framebuffer).
TEST(SdlDisplay, ShowsChangedFramesAndRedrawsOnRequestOnly)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    SDL_Window* window = SDL_CreateWindow("display test", 0, 0, 640, 480, 0);
    ASSERT_NE(nullptr, window);
    {
        MSdlDDraw display;
        ASSERT_EQ(1, display.Init(window, 800, 600, 16, 0));
        MDDrawSurface* back = display.GetBackSurface();
        back->Fill(0x001F);
        EXPECT_EQ(0, display.Present());
        EXPECT_EQ(0, display.Present());  // nothing changed: not shown again
        EXPECT_EQ(1, display.GetShownCount());
        back->MutablePixels()[800 * 300 + 400] = 0xFFFF;
        EXPECT_EQ(0, display.Present());
        EXPECT_EQ(2, display.GetShownCount());
        display.UpdateWindowRects();  // the window was exposed or moved: draw again
        EXPECT_EQ(0, display.Present());
        EXPECT_EQ(3, display.GetShownCount());
        EXPECT_EQ(1, display.ToggleFullScreen());
        EXPECT_EQ(back, display.GetBackSurface());
        EXPECT_EQ(0xFFFF, display.GetBackSurface()->Row(300)[400]);
        EXPECT_EQ(0, display.Present());
        EXPECT_EQ(4, display.GetShownCount());
        EXPECT_EQ(16, display.GetBitDepth());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlDisplay, NoWindowMeansNoDisplay)
{
    MSdlDDraw display;
    EXPECT_EQ(0, display.Init(nullptr, 800, 600, 16, 0));
}

}  // namespace
