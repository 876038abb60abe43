// Once its pictures and fonts are loaded, a whole frame (frames, text, primitives, lists, the
// painter, Present) allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GraphicsTestDevice.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Gui/ToyAniData.h"

namespace {
// Counting is switched on only around the measured frames. Relaxed atomics suffice because only
// the total matters.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Counts allocations only while a test asks for it; otherwise a plain malloc-based allocator.
// Every replacement below allocates with malloc, so free is the matching release; GCC, seeing
// only new-expressions on one side and free on the other, would call them mismatched.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    // The request is counted before allocating, so even a failed one is counted.
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request still gets a distinct non-null block, as operator new must return one.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The array forms forward to the scalar ones, so each allocation is counted exactly once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // The nothrow form returns null on failure instead of throwing.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// Sized deletes ignore the size, since free needs none.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// With a long path and title, a per-frame std::string copy would outgrow small-string storage in
// common standard libraries and so show in the count.
constexpr const char* kAni = "ani/gui/LongEnoughPathToDefeatSmallStrings.Ani";

void DrawOneFrame(MSimpleGraphics& graphics, const MAniList& list, const CToyAniData& handle)
{
    graphics.Clear(0x102030);
    // Six frames of the title in a row, 20 pixels apart.
    for (int i = 0; i < 6; ++i) {
        graphics.DrawAni(i * 20, 10, kAni, "BackgroundAndTiles", i, nullptr, kColorUnchanged, 0);
    }
    // A faded draw, a tinted and lit one, and one limited to a 4 x 2 part. The faded draws load
    // masks on the first frame, as the note below says.
    graphics.DrawAni(200, 10, kAni, "BackgroundAndTiles", 1, nullptr, 0x80FFFFFF, 0);
    graphics.DrawAni(220, 10, kAni, "BackgroundAndTiles", 2, nullptr, 0xFFC080C0, 0x303030);
    const MRect part{0, 0, 4, 2};
    graphics.DrawAni(240, 10, kAni, "BackgroundAndTiles", 3, &part, kColorUnchanged, 0);
    graphics.DrawText(10, 100, "Time 12:34 \xA1\xEF", "SmallFontWithALongName", 1, kColorUnchanged, 0);
    int size[2];
    // Measuring writes width and height into size; the values are not checked, only the
    // allocations count.
    graphics.MeasureText("Time 12:34", "SmallFontWithALongName", 1, size);
    graphics.DrawRect(5, 5, 50, 50, 0x80FF0000, 1);
    graphics.DrawLine(0, 0, 100, 70, 0xFF00FF00);
    // The list's second part spells the title in lower case, so that lookup is measured too.
    graphics.DrawAniList(&list, 300, 300);
    CGraphicsSystem::Instance().DrawAni(400, 400, &handle, nullptr, 100, kColorUnchanged);
    // An all-zero rectangle, which the painter widens to the whole frame.
    const MRect whole{0, 0, 0, 0};
    CGraphicsSystem::Instance().DrawAni(420, 400, &handle, &whole, 255, kColorUnchanged);
    CGraphicsSystem::Instance().DrawText(10, 200, 0xFFFFFFFF, "Score", "SmallFontWithALongName", 1, 128);
    // Present is part of the measured frame as well.
    graphics.Present();
}

TEST(GraphicsAllocation, AFrameAllocatesNothingOnceLoaded)
{
    pw::test::GraphicsWorkspace files;
    // A 32 x 4 sheet cut into 8 x 2 cells; the colour depends on x and y, so the cells differ.
    files.WriteBitmap("ani/gui/sheet.bmp", 32, 4, [](int x, int y) { return static_cast<std::uint32_t>(x * 7 + y); });
    files.WriteText(kAni,
                    "[BackgroundAndTiles]\nImage=ani/gui/sheet.bmp\nWidth=8\nHeight=2\nFrameAmount=4\n"
                    "Frame0=0\nFrame1=1\nFrame2=2\nFrame3=7\nFrameOffset2=1,1\n");
    // Glyph columns: in each 8-pixel block the first 6 pixels are white. The CharPos ranges pick
    // out these blocks, and the ninth character uses the narrower range 56 to 58 with an offset of
    // (0, 1).
    files.WriteBitmap("Font/glyphs.bmp", 64, 6, [](int x, int) { return x % 8 < 6 ? 0xFFFFFFu : 0u; });
    files.WriteText("Font/Font.ini",
                    "[SmallFontWithALongName]\nImage=Font/glyphs.bmp\nWidth=6\nHeight=6\nText=Time1234:\n"
                    "CharPos0=0,6\nCharPos1=8,14\nCharPos2=16,22\nCharPos3=24,30\nCharPos4=32,38\n"
                    "CharPos5=40,46\nCharPos6=48,54\nCharPos7=56,62\nCharPos8=56,58\nOffsetPos8=0,1\n");
    pw::test::GraphicsUnderTest test;
    // Routes the painter's calls, such as those in DrawOneFrame, to this graphics system.
    CGraphicsSystem::Instance().SetGraphics(&test.Graphics());
    MAniList list;
    list.strAniPath = kAni;
    list.parts = {{1, "BackgroundAndTiles", 0, 0, 0, kColorUnchanged}, {1, "backgroundandtiles", 5, 10, 0, 0xC0FFFFFF}};
    const CToyAniData handle(kAni, "BackgroundAndTiles", 9);

    g_counting = true;
    DrawOneFrame(test.Graphics(), list, handle);  // loads titles, fonts and the masks of faded draws
    g_counting = false;
    EXPECT_GT(g_allocations.load(), 0) << "the counter must see the loading frame";
    // Reset so that only the second, fully loaded frame is counted.
    g_allocations = 0;
    g_counting = true;
    DrawOneFrame(test.Graphics(), list, handle);
    g_counting = false;
    // Any allocation in the repeated frame fails the test here.
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
