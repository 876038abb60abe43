// The display with no window: the presented frame stays in memory where tests can read it.
#include "MDirect/MDirectLib/Display/private/MMemoryDDraw.h"

#include <cstring>

#include "MDevice/MDeviceLib/Core/Log.h"

int MMemoryDDraw::Init(void*, int width, int height, int, int fullScreen)
{
    // SetSize accepts 0 x 0 as success, so the explicit size check is what turns an empty request
    // into a failure.
    if (!m_back.SetSize(width, height) || width <= 0 || height <= 0) {
        LogError("memory display: cannot make a %dx%d back surface", width, height);
        return 0;
    }
    m_width = width;
    m_height = height;
    m_fullScreen = fullScreen ? 1 : 0;
    // The shown frame is packed at width pixels per row, with no pitch padding, and starts black
    // like the back surface.
    m_shown.assign(size_t(width) * size_t(height), 0);
    m_presentCount = 0;
    return 1;
}

// Only the lock is ended here. The back pixels are kept, so nothing has to be redrawn after a
// restore.
void MMemoryDDraw::ReleaseSurfaces() { m_back.Unlock(); }

int MMemoryDDraw::RestoreSurfaces() { return kDDrawOk; }

int MMemoryDDraw::Present()
{
    // The whole frame is copied whatever changed.
    m_limitCount = 0;
    // As in the window display, a present clears any pending change limits and the written flag.
    m_backWritten = false;
    if (m_shown.size() != size_t(m_width) * size_t(m_height)) return kDDrawFailed;
    for (int y = 0; y < m_height; ++y) {
        const uint16_t* row = m_back.Row(y);
        if (!row) return kDDrawFailed;
        std::memcpy(&m_shown[size_t(y) * size_t(m_width)], row, size_t(m_width) * 2);
    }
    ++m_presentCount;
    return kDDrawOk;
}

int MMemoryDDraw::ToggleFullScreen()
{
    // Full screen has no effect on the memory display, so only the flag changes.
    m_fullScreen = !m_fullScreen;
    return 1;
}
