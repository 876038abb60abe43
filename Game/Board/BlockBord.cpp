// BlockBord: the grid, cells and screen points, pointer input, the per-frame update and the
// board's side of the game flow (removal, end of the effects, pause).
#include "Game/Board/BlockBord.h"

#include <algorithm>

#include "Game/Board/Random.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Debug.h"

using namespace pw::board;

BlockBord::BlockBord(CRandom& random) : m_pRandom(&random) {}

BlockBord::~BlockBord() { Clear(); }

void BlockBord::SetGeometry(BoardPoint ptPos, BoardSize szBlock, BoardSize szSpace, BoardPoint ptOffsetPos)
{
    m_ptPos = ptPos;
    m_szBlock = szBlock;
    m_szSpace = szSpace;
    m_ptOffsetPos = ptOffsetPos;
}

void BlockBord::SetSelectColors(uint32_t dwSelectColor, uint32_t dwSelLightColor)
{
    m_dwSelectColor = dwSelectColor;
    m_dwSelLightColor = dwSelLightColor;
}

const std::string& BlockBord::GetTileTitle() const
{
    static const std::string kNoTitle;
    // Before the tile sets are set, or with an out-of-range set, the title is empty.
    if (m_nTileID < 0 || m_nTileID >= static_cast<int>(m_vecBlockTitles.size())) return kNoTitle;
    return m_vecBlockTitles[static_cast<size_t>(m_nTileID)].strNormal;
}

// ---------------------------------------------------------------- model

void BlockBord::Clear()
{
    // The rows own their tiles through raw pointers; each one is deleted here and its cell is
    // nulled.
    for (auto& row : m_vecBlockRows)
        for (CBlock*& pBlock : row) {
            delete pBlock;
            pBlock = nullptr;
        }
    m_vecBlockRows.clear();
    // Both lists point at the tiles just deleted; every caller rebuilds them, and keeping them
    // would leave pointers that a hint or an undo could follow.
    m_vecUndo.clear();
    m_vecRedo.clear();
    m_vecMatch.clear();
    m_listBlockDel.clear();
    // The hover effects are keyed by tile pointers, so they must go with the tiles; a new tile at
    // a reused address would otherwise find a stale entry.
    m_mapBlockFocus.clear();
    m_pSelBlock = nullptr;
    if (m_pOwner) m_pOwner->ClearFloatingTexts();
    m_TipText.Clear();
    // Every rebuilt board starts with the cursor hidden on (0, 0).
    ResetCursor();
}

// ---------------------------------------------------------------- keyboard cursor

void BlockBord::ResetCursor()
{
    m_ptCursor = {0, 0};
    m_bCursorShown = false;
}

void BlockBord::ShowCursor()
{
    m_bCursorShown = true;
    // Hovering the cell's centre gives the tile under the cursor the same lift the mouse would.
    const BoardPoint centre = CellCentre(m_ptCursor.x, m_ptCursor.y);
    UpdateHover(centre.x, centre.y);
}

void BlockBord::MoveCursor(int dx, int dy)
{
    // std::clamp needs its low bound not above its high one; with an empty grid w - 1 would be -1.
    if (m_szBord.w <= 0 || m_szBord.h <= 0) return;
    // For example, on a board 10 cells wide, x 9 moved by +1 stays at 9.
    m_ptCursor.x = std::clamp(m_ptCursor.x + dx, 0, m_szBord.w - 1);
    m_ptCursor.y = std::clamp(m_ptCursor.y + dy, 0, m_szBord.h - 1);
    ShowCursor();
}

void BlockBord::HomeCursor()
{
    if (m_szBord.w <= 0 || m_szBord.h <= 0) return;
    m_ptCursor = {0, 0};
    ShowCursor();
}

void BlockBord::ClickCursor()
{
    // This also rejects every cell when the grid is empty.
    if (!IsInside(m_ptCursor.x, m_ptCursor.y)) return;
    ShowCursor();
    const BoardPoint centre = CellCentre(m_ptCursor.x, m_ptCursor.y);
    // The centre maps back to the same cell through BlockAt; an empty or removed cell makes
    // OnClick return with nothing changed.
    OnClick(centre.x, centre.y);
}

