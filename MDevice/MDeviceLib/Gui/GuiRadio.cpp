// The radio button's report to its group.
#include "MDevice/MDeviceLib/Gui/GuiRadio.h"

CGuiRadio::CGuiRadio() { m_nType = kGuiTypeRadio; }

void CGuiRadio::Notify() { InvokeGuiCallback(m_pCallback, m_nIndex, 0); }
