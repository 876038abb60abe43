// Windows bitmaps through SDL2's BMP reader. The graphics system decodes pictures but stands on
// the display, so the display library carries the one decoder that needs SDL.
#include "MDirect/MDirectLib/Display/BmpReader.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>

namespace pw {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

bool ReadBmpRows(const std::uint8_t* data, std::size_t size, BmpTarget& target)
{
    if (data == nullptr || size > static_cast<std::size_t>(INT_MAX)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr) return false;
    SurfaceHandle loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) return false;
    // Bitmaps of every depth (palettes, 16 and 32 bits) become blue, green, red bytes.
    SurfaceHandle converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_BGR24, 0));
    if (!converted) return false;
    const int width = converted->w;
    const int height = converted->h;
    std::size_t stride = 0;
    std::uint8_t* rows = target.RowsFor(width, height, stride);
    if (rows == nullptr || stride < static_cast<std::size_t>(width) * 3) return false;
    if (SDL_LockSurface(converted.get()) != 0) return false;
    for (int y = 0; y < height; ++y) {
        std::memcpy(
            rows + static_cast<std::size_t>(y) * stride,
            static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(y) * converted->pitch,
            static_cast<std::size_t>(width) * 3);
    }
    SDL_UnlockSurface(converted.get());
    return true;
}

}  // namespace pw
