// The radio button: a check box that reports its index within its group.
#pragma once

#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"

class CGuiRadio : public CGuiCheckBox {
public:
    CGuiRadio();

    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    // The group that keeps this radio's set (the arrows choose along it); null when none.
    void SetGroup(const CGuiWnd* group) { m_pGroup = group; }
    const CGuiWnd* GetGroup() const override { return m_pGroup; }
    // Reports (index, 0) to the callback its group installed.
    void Notify() override;

protected:
    int m_nIndex = 0;
    const CGuiWnd* m_pGroup = nullptr;
};
