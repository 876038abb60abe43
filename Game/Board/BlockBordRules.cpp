// BlockBord: the rules. The link search, dealing and shuffling, movable pairs, hints, undo and redo.
#include "Game/Board/BlockBord.h"

#include <algorithm>

#include "Game/Board/Random.h"
#include "Game/Definitions/Layout.h"
#include "MDevice/MDeviceLib/Core/Debug.h"

using namespace pw::board;

namespace {

int Reverse(int nDir)
{
    switch (nDir) {
    case kDirUp: return kDirDown;
    case kDirDown: return kDirUp;
    case kDirLeft: return kDirRight;
    case kDirRight: return kDirLeft;
    default: return kDirNone;
    }
}

void Step(int nDir, int& x, int& y)
{
    switch (nDir) {
    case kDirUp: --y; break;
    case kDirDown: ++y; break;
    case kDirLeft: --x; break;
    case kDirRight: ++x; break;
    default: break;
    }
}

}  // namespace

// ---------------------------------------------------------------- link search

// The order of preference depends only on where the target lies; it decides which of
// several possible paths is found first, and so which path is drawn.
void BlockBord::DirectionOrder(int x, int y, int tx, int ty, int* order)
{
    auto set = [order](int a, int b, int c, int d) {
        order[0] = a;
        order[1] = b;
        order[2] = c;
        order[3] = d;
    };
    if (tx == x) {
        if (ty < y)
            set(kDirUp, kDirDown, kDirLeft, kDirRight);
        else
            set(kDirDown, kDirUp, kDirLeft, kDirRight);
    } else if (tx > x) {
        if (ty < y)
            set(kDirRight, kDirUp, kDirLeft, kDirDown);
        else
            set(kDirRight, kDirDown, kDirLeft, kDirUp);
    } else {
        if (ty < y)
            set(kDirLeft, kDirUp, kDirRight, kDirDown);
        else
            set(kDirLeft, kDirDown, kDirRight, kDirUp);
    }
}

// With no turn left the recursion can only go straight on, cell by cell; walking the line
// directly gives the same answer without a call per cell and fails at once when the target
// is not ahead.
bool BlockBord::StraightRunReaches(int x, int y, int tx, int ty, int nDir) const
{
    const bool ahead = (nDir == kDirUp && tx == x && ty < y) || (nDir == kDirDown && tx == x && ty > y) ||
                       (nDir == kDirLeft && ty == y && tx < x) || (nDir == kDirRight && ty == y && tx > x);
    if (!ahead) return false;
    for (;;) {
        Step(nDir, x, y);
        if (x == tx && y == ty) return true;
        if (!IsPassable(x, y)) return false;
    }
}

int BlockBord::FindPath(int x, int y, int tx, int ty, int nDir, BoardPoint* ptTurns, int& nTurns) const
{
    if (x == tx && y == ty) return 1;
    if (nDir != kDirNone && !IsPassable(x, y)) return 0;
    if (nDir != kDirNone && nTurns >= kMaxTurns) return StraightRunReaches(x, y, tx, ty, nDir) ? 1 : 0;

    int order[4];
    DirectionOrder(x, y, tx, ty, order);
    const int reverse = Reverse(nDir);
    for (int d : order) {
        if (nDir != kDirNone && d == reverse) continue;
        int x2 = x, y2 = y;
        Step(d, x2, y2);
        if (nDir != kDirNone && d != nDir) {
            if (nTurns >= kMaxTurns) continue;
            ptTurns[nTurns] = {x, y};
            ++nTurns;
            if (FindPath(x2, y2, tx, ty, d, ptTurns, nTurns)) return 1;
            --nTurns;
        } else if (FindPath(x2, y2, tx, ty, d, ptTurns, nTurns)) {
            return 1;
        }
    }
    return 0;
}

