// The window system's events and keyboard state taken from SDL.
#pragma once

#include "MDevice/MDeviceLib/Window/WindowEvent.h"

namespace pw {

// Translates SDL's events for our window into WindowEvents; events the engine does not use are
// dropped. Needs SDL's video subsystem. One action of the player is one event: a click on the
// close box, which SDL reports as the window's close and then a quit, is one close request.
class SdlEventSource : public MEventSource {
public:
    bool WaitEvent(WindowEvent& event, int timeoutMs) override;
    bool IsKeyDown(int virtualKey) override;
    void PostCloseRequest() override;
    // A user event of SDL's carrying our own code, so that it wakes SDL's wait like any event.
    void PostTerminateRequest() override;
    void SetTextInput(bool enabled) override;
};

}  // namespace pw
