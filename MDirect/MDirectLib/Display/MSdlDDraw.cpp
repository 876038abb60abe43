// The SDL window display: uploads the 565 back surface once per frame and shows it letterboxed.
#include "MDirect/MDirectLib/Display/MSdlDDraw.h"

#include <SDL.h>

#include <cstring>
#include <new>

#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDirect/MDirectLib/Display/Letterbox.h"

MSdlDDraw::~MSdlDDraw()
{
    ReleaseSurfaces();
}

int MSdlDDraw::Init(void* window, int width, int height, int, int fullScreen)
{
    ReleaseSurfaces();
    m_pWindow = static_cast<SDL_Window*>(window);
    m_fullScreen = fullScreen ? 1 : 0;
    if (!m_pWindow) {
        LogError("display: no window to show the frame in");
        return 0;
    }
    if (!m_back.SetSize(width, height) || width <= 0 || height <= 0) {
        LogError("display: cannot make a %dx%d back surface", width, height);
        return 0;
    }
    m_width = width;
    m_height = height;
    m_shown.assign(size_t(width) * size_t(height), 0);
    m_needsRedraw = true;
    if (!CreateRenderer() || !CreateTexture()) {
        ReleaseSurfaces();
        return 0;
    }
    UpdateWindowRects();
    return 1;
}

namespace {

// A GL renderer drawn by a CPU rasteriser (Mesa's llvmpipe, softpipe, swrast) is acceleration in
// name only: uploading and scaling the frame through it costs several times what SDL's own
// software renderer needs, so the game would burn CPU while standing still.
bool IsSoftwareRasterizedGl(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetStringFunction = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetStringFunction>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return SDL_strstr(text, "llvmpipe") || SDL_strstr(text, "softpipe") || SDL_strstr(text, "Software Rasterizer");
}

}  // namespace

bool MSdlDDraw::CreateRenderer()
{
    // Textures are filtered unless the placement asks for hard pixel edges (ApplyScaleMode).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // No SDL_RENDERER_PRESENTVSYNC: waiting for the retrace inside the 60 ms pacing would only
    // add latency and CPU spinning in some drivers.
    m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_ACCELERATED);
    m_software = false;
    if (m_pRenderer && IsSoftwareRasterizedGl(m_pRenderer)) {
        pw::DebugOutput("display: the GL renderer rasterises in software; using SDL's software renderer\n");
        SDL_DestroyRenderer(m_pRenderer);
        m_pRenderer = nullptr;
    } else if (!m_pRenderer) {
        pw::DebugOutput(pw::Format("display: no accelerated renderer (%s), using software\n", SDL_GetError()).c_str());
    }
    if (!m_pRenderer) {
        // The software renderer should draw into the window's own framebuffer, not through a
        // GL texture again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_SOFTWARE);
        m_software = true;
    }
    if (!m_pRenderer) {
        LogError("display: SDL_CreateRenderer failed: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_pRenderer, &info) == 0) {
        pw::DebugOutput(pw::Format("display: SDL renderer \"%s\"\n", info.name).c_str());
    }
    return true;
}

bool MSdlDDraw::CreateTexture()
{
    m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                   m_width, m_height);
    if (!m_pTexture) {
        LogError("display: SDL_CreateTexture failed: %s", SDL_GetError());
        return false;
    }
    ApplyScaleMode();
    return true;
}

void MSdlDDraw::ApplyScaleMode()
{
    if (!m_pTexture) return;
    // A renderer without a choice keeps its own; the picture is still placed the same way.
    SDL_SetTextureScaleMode(m_pTexture, m_crisp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void MSdlDDraw::ReleaseSurfaces()
{
    m_back.Unlock();
    if (m_pTexture) SDL_DestroyTexture(m_pTexture);
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    m_pTexture = nullptr;
    m_pRenderer = nullptr;
}

void MSdlDDraw::AbandonPlatform()
{
    m_pTexture = nullptr;
    m_pRenderer = nullptr;
    m_pWindow = nullptr;
}

int MSdlDDraw::RestoreSurfaces()
{
    if (!m_pWindow) return -1;
    if (!m_pRenderer && !CreateRenderer()) return -1;
    if (!m_pTexture && !CreateTexture()) return -1;
    UpdateWindowRects();
    return 0;
}

void MSdlDDraw::UpdateWindowRects()
{
    if (!m_pRenderer) return;
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(m_pRenderer, &outputWidth, &outputHeight) != 0) return;
    m_outputWidth = outputWidth;
    m_outputHeight = outputHeight;
    const pw::PicturePlacement placement = pw::PlacePicture(outputWidth, outputHeight, m_width, m_height);
    m_destination = placement.rect;
    m_crisp = placement.crisp;
    ApplyScaleMode();
    m_needsRedraw = true;
}

bool MSdlDDraw::TakeChangedFrame()
{
    bool changed = false;
    for (int y = 0; y < m_height; ++y) {
        uint16_t* shown = &m_shown[size_t(y) * size_t(m_width)];
        const uint16_t* row = m_back.Row(y);
        const size_t bytes = size_t(m_width) * 2;
        if (!changed && std::memcmp(shown, row, bytes) == 0) continue;
        changed = true;
        std::memcpy(shown, row, bytes);
    }
    return changed;
}

int MSdlDDraw::Present()
{
    if (!m_pTexture && RestoreSurfaces() != 0) return -1;
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(m_pRenderer, &outputWidth, &outputHeight) == 0 &&
        (outputWidth != m_outputWidth || outputHeight != m_outputHeight)) {
        UpdateWindowRects();
    }
    const bool changed = TakeChangedFrame();
    if (!changed && !m_needsRedraw) return 0;
    if (SDL_UpdateTexture(m_pTexture, nullptr, m_back.Pixels(), m_back.Pitch()) != 0) {
        // A lost texture: make it again; this frame is skipped, the next one shows normally.
        SDL_DestroyTexture(m_pTexture);
        m_pTexture = nullptr;
        return RestoreSurfaces() != 0 ? -1 : 1;
    }
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    const SDL_Rect destination{m_destination.left, m_destination.top,
                               m_destination.right - m_destination.left,
                               m_destination.bottom - m_destination.top};
    if (SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, &destination) != 0) return -1;
    SDL_RenderPresent(m_pRenderer);
    m_needsRedraw = false;
    ++m_shownCount;
    return 0;
}

int MSdlDDraw::ToggleFullScreen()
{
    // SDL keeps the renderer and texture across the window's full-screen switch; only where the
    // frame lies changes, and Present notices the new output size.
    m_fullScreen = !m_fullScreen;
    UpdateWindowRects();
    return 1;
}
