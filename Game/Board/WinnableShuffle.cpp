// CWinnableShuffle: the board's shuffle replayed on a list of tiles, one solver search per draw.
#include "Game/Board/WinnableShuffle.h"

#include <algorithm>
#include <utility>

void CWinnableShuffle::Start(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles, uint32_t nRandomState,
                             const Limits& limits)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_Limits = limits;
    m_Random.SetState(nRandomState);
    m_vecGiven = vecTiles;
    m_vecCurrent.resize(vecTiles.size());
    for (size_t i = 0; i < m_vecCurrent.size(); ++i) m_vecCurrent[i] = static_cast<int>(i);
    m_vecKept = m_vecCurrent;
    m_bSolving = false;
    m_nDraws = 0;
    m_nKeptDraw = 0;
    m_nKeptFewest = static_cast<int>(vecTiles.size());
    m_nNodes = 0;
    const CSolver::Result before = CSolver::Precheck(nWidth, nHeight, vecTiles);
    m_bProven = before == CSolver::Result::Winnable;
    m_bDone = before != CSolver::Result::Running || limits.nMaxDraws <= 0;
}

// One attempt of the board's shuffle: the live tiles listed in reading order (the tile in cell
// j is m_vecCurrent[j]) are picked at random, one per cell, in reading order.
void CWinnableShuffle::Draw()
{
    ++m_nDraws;
    const int n = static_cast<int>(m_vecCurrent.size());
    m_Random.PickAll(n, m_vecPicks);
    m_vecScratch.resize(m_vecCurrent.size());
    for (size_t i = 0; i < m_vecCurrent.size(); ++i) m_vecScratch[i] = m_vecCurrent[static_cast<size_t>(m_vecPicks[i])];
    m_vecCurrent.swap(m_vecScratch);
    m_vecBoard.resize(m_vecGiven.size());
    for (size_t i = 0; i < m_vecGiven.size(); ++i)
        m_vecBoard[i] = {m_vecGiven[i].cell, m_vecGiven[static_cast<size_t>(m_vecCurrent[i])].nPicture};
    m_Solver.Start(m_nWidth, m_nHeight, m_vecBoard, m_Limits.nNodesPerDraw);
    m_bSolving = true;
}

// A proven draw ends the search; otherwise the draw is kept if it came strictly closer than
// every earlier one.
void CWinnableShuffle::EndDraw(CSolver::Result result)
{
    m_bSolving = false;
    const bool proven = result == CSolver::Result::Winnable;
    const int fewest = proven ? 0 : m_Solver.GetFewestLeft();
    if (proven || m_nKeptDraw == 0 || fewest < m_nKeptFewest) {
        m_vecKept = m_vecCurrent;
        m_nKeptDraw = m_nDraws;
        m_nKeptFewest = fewest;
    }
    m_bProven = proven;
    m_bDone = proven || m_nDraws >= m_Limits.nMaxDraws;
}

bool CWinnableShuffle::Step(int64_t nNodes)
{
    int64_t left = std::max<int64_t>(nNodes, 1);
    while (!m_bDone && left > 0) {
        if (!m_bSolving) Draw();
        const int64_t before = m_Solver.GetNodes();
        const CSolver::Result result = m_Solver.Step(left);
        const int64_t used = m_Solver.GetNodes() - before;
        m_nNodes += used;
        left -= used;
        if (result != CSolver::Result::Running) EndDraw(result);
    }
    return m_bDone;
}
