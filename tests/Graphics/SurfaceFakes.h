// Test doubles for the pixel tests: a destination surface in plain memory, a back surface of
// any display depth, and a device whose file interface serves files from memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"
#include "MDevice/MDeviceLib/Graphics/MBackSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceBase.h"
#include "Support/MemoryFiles.h"

namespace pw::test {

// A 565 destination with an explicit pitch; pixels beyond the width (the guard columns) let
// tests see writes past the right edge.
class MemorySurface : public MSurfaceBase {
public:
    MemorySurface(int width, int height, int pitchPixels, std::uint16_t fill = 0);
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    int GetPitch() override { return m_pitchPixels * 2; }
    void* GetBits() override { return m_pixels.data(); }
    std::uint16_t& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_pitchPixels + x]; }
    const std::vector<std::uint16_t>& Pixels() const { return m_pixels; }

private:
    int m_width, m_height, m_pitchPixels;
    std::vector<std::uint16_t> m_pixels;
};

// A display back surface of any bytes-per-pixel, counting locks and fills.
class MemoryBackSurface : public MBackSurface {
public:
    MemoryBackSurface(int width, int height, int bytesPerPixel, int pitchBytes);
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    int Lock() override;
    void Unlock() override { m_locked = false; }
    int IsLocked() override { return m_locked ? 1 : 0; }
    void* GetBits() override { return m_locked ? m_bytes.data() : nullptr; }
    int GetPitch() override { return m_locked ? m_pitch : 0; }
    void Fill(std::uint32_t pixel) override;

    std::vector<std::uint8_t>& Bytes() { return m_bytes; }
    int Pitch() const { return m_pitch; }
    bool failLock = false;
    int lockCount = 0;
    int fillCount = 0;
    std::uint32_t lastFill = 0;

private:
    int m_width, m_height, m_bytesPerPixel, m_pitch;
    bool m_locked = false;
    std::vector<std::uint8_t> m_bytes;
};

// A device that only hands out the file interface.
class FilesOnlyDevice : public MDevice {
public:
    explicit FilesOnlyDevice(MFile* files) : m_files(files) {}
    int Init(void*, const char*, int, MApplication*, int, int, int, int) override { return 0; }
    MGraphics* GetGraphics() override { return nullptr; }
    MFile* GetMFile() override { return m_files; }
    MIniFile* GetIniFile() override { return nullptr; }
    MInputSys* GetInputSys() override { return nullptr; }
    WindowSys* GetWindowSys() override { return nullptr; }
    MSoundSys* GetSoundSys() override { return nullptr; }
    void Run() override {}
    int OpenFileSys(int, const char*, int) override { return 0; }
    int GetTime() override { return 0; }
    MGameAnimates* CreateGameAnimates(const char*, const char*) override { return nullptr; }
    void SetFrameInterval(int) override {}

private:
    MFile* m_files;
};

// A 24-bit picture in memory (blue, green, red; rows padded to 4 bytes) with optional alpha.
struct TestPicture {
    int width = 0, height = 0, stride = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> alpha;
    MPictureView View() const;
    void Set(int x, int y, std::uint32_t rgb);
};
// Every pixel from a function of (x, y) returning 0xRRGGBB.
template <typename F>
TestPicture MakePicture(int width, int height, F colorAt)
{
    TestPicture p;
    p.width = width;
    p.height = height;
    p.stride = (width * 3 + 3) / 4 * 4;
    p.pixels.assign(static_cast<std::size_t>(p.stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.Set(x, y, colorAt(x, y));
    return p;
}

}  // namespace pw::test
