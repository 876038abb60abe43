// The test device, workspace folder and graphics system used by the graphics system tests.
#include "GraphicsTestDevice.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer.h"
#include "PictureFixtures.h"

namespace pw::test {

// The folder file system is opened before the INI store is pointed at it, so INI reads go through
// the same files.
GraphicsTestDevice::GraphicsTestDevice() : m_files(CreateFileSys(kFolderFileSys))
{
    m_files->Open(nullptr, 0);
    m_ini.SetMFile(m_files.get());
}

GraphicsTestDevice::~GraphicsTestDevice() = default;

GraphicsWorkspace::GraphicsWorkspace()
{
    // Remembers the current directory before moving into the fresh folder; the destructor returns
    // to it.
    m_previousDir = std::filesystem::current_path().string();
    std::filesystem::current_path(m_dir.Path());
}

GraphicsWorkspace::~GraphicsWorkspace()
{
    std::error_code error;
    // The error_code overload does not throw, so failing to return to a removed directory cannot
    // throw out of the destructor.
    std::filesystem::current_path(m_previousDir, error);
}

void GraphicsWorkspace::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
{
    // Names are taken relative to the folder itself, not to whatever the current directory is.
    const std::filesystem::path path = std::filesystem::path(m_dir.Path()) / name;
    std::filesystem::create_directories(path.parent_path());
    // ASSERT_TRUE returns from Write only; the calling test goes on but is marked failed.
    ASSERT_TRUE(WriteBytes(path.string(), bytes));
}

void GraphicsWorkspace::WriteText(const std::string& name, const std::string& text) const
{
    Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void GraphicsWorkspace::Remove(const std::string& name) const
{
    std::filesystem::remove(std::filesystem::path(m_dir.Path()) / name);
}

void GraphicsWorkspace::WriteBitmap24(const std::string& name, int width, int height,
                                      const std::vector<std::uint32_t>& colors) const
{
    Write(name, EncodeBmp24(width, height, colors));
}

GraphicsUnderTest::GraphicsUnderTest()
{
    // Starts at 800 x 600; a failed Init is reported, but construction goes on.
    EXPECT_EQ(m_graphics.Init(&m_device, nullptr, 800, 600, 0, 0), 1);
    m_graphics.SetFrameInterval(60);
    m_graphics.Clear(0);
}

GraphicsUnderTest::~GraphicsUnderTest() { m_graphics.Shutdown(); }

std::uint16_t GraphicsUnderTest::PixelAt(int x, int y)
{
    MDrawBuffer* buffer = m_graphics.GetDrawBuffer();
    // The pitch is in bytes, so the row address is computed on a byte pointer before 16-bit pixels
    // are read.
    const auto* row =
        static_cast<const std::uint8_t*>(buffer->GetBits()) + static_cast<std::size_t>(y) * buffer->GetPitch();
    return reinterpret_cast<const std::uint16_t*>(row)[x];
}

void GraphicsUnderTest::PresentFrames(int n)
{
    for (int i = 0; i < n; ++i) m_graphics.Present();
}

int GraphicsUnderTest::BudgetOf(const char* fileName)
{
    MAniSurface* surface = m_graphics.FindCachedPicture(fileName);
    // Returns -1 when the picture is not cached.
    return surface == nullptr ? -1 : surface->GetIdleBudget();
}

std::uint16_t To565(std::uint32_t rgb)
{
    // Keeps the top 5 bits of red, 6 of green and 5 of blue: 0xFF8000 gives 31 << 11 | 32 << 5 =
    // 0xFC00.
    return static_cast<std::uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
}

}  // namespace pw::test
