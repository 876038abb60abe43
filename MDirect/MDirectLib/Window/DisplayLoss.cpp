// Keeping the game when the X server goes away under the program.
#include "MDirect/MDirectLib/Window/private/DisplayLoss.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

#if PAIRWICK_X11
#include <X11/Xlib.h>
#endif

#include "MDevice/MDeviceLib/Core/Log.h"

namespace pw {

#if PAIRWICK_X11
namespace {

// Xlib calls its handler with no room for a context of ours: what to call lives here.
struct Watch {
    std::function<void()> onLost;
    XIOErrorHandler previous = nullptr;
    bool installed = false;
};

Watch& TheWatch()
{
    static Watch watch;
    return watch;
}

// Xlib ends the process once this returns, from inside whatever call met the broken connection;
// ending it here, after the program has kept what it keeps, is the same end, only later. The
// process ends without its destructors, which would talk to the display that is gone.
int OnIoError(Display* /*display*/)
{
    static std::atomic<bool> entered{false};
    if (entered.exchange(true)) _exit(kDisplayLostExitCode);
    LogError("window: the connection to the display is lost; what a close keeps is kept and the program ends");
    if (TheWatch().onLost) TheWatch().onLost();
    std::fflush(nullptr);
    _exit(kDisplayLostExitCode);
}

}  // namespace
#endif

void WatchDisplayLoss(std::function<void()> onLost)
{
#if PAIRWICK_X11
    Watch& watch = TheWatch();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onX11 = driver != nullptr && std::strcmp(driver, "x11") == 0;
    watch.onLost = onX11 ? std::move(onLost) : std::function<void()>();
    if (watch.onLost && !watch.installed) {
        watch.previous = XSetIOErrorHandler(&OnIoError);
        watch.installed = true;
    } else if (!watch.onLost && watch.installed) {
        XSetIOErrorHandler(watch.previous);
        watch.installed = false;
    }
#else
    (void)onLost;
#endif
}

}  // namespace pw
