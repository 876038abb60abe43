// An application that records every engine call, for window, input and loop tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Device/MApplication.h"

namespace pw::test {

// Keeps each kind of engine callback in its own log, so a test can check one kind without the
// others getting in the way. Edit, activate, key down and key up share calls in order of arrival.
class RecordingApplication : public MApplication {
public:
    void OnEditChange() override { calls.push_back("edit"); }
    void OnActivate(int active) override { calls.push_back("activate " + std::to_string(active)); }
    void OnMouse(int code) override
    {
        mouseCodes.push_back(code);
        // The hook runs after the code is logged, so a hook that reads input state sees it at the
        // moment of the event. An empty hook is skipped.
        if (onMouse) onMouse(code);
    }
    void OnKeyDown(int key) override { calls.push_back("down " + std::to_string(key)); }
    void OnKeyUp(int key) override { calls.push_back("up " + std::to_string(key)); }
    void OnKeyPress(int key, unsigned modifiers, bool repeat) override
    {
        // For example, key 65 with modifiers 1 and repeat set gives "press 65 mods 1 repeat".
        presses.push_back("press " + std::to_string(key) + " mods " + std::to_string(modifiers) +
                          (repeat ? " repeat" : ""));
    }
    void OnFrame() override
    {
        ++frames;
        if (onFrame) onFrame();
    }
    int OnClose() override
    {
        ++closeRequests;
        // Tests set allowClose to 0 to refuse a close; closeRequests counts every ask either way.
        return allowClose;
    }

    std::vector<std::string> calls;
    std::vector<int> mouseCodes;
    std::vector<std::string> presses;
    std::function<void(int)> onMouse;
    std::function<void()> onFrame;
    int frames = 0;
    int closeRequests = 0;
    int allowClose = 1;
};

}  // namespace pw::test