void BlockBord::ResetRows(int nWidth, int nHeight)
{
    m_szBord = {nWidth, nHeight};
    // This replaces the rows without deleting their tiles; ResetGrid calls Clear first for that
    // reason.
    m_vecBlockRows.assign(static_cast<size_t>(nHeight), std::vector<CBlock*>(static_cast<size_t>(nWidth), nullptr));
}

void BlockBord::ResetGrid(int nWidth, int nHeight)
{
    Clear();
    // Negative sizes become an empty grid.
    ResetRows(nWidth < 0 ? 0 : nWidth, nHeight < 0 ? 0 : nHeight);
    m_nBlockAmount = 0;
}

CBlock* BlockBord::NewBlock(int nType, int x, int y)
{
    auto* pBlock = new CBlock;
    pBlock->Init(nType, this);
    pBlock->SetCell(x, y);
    // Neither bounds nor occupancy is checked here; PlaceBlock does that before calling.
    m_vecBlockRows[static_cast<size_t>(y)][static_cast<size_t>(x)] = pBlock;
    return pBlock;
}

CBlock* BlockBord::PlaceBlock(int x, int y, int nType)
{
    if (!IsInside(x, y) || GetBlock(x, y)) return nullptr;
    CBlock* pBlock = NewBlock(nType, x, y);
    // The count of live tiles; TakePair lowers it by two for each removal, and zero ends the game
    // in OnEffectsDone.
    ++m_nBlockAmount;
    return pBlock;
}

bool BlockBord::IsInside(int x, int y) const
{
    // The width comes from row 0, which is safe because ResetRows gives every row the same width
    // and the row count is tested first.
    return y >= 0 && x >= 0 && y < static_cast<int>(m_vecBlockRows.size()) &&
           x < static_cast<int>(m_vecBlockRows[0].size());
}

CBlock* BlockBord::GetBlock(int x, int y) const
{
    if (!IsInside(x, y)) return nullptr;
    const auto& row = m_vecBlockRows[static_cast<size_t>(y)];
    return static_cast<size_t>(x) < row.size() ? row[static_cast<size_t>(x)] : nullptr;
}

bool BlockBord::IsPassable(int x, int y) const
{
    if (!IsInside(x, y)) return false;
    const CBlock* pBlock = GetBlock(x, y);
    // Removed tiles count as open, so link paths run through cleared cells.
    return !pBlock || pBlock->m_bRemoved;
}

BoardPoint BlockBord::CellToScreen(int x, int y) const
{
    // For example, with position (10, 20), blocks 40x50 and spacing 2x3, cell (2, 1) is at (94,
    // 73).
    return {m_ptPos.x + (m_szBlock.w + m_szSpace.w) * x, m_ptPos.y + (m_szBlock.h + m_szSpace.h) * y};
}

BoardPoint BlockBord::CellToScreen(const CBlock* pBlock) const
{
    // A null tile maps to the board's origin.
    return pBlock ? CellToScreen(pBlock->m_nCol, pBlock->m_nRow) : m_ptPos;
}

BoardPoint BlockBord::CellCentre(int x, int y) const
{
    const BoardPoint pt = CellToScreen(x, y);
    return {pt.x + m_szBlock.w / 2, pt.y + m_szBlock.h / 2};
}

CBlock* BlockBord::BlockAt(int px, int py) const
{
    const int pitchX = m_szBlock.w + m_szSpace.w;
    const int pitchY = m_szBlock.h + m_szSpace.h;
    const int dx = px - m_ptPos.x;
    const int dy = py - m_ptPos.y;
    // Points left of or above the origin are rejected before / and %, which truncate toward zero
    // and would otherwise place them in column or row 0.
    if (dx < 0 || dy < 0 || pitchX <= 0 || pitchY <= 0) return nullptr;
    // An offset past the block's size lies in the gap: with a pitch of 42 and a block 40 wide, dx
    // 83 gives 41, which is the gap, while dx 84 is column 2. An offset equal to the width still
    // counts as the tile.
    if (dx % pitchX > m_szBlock.w || dy % pitchY > m_szBlock.h) return nullptr;
    CBlock* pBlock = GetBlock(dx / pitchX, dy / pitchY);
    // Removed tiles cannot be hovered or clicked.
    return pBlock && !pBlock->m_bRemoved ? pBlock : nullptr;
}