int BlockBord::CanLink(CBlock* pBlock1, CBlock* pBlock2, std::vector<BoardPoint>& vecTurns)
{
    if (!pBlock1 || !pBlock2 || pBlock1->m_bRemoved || pBlock2->m_bRemoved || pBlock1->m_nType != pBlock2->m_nType ||
        pBlock1 == pBlock2)
        return 0;
    BoardPoint ptTurns[kMaxTurns];
    int nTurns = 0;
    if (!FindPath(pBlock1->m_nCol, pBlock1->m_nRow, pBlock2->m_nCol, pBlock2->m_nRow, kDirNone, ptTurns, nTurns))
        return 0;
    vecTurns.assign(ptTurns, ptTurns + nTurns);
    return 1;
}

// ---------------------------------------------------------------- dealing and shuffle

void BlockBord::NewGame(int nTileID, int nLayoutID, uint32_t nDealNumber)
{
    m_pRandom->SetState(nDealNumber);
    NewGame(nTileID, nLayoutID);
}

void BlockBord::NewGame(int nTileID, int nLayoutID)
{
    if (StartNewGame(nTileID, nLayoutID, m_ShuffleSearch)) FinishNewGame(RunToEnd(m_ShuffleSearch));
}

int BlockBord::StartNewGame(int nTileID, int nLayoutID, uint32_t nDealNumber, CWinnableShuffle& search)
{
    m_pRandom->SetState(nDealNumber);
    return StartNewGame(nTileID, nLayoutID, search);
}

int BlockBord::StartNewGame(int nTileID, int nLayoutID, CWinnableShuffle& search)
{
    ASSERT(m_vecBlockTitles.size());
    // Everything the deal draws follows from the generator's state here, so that state names it.
    m_nDealNumber = m_pRandom->GetState();
    m_bDealKnown = 1;
    m_bDealWinnable = m_bWinnableOnly;
    ASSERT(m_pLayouts && !m_pLayouts->IsEmpty());
    // The numbers a game is saved under are the tile set and layout it shows: a number past
    // the configured counts (a stale setting, a setup screen offering more than the data
    // holds) would be refused when the saved game is read back.
    const int nTileSets = static_cast<int>(m_vecBlockTitles.size());
    m_nTileID = (nTileID % nTileSets + nTileSets) % nTileSets;
    m_nLayoutID = m_pLayouts->IndexOf(nLayoutID);
    // The game a saved one was given up for has begun, even while its board is still searched.
    m_bSaveLoaded = 0;
    Clear();
    DealLayout(m_nLayoutID);
    // Until the game begins its time stands at zero.
    m_Clock.Start(0);
    m_Clock.Stop();
    // The deal's shuffle is the board's own (see Shuffle): with only winnable deals its search
    // is left to the caller, and the board waits for it.
    if (m_bWinnableOnly && m_nBlockAmount > 0 && AnyPictureTwice()) {
        StartShuffleSearch(search);
        return 1;
    }
    Shuffle();
    BeginDealtGame();
    return 0;
}

void BlockBord::FinishNewGame(const CWinnableShuffle& search)
{
    FinishShuffle(search);
    BeginDealtGame();
}

void BlockBord::BeginDealtGame()
{
    m_pSelBlock = nullptr;
    RestartAutoHint();
    m_Clock.Start(0);
    SetUndoAvailable(0);
    SetRedoAvailable(0);
}

const CWinnableShuffle& BlockBord::RunToEnd(CWinnableShuffle& search)
{
    while (!search.Step(kWinnableSlice)) {
    }
    return search;
}

int BlockBord::Restart()
{
    if (!m_bDealKnown) return 0;
    if (StartRestart(m_ShuffleSearch)) FinishNewGame(RunToEnd(m_ShuffleSearch));
    return 1;
}

int BlockBord::StartRestart(CWinnableShuffle& search)
{
    if (!m_bDealKnown) return 0;
    // The deal is made as it was (with or without the search); the shuffles of the restarted
    // game follow the setting as it stands, as every game's do.
    const int bSetting = m_bWinnableOnly;
    m_bWinnableOnly = m_bDealWinnable;
    const int bSearch = StartNewGame(m_nTileID, m_nLayoutID, m_nDealNumber, search);
    m_bWinnableOnly = bSetting;
    return bSearch;
}

