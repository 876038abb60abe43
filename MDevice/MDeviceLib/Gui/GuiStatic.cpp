// Static text drawing.
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"

CGuiStatic::CGuiStatic() { m_nType = kGuiTypeStatic; }

void CGuiStatic::Draw(CPainter* pPainter)
{
    if (pPainter == nullptr) {
        return;
    }
    CPainter& painter = *pPainter;
    // The base Draw runs Update and draws image and children underneath the text. It returns on
    // its own when hidden, so the check is repeated here.
    CGuiWnd::Draw(pPainter);
    if (!IsShown()) {
        return;
    }
    painter.DrawText(m_ptDraw.x + m_ptTextOffset.x, m_ptDraw.y + m_ptTextOffset.y, m_dwTextColor, m_strText.c_str(),
                     m_strFontName.c_str(), m_nFontSize, m_byAlpha);
}
