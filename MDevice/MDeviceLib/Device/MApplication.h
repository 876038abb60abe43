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
};
