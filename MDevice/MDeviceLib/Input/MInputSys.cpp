// The input dispatcher: stores the mouse position, delivers registered events, polls keys.
#include "MDevice/MDeviceLib/Input/MInputSys.h"

#include "MDevice/MDeviceLib/Device/MApplication.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"

int MInputSys::Init(WindowSys* window, MApplication* listener)
{
    m_pWindow = window;
    m_pListener = listener;
    return 1;
}

MPoint& MInputSys::GetMousePos(MPoint& point)
{
    point = m_mouse;
    return point;
}

void MInputSys::Register(int code, int release)
{
    // Codes outside the table would index past it, so they are dropped. Registering with the other
    // flag sets that flag too, leaving both set.
    if (code < 0 || code >= kCodeCount) return;
    if (release) {
        m_registrations[code].release = true;
    } else {
        m_registrations[code].held = true;
    }
}

bool MInputSys::IsRegistered(int code) const
{
    if (code < 0 || code >= kCodeCount) return false;
    return m_registrations[code].held || m_registrations[code].release;
}

void MInputSys::ClearKeys()
{
    // The down bits are reset along with the key registrations, so a key held while clearing sends
    // no OnKeyUp later.
    for (int code = 0; code < pw::kVirtualKeyLimit; ++code) m_registrations[code] = {};
    m_down.reset();
}

void MInputSys::ClearMouse()
{
    for (int code = kMouseCodeFirst; code < kCodeCount; ++code) m_registrations[code] = {};
}

void MInputSys::Clear()
{
    ClearKeys();
    ClearMouse();
}

void MInputSys::OnMouseMessage(int x, int y, int code)
{
    m_mouse.x = x;
    m_mouse.y = y;
    // The position is stored even for codes that are not registered, so GetMousePos follows every
    // move.
    if (m_pListener && IsRegistered(code)) m_pListener->OnMouse(code);
}

int MInputSys::IsKeyDown(int virtualKey) { return m_pWindow && m_pWindow->IsGameKeyDown(virtualKey) ? 1 : 0; }

void MInputSys::Poll()
{
    for (int code = 0; code < pw::kVirtualKeyLimit; ++code) {
        // The flags are copied because a listener may clear the registration during the callbacks
        // below; this iteration keeps the flags it started with.
        const Registration registration = m_registrations[code];
        if (!registration.held && !registration.release) {
            continue;
        }
        if (IsKeyDown(code)) {
            if (registration.held && m_pListener) m_pListener->OnKeyDown(code);
            // Only release-registered keys are remembered as down. The else branch then fires
            // OnKeyUp once, on the first frame the key reads up.
            if (registration.release) m_down.set(size_t(code));
        } else if (m_down.test(size_t(code))) {
            m_down.reset(size_t(code));
            if (m_pListener) m_pListener->OnKeyUp(code);
        }
    }
}
