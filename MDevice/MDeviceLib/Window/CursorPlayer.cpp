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
    m_schedule.Clear();
}

void CursorPlayer::Abandon()
{
    m_cursors.clear();
    m_schedule.Clear();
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
    m_schedule.Reset(animation.steps, nowMs);
    return true;
}

int CursorPlayer::CurrentFrame() const
{
    return m_schedule.CurrentFrame();
}

void CursorPlayer::Show()
{
    const int frame = CurrentFrame();
    if (frame < 0 || size_t(frame) >= m_cursors.size()) return;
    SDL_SetCursor(m_cursors[size_t(frame)]);
}

void CursorPlayer::Animate(int64_t nowMs)
{
    if (m_schedule.Advance(nowMs)) Show();
}

int CursorPlayer::MsUntilNextStep(int64_t nowMs) const
{
    return m_schedule.MsUntilNextStep(nowMs);
}

}  // namespace pw
