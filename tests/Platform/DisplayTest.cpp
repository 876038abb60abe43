// The display back-ends' shared parts: the back surface, the memory display, letterbox geometry
// and the mouse mapping that goes with it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MDevice/MDeviceLib/Window/MouseMapping.h"
#include "MDirect/MDirectLib/Display/private/GpuProbe.h"
#include "MDirect/MDirectLib/Display/Letterbox.h"
#include "MDirect/MDirectLib/Display/MDirectFactory.h"
#include "MDirect/MDirectLib/Display/private/MMemoryDDraw.h"
#include "MDirect/MDirectLib/Display/private/MSdlDDraw.h"
#include "MDirect/MDirectLib/Display/private/SurfaceScaler.h"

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

// Every 565 colour reaches the framebuffer with each channel widened by repeating its top bits,
// in the framebuffer's channel order, at a copy's scale and as squares.
TEST(SurfaceScaler, EveryColourIsWidenedIntoTheFramebuffersLayout)
{
    constexpr int kSide = 256;  // one pixel of each of the 65536 colours
    std::vector<uint16_t> frame(kSide * kSide);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint16_t(i);
    pw::PixelLayout32 layout;
    layout.redShift = 0;
    layout.greenShift = 8;
    layout.blueShift = 16;
    layout.constantBits = 0xFF000000u;
    const auto expected = [](uint32_t p) {
        const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
        return ((r << 3) | (r >> 2)) | ((g << 2) | (g >> 4)) << 8 | ((b << 3) | (b >> 2)) << 16 | 0xFF000000u;
    };
    for (const int scale : {1, 2}) {
        const int side = kSide * scale;
        std::vector<uint32_t> output(size_t(side) * side);
        pw::SurfaceScaler scaler;
        scaler.Configure(kSide, kSide, MRect{0, 0, side, side}, true, layout);
        scaler.Draw(frame.data(), kSide * 2, MRect{0, 0, kSide, kSide}, output.data(), side * 4);
        int wrong = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                wrong += output[size_t(y) * side + x] != expected(frame[size_t(y / scale) * kSide + x / scale]);
            }
        }
        EXPECT_EQ(0, wrong) << "scale " << scale;
    }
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

// Whole-number scales with hard pixel edges from twice the frame's size on, a filtered scale
// below, the frame's own size copied as it is; always centred with its aspect kept.
TEST(PicturePlacement, WholeNumberScalesFromTwiceTheSizeFilteredBelow)
{
    struct Case {
        int width, height;
        MRect expected;
        bool crisp;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}, true},
        {640, 480, {0, 0, 640, 480}, false},
        {1200, 900, {0, 0, 1200, 900}, false},
        {1600, 1200, {0, 0, 1600, 1200}, true},
        {2400, 1800, {0, 0, 2400, 1800}, true},
        {1700, 1200, {50, 0, 1650, 1200}, true},
        {1920, 1080, {240, 0, 1680, 1080}, false},
        {2560, 1440, {480, 120, 2080, 1320}, true},
        {3840, 2160, {720, 180, 3120, 1980}, true},
        {1599, 1200, {0, 0, 1599, 1199}, false},
        {0, 600, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const pw::PicturePlacement p = pw::PlacePicture(c.width, c.height, 800, 600);
        EXPECT_EQ(c.expected.left, p.rect.left) << c.width << "x" << c.height;
        EXPECT_EQ(c.expected.top, p.rect.top) << c.width << "x" << c.height;
        EXPECT_EQ(c.expected.right, p.rect.right) << c.width << "x" << c.height;
        EXPECT_EQ(c.expected.bottom, p.rect.bottom) << c.width << "x" << c.height;
        EXPECT_EQ(c.crisp, p.crisp) << c.width << "x" << c.height;
    }
}

