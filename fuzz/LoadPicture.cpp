// Fuzz target: a picture load as a surface does it, over all four formats: decode by extension,
// then convert to 565 pixels and mask. The first byte picks the file extension; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"
#include "MDevice/MDeviceLib/Graphics/private/MSurfaceFactory.h"

namespace {
const char* const kNames[] = {"fuzz.JPG", "fuzz.gif", "fuzz.Bmp", "fuzz.mjpg"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    MPicture picture;
    if (picture.DecodeByExtension(kNames[data[0] % 4], data + 1, size - 1) != 1) return 0;
    const MPictureView view = ViewOfPicture(picture);
    if (view.pixels == nullptr) __builtin_trap();  // a successful decode must be a usable 24-bit picture
    std::unique_ptr<MAniSurface> surface(GetSurfaceFactory()->CreateAniSurface());
    // The picture serves as its own mask too, as a grey mask file of the same size would.
    surface->CreateFromPictures(view, view.alpha == nullptr ? &view : nullptr);
    return 0;
}
