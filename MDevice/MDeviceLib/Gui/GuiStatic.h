// Static text: one line in the control's font and colour.
#pragma once

#include <string>

#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

class CGuiStatic : public CGuiWnd {
public:
    CGuiStatic();

    void SetText(const std::string& text) { m_strText = text; }
    const std::string& GetText() const { return m_strText; }
    // Where the text starts relative to the draw position.
    void SetTextOffset(int x, int y) { m_ptTextOffset = GuiPoint{x, y}; }

    void Draw(CPainter* painter) override;

protected:
    std::string m_strText;
    GuiPoint m_ptTextOffset;
};