TEST(MouseMapping, FollowsThePicturesPlaceInTheWindow)
{
    struct Case {
        int width, height;
        int x, y, expectedX, expectedY;
    };
    const Case cases[] = {
        {640, 480, 320, 240, 400, 300}, {640, 480, 639, 479, 798, 598},     {640, 480, 1, 1, 1, 1},
        {800, 600, 320, 240, 320, 240}, {800, 600, 799, 599, 799, 599},     {1920, 1080, 960, 540, 400, 300},
        {1920, 1080, 240, 0, 0, 0},     {1920, 1080, 1679, 1079, 799, 599}, {1920, 1080, 100, 500, 0, 277},
        {1920, 1080, 1900, 10, 799, 5}, {2560, 1440, 480, 120, 0, 0},       {2560, 1440, 481, 121, 0, 0},
        {2560, 1440, 482, 122, 1, 1},   {2560, 1440, 2079, 1319, 799, 599},
    };
    for (const Case& c : cases) {
        pw::MouseMapping mapping;
        mapping.windowWidth = c.width;
        mapping.windowHeight = c.height;
        int x = -1;
        int y = -1;
        pw::MapMouseToLogical(mapping, c.x, c.y, &x, &y);
        EXPECT_EQ(c.expectedX, x) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(c.expectedY, y) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

// Every window pixel across the picture goes to the logical pixel whose area holds its top-left
// corner, at whole and fractional scales alike.
TEST(MouseMapping, EveryWindowPixelLandsInTheLogicalPixelThatHoldsItsCorner)
{
    for (const int width : {800, 1000, 1200, 1600, 2000, 2400}) {
        const int height = width * 3 / 4;
        const pw::PicturePlacement p = pw::PlacePicture(width, height, 800, 600);
        const int span = p.rect.right - p.rect.left;
        pw::MouseMapping mapping;
        mapping.windowWidth = width;
        mapping.windowHeight = height;
        for (int x = p.rect.left; x < p.rect.right; ++x) {
            int logicalX = -1;
            int logicalY = -1;
            pw::MapMouseToLogical(mapping, x, p.rect.top, &logicalX, &logicalY);
            const long corner = long(x - p.rect.left) * 800;
            ASSERT_LE(long(logicalX) * span, corner) << width << " at " << x;
            ASSERT_LT(corner, long(logicalX + 1) * span) << width << " at " << x;
        }
    }
}

}  // namespace

namespace {

// Both ways to the screen run on SDL's dummy video driver: SDL's software renderer (the renderer
// path without a GPU) and the window's memory framebuffer.
constexpr MSdlDDraw::Path kPaths[] = {MSdlDDraw::Path::Renderer, MSdlDDraw::Path::WindowSurface};

const char* PathName(MSdlDDraw::Path path) { return path == MSdlDDraw::Path::Renderer ? "renderer" : "window surface"; }

TEST(SdlDisplay, ShowsChangedFramesAndRedrawsOnRequestOnly)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    for (const MSdlDDraw::Path path : kPaths) {
        SCOPED_TRACE(PathName(path));
        SDL_Window* window = SDL_CreateWindow("display test", 0, 0, 640, 480, 0);
        ASSERT_NE(nullptr, window);
        {
            MSdlDDraw display(path);
            ASSERT_EQ(1, display.Init(window, 800, 600, 16, 0));
            EXPECT_EQ(path == MSdlDDraw::Path::WindowSurface, display.UsesWindowSurface());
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
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Where the GPU draws nothing (the dummy driver), the display needs no renderer at all.
TEST(SdlDisplay, WithoutAGpuTheFrameGoesToTheWindowFramebuffer)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    SDL_Window* window = SDL_CreateWindow("display test", 0, 0, 800, 600, 0);
    ASSERT_NE(nullptr, window);
    {
        MSdlDDraw display;
        ASSERT_EQ(1, display.Init(window, 800, 600, 16, 0));
        EXPECT_TRUE(display.UsesWindowSurface());
        EXPECT_EQ(nullptr, SDL_GetRenderer(window));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// What the display shows in the window, as 0xRRGGBB: read back from SDL's software renderer,
// or straight from the window's framebuffer.
std::vector<uint32_t> ReadWindow(SDL_Window* window, int width, int height)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer != nullptr) {
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) {
            ADD_FAILURE() << SDL_GetError();
        }
    } else {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr || surface->w != width || surface->h != height ||
            SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) {
            ADD_FAILURE() << "no window framebuffer of " << width << "x" << height << ": " << SDL_GetError();
        }
    }
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// A checkerboard of single black and white pixels: at scale 2 every pixel is a 2x2 square of
// its own colour (no blended pixel between two), at scale 1.5 the scale filters.
TEST(SdlDisplay, ScalesByWholeNumbersWithHardEdgesAndFiltersBelow)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    for (const MSdlDDraw::Path path : kPaths) {
        SCOPED_TRACE(PathName(path));
        SDL_Window* window = SDL_CreateWindow("display test", 0, 0, 1600, 1200, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(nullptr, window);
        {
            MSdlDDraw display(path);
            ASSERT_EQ(1, display.Init(window, 800, 600, 16, 0));
            MDDrawSurface* back = display.GetBackSurface();
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 800; ++x) back->MutablePixels()[y * 800 + x] = ((x + y) % 2) ? 0xFFFF : 0x0000;
            }
            ASSERT_EQ(0, display.Present());
            EXPECT_TRUE(display.IsCrisp());
            const std::vector<uint32_t> crisp = ReadWindow(window, 1600, 1200);
            int wrong = 0;
            for (int y = 0; y < 1200; ++y) {
                for (int x = 0; x < 1600; ++x) {
                    const uint32_t expected = ((x / 2 + y / 2) % 2) ? 0xFFFFFF : 0x000000;
                    wrong += crisp[size_t(y) * 1600 + size_t(x)] != expected ? 1 : 0;
                }
            }
            EXPECT_EQ(0, wrong) << "pixels that are not their logical pixel's colour at scale 2";

            SDL_SetWindowSize(window, 1200, 900);
            display.UpdateWindowRects();         // as the window system does on the resize event
            back->MutablePixels()[0] ^= 0x0001;  // a changed frame, shown at the new size
            ASSERT_EQ(0, display.Present());
            EXPECT_FALSE(display.IsCrisp());
            EXPECT_EQ(1200, display.GetDestination().right);
            const std::vector<uint32_t> filtered = ReadWindow(window, 1200, 900);
            int blended = 0;
            for (uint32_t pixel : filtered) blended += (pixel != 0 && pixel != 0xFFFFFF) ? 1 : 0;
            EXPECT_GT(blended, 1200 * 900 / 4) << "a scale of 1.5 is filtered";
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On the framebuffer a small change repaints and sends only its own part of the window, and the
// window then shows exactly what a full redraw of the new frame shows, bars included.
TEST(SdlDisplay, TheFramebufferGetsOnlyWhatChanged)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    struct Case {
        int width, height;
        long largestArea;  // a 3x2 change and a 1x1 change elsewhere, at this scale
    };
    for (const Case c : {Case{800, 600, 6 + 1}, Case{1700, 1200, (6 + 1) * 4}, Case{1000, 750, 6 * 6 + 3 * 3},
                         Case{640, 480, 4 * 4 + 2 * 2}}) {
        SCOPED_TRACE(c.width);
        SDL_Window* window = SDL_CreateWindow("display test", 0, 0, c.width, c.height, 0);
        ASSERT_NE(nullptr, window);
        {
            MSdlDDraw display(MSdlDDraw::Path::WindowSurface);
            ASSERT_EQ(1, display.Init(window, 800, 600, 16, 0));
            MDDrawSurface* back = display.GetBackSurface();
            for (int i = 0; i < 800 * 600; ++i) back->MutablePixels()[i] = uint16_t(i * 2654435761u >> 16);
            ASSERT_EQ(0, display.Present());
            for (int y = 100; y < 102; ++y) {
                for (int x = 200; x < 203; ++x) back->MutablePixels()[y * 800 + x] = 0xF800;
            }
            back->MutablePixels()[500 * 800 + 700] = 0x07E0;
            ASSERT_EQ(0, display.Present());
            EXPECT_GT(display.GetLastUpdatedArea(), 0);
            EXPECT_LE(display.GetLastUpdatedArea(), c.largestArea);
            const std::vector<uint32_t> partial = ReadWindow(window, c.width, c.height);
            display.UpdateWindowRects();
            ASSERT_EQ(0, display.Present());
            EXPECT_EQ(long(c.width) * c.height, display.GetLastUpdatedArea());
            EXPECT_TRUE(partial == ReadWindow(window, c.width, c.height)) << "a partial repaint differs";
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Told where the graphics system drew, the framebuffer display compares only there: a change
// outside (in the same rows or elsewhere) is left for a frame that is compared whole.
TEST(SdlDisplay, LimitedChangesAreLookedForInTheirPlaceOnly)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    SDL_Window* window = SDL_CreateWindow("display test", 0, 0, 800, 600, 0);
    ASSERT_NE(nullptr, window);
    {
        MSdlDDraw display(MSdlDDraw::Path::WindowSurface);
        ASSERT_EQ(1, display.Init(window, 800, 600, 16, 0));
        MDDrawSurface* back = display.GetBackSurface();
        ASSERT_EQ(0, display.Present());
        for (int y = 100; y < 102; ++y) {
            for (int x = 200; x < 203; ++x) back->MutablePixels()[y * 800 + x] = 0xF800;
        }
        back->MutablePixels()[101 * 800 + 100] = 0x001F;  // the same rows, left of the place
        back->MutablePixels()[500 * 800 + 700] = 0x07E0;
        const MRect place{190, 95, 260, 110};
        display.LimitChanges(&place, 1);
        ASSERT_EQ(0, display.Present());
        EXPECT_EQ(3 * 2, display.GetLastUpdatedArea());
        ASSERT_EQ(0, display.Present());
        EXPECT_EQ(1 + 1, display.GetLastUpdatedArea());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The choice between the GPU and the window's framebuffer, from what the machine reports.
TEST(GpuProbe, AGpuRendererOnlyWhereAGpuDraws)
{
    struct Case {
        const char* driver;
        const char* hint;
        bool softwareGl;
        bool renderNode;
        int serverDri;
        bool surface;
    };
    const Case cases[] = {
        {"x11", "", false, true, 1, false},   // a desktop with a GPU
        {"x11", "", false, true, -1, false},  // the server could not be asked: trust the node
        {"x11", "", false, true, 0, true},    // Xvfb or Xvnc on a machine with a GPU
        {"x11", "", false, false, 1, true},   // no render node: Mesa would use llvmpipe
        {"x11", "", true, true, 1, true},     // software GL forced by the user
        {"wayland", "", false, true, -1, false},   {"wayland", "", false, false, -1, true},
        {"dummy", "", false, true, -1, true},      {"offscreen", "", false, true, -1, true},
        {"x11", "software", false, true, 1, true},  // the software renderer asked for by name
        {"x11", "opengl", false, false, 0, false},  // a renderer asked for by name is honoured
    };
    for (const Case& c : cases) {
        pw::GraphicsFacts facts;
        facts.videoDriver = c.driver;
        facts.renderDriverHint = c.hint;
        facts.softwareGlForced = c.softwareGl;
        facts.gpuRenderNode = c.renderNode;
        facts.displayServerDri = c.serverDri;
        EXPECT_EQ(c.surface, pw::PreferWindowSurface(facts))
            << c.driver << " hint '" << c.hint << "' software GL " << c.softwareGl << " node " << c.renderNode
            << " DRI " << c.serverDri;
    }
}

TEST(SdlDisplay, NoWindowMeansNoDisplay)
{
    MSdlDDraw display;
    EXPECT_EQ(0, display.Init(nullptr, 800, 600, 16, 0));
}

}  // namespace
