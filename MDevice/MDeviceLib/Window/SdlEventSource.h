// The window system's events and keyboard state taken from SDL.
#pragma once

#include "MDevice/MDeviceLib/Window/WindowEvent.h"

namespace pw {

// Translates SDL's events for our window into WindowEvents; events the engine does not use are
// dropped. Needs SDL's video subsystem.
class SdlEventSource : public MEventSource {
public:
    bool WaitEvent(WindowEvent& event, int timeoutMs) override;
    bool IsKeyDown(int virtualKey) override;
    void PostCloseRequest() override;
    void SetTextInput(bool enabled) override;
};

}  // namespace pw
