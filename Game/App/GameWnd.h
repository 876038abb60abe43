// CGameWnd: the root window of a layer; it knows the layer it belongs to, so that the dialogs
// opened on it can reach the game (the menu asks its owner's layer what to do).
#pragma once

#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

class GameLayer;

namespace pw {
class TextEditModel;
}

class CGameWnd : public CGuiWnd {
public:
    // The layer and the hidden text field every layer hands to its window.
    void SetLayer(GameLayer* pLayer, pw::TextEditModel* pEditWnd)
    {
        m_pLayer = pLayer;
        m_pEditWnd = pEditWnd;
    }
    GameLayer* GetLayer() const { return m_pLayer; }
    pw::TextEditModel* GetEditWnd() const { return m_pEditWnd; }

    // The layer of the root window above node (node itself included); null when there is none.
    static GameLayer* LayerOf(const CGuiWnd* node);

private:
    GameLayer* m_pLayer = nullptr;
    pw::TextEditModel* m_pEditWnd = nullptr;
};
