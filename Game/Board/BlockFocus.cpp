// CBlockFocus: slides a hovered tile up and right by a few pixels and back when left.
#include "Game/Board/BlockFocus.h"

#include <cstdlib>

#include "Game/Board/Block.h"

// The tile starts at its home point, and m_ptStep (1, -1) adds one to x and takes one from y on
// each Update.
void CBlockFocus::Init(CBlock* pBlock, int x, int y, const std::string& strAniPath, int w, int h)
{
    m_pBlock = pBlock;
    m_strAniPath = strAniPath;
    m_szBlock = {w, h};
    m_ptHome = {x, y};
    m_ptCur = {x, y};
    m_bActive = 1;
    m_ptStep = {1, -1};
    // The block stops drawing itself, so only this lifted copy shows.
    if (m_pBlock) m_pBlock->m_bVisible = 0;
}

void CBlockFocus::SetActive(int b)
{
    // A call that repeats the current state returns here; without this check a second SetActive(1)
    // would flip the step and send the tile home.
    if ((b != 0) == (m_bActive != 0)) return;
    m_bActive = b != 0;
    m_ptStep.x = -m_ptStep.x;
    m_ptStep.y = -m_ptStep.y;
}

int CBlockFocus::Update()
{
    if (!m_bActive && m_ptCur == m_ptHome) return 0;
    // From home, four steps reach an offset of (4, -4), which is beyond kFocusMaxOffset 3 in both
    // axes, so the tile holds there while active.
    if (m_bActive && std::abs(m_ptCur.x - m_ptHome.x) > pw::board::kFocusMaxOffset &&
        std::abs(m_ptCur.y - m_ptHome.y) > pw::board::kFocusMaxOffset)
        return 1;
    // Once inactive, the reversed step (-1, 1) walks back along the same diagonal, so m_ptCur
    // meets m_ptHome exactly.
    m_ptCur.x += m_ptStep.x;
    m_ptCur.y += m_ptStep.y;
    return 1;
}
