// The SDL window display: shows the 565 back surface letterboxed, through the window's framebuffer or a GPU.
#include "MDirect/MDirectLib/Display/private/MSdlDDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDirect/MDirectLib/Display/private/GpuProbe.h"
#include "MDirect/MDirectLib/Display/Letterbox.h"

MSdlDDraw::~MSdlDDraw() { ReleaseSurfaces(); }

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
    switch (m_requestedPath) {
    case Path::WindowSurface: m_useSurface = true; break;
    case Path::Renderer: m_useSurface = false; break;
    case Path::Automatic: m_useSurface = pw::PreferWindowSurface(pw::GatherGraphicsFacts(m_pWindow)); break;
    }
    if (!CreatePresenter()) {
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

bool MSdlDDraw::CreatePresenter()
{
    if (!m_useSurface) {
        if (CreateRenderer() && CreateTexture()) return true;
        ReleaseSurfaces();
        // A renderer asked for by name falls back to SDL's software renderer below.
        m_useSurface = m_requestedPath != Path::Renderer;
    }
    if (m_useSurface && AttachWindowSurface()) {
        pw::DebugOutput("display: drawing into the window's framebuffer\n");
        return true;
    }
    // A framebuffer of a layout the scaler does not write: SDL's software renderer converts.
    pw::DebugOutput("display: using SDL's software renderer\n");
    m_useSurface = false;
    m_pSurface = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_SOFTWARE);
    m_software = true;
    if (!m_pRenderer) {
        LogError("display: SDL_CreateRenderer failed: %s", SDL_GetError());
        return false;
    }
    return CreateTexture();
}

bool MSdlDDraw::CreateRenderer()
{
    // Textures are filtered unless the placement asks for hard pixel edges (ApplyScaleMode).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // No SDL_RENDERER_PRESENTVSYNC: waiting for the retrace inside the 60 ms pacing would only
    // add latency and CPU spinning in some drivers.
    m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_ACCELERATED);
    m_software = false;
    if (m_pRenderer && IsSoftwareRasterizedGl(m_pRenderer)) {
        // The probe could not tell; the GL stack is loaded now, but the frames still go the
        // cheaper way.
        pw::DebugOutput("display: the GL renderer rasterises in software; using the window's framebuffer\n");
        SDL_DestroyRenderer(m_pRenderer);
        m_pRenderer = nullptr;
        return false;
    }
    if (!m_pRenderer) {
        pw::DebugOutput(pw::Format("display: no accelerated renderer (%s)\n", SDL_GetError()).c_str());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_pRenderer, &info) == 0) {
        pw::DebugOutput(pw::Format("display: SDL renderer \"%s\"\n", info.name).c_str());
    }
    return true;
}

bool MSdlDDraw::AttachWindowSurface()
{
    // Without this SDL would back the window surface with a renderer of its own, GL included.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(m_pWindow);
    if (!surface) {
        LogError("display: no window framebuffer: %s", SDL_GetError());
        return false;
    }
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4 || format->Rloss != 0 || format->Gloss != 0 || format->Bloss != 0) {
        pw::DebugOutput(pw::Format("display: window framebuffer format %s is not 8 bits a channel\n",
                                   SDL_GetPixelFormatName(format->format))
                            .c_str());
        return false;
    }
    m_pSurface = surface;
    m_outputWidth = surface->w;
    m_outputHeight = surface->h;
    const pw::PicturePlacement placement = pw::PlacePicture(surface->w, surface->h, m_width, m_height);
    m_destination = placement.rect;
    m_crisp = placement.crisp;
    pw::PixelLayout32 layout;
    layout.redShift = format->Rshift;
    layout.greenShift = format->Gshift;
    layout.blueShift = format->Bshift;
    layout.constantBits = format->Amask;
    m_scaler.Configure(m_width, m_height, m_destination, m_crisp, layout);
    m_needsRedraw = true;
    return true;
}

bool MSdlDDraw::CreateTexture()
{
    m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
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
    m_pSurface = nullptr;  // the window owns its framebuffer
    if (m_pTexture) SDL_DestroyTexture(m_pTexture);
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    m_pTexture = nullptr;
    m_pRenderer = nullptr;
}

void MSdlDDraw::AbandonPlatform()
{
    m_pTexture = nullptr;
    m_pRenderer = nullptr;
    m_pSurface = nullptr;
    m_pWindow = nullptr;
}

int MSdlDDraw::RestoreSurfaces()
{
    if (!m_pWindow) return kDDrawFailed;
    if (m_useSurface) return (m_pSurface || AttachWindowSurface()) ? kDDrawOk : kDDrawFailed;
    if (!m_pRenderer && !CreateRenderer()) return kDDrawFailed;
    if (!m_pTexture && !CreateTexture()) return kDDrawFailed;
    UpdateWindowRects();
    return kDDrawOk;
}

