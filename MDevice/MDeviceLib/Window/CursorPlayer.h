// Shows a (possibly animated) cursor through the desktop's colour cursors, one per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "MDevice/MDeviceLib/Window/CursorFile.h"
#include "MDevice/MDeviceLib/Window/CursorSchedule.h"
#include "MDirect/MDirectLib/Window/ColorCursor.h"

namespace pw {

// The desktop has no animated cursors: every frame becomes a colour cursor and the window
// system's pump switches them at the file's rates.
class CursorPlayer {
public:
    CursorPlayer() = default;
    ~CursorPlayer();
    CursorPlayer(const CursorPlayer&) = delete;
    CursorPlayer& operator=(const CursorPlayer&) = delete;

    // Makes the colour cursors; false (and nothing loaded) when the desktop refuses any frame.
    bool Load(const CursorAnimation& animation, int64_t nowMs);
    void Clear();
    // Forgets the colour cursors without freeing them (the process is ending, the display may be gone).
    void Abandon();
    bool IsLoaded() const { return !m_cursors.empty(); }

    // Makes the current frame the shown cursor.
    void Show();
    // Moves to the step due at nowMs and shows it, where it can be seen, when it changed.
    void Animate(int64_t nowMs);
    int CurrentFrame() const;

private:
    // The current frame's cursor; null before a load (both ways of showing it ignore null).
    ColorCursor* Current() const;

    std::vector<ColorCursor*> m_cursors;
    CursorSchedule m_schedule;
};

}  // namespace pw
