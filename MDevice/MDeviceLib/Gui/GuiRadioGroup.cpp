// The radio group's selection rules.
#include "MDevice/MDeviceLib/Gui/GuiRadioGroup.h"

CGuiRadioGroup::CGuiRadioGroup() { m_nType = kGuiTypeRadioGroup; }

void CGuiRadioGroup::AddRadio(CGuiRadio* radio)
{
    if (radio == nullptr) {
        return;
    }
    radio->SetIndex(GetRadioCount());
    radio->SetGroup(this);
    radio->SetCallback(MakeGuiCallback(this, &CGuiRadioGroup::OnRadio));
    m_vecRadios.push_back(radio);
}

void CGuiRadioGroup::Select(int index)
{
    if (index < 0 || index >= GetRadioCount()) {
        return;
    }
    m_nSelected = index;
    for (int i = 0; i < GetRadioCount(); ++i) {
        m_vecRadios[static_cast<size_t>(i)]->SetCheck(i == index);
    }
}

void CGuiRadioGroup::Destroy()
{
    CGuiWnd::Destroy();
    m_vecRadios.clear();
}

void CGuiRadioGroup::OnRadio(int index, int)
{
    if (index == m_nSelected) {
        // The selected radio has just unchecked itself: a radio cannot be turned off by a click.
        if (index >= 0 && index < GetRadioCount()) {
            m_vecRadios[static_cast<size_t>(index)]->SetCheck(true);
        }
        return;
    }
    Select(index);
    InvokeGuiCallback(m_pCallback, index, 0);
}
