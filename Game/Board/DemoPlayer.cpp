// CDemoPlayer: the solver's line (or the hint order) played by clicks, paced by the clock.
#include "Game/Board/DemoPlayer.h"

#include "Game/Board/BlockBord.h"

namespace {

bool Live(const CBlock* pBlock) { return pBlock != nullptr && !pBlock->m_bRemoved; }

}  // namespace

void CDemoPlayer::Start(const BlockBord& board, int64_t nNowMs)
{
    const BoardSize size = board.GetBoardSize();
    std::vector<SolverTile> tiles;
    board.CollectSolverTiles(tiles);
    m_Solver.Start(size.w, size.h, tiles, kSolverBudget);
    m_State = State::Thinking;
    m_Verdict = CSolver::Result::Running;
    m_bLine = false;
    m_vecMoves.clear();
    m_nNextMove = 0;
    m_nPairs = 0;
    m_pSecond = nullptr;
    m_nDueMs = nNowMs + kPairPauseMs;
}

void CDemoPlayer::Stop()
{
    m_State = State::Off;
    m_pSecond = nullptr;
}

void CDemoPlayer::OnBoardEnded()
{
    if (IsOn()) m_State = State::Ended;
}

void CDemoPlayer::Click(BlockBord& board, const CBlock* pBlock)
{
    const BoardPoint centre = board.CellCentre(pBlock->m_nCol, pBlock->m_nRow);
    board.OnMouse(centre.x, centre.y, 1);
}

bool CDemoPlayer::NextPair(BlockBord& board, CBlock*& pFirst, CBlock*& pSecond)
{
    if (m_bLine) {
        if (m_nNextMove < m_vecMoves.size()) {
            const SolverMove& move = m_vecMoves[m_nNextMove++];
            pFirst = board.GetBlock(move.first.x, move.first.y);
            pSecond = board.GetBlock(move.second.x, move.second.y);
            std::vector<BoardPoint> turns;
            if (Live(pFirst) && Live(pSecond) && pFirst->m_nType == pSecond->m_nType &&
                board.CanLink(pFirst, pSecond, turns))
                return true;
        }
        // The line no longer fits the board (it cannot happen while only the demo plays): the
        // hint order takes over.
        m_bLine = false;
    }
    board.FindMatches();
    for (const LineBlock& pair : board.GetMatches())
        if (Live(pair.pBlock1) && Live(pair.pBlock2)) {
            pFirst = pair.pBlock1;
            pSecond = pair.pBlock2;
            return true;
        }
    return false;
}

void CDemoPlayer::Update(BlockBord& board, int64_t nNowMs)
{
    if (m_State == State::Thinking) {
        m_Verdict = m_Solver.Step(kSolverSlice);
        if (m_Verdict == CSolver::Result::Running) return;
        m_bLine = m_Verdict == CSolver::Result::Winnable;
        if (m_bLine) m_vecMoves = m_Solver.GetMoves();
        m_State = State::Playing;
    }
    if (m_State != State::Playing) return;
    if (m_pSecond != nullptr) {
        if (nNowMs < m_nDueMs) return;
        CBlock* pFirst = board.GetSelBlock();
        Click(board, m_pSecond);
        m_pSecond = nullptr;
        ++m_nPairs;
        // A pair that did not go means the line is wrong for this board: go by the hint order.
        if (Live(pFirst)) m_bLine = false;
        m_nDueMs = nNowMs + kPairPauseMs;
        return;
    }
    // The next pair waits for the last one's removal to play out, then for the pause.
    if (!board.GetEffects().empty()) {
        m_nDueMs = nNowMs + kPairPauseMs;
        return;
    }
    if (nNowMs < m_nDueMs) return;
    if (board.GetBlockAmount() == 0) {
        m_State = State::Ended;
        return;
    }
    CBlock* pFirst = nullptr;
    CBlock* pSecond = nullptr;
    if (!NextPair(board, pFirst, pSecond)) {
        m_State = State::Ended;
        return;
    }
    Click(board, pFirst);
    m_pSecond = pSecond;
    m_nDueMs = nNowMs + kSecondClickMs;
}
