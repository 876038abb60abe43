// Progress bar range, position and drawing.
#include "MDevice/MDeviceLib/Gui/GuiProgress.h"

#include <algorithm>
#include <cstdint>

CGuiProgress::CGuiProgress() { m_nType = kGuiTypeProgress; }

void CGuiProgress::SetRange(int a, int b)
{
    m_nMin = std::min(a, b);
    m_nMax = std::max(a, b);
    m_nPos = m_nMin;
}

void CGuiProgress::SetPos(int position) { m_nPos = std::clamp(position, m_nMin, m_nMax); }

int CGuiProgress::BarWidth() const
{
    if (m_nPos == m_nMin) {
        return 0;
    }
    const std::int64_t width = m_rcWnd.right - m_rcWnd.left;
    if (m_nMax == m_nMin) {
        return static_cast<int>(width);
    }
    // 64-bit so that a long range on a wide bar cannot overflow before the division.
    const std::int64_t reached = static_cast<std::int64_t>(m_nPos) - m_nMin;
    const std::int64_t range = static_cast<std::int64_t>(m_nMax) - m_nMin;
    return static_cast<int>(reached * width / range);
}

void CGuiProgress::Draw(CPainter* pPainter)
{
    if (pPainter == nullptr) {
        return;
    }
    CPainter& painter = *pPainter;
    // The bar goes under the base image, so it is drawn before the base Draw.
    const int width = BarWidth();
    if (IsShown() && m_pBarImage && width > 0) {
        const MRect source{0, 0, width, 0};
        painter.DrawAni(m_ptDraw.x, m_ptDraw.y, m_pBarImage.get(), &source, m_byAlpha, kColorUnchanged);
    }
    CGuiWnd::Draw(pPainter);
}
