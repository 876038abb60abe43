// The GPU probe: files under /dev and /sys and one X extension query; no GL library is touched.
#include "MDirect/MDirectLib/Display/private/GpuProbe.h"

#include <SDL.h>

#if defined(__linux__) && __has_include(<X11/Xlib.h>)
#define PAIRWICK_PROBE_X11 1
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL_syswm.h>
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pw {

namespace {

bool Equals(const std::string& text, const char* value) { return SDL_strcasecmp(text.c_str(), value) == 0; }

bool SoftwareGlForced()
{
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (always && *always && std::strcmp(always, "0") != 0 && SDL_strcasecmp(always, "false") != 0) return true;
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    if (!gallium) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "swr", "lavapipe"}) {
        if (SDL_strcasecmp(gallium, cpu) == 0) return true;
    }
    return false;
}

// A render node backed by a driver that draws with a GPU; vgem and vkms are kernel test devices.
bool HasGpuRenderNode()
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator nodes("/dev/dri", error);
    if (error) return false;
    for (const fs::directory_entry& node : nodes) {
        const std::string name = node.path().filename().string();
        if (name.rfind("renderD", 0) != 0) continue;
        const fs::path driver = fs::read_symlink(fs::path("/sys/class/drm") / name / "device/driver", error);
        if (error) return true;  // no sysfs to ask: a render node is taken at its word
        const std::string driverName = driver.filename().string();
        if (driverName != "vgem" && driverName != "vkms") return true;
    }
    return false;
}

int X11ServerHasDri(SDL_Window* window)
{
#if defined(PAIRWICK_PROBE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    // SDL has opened Xlib already; RTLD_NOLOAD only finds it, never loads a library.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return -1;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    int result = -1;
    if (query) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        result = (query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                  query(info.info.x11.display, "DRI2", &opcode, &event, &error))
                     ? 1
                     : 0;
    }
    dlclose(xlib);
    return result;
#else
    (void)window;
    return -1;
#endif
}

}  // namespace

bool PreferWindowSurface(const GraphicsFacts& facts)
{
    if (!facts.renderDriverHint.empty()) return Equals(facts.renderDriverHint, "software");
    if (Equals(facts.videoDriver, "dummy") || Equals(facts.videoDriver, "offscreen")) return true;
    if (facts.softwareGlForced) return true;
#if defined(__linux__)
    // On Linux a GPU shows itself as a render node; without one Mesa can only rasterise on the CPU.
    if (!facts.gpuRenderNode) return true;
    if (Equals(facts.videoDriver, "x11") && facts.displayServerDri == 0) return true;
#endif
    return false;
}

GraphicsFacts GatherGraphicsFacts(SDL_Window* window)
{
    GraphicsFacts facts;
    const char* driver = SDL_GetCurrentVideoDriver();
    facts.videoDriver = driver ? driver : "";
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    facts.renderDriverHint = hint ? hint : "";
    facts.softwareGlForced = SoftwareGlForced();
    facts.gpuRenderNode = HasGpuRenderNode();
    if (Equals(facts.videoDriver, "x11")) facts.displayServerDri = X11ServerHasDri(window);
    return facts;
}

}  // namespace pw
