// CGameWnd: a layer's root window, found from any node below it.
#include "Game/App/GameWnd.h"

GameLayer* CGameWnd::LayerOf(const CGuiWnd* node)
{
    while (node != nullptr) {
        if (const auto* root = dynamic_cast<const CGameWnd*>(node); root != nullptr && root->m_pLayer != nullptr) {
            return root->m_pLayer;
        }
        node = node->GetParent();
    }
    return nullptr;
}
