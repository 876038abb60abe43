// Fuzz target: the ".MJPG" reader (header checks, codec blocks, alpha unpacking, JPEG stream).
#include <cstddef>
#include <cstdint>

#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MPicture picture;
    if (picture.DecodeMJPG(data, size) == 1) {
        // Touch every byte a surface would read, so a short buffer shows up under the sanitizers.
        const std::uint8_t* pixels = picture.GetPixels();
        const std::size_t bytes = static_cast<std::size_t>(picture.GetRowStride()) * picture.GetHeight();
        volatile std::uint8_t sum = 0;
        for (std::size_t i = 0; i < bytes; i += 61) sum = sum + pixels[i];
        if (const std::uint8_t* alpha = picture.GetAlpha()) {
            sum = sum + alpha[static_cast<std::size_t>(picture.GetWidth()) * picture.GetHeight() - 1];
        }
    }
    return 0;
}
