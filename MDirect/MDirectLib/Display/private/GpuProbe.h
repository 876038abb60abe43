// Whether the window's pixels are better put on screen by a GPU or by the CPU straight into the
// window's framebuffer, decided without loading an OpenGL stack.
#pragma once

#include <string>

struct SDL_Window;

namespace pw {

// What the machine says about drawing hardware, gathered before any renderer is made.
struct GraphicsFacts {
    std::string videoDriver;        // SDL's current video driver ("x11", "wayland", "dummy", ...)
    std::string renderDriverHint;   // SDL_RENDER_DRIVER as asked for by the user, or empty
    bool softwareGlForced = false;  // LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming a CPU rasteriser
    bool gpuRenderNode = false;     // a DRM render node of a real GPU driver (/dev/dri/renderD*)
    int displayServerDri = -1;      // X11: the server offers DRI3 or DRI2 (1), does not (0), unknown (-1)
};

// True when the frame should go through the window's framebuffer: a GL renderer there would
// rasterise on the CPU (no GPU render node, an X server without direct rendering such as Xvfb,
// software GL forced) or cannot exist (SDL's dummy and offscreen drivers), or the user asked for
// the software renderer. A renderer the user names otherwise is honoured.
bool PreferWindowSurface(const GraphicsFacts& facts);

// Reads the facts for the window: the environment, /dev/dri with the drivers behind its render
// nodes in /sys, and, on X11, the server's extensions through the Xlib SDL has already loaded.
GraphicsFacts GatherGraphicsFacts(SDL_Window* window);

}  // namespace pw
