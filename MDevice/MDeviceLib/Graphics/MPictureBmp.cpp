// Windows bitmaps to 24-bit pictures through SDL2's BMP reader, whatever their depth.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <SDL.h>

#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"
#include "MDevice/MDeviceLib/Graphics/private/MPictureDecoders.h"

namespace pw::picture {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;

std::uint32_t ReadLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadLe16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Refuses bitmaps whose stated size is out of bounds before SDL allocates for them.
bool HeaderSizeAllowed(const std::uint8_t* data, std::size_t size)
{
    if (size < kFileHeaderSize + kCoreHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t infoSize = ReadLe32(data + kFileHeaderSize);
    if (infoSize == kCoreHeaderSize) {
        return SizeAllowed(ReadLe16(data + 18), ReadLe16(data + 20));
    }
    if (size < kFileHeaderSize + 12) return false;
    const long long width = static_cast<std::int32_t>(ReadLe32(data + 18));
    const long long height = static_cast<std::int32_t>(ReadLe32(data + 22));
    return SizeAllowed(width, std::llabs(height));
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

int DecodeBmpStream(const std::uint8_t* data, std::size_t size, MPicture& out)
{
    out.Free();
    if (data == nullptr || size > static_cast<std::size_t>(INT_MAX) || !HeaderSizeAllowed(data, size)) return 0;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr) return 0;
    SurfaceHandle loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) return 0;
    // Bitmaps of every depth (palettes, 16 and 32 bits) become blue, green, red bytes.
    SurfaceHandle converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_BGR24, 0));
    if (!converted) return 0;
    const int width = converted->w;
    const int height = converted->h;
    if (!SizeAllowed(width, height)) return 0;

    const int stride = RowStride24(width);
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(stride) * height]());
    if (!pixels) return 0;
    if (SDL_LockSurface(converted.get()) != 0) return 0;
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.get() + static_cast<std::size_t>(y) * stride,
                    static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(width) * 3);
    }
    SDL_UnlockSurface(converted.get());
    out.Adopt(std::move(pixels), width, height, stride, nullptr);
    return 1;
}

}  // namespace pw::picture