void BlockBord::DealLayout(int nLayoutID)
{
    ASSERT(m_pLayouts && !m_pLayouts->IsEmpty());
    const CLayout& layout = m_pLayouts->Get(nLayoutID);
    ResetRows(layout.nWidth, layout.nHeight);

    std::vector<BoardPoint> vecCells;
    for (int y = 0; y < layout.nHeight; ++y)
        for (int x = 0; x < layout.nWidth; ++x)
            if (layout.IsTileCell(x, y)) vecCells.push_back({x, y});

    m_nBlockAmount = 0;
    for (int nType = 0; nType < m_nBlockStyleAmount; ++nType) {
        for (int i = 0; i < kTilesPerPicture; ++i) {
            if (vecCells.empty()) return;
            const int pick = m_pRandom->Next(0, static_cast<int>(vecCells.size()) - 1);
            const BoardPoint cell = vecCells[static_cast<size_t>(pick)];
            vecCells.erase(vecCells.begin() + pick);
            NewBlock(nType, cell.x, cell.y);
            ++m_nBlockAmount;
        }
    }
}

bool BlockBord::AnyPictureTwice() const
{
    std::vector<CBlock*> live;
    for (const auto& row : m_vecBlockRows)
        for (CBlock* pBlock : row)
            if (pBlock && !pBlock->m_bRemoved) live.push_back(pBlock);
    std::sort(live.begin(), live.end(), [](const CBlock* a, const CBlock* b) { return a->m_nType < b->m_nType; });
    for (size_t i = 1; i < live.size(); ++i)
        if (live[i]->m_nType == live[i - 1]->m_nType) return true;
    return false;
}

void BlockBord::CollectLive(std::vector<CBlock*>& vecTiles, std::vector<BoardPoint>& vecCells) const
{
    vecTiles.clear();
    vecCells.clear();
    for (int y = 0; y < static_cast<int>(m_vecBlockRows.size()); ++y) {
        const auto& row = m_vecBlockRows[static_cast<size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            CBlock* pBlock = row[static_cast<size_t>(x)];
            if (pBlock && !pBlock->m_bRemoved) {
                vecTiles.push_back(pBlock);
                vecCells.push_back({x, y});
            }
        }
    }
}

void BlockBord::PlaceLive(const std::vector<CBlock*>& vecTiles, const std::vector<BoardPoint>& vecCells,
                          const std::vector<int>& vecOrder)
{
    for (size_t i = 0; i < vecCells.size(); ++i) {
        CBlock* pBlock = vecTiles[static_cast<size_t>(vecOrder[i])];
        pBlock->SetCell(vecCells[i].x, vecCells[i].y);
        m_vecBlockRows[static_cast<size_t>(vecCells[i].y)][static_cast<size_t>(vecCells[i].x)] = pBlock;
    }
}

void BlockBord::ShuffleOnce(std::vector<CBlock*>& vecTiles, std::vector<BoardPoint>& vecCells)
{
    CollectLive(vecTiles, vecCells);
    m_pRandom->PickAll(static_cast<int>(vecTiles.size()), m_vecShuffleOrder);
    PlaceLive(vecTiles, vecCells, m_vecShuffleOrder);
}

int BlockBord::Shuffle()
{
    if (m_nBlockAmount == 0) return 0;
    // No arrangement of lone pictures can ever hold a movable pair: looping would never end.
    // The board stays as it is, dead, for the no-more-moves dialog to offer undo or quit.
    if (!AnyPictureTwice()) return 0;
    if (m_bWinnableOnly) {
        StartShuffleSearch(m_ShuffleSearch);
        return FinishShuffle(RunToEnd(m_ShuffleSearch));
    }
    if (IsDead()) m_Clock.Resume();
    for (int attempt = 0; attempt < kMaxShuffleAttempts; ++attempt) {
        ShuffleOnce(m_vecShuffleTiles, m_vecShuffleCells);
        if (FindMatches()) break;
    }
    return EndShuffle();
}

