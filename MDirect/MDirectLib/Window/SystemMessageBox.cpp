// The desktop's message box for the engine's fatal and start-up messages.
#include "MDirect/MDirectLib/Window/SystemMessageBox.h"

#include <SDL.h>

#include <string>

#include "MDevice/MDeviceLib/Core/Debug.h"

namespace pw {
namespace {

void ShowSdlMessageBox(const char* caption, const std::string& message)
{
    // A message box needs a display; without one stderr is the only place the message goes.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const bool headless = driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
    if (!headless && (SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY")))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, message.c_str(), nullptr);
}

}  // namespace

void InstallSystemMessageBox() { SetMessageBoxHandler(&ShowSdlMessageBox); }

}  // namespace pw
