// The radio group: keeps exactly one radio button of a set checked.
#pragma once

#include <memory>
#include <vector>

#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiRadio.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

// The radios are children of the window that shows them, not of the group; the group only
// coordinates their checked flags, draws nothing and is normally never linked into the tree.
class CGuiRadioGroup : public CGuiWnd {
public:
    CGuiRadioGroup();

    // Gives the radio the next index and makes it report to this group.
    void AddRadio(CGuiRadio* radio);
    // Programmatic selection: no report. Indexes outside the group are ignored.
    void Select(int index);
    void SetCallback(std::unique_ptr<CGuiCallback> callback) { m_pCallback = std::move(callback); }
    int GetSelected() const { return m_nSelected; }
    int GetRadioCount() const { return static_cast<int>(m_vecRadios.size()); }

    void Destroy() override;
    // A radio of this group was toggled by the user.
    void OnRadio(int index, int);

protected:
    std::vector<CGuiRadio*> m_vecRadios;
    std::unique_ptr<CGuiCallback> m_pCallback;
    int m_nSelected = -1;
};
