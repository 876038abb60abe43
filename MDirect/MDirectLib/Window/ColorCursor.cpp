// The desktop's colour cursors, made from pixels.
#include "MDirect/MDirectLib/Window/ColorCursor.h"

#include <SDL.h>

#include <new>

#include "MDevice/MDeviceLib/Core/Log.h"

namespace pw {

struct ColorCursor {
    SDL_Cursor* handle;
};

ColorCursor* CreateColorCursor(const uint32_t* argb, int width, int height, int hotX, int hotY)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* handle = surface ? SDL_CreateColorCursor(surface, hotX, hotY) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!handle) {
        LogError("cursor: SDL_CreateColorCursor failed: %s", SDL_GetError());
        return nullptr;
    }
    ColorCursor* cursor = new (std::nothrow) ColorCursor{handle};
    if (!cursor) SDL_FreeCursor(handle);
    return cursor;
}

void FreeColorCursor(ColorCursor* cursor)
{
    if (!cursor) return;
    SDL_FreeCursor(cursor->handle);
    delete cursor;
}

void ShowColorCursor(ColorCursor* cursor)
{
    if (cursor) SDL_SetCursor(cursor->handle);
}

void StepColorCursor(ColorCursor* cursor)
{
    // Each change is a request to the window system, sent at once: nobody sees the cursor of a
    // window the pointer is not over, or a hidden one, and SDL shows the last cursor made its
    // own again when the pointer comes back.
    if (SDL_GetMouseFocus() == nullptr || SDL_ShowCursor(SDL_QUERY) != SDL_ENABLE) return;
    ShowColorCursor(cursor);
}

}  // namespace pw
