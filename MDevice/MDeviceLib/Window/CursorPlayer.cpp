// Colour cursors for each frame and the timing that switches them.
#include "MDevice/MDeviceLib/Window/CursorPlayer.h"

namespace pw {

namespace {

// Refuses images whose pixel count is not width x height, so the buffer handed over has the size
// its dimensions state.
ColorCursor* MakeCursor(const CursorImage& image)
{
    if (image.width <= 0 || image.height <= 0 || image.argb.size() != size_t(image.width) * size_t(image.height)) {
        return nullptr;
    }
    return CreateColorCursor(image.argb.data(), image.width, image.height, image.hotX, image.hotY);
}

}  // namespace

CursorPlayer::~CursorPlayer() { Clear(); }

void CursorPlayer::Clear()
{
    // Frees each desktop cursor; Abandon below only drops the pointers.
    for (ColorCursor* cursor : m_cursors) FreeColorCursor(cursor);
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
    // Clearing first means a failed load leaves nothing loaded; cursors already made are freed at
    // the failure below.
    Clear();
    if (animation.frames.empty() || animation.steps.empty()) return false;
    for (const CursorImage& frame : animation.frames) {
        ColorCursor* cursor = MakeCursor(frame);
        if (!cursor) {
            Clear();
            return false;
        }
        m_cursors.push_back(cursor);
    }
    // The schedule starts on step 0 at nowMs, so the first Show displays that step's frame.
    m_schedule.Reset(animation.steps, nowMs);
    return true;
}

int CursorPlayer::CurrentFrame() const { return m_schedule.CurrentFrame(); }

ColorCursor* CursorPlayer::Current() const
{
    const int frame = CurrentFrame();
    // Frame -1 from an empty schedule, or any index without a cursor, gives null.
    return frame >= 0 && size_t(frame) < m_cursors.size() ? m_cursors[size_t(frame)] : nullptr;
}

void CursorPlayer::Show() { ShowColorCursor(Current()); }

void CursorPlayer::Animate(int64_t nowMs)
{
    // The desktop cursor is switched only when Advance reports a different frame.
    if (m_schedule.Advance(nowMs)) StepColorCursor(Current());
}

}  // namespace pw
