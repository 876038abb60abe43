// Life cycle of the graphics system: Init on the memory display, Present reaching the screen,
// display mode switches keeping the caches, Shutdown.
#include <gtest/gtest.h>

#include "GraphicsTestDevice.h"
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer.h"
#include "MDirect/MDirectLib/Display/private/MMemoryDDraw.h"
#include "Support/FatalCatcher.h"

using pw::test::To565;

namespace {

constexpr const char* kAni = "ani/one.Ani";

class GraphicsSystem : public ::testing::Test {
protected:
    // Members are built in declaration order, so the workspace moves into the temporary folder
    // before the device opens its folder file system. The files are written afterwards, in the
    // body.
    GraphicsSystem()
    {
        // Left half orange and right half blue, so the test can tell which columns were drawn.
        m_files.WriteBitmap("ani/one.bmp", 8, 2, [](int x, int) { return x < 4 ? 0xFF8000u : 0x0080FFu; });
        // One frame with offset (-2, 3): drawn at (100, 100), its top-left pixel lands at (98,
        // 103).
        m_files.WriteText(kAni, "[One]\nFrameAmount=1\nFrame0=ani/one.bmp\nFrameOffset0=-2,3\n");
    }
    pw::test::GraphicsWorkspace m_files;
    pw::test::GraphicsTestDevice m_device;
    MSimpleGraphics m_graphics;
};

TEST_F(GraphicsSystem, PresentShowsTheDrawBufferOnTheDisplay)
{
    ASSERT_EQ(m_graphics.Init(&m_device, nullptr, 800, 600, 0, 0), 1);
    EXPECT_EQ(m_graphics.Is8BitDesktop(), 0);
    ASSERT_NE(m_graphics.GetDrawBuffer(), nullptr);
    EXPECT_EQ(m_graphics.GetDrawBuffer()->GetWidth(), 800);
    EXPECT_EQ(m_graphics.GetDrawBuffer()->GetHeight(), 600);
    EXPECT_FALSE(m_graphics.GetDrawBuffer()->IsMemoryMode());  // 16 bits: straight into the back surface

    m_graphics.Clear(0x204060);
    m_graphics.DrawAni(100, 100, kAni, "One", 0, nullptr, kColorUnchanged, 0);
    m_graphics.Present();
    auto* display = dynamic_cast<MMemoryDDraw*>(m_graphics.GetDisplay());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetPresentCount(), 1);
    const std::vector<std::uint16_t>& shown = display->GetShownFrame();
    ASSERT_EQ(shown.size(), 800u * 600u);
    // Pixel 0 shows the clear colour after one Present.
    EXPECT_EQ(shown[0], To565(0x204060));
    // The 8 columns run from 98 to 105: 98 to 101 are orange, 102 to 105 blue, and 106 shows the
    // background.
    EXPECT_EQ(shown[103 * 800 + 98], To565(0xFF8000));  // offset (-2, 3)
    EXPECT_EQ(shown[103 * 800 + 102], To565(0x0080FF));
    EXPECT_EQ(shown[103 * 800 + 106], To565(0x204060));
    // Present must leave the back surface unlocked.
    EXPECT_FALSE(display->IsBackLocked());
}

TEST_F(GraphicsSystem, DisplayModeSwitchKeepsDrawBufferAndCaches)
{
    ASSERT_EQ(m_graphics.Init(&m_device, nullptr, 800, 600, 0, 0), 1);
    // Asking for the frame count caches the picture, which the mode switch must keep.
    m_graphics.GetFrameCount(kAni, "One");
    MDrawBuffer* buffer = m_graphics.GetDrawBuffer();
    // Switches to full screen; the draw buffer pointer and the one cached picture must survive.
    EXPECT_EQ(m_graphics.ChangeDisplayMode(), 1);
    EXPECT_EQ(m_graphics.GetDisplay()->IsFullScreen(), 1);
    EXPECT_EQ(m_graphics.GetDrawBuffer(), buffer);
    EXPECT_EQ(m_graphics.GetCachedPictureCount(), 1u);
    // After the switch the window rect is refreshed, and drawing must still reach the display.
    m_graphics.UpdateWindowRect();
    m_graphics.Clear(0);
    m_graphics.DrawAni(0, 0, kAni, "One", 0, nullptr, kColorUnchanged, 0);
    m_graphics.Present();
    // Drawn at x = -2: two columns are cut, and the source window snaps on to column 4.
    EXPECT_EQ(dynamic_cast<MMemoryDDraw*>(m_graphics.GetDisplay())->GetShownFrame()[3 * 800], To565(0x0080FF));
}

TEST_F(GraphicsSystem, ShutdownReturnsToTheConstructedState)
{
    ASSERT_EQ(m_graphics.Init(&m_device, nullptr, 800, 600, 0, 0), 1);
    m_graphics.GetFrameCount(kAni, "One");
    // Shutdown drops the display, the draw buffer and every cached picture.
    m_graphics.Shutdown();
    EXPECT_EQ(m_graphics.GetDisplay(), nullptr);
    EXPECT_EQ(m_graphics.GetDrawBuffer(), nullptr);
    EXPECT_EQ(m_graphics.GetCachedPictureCount(), 0u);
    m_graphics.Present();  // nothing to show, nothing cached: harmless
    m_graphics.UpdateWindowRect();
    // Without a display, changing the mode stops on the display assertion; ExpectFatal returns its
    // message.
    const std::string message = pw::test::ExpectFatal([&] { m_graphics.ChangeDisplayMode(); });
    EXPECT_NE(message.find("ASSERT(m_pMDDraw)"), std::string::npos) << message;
    // Likewise, Clear needs a draw buffer.
    const std::string clear = pw::test::ExpectFatal([&] { m_graphics.Clear(0); });
    EXPECT_NE(clear.find("ASSERT(m_pMDrawBuffer)"), std::string::npos) << clear;

    ASSERT_EQ(m_graphics.Init(&m_device, nullptr, 800, 600, 0, 0), 1);  // and can start again
    m_graphics.DrawAni(0, 0, kAni, "One", 0, nullptr, kColorUnchanged, 0);
}

}  // namespace
