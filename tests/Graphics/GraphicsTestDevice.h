// A graphics system running on the memory display over picture and INI files in a temporary
// folder, with a minimal device that hands out the folder file system and the INI store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/Graphics/MSimpleGraphics.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "Support/TempDir.h"

namespace pw::test {

class GraphicsTestDevice : public MDevice {
public:
    GraphicsTestDevice();
    ~GraphicsTestDevice() override;

    int Init(void*, const char*, int, MApplication*, int, int, int, int) override { return 1; }
    MGraphics* GetGraphics() override { return nullptr; }
    MFile* GetMFile() override { return m_files.get(); }
    MIniFile* GetIniFile() override { return &m_ini; }
    MInputSys* GetInputSys() override { return nullptr; }
    WindowSys* GetWindowSys() override { return nullptr; }
    MSoundSys* GetSoundSys() override { return nullptr; }
    void Run() override {}
    int OpenFileSys(int, const char*, int) override { return 1; }
    int GetTime() override { return 0; }
    MGameAnimates* CreateGameAnimates(const char*, const char*) override { return nullptr; }
    void SetFrameInterval(int) override {}

private:
    std::unique_ptr<MFileBase> m_files;
    MIniFile m_ini;
};

// Runs with the current directory in a fresh folder (the folder file system reads relative to it).
class GraphicsWorkspace {
public:
    GraphicsWorkspace();
    ~GraphicsWorkspace();
    GraphicsWorkspace(const GraphicsWorkspace&) = delete;
    GraphicsWorkspace& operator=(const GraphicsWorkspace&) = delete;

    // Writes a file under the folder, creating its parent folders.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    void WriteText(const std::string& name, const std::string& text) const;
    void Remove(const std::string& name) const;

    // A 24-bit bitmap whose every pixel has the colour colorAt(x, y) (0xRRGGBB).
    template <class F>
    void WriteBitmap(const std::string& name, int width, int height, F colorAt) const
    {
        std::vector<std::uint32_t> colors(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) colors[static_cast<std::size_t>(y) * width + x] = colorAt(x, y);
        WriteBitmap24(name, width, height, colors);
    }
    void WriteBitmap24(const std::string& name, int width, int height, const std::vector<std::uint32_t>& colors) const;

private:
    TempDir m_dir;
    std::string m_previousDir;
};

// The graphics system started on the memory display, 800 x 600, with a test device.
class GraphicsUnderTest {
public:
    GraphicsUnderTest();
    ~GraphicsUnderTest();

    MSimpleGraphics& Graphics() { return m_graphics; }
    // The draw buffer's pixel at (x, y).
    std::uint16_t PixelAt(int x, int y);
    // Presents n frames.
    void PresentFrames(int n);
    int BudgetOf(const char* fileName);

private:
    GraphicsTestDevice m_device;
    MSimpleGraphics m_graphics;
};

// The 565 value of a 0xRRGGBB colour.
std::uint16_t To565(std::uint32_t rgb);

}  // namespace pw::test