void MSdlDDraw::UpdateWindowRects()
{
    if (m_useSurface) {
        // SDL makes the framebuffer anew after a resize; it is fetched again at the next Present,
        // which places the picture in it and draws everything.
        m_pSurface = nullptr;
        m_needsRedraw = true;
        return;
    }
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

int MSdlDDraw::TakeChangedRects()
{
    // One rectangle per run of changed rows, as wide as their changes reach: a blinking hint,
    // a moving tile or the clock's digits each give one small rectangle. Places outside the
    // bands the graphics system drew in are as shown and are not compared.
    std::array<MRect, kMaxChangedBands> bands;
    int bandCount = TakeChangedBands(bands);
    if (m_backUnchanged) return kDDrawOk;
    if (bandCount == 0) {
        bands[0] = MRect{0, 0, m_width, m_height};
        bandCount = 1;
    }
    int count = 0;
    bool open = false;
    int nextRow = 0;
    for (int b = 0; b < bandCount; ++b) {
        const MRect& band = bands[size_t(b)];
        const int first = std::max({band.top, nextRow, 0});
        const int end = std::min(band.bottom, m_height);
        const int bandLeft = std::max(band.left, 0);
        const int bandRight = std::min(band.right, m_width);
        if (first > nextRow) open = false;
        if (bandRight <= bandLeft) continue;
        for (int y = first; y < end; ++y) {
            uint16_t* shown = &m_shown[size_t(y) * size_t(m_width)];
            const uint16_t* row = m_back.Row(y);
            if (std::memcmp(shown + bandLeft, row + bandLeft, size_t(bandRight - bandLeft) * 2) == 0) {
                open = false;
                continue;
            }
            int left = bandLeft;
            while (shown[left] == row[left]) ++left;
            int right = bandRight;
            while (shown[right - 1] == row[right - 1]) --right;
            std::memcpy(shown + left, row + left, size_t(right - left) * 2);
            if (open) {
                MRect& band = m_changed[size_t(count - 1)];
                band.left = std::min(band.left, left);
                band.right = std::max(band.right, right);
                band.bottom = y + 1;
                continue;
            }
            if (count == kMaxChangedRects) {
                // Out of room: the last rectangle grows to take this run in as well.
                MRect& last = m_changed[size_t(count - 1)];
                last.left = std::min(last.left, left);
                last.right = std::max(last.right, right);
                last.bottom = y + 1;
            } else {
                m_changed[size_t(count++)] = MRect{left, y, right, y + 1};
            }
            open = true;
        }
        nextRow = std::max(nextRow, end);
    }
    return count;
}

int MSdlDDraw::PresentToSurface()
{
    SDL_Surface* surface = SDL_GetWindowSurface(m_pWindow);
    if (!surface) {
        // A minimised or vanishing window; the frame is skipped.
        return kDDrawFailed;
    }
    if (surface != m_pSurface || surface->w != m_outputWidth || surface->h != m_outputHeight) {
        if (!AttachWindowSurface()) return kDDrawFailed;
    }
    const int count = TakeChangedRects();
    if (count == 0 && !m_needsRedraw) return kDDrawOk;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return kDDrawFailed;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    int result = 0;
    if (m_needsRedraw) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        m_scaler.Draw(m_back.Pixels(), m_back.Pitch(), MRect{0, 0, m_width, m_height}, pixels, surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        result = SDL_UpdateWindowSurface(m_pWindow);
        m_lastUpdatedArea = long(surface->w) * long(surface->h);
    } else {
        std::array<SDL_Rect, kMaxChangedRects> rects;
        int used = 0;
        long area = 0;
        for (int i = 0; i < count; ++i) {
            const MRect out =
                m_scaler.Draw(m_back.Pixels(), m_back.Pitch(), m_changed[size_t(i)], pixels, surface->pitch);
            if (out.right <= out.left || out.bottom <= out.top) continue;
            rects[size_t(used++)] = SDL_Rect{out.left, out.top, out.right - out.left, out.bottom - out.top};
            area += long(out.right - out.left) * long(out.bottom - out.top);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (used > 0) result = SDL_UpdateWindowSurfaceRects(m_pWindow, rects.data(), used);
        m_lastUpdatedArea = area;
    }
    if (result != 0) {
        // The framebuffer went with a resize in between: everything is drawn again next time.
        m_pSurface = nullptr;
        m_needsRedraw = true;
        return kDDrawFailed;
    }
    m_needsRedraw = false;
    ++m_shownCount;
    return kDDrawOk;
}

int MSdlDDraw::ShowUnchanged()
{
    m_backUnchanged = true;
    const int result = Present();
    m_backUnchanged = false;
    return result;
}

int MSdlDDraw::Present()
{
    m_backWritten = false;
    if (!m_pWindow) return kDDrawFailed;
    if (m_useSurface) return PresentToSurface();
    if (!m_pTexture && RestoreSurfaces() != kDDrawOk) return kDDrawFailed;
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(m_pRenderer, &outputWidth, &outputHeight) == 0 &&
        (outputWidth != m_outputWidth || outputHeight != m_outputHeight)) {
        UpdateWindowRects();
    }
    const bool changed = TakeChangedRects() > 0;
    if (!changed && !m_needsRedraw) return kDDrawOk;
    if (SDL_UpdateTexture(m_pTexture, nullptr, m_back.Pixels(), m_back.Pitch()) != 0) {
        // A lost texture: make it again; this frame is skipped, the next one shows normally.
        SDL_DestroyTexture(m_pTexture);
        m_pTexture = nullptr;
        return RestoreSurfaces() != kDDrawOk ? kDDrawFailed : kDDrawFrameSkipped;
    }
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    const SDL_Rect destination{m_destination.left, m_destination.top, m_destination.right - m_destination.left,
                               m_destination.bottom - m_destination.top};
    if (SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, &destination) != 0) return kDDrawFailed;
    SDL_RenderPresent(m_pRenderer);
    m_needsRedraw = false;
    ++m_shownCount;
    return kDDrawOk;
}

int MSdlDDraw::ToggleFullScreen()
{
    // SDL keeps the renderer and texture across the window's full-screen switch; only where the
    // frame lies changes, and Present notices the new output size.
    m_fullScreen = !m_fullScreen;
    UpdateWindowRects();
    return 1;
}
