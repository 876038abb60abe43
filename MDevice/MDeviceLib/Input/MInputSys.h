// The input dispatcher: mouse events as they come, registered keys polled once per frame.
#pragma once

#include <bitset>
#include <cstdint>

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"

class MApplication;
class WindowSys;

// Event codes from kVirtualKeyLimit (256) on are mouse events.
enum MouseCode : int {
    kMouseMove = 256,
    kMouseLeftDown = 257,  // also left double-click
    kMouseLeftUp = 258,
    kMouseRightDown = 259,  // also right double-click
    kMouseRightUp = 260,
};
inline constexpr int kMouseCodeFirst = kMouseMove;
inline constexpr int kMouseCodeLast = kMouseRightUp;

class MInputSys {
public:
    MInputSys() = default;
    virtual ~MInputSys() = default;
    MInputSys(const MInputSys&) = delete;
    MInputSys& operator=(const MInputSys&) = delete;

    // Fills the point with the last mouse position in the logical 800x600 space ((0, 0) before any) and returns it.
    virtual MPoint& GetMousePos(MPoint& point);
    // Registers a code: release 0 for held events (keys) or plain delivery (mouse codes), non-zero
    // for release events; registering a code again adds the flag. Codes outside 0..260 are ignored.
    virtual void Register(int code, int release);
    virtual void ClearKeys();
    virtual void ClearMouse();
    virtual void Clear();
    // Per frame: OnKeyDown for every held-registered key that is down, OnKeyUp on the first
    // frame a release-registered key is seen up again after being down.
    virtual void Poll();

    // window: asked whether a key is down with the keyboard focus on the game (not on the text
    // field); listener: told about events. Always 1.
    int Init(WindowSys* window, MApplication* listener);
    // A mouse event in logical coordinates: stored, then delivered when the code is registered.
    void OnMouseMessage(int x, int y, int code);
    // 1 when the game window has the keyboard focus and the key is down.
    int IsKeyDown(int virtualKey);

    bool IsRegistered(int code) const;

private:
    static constexpr int kCodeCount = kMouseCodeLast + 1;
    struct Registration {
        bool held = false;
        bool release = false;
    };

    WindowSys* m_pWindow = nullptr;
    MApplication* m_pListener = nullptr;
    // Indexed by code: fixed storage, so a listener may register or clear while Poll runs.
    Registration m_registrations[kCodeCount] = {};
    MPoint m_mouse;
    std::bitset<pw::kVirtualKeyLimit> m_down;
};
