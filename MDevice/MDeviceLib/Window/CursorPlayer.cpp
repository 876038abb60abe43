// Colour cursors for each frame and the timing that switches them.
#include "MDevice/MDeviceLib/Window/CursorPlayer.h"

#include <SDL.h>

#include "MDevice/MDeviceLib/Core/Log.h"

namespace pw {

namespace {

SDL_Cursor* MakeCursor(const CursorImage& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != size_t(image.width) * size_t(image.height)) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.argb.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
    SDL_FreeSurface(surface);
    return cursor;
}

}  // namespace

CursorPlayer::~CursorPlayer()
{
    Clear();
}

void CursorPlayer::Clear()
{
    for (SDL_Cursor* cursor : m_cursors) SDL_FreeCursor(cursor);
    m_cursors.clear();
    m_steps.clear();
    m_step = 0;
}

bool CursorPlayer::Load(const CursorAnimation& animation, int64_t nowMs)
{
    Clear();
    if (animation.frames.empty() || animation.steps.empty()) return false;
    for (const CursorImage& frame : animation.frames) {
        SDL_Cursor* cursor = MakeCursor(frame);
        if (!cursor) {
            LogError("cursor: SDL_CreateColorCursor failed: %s", SDL_GetError());
            Clear();
            return false;
        }
        m_cursors.push_back(cursor);
    }
    m_steps = animation.steps;
    m_step = 0;
    m_stepStartMs = nowMs;
    return true;
}

int CursorPlayer::CurrentFrame() const
{
    if (m_steps.empty()) return -1;
    return m_steps[m_step].frame;
}

void CursorPlayer::Show()
{
    const int frame = CurrentFrame();
    if (frame < 0 || size_t(frame) >= m_cursors.size()) return;
    SDL_SetCursor(m_cursors[size_t(frame)]);
}

void CursorPlayer::Animate(int64_t nowMs)
{
    if (m_steps.size() < 2) return;
    const int before = CurrentFrame();
    // A long stall (inactive window) skips whole turns of the animation at once.
    int64_t cycle = 0;
    for (const CursorStep& step : m_steps) cycle += step.durationMs;
    if (cycle > 0 && nowMs - m_stepStartMs > cycle) m_stepStartMs += (nowMs - m_stepStartMs) / cycle * cycle;
    while (m_steps[m_step].durationMs > 0 && nowMs - m_stepStartMs >= m_steps[m_step].durationMs) {
        m_stepStartMs += m_steps[m_step].durationMs;
        m_step = (m_step + 1) % m_steps.size();
    }
    if (CurrentFrame() != before) Show();
}

int CursorPlayer::MsUntilNextStep(int64_t nowMs) const
{
    if (m_steps.size() < 2 || m_steps[m_step].durationMs <= 0) return -1;
    const int64_t left = m_stepStartMs + m_steps[m_step].durationMs - nowMs;
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace pw
