// The window system's events and keyboard state taken from SDL.
#pragma once

#include <memory>

#include "MDevice/MDeviceLib/Window/WindowEvent.h"

namespace pw {

// Translates SDL's events for our window into WindowEvents; events the engine does not use are
// dropped. Needs SDL's video subsystem. One action of the player is one event: a click on the
// close box, which SDL reports as the window's close and then a quit, is one close request.
// Game controllers come through as the keys they stand for (PadInput): while SDL's game-controller
// support runs, SDL reports each pad that is plugged in (or present at its start) and each that
// goes, and the source opens and closes them.
class SdlEventSource : public MEventSource {
public:
    SdlEventSource();
    // Closes the pads it opened.
    ~SdlEventSource() override;
    SdlEventSource(const SdlEventSource&) = delete;
    SdlEventSource& operator=(const SdlEventSource&) = delete;

    bool WaitEvent(WindowEvent& event, int timeoutMs) override;
    bool IsKeyDown(int virtualKey) override;
    void PostCloseRequest() override;
    // A user event of SDL's carrying our own code, so that it wakes SDL's wait like any event.
    void PostTerminateRequest() override;
    void SetTextInput(bool enabled) override;

    // How many pads are open.
    int PadCount() const;

private:
    struct Pads;  // the open game controllers and the keys they make
    std::unique_ptr<Pads> m_pads;
    // Set by a wait, which has just gathered every pending event into SDL's queue; cleared once
    // the queue has been found empty.
    bool m_queueFresh = false;
};

}  // namespace pw