void BlockBord::CollectSolverTiles(std::vector<SolverTile>& vecTiles) const
{
    vecTiles.clear();
    for (const auto& row : m_vecBlockRows)
        for (const CBlock* pBlock : row)
            if (pBlock && !pBlock->m_bRemoved) vecTiles.push_back({{pBlock->m_nCol, pBlock->m_nRow}, pBlock->m_nType});
}

void BlockBord::StartShuffleSearch(CWinnableShuffle& search) const
{
    std::vector<SolverTile> tiles;
    CollectSolverTiles(tiles);
    search.Start(m_szBord.w, m_szBord.h, tiles, m_pRandom->GetState(), m_WinnableLimits);
}

int BlockBord::FinishShuffle(const CWinnableShuffle& search)
{
    if (m_nBlockAmount == 0 || !AnyPictureTwice()) return 0;
    if (IsDead()) m_Clock.Resume();
    if (search.GetDraws() > 0) {
        CollectLive(m_vecShuffleTiles, m_vecShuffleCells);
        PlaceLive(m_vecShuffleTiles, m_vecShuffleCells, search.GetArrangement());
        m_pRandom->SetState(search.GetRandomState());
    }
    // Without a draw (no arrangement can be cleared) or when the closest arrangement has no
    // move, the plain shuffle takes over from where the generator stands.
    for (int attempt = 0; !FindMatches() && attempt < kMaxShuffleAttempts; ++attempt)
        ShuffleOnce(m_vecShuffleTiles, m_vecShuffleCells);
    return EndShuffle();
}

