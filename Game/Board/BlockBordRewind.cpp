// BlockBord: taking the board back after the computer has played on it (the demo), so the
// player goes on from exactly where the demo began.
#include "Game/Board/BlockBord.h"

void BlockBord::Deselect()
{
    if (m_pSelBlock != nullptr) {
        m_pSelBlock->Select(0);
        m_pSelBlock = nullptr;
    }
}

void BlockBord::RewindTo(size_t nUndoDepth, int nSeconds)
{
    // The running effects belong to pairs that are coming back.
    m_listBlockDel.clear();
    Deselect();
    int restored = 0;
    while (m_vecUndo.size() > nUndoDepth) {
        for (const LineBlock& pair : m_vecUndo.back())
            for (CBlock* pBlock : {pair.pBlock1, pair.pBlock2}) {
                if (pBlock == nullptr) continue;
                restored += pBlock->m_bRemoved ? 1 : 0;
                pBlock->m_bRemoved = 0;
                pBlock->Select(0);
            }
        m_vecUndo.pop_back();
    }
    m_nBlockAmount += restored;
    // Not Undo: the moves taken back were not the player's, so they cost no time.
    m_Clock.Start(nSeconds);
    m_Clock.Stop();
    m_TipText.Clear();
    FindMatches();
    SetUndoAvailable(m_vecUndo.empty() ? 0 : 1);
}