// ---------------------------------------------------------------- input

void BlockBord::OnMouse(int px, int py, int nEvent)
{
    // Any other event is ignored.
    if (nEvent == 0)
        UpdateHover(px, py);
    else if (nEvent == 1)
        OnClick(px, py);
}

void BlockBord::UpdateHover(int px, int py)
{
    CBlock* pBlock = BlockAt(px, py);
    if (pBlock) {
        auto found = m_mapBlockFocus.find(pBlock);
        // A tile gets its focus effect once; later hovers only reactivate it.
        if (found == m_mapBlockFocus.end()) {
            auto pFocus = std::make_unique<CBlockFocus>();
            const BoardPoint pt = CellToScreen(pBlock);
            pFocus->Init(pBlock, pt.x, pt.y, m_strAniPath, m_szBlock.w, m_szBlock.h);
            m_mapBlockFocus.emplace(pBlock, std::move(pFocus));
        } else {
            found->second->SetActive(1);
        }
    }
    // When the pointer is over no tile, pBlock is null and every focus is deactivated. UpdateFocus
    // erases each one once its Update returns 0.
    for (auto& [pTile, pFocus] : m_mapBlockFocus)
        if (pTile != pBlock) pFocus->SetActive(0);
}

void BlockBord::OnClick(int px, int py)
{
    CBlock* pTarget = BlockAt(px, py);
    if (!pTarget) return;
    // With nothing selected, the first click only selects.
    if (!m_pSelBlock) {
        pTarget->Select(1);
        m_pSelBlock = pTarget;
        if (m_pOwner) m_pOwner->PlaySound(BoardSound::SelectBlock);
        m_TipText.Show(CTipText::kNone);
        return;
    }
    CBlock* pSelected = m_pSelBlock;
    std::vector<BoardPoint> vecTurns;
    if (CanLink(pSelected, pTarget, vecTurns)) {
        if (m_pOwner) m_pOwner->PlaySound(BoardSound::SelectBlock);
        RemovePair(pSelected, pTarget, vecTurns);
        m_pSelBlock = nullptr;
        if (m_pOwner) m_pOwner->PlaySound(BoardSound::RemoveBlock);
        m_TipText.Clear();
        return;
    }
    // A failed link always deselects and plays NoRemove; the message tells why. Clicking the
    // selected tile itself just clears the message.
    if (pTarget == pSelected)
        m_TipText.Clear();
    else if (pTarget->m_nType == pSelected->m_nType)
        m_TipText.Show(CTipText::kCannotConnect);
    else
        m_TipText.Show(CTipText::kNotSame);
    pSelected->Select(0);
    m_pSelBlock = nullptr;
    if (m_pOwner) m_pOwner->PlaySound(BoardSound::NoRemove);
}

// ---------------------------------------------------------------- frames and flow

void BlockBord::Update()
{
    // Only live tiles flash.
    for (auto& row : m_vecBlockRows)
        for (CBlock* pBlock : row)
            if (pBlock && !pBlock->m_bRemoved) pBlock->UpdateFlash();
    UpdateEffects();
    UpdateFocus();
    m_Clock.Tick();
    UpdateAutoHint();
    if (m_pOwner) m_pOwner->UpdateFloatingTexts();
}

void BlockBord::UpdateEffects()
{
    if (m_listBlockDel.empty()) return;
    for (auto it = m_listBlockDel.begin(); it != m_listBlockDel.end();) {
        // A finished effect is erased, and its unique_ptr deletes it.
        if ((*it)->Update() == 0)
            it = m_listBlockDel.erase(it);
        else
            ++it;
    }
    // The board is judged once, after the last running effect ends. The early return above keeps
    // this from repeating on frames with no effects.
    if (m_listBlockDel.empty()) OnEffectsDone();
}

void BlockBord::UpdateFocus()
{
    for (auto it = m_mapBlockFocus.begin(); it != m_mapBlockFocus.end();) {
        if (it->second->Update() == 0) {
            // The tile is shown again as its focus effect ends.
            it->first->m_bVisible = 1;
            it = m_mapBlockFocus.erase(it);
        } else {
            ++it;
        }
    }
}

