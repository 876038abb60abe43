// The end of the connection to the display server (it ended or was killed: a session that
// logs out may take it down before any signal reaches the program).
#pragma once

#include <functional>

namespace pw {

// The exit code of a program whose display went away, as Xlib's own ending gives.
inline constexpr int kDisplayLostExitCode = 1;

// From now on a lost connection to the X server calls onLost once, on the thread that found it,
// and then ends the process with kDisplayLostExitCode, without running destructors: nothing in
// onLost may touch the window or the display, and nothing after it could. An empty function
// stops watching. Only SDL's X11 video driver reports a lost display; elsewhere this does
// nothing.
void WatchDisplayLoss(std::function<void()> onLost);

}  // namespace pw
