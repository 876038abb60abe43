// What the engine calls on the application object.
#pragma once

class MApplication {
public:
    virtual ~MApplication() = default;
    virtual void OnEditChange() = 0;
    virtual void OnActivate(int active) = 0;
    virtual void OnMouse(int code) = 0;
    virtual void OnKeyDown(int virtualKey) = 0;
    virtual void OnKeyUp(int virtualKey) = 0;
    virtual void OnFrame() = 0;
    // Non-zero lets the window close, 0 keeps it open.
    virtual int OnClose() = 0;
    // The display went away for good (its server ended, as a session that logs out may end it
    // before any signal comes): what a close would keep is kept now, without drawing or asking
    // anything, and the process ends right after.
    virtual void OnDisplayLost() {}
    // A key pressed while no text field has the focus, as the keyboard reports it (auto-repeats
    // too, marked), with the modifiers held (the KeyModifier bits of WindowEvent.h): keyboard
    // commands, which polling with OnKeyDown would miss between two frames. Keys the window
    // takes itself (full screen) do not come here. Ignored unless the application wants them.
    virtual void OnKeyPress(int virtualKey, unsigned modifiers, bool repeat)
    {
        (void)virtualKey;
        (void)modifiers;
        (void)repeat;
    }
};
