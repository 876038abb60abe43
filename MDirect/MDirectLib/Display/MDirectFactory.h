// Creates the display back-end: the SDL window display, or the memory display when there is no window.
#pragma once

class MDDraw;

class MDirectFactory {
public:
    static MDirectFactory& Instance();

    // A new display for the window (WindowSys::GetHwnd): the SDL display for a window, the
    // memory display for null (headless start, tests). Null only when memory runs out.
    MDDraw* CreateDDraw(void* window);
    // A new memory display, whatever the platform offers.
    MDDraw* CreateMemoryDDraw();

private:
    MDirectFactory() = default;
};