void BlockBord::UpdateAutoHint()
{
    if (!m_bAutoHintRunning) return;
    const int64_t now = pw::NowMs();
    // For example, with a start of 1000 and a delay of 5000, the hint comes at 6000 or later. The
    // start is reset even when auto hints are off, so the check only runs once per delay.
    if (now < m_nAutoHintStartMs + m_nAutoHintDelay) return;
    m_nAutoHintStartMs = now;
    if (m_pOwner && m_pOwner->IsAutoHintOn()) Hint(1);
}

void BlockBord::RestartAutoHint()
{
    // The delay is reread from the timers on every restart.
    m_nAutoHintDelay = m_Timers.nAutoHintTimerMs;
    m_nAutoHintStartMs = pw::NowMs();
    m_bAutoHintRunning = true;
}

void BlockBord::RemovePair(CBlock* pBlock1, CBlock* pBlock2, const std::vector<BoardPoint>& vecTurns)
{
    // A new move: the board no longer is the one the undone removals were taken back from.
    ClearRedo();
    // The undo entry is pushed before TakePair marks the pair removed and changes the tile count.
    PushUndo(pBlock1, pBlock2);
    TakePair(pBlock1, pBlock2, vecTurns, false);
}

void BlockBord::TakePair(CBlock* pBlock1, CBlock* pBlock2, const std::vector<BoardPoint>& vecTurns, bool bRedo)
{
    pBlock1->m_bRemoved = 1;
    pBlock2->m_bRemoved = 1;
    pBlock1->Select(0);
    pBlock2->Select(0);
    // A removed tile must not stay the selection, or the next click would try to link from it.
    if (m_pSelBlock == pBlock1 || m_pSelBlock == pBlock2) m_pSelBlock = nullptr;
    m_nBlockAmount -= 2;

    std::vector<BoardPoint> vecPoints;
    vecPoints.reserve(vecTurns.size() + 2);
    // The link points are the first tile's centre, the centre of each turn cell, then the second
    // tile's centre: one turn gives three points.
    vecPoints.push_back(CellCentre(pBlock1->m_nCol, pBlock1->m_nRow));
    for (const BoardPoint& turn : vecTurns) vecPoints.push_back(CellCentre(turn.x, turn.y));
    vecPoints.push_back(CellCentre(pBlock2->m_nCol, pBlock2->m_nRow));

    if (!m_pOwner) {
        // Without a game layer there is no effect to wait for: the removal settles at once.
        OnEffectsDone();
        return;
    }
    CBoardEffect* pBlockDel = m_pOwner->CreateRemoveEffect(vecPoints);
    ASSERT(pBlockDel);
    m_listBlockDel.emplace_back(pBlockDel);
    // The owner learns whether this was a redo or a fresh removal; the front and back points are
    // the two tiles' centres.
    if (bRedo)
        m_pOwner->OnPairRedone(vecPoints.front(), vecPoints.back());
    else
        m_pOwner->OnPairRemoved(vecPoints.front(), vecPoints.back());
}

void BlockBord::OnEffectsDone()
{
    // With no tiles left the game is complete; with a movable pair play goes on; otherwise the
    // board is dead. The auto-hint delay restarts in all three cases.
    if (m_nBlockAmount == 0) {
        m_Clock.Stop();
        if (m_pOwner) m_pOwner->OnGameComplete(m_Clock.GetSeconds());
    } else if (FindMatches()) {
        m_Clock.Resume();
    } else {
        if (m_pOwner) m_pOwner->OnBoardDead();
        m_Clock.Stop();
    }
    RestartAutoHint();
}

void BlockBord::Pause(int b)
{
    // Pausing discards the auto-hint timing; resuming starts a full delay again rather than the
    // time that was left.
    if (b) {
        m_bAutoHintRunning = false;
        m_nAutoHintStartMs = 0;
        m_nAutoHintDelay = 0;
        m_Clock.Stop();
    } else {
        RestartAutoHint();
        m_Clock.Resume();
    }
}

void BlockBord::SetUndoAvailable(int b)
{
    if (m_pOwner) m_pOwner->EnableUndo(b);
}

void BlockBord::SetRedoAvailable(int b)
{
    if (m_pOwner) m_pOwner->EnableRedo(b);
}