int BlockBord::EndShuffle()
{
    m_vecUndo.clear();
    ClearRedo();
    m_Clock.Add(m_Timers.nShuffleTimer);
    SetUndoAvailable(0);
    if (IsDead()) {
        m_Clock.Stop();
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- movable pairs and hints

void BlockBord::ClearMatchMarks()
{
    for (auto& row : m_vecBlockRows)
        for (CBlock* pBlock : row)
            if (pBlock) pBlock->m_bPaired = 0;
}

int BlockBord::FindMatches()
{
    ClearMatchMarks();
    m_vecMatch.clear();
    std::vector<BoardPoint> vecTurns;
    vecTurns.reserve(kMaxTurns);
    const int height = static_cast<int>(m_vecBlockRows.size());
    for (int y = 0; y < height; ++y) {
        const int width = static_cast<int>(m_vecBlockRows[static_cast<size_t>(y)].size());
        for (int x = 0; x < width; ++x) {
            CBlock* pA = m_vecBlockRows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (!pA || pA->m_bRemoved || pA->m_bPaired) continue;
            bool found = false;
            for (int y2 = y; y2 < height && !found; ++y2) {
                const auto& row2 = m_vecBlockRows[static_cast<size_t>(y2)];
                for (int x2 = (y2 == y ? x + 1 : 0); x2 < static_cast<int>(row2.size()); ++x2) {
                    CBlock* pB = row2[static_cast<size_t>(x2)];
                    // The picture test is CanLink's own first refusal, made here before the call.
                    if (!pB || pB->m_bPaired || pB->m_nType != pA->m_nType) continue;
                    if (CanLink(pA, pB, vecTurns)) {
                        m_vecMatch.push_back({pA, pB});
                        pA->m_bPaired = 1;
                        pB->m_bPaired = 1;
                        found = true;
                        break;
                    }
                }
            }
        }
    }
    return m_vecMatch.empty() ? 0 : 1;
}

int BlockBord::IsDead() const { return m_nBlockAmount != 0 && m_vecMatch.empty() ? 1 : 0; }

void BlockBord::Hint(int bAuto)
{
    if (m_vecMatch.empty()) return;
    LineBlock pair;
    if (m_pOwner == nullptr || !m_pOwner->ChooseHint(pair)) {
        const int pick = m_pRandom->Next(0, static_cast<int>(m_vecMatch.size()) - 1);
        pair = m_vecMatch[static_cast<size_t>(pick)];
    }
    for (CBlock* pBlock : {pair.pBlock1, pair.pBlock2})
        if (pBlock && pBlock->m_nState == 0) pBlock->Flash(kFlashModeHint);
    RestartAutoHint();
    if (!bAuto) m_Clock.Add(m_Timers.nHintTimer);
}

// ---------------------------------------------------------------- undo

void BlockBord::PushUndo(CBlock* pBlock1, CBlock* pBlock2)
{
    m_vecUndo.push_back({LineBlock{pBlock1, pBlock2}});
    SetUndoAvailable(1);
}

void BlockBord::Undo()
{
    if (m_vecUndo.empty()) return;
    if (IsDead()) m_Clock.Resume();
    // Counting the tiles that really come back keeps the tile count right even for an entry
    // read from a saved game that holds several pairs (play makes entries of one pair).
    int restored = 0;
    for (const LineBlock& pair : m_vecUndo.back()) {
        for (CBlock* pBlock : {pair.pBlock1, pair.pBlock2}) {
            if (!pBlock) continue;
            restored += pBlock->m_bRemoved ? 1 : 0;
            pBlock->m_bRemoved = 0;
            pBlock->Select(0);
            if (m_pSelBlock == pBlock) m_pSelBlock = nullptr;
        }
    }
    m_vecRedo.push_back(std::move(m_vecUndo.back()));
    m_vecUndo.pop_back();
    m_Clock.Add(m_Timers.nUndoTimer);
    m_nBlockAmount += restored;
    if (m_vecUndo.empty()) SetUndoAvailable(0);
    if (m_vecRedo.size() == 1) SetRedoAvailable(1);
}

// ---------------------------------------------------------------- redo

void BlockBord::ClearRedo()
{
    if (m_vecRedo.empty()) return;
    m_vecRedo.clear();
    SetRedoAvailable(0);
}

void BlockBord::SetRedo(const RedoHistory& vecRedo)
{
    m_vecRedo = vecRedo;
    SetRedoAvailable(m_vecRedo.empty() ? 0 : 1);
}

int BlockBord::Redo()
{
    if (m_vecRedo.empty()) return 0;
    // Only undos have changed the board since these pairs were removed, so each links again as
    // it did, in its order. The pairs are taken off one by one to find each one's line; should
    // one not link (a history that does not belong to this board) they all go back and the
    // history is dropped.
    std::vector<LineBlock>& entry = m_vecRedo.back();
    std::vector<std::vector<BoardPoint>> vecLines(entry.size());
    size_t linked = 0;
    for (; linked < entry.size(); ++linked) {
        const LineBlock& pair = entry[linked];
        if (!CanLink(pair.pBlock1, pair.pBlock2, vecLines[linked])) break;
        pair.pBlock1->m_bRemoved = 1;
        pair.pBlock2->m_bRemoved = 1;
    }
    for (size_t i = 0; i < linked; ++i) {
        entry[i].pBlock1->m_bRemoved = 0;
        entry[i].pBlock2->m_bRemoved = 0;
    }
    if (linked != entry.size()) {
        ClearRedo();
        return 0;
    }
    std::vector<LineBlock> redone = std::move(entry);
    m_vecRedo.pop_back();
    m_vecUndo.push_back(redone);
    SetUndoAvailable(1);
    if (m_vecRedo.empty()) SetRedoAvailable(0);
    for (size_t i = 0; i < redone.size(); ++i) TakePair(redone[i].pBlock1, redone[i].pBlock2, vecLines[i], true);
    if (m_pOwner) m_pOwner->PlaySound(BoardSound::RemoveBlock);
    m_TipText.Clear();
    return 1;
}
