// Fuzz target: picture decoding as a surface load does it, over all four formats. The first byte
// picks the file extension; the rest is the file.
#include <cstddef>
#include <cstdint>

#include "MDevice/MDeviceLib/Graphics/MPicture.h"

namespace {
const char* const kNames[] = {"fuzz.JPG", "fuzz.gif", "fuzz.Bmp", "fuzz.mjpg"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    MPicture picture;
    if (picture.DecodeByExtension(kNames[data[0] % 4], data + 1, size - 1) == 1) {
        // Every row as a surface converts it: width x 3 bytes from each row start.
        const std::uint8_t* pixels = picture.GetPixels();
        volatile std::uint8_t sum = 0;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * picture.GetRowStride();
            sum = sum + row[0] + row[picture.GetWidth() * 3 - 1];
        }
    }
    return 0;
}
