// The 565 draw buffer: memory buffer layout, clear, fill and the conversion to 15, 24 and
// 32-bit displays.
#pragma once

#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer.h"

namespace pw {
// Display depth that the draw buffer writes without a memory buffer.
inline constexpr int kDirectDisplayDepth = 16;
// Low bits set in every pixel of a 32-bit display (565 black becomes 0x00070307).
inline constexpr std::uint32_t kXrgbLowBitsFill = 0x00070307u;
}  // namespace pw

class MDrawBuffer16bit : public MDrawBuffer {
public:
    MDrawBuffer16bit();
    ~MDrawBuffer16bit() override;

    // The aligned memory start in memory mode.
    void* GetBits() override;
    void Clear(std::uint32_t color) override;
    void CreateMemoryBuffer() override;
    void Flush() override;
    void FillMemory(std::uint32_t color) override;

    // Converters of one row of 565 pixels into a display format (exposed for tests).
    static void ConvertRowTo555(const std::uint16_t* in, std::uint8_t* out, int n);
    static void ConvertRowTo888(const std::uint16_t* in, std::uint8_t* out, int n);
    static void ConvertRowToXrgb(const std::uint16_t* in, std::uint8_t* out, int n);

private:
    std::uint8_t* MemoryStart() const;
};
