// BlockBord: the board of the game. The grid of tiles, the link rule, dealing and shuffling,
// movable pairs and hints, undo and redo, the game clock, the saved game and the board's side of the
// game flow. Drawing is the game layer's: it reads the state through the accessors below.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Board/Block.h"
#include "Game/Board/BlockFocus.h"
#include "Game/Board/BoardOwner.h"
#include "Game/Board/BoardTypes.h"
#include "Game/Board/GameClock.h"
#include "Game/Board/TipText.h"
#include "Game/Board/WinnableShuffle.h"
#include "Game/Definitions/GameTimers.h"

class CBoardResources;
class CLayoutList;
class CRandom;

// Removals, oldest first; each entry holds the pairs of one move (one pair in play).
using RedoHistory = std::vector<std::vector<LineBlock>>;

// The titles of one tile set within the tile animation file.
struct BlockTitles {
    std::string strNormal;
    std::string strSelect;
};

// Where and how a text of the board (elapsed time, tile count) is drawn.
struct BoardTextStyle {
    BoardPoint ptPos;
    std::string strFont;
    int nSpacing = 0;
};

class BlockBord {
public:
    // Deals, shuffles and hints draw from the given generator (which must outlive the board).
    explicit BlockBord(CRandom& random);
    ~BlockBord();
    BlockBord(const BlockBord&) = delete;
    BlockBord& operator=(const BlockBord&) = delete;

    // ---- Configuration (the game reads it from its definitions; tests set it directly) ----
    // Reads section "Block" of "ini/GameScene.ini" and the two text styles through the
    // resource system's reader, takes the timers and the layout list from the resource system
    // and keeps the game layer. Every key but SelectTitle<n> is required. Returns 1.
    int Init(CBoardOwner* pOwner, CBoardResources& resources);
    void SetOwner(CBoardOwner* pOwner) { m_pOwner = pOwner; }
    void SetGeometry(BoardPoint ptPos, BoardSize szBlock, BoardSize szSpace, BoardPoint ptOffsetPos);
    void SetAniPath(const std::string& strAniPath) { m_strAniPath = strAniPath; }
    void SetTileSets(std::vector<BlockTitles> vecTitles) { m_vecBlockTitles = std::move(vecTitles); }
    void SetBlockStyleAmount(int n) { m_nBlockStyleAmount = n; }
    void SetSelectColors(uint32_t dwSelectColor, uint32_t dwSelLightColor);
    void SetTimers(const GameTimers& timers) { m_Timers = timers; }
    // The layouts dealt from and used to size saved games; not owned.
    void SetLayouts(const CLayoutList* pLayouts) { m_pLayouts = pLayouts; }

    // ---- Model ----
    // Deletes every tile, effect and hover effect, empties the grid, the floating texts and
    // the message line, and forgets the undo history and the movable pairs (they name the
    // deleted tiles; NewGame and LoadGame rebuild them).
    void Clear();
    // Clear, then make H rows of W empty cells.
    void ResetGrid(int nWidth, int nHeight);
    // Creates a live tile of the picture in an empty cell inside the grid; null otherwise.
    CBlock* PlaceBlock(int x, int y, int nType);
    // The tile in a cell (removed or not), null for an empty cell or a cell outside the grid.
    CBlock* GetBlock(int x, int y) const;
    bool IsInside(int x, int y) const;
    // Inside the grid and holding no tile or a removed one.
    bool IsPassable(int x, int y) const;

    CBlock* BlockAt(int px, int py) const;
    BoardPoint CellToScreen(const CBlock* pBlock) const;
    BoardPoint CellToScreen(int x, int y) const;
    BoardPoint CellCentre(int x, int y) const;

    // Pointer input: 0 moved (hover), 1 primary button pressed (select and link).
    void OnMouse(int px, int py, int nEvent);
    // Once per frame while the game is not paused.
    void Update();
    void Pause(int b);

    // ---- Keyboard cursor ----
    // One cell of the grid (empty cells included) that the keyboard acts on. It starts on (0, 0)
    // in every new or resumed game and stays hidden until a key moves or uses it, so a game
    // played with the mouse looks as it always did.
    // Moves it one cell (dx, dy), stopping at the grid's edges; the tile under it lifts as under
    // the mouse.
    void MoveCursor(int dx, int dy);
    // Puts it on the top-left cell (0, 0).
    void HomeCursor();
    // A click on the cursor's cell, exactly as the mouse makes one (select, deselect, link).
    void ClickCursor();
    BoardPoint GetCursor() const { return m_ptCursor; }
    bool IsCursorShown() const { return m_bCursorShown; }

    // ---- Link rule ----
    // 1 when the two tiles can be linked; vecTurns then holds the turn cells in path order.
    int CanLink(CBlock* pBlock1, CBlock* pBlock2, std::vector<BoardPoint>& vecTurns);
    // Is there a path from (x, y), entered moving in nDir, to (tx, ty) using at most
    // 2 - nTurns further turns? ptTurns (two entries) and nTurns are shared by the recursion.
    int FindPath(int x, int y, int tx, int ty, int nDir, BoardPoint* ptTurns, int& nTurns) const;

    // ---- Dealing and shuffle ----
    // A new game; its deal number is the generator's state as it starts.
    void NewGame(int nTileID, int nLayoutID);
    // The game a deal number names: with the same layout (and the same "only winnable deals"
    // setting) the same board, whatever the tile set and whatever was played before.
    void NewGame(int nTileID, int nLayoutID, uint32_t nDealNumber);
    uint32_t GetDealNumber() const { return m_nDealNumber; }
    // Whether the board's deal number is known: always after NewGame; after LoadGame only when
    // the deal record beside the saved game belongs to it (a game saved by an older version, or
    // one whose record was lost, has none).
    int HasDealNumber() const { return m_bDealKnown; }
    // Whether the game was dealt with only winnable deals (part of what its number names).
    int IsDealWinnable() const { return m_bDealWinnable; }
    // The same deal again from the start, as it was dealt (clock from zero, no undo history).
    // 0, changing nothing, when the deal number is not known.
    int Restart();
    // The three above in two halves, so that a winnable deal's search can run in slices or on a
    // worker between them. Start deals the layout and returns 1 when the search handed to it
    // must run to its end before FinishNewGame (meanwhile the board holds the dealt tiles in no
    // final order, its time at zero and stopped, and must not change); 0 when the game has
    // already begun (no search, or StartRestart without a known deal number, which changes
    // nothing). Either way the board ends as NewGame or Restart leaves it.
    int StartNewGame(int nTileID, int nLayoutID, CWinnableShuffle& search);
    int StartNewGame(int nTileID, int nLayoutID, uint32_t nDealNumber, CWinnableShuffle& search);
    int StartRestart(CWinnableShuffle& search);
    void FinishNewGame(const CWinnableShuffle& search);
    void DealLayout(int nLayoutID);
    // Redistributes the live tiles' pictures until a pair can move, or, with only winnable
    // deals, until the solver proves the board winnable (the closest arrangement when the
    // draws run out). Returns 1 when the board has a movable pair afterwards, 0 when it is left
    // dead (no picture has two live tiles: the board is then untouched).
    int Shuffle();

    // ---- Only winnable deals ----
    void SetWinnableOnly(int b) { m_bWinnableOnly = b ? 1 : 0; }
    int IsWinnableOnly() const { return m_bWinnableOnly; }
    void SetWinnableLimits(const CWinnableShuffle::Limits& limits) { m_WinnableLimits = limits; }
    // A winnable shuffle in two halves, so that the search between them can run in slices or on
    // a worker: Start hands the search the live tiles and the generator's state and changes
    // nothing; Finish applies what it found (the board must not change in between) and
    // returns as Shuffle does.
    void StartShuffleSearch(CWinnableShuffle& search) const;
    // The tiles still on the board as the solver takes them, into a buffer the caller keeps.
    void CollectSolverTiles(std::vector<SolverTile>& vecTiles) const;
    int FinishShuffle(const CWinnableShuffle& search);
    // The search of the last shuffle made with only winnable deals.
    const CWinnableShuffle& GetShuffleSearch() const { return m_ShuffleSearch; }

    // ---- Movable pairs and hints ----
    int FindMatches();
    int IsDead() const;
    void Hint(int bAuto);
    void RestartAutoHint();

    // ---- Removal, undo and the flow ----
    void RemovePair(CBlock* pBlock1, CBlock* pBlock2, const std::vector<BoardPoint>& vecTurns);
    void PushUndo(CBlock* pBlock1, CBlock* pBlock2);
    // Takes back the newest removal, at the undo penalty; it can then be redone.
    void Undo();
    // Makes the newest undone removal again, with its link line and sound, changing neither
    // the clock (the undo's penalty stays paid) nor anything else a removal would not. The
    // history of undone removals lasts until a new removal, a shuffle or another game.
    // 1 when a pair was removed; 0 when there was nothing to redo, or when the history no
    // longer fits the board (it is then forgotten).
    int Redo();
    // The undone removals, newest undone last; set aside while the computer plays and given
    // back with the board it took back (SetRedo tells the game layer).
    const RedoHistory& GetRedo() const { return m_vecRedo; }
    void SetRedo(const RedoHistory& vecRedo);
    void OnEffectsDone();
    // No tile selected.
    void Deselect();
    // Takes back every removal made since the undo history held nUndoDepth entries, without the
    // undo penalty, drops the running removal effects and the selection, and sets the clock,
    // stopped, to nSeconds: the board as it was before the computer played on it.
    void RewindTo(size_t nUndoDepth, int nSeconds);

    // ---- Saved game ("Save.dat" in the user data folder) ----
    int GetSaveSize() const;
    // Writes the board; 0 when it could not be written (the previous file stays).
    int SaveGame();
    // Leaves the file empty.
    int ClearSave();
    // Reads the file; 0 with the board cleared when it is missing or damaged in any way, or
    // holds a board without tiles.
    int LoadGame();
    // Starts play on the loaded game; a board without a move offers the no-more-moves choices.
    void ResumeGame();
    // What the game layer does when a game is left: clear when no game runs or no tile is
    // left, otherwise save (a board without moves too). 1 when the game was saved and can be
    // resumed.
    int SaveOrClear(int bRunning);
    static std::string SaveFilePath();
    // The deal record kept beside "Save.dat" ("Deal.dat"), written and cleared with it.
    static std::string DealFilePath();
    // The redo record kept beside "Save.dat" ("Redo.dat"), written and cleared with it.
    static std::string RedoFilePath();

    // ---- State read by the game layer, its drawing and tests ----
    const std::vector<std::vector<CBlock*>>& GetRows() const { return m_vecBlockRows; }
    BoardSize GetBoardSize() const { return m_szBord; }
    BoardPoint GetPos() const { return m_ptPos; }
    BoardSize GetBlockSize() const { return m_szBlock; }
    BoardSize GetSpaceSize() const { return m_szSpace; }
    BoardPoint GetOffsetPos() const { return m_ptOffsetPos; }
    const std::string& GetAniPath() const { return m_strAniPath; }
    const std::vector<BlockTitles>& GetTileSets() const { return m_vecBlockTitles; }
    const std::string& GetTileTitle() const;
    int GetBlockStyleAmount() const { return m_nBlockStyleAmount; }
    uint32_t GetSelectColor() const { return m_dwSelectColor; }
    uint32_t GetSelLightColor() const { return m_dwSelLightColor; }
    const GameTimers& GetTimers() const { return m_Timers; }
    const BoardTextStyle& GetTimerText() const { return m_TimerText; }
    const BoardTextStyle& GetAmountText() const { return m_AmountText; }
    int GetTileID() const { return m_nTileID; }
    int GetLayoutID() const { return m_nLayoutID; }
    int GetBlockAmount() const { return m_nBlockAmount; }
    CBlock* GetSelBlock() const { return m_pSelBlock; }
    const std::list<std::unique_ptr<CBoardEffect>>& GetEffects() const { return m_listBlockDel; }
    const std::vector<std::vector<LineBlock>>& GetUndo() const { return m_vecUndo; }
    const std::vector<LineBlock>& GetMatches() const { return m_vecMatch; }
    const std::map<CBlock*, std::unique_ptr<CBlockFocus>>& GetBlockFocus() const { return m_mapBlockFocus; }
    CGameClock& GetClock() { return m_Clock; }
    const CGameClock& GetClock() const { return m_Clock; }
    CTipText& GetTipText() { return m_TipText; }
    const CTipText& GetTipText() const { return m_TipText; }
    int IsSaveLoaded() const { return m_bSaveLoaded; }
    int GetSavedSeconds() const { return m_nSavedSeconds; }
    bool IsAutoHintRunning() const { return m_bAutoHintRunning; }
    int GetAutoHintDelay() const { return m_nAutoHintDelay; }

private:
    static void DirectionOrder(int x, int y, int tx, int ty, int* order);
    bool StraightRunReaches(int x, int y, int tx, int ty, int nDir) const;
    CBlock* NewBlock(int nType, int x, int y);
    void ResetRows(int nWidth, int nHeight);
    bool AnyPictureTwice() const;
    // The live tiles and their cells, in reading order.
    void CollectLive(std::vector<CBlock*>& vecTiles, std::vector<BoardPoint>& vecCells) const;
    // Puts tile vecOrder[i] of the list into cell i.
    void PlaceLive(const std::vector<CBlock*>& vecTiles, const std::vector<BoardPoint>& vecCells,
                   const std::vector<int>& vecOrder);
    void ShuffleOnce(std::vector<CBlock*>& vecTiles, std::vector<BoardPoint>& vecCells);
    int EndShuffle();
    // The end of a new game once its shuffle is made: nothing selected, time from zero.
    void BeginDealtGame();
    static const CWinnableShuffle& RunToEnd(CWinnableShuffle& search);
    void ClearMatchMarks();
    void SetUndoAvailable(int b);
    void SetRedoAvailable(int b);
    void ClearRedo();
    // Marks a linked pair removed and starts its effect; the history is the caller's.
    void TakePair(CBlock* pBlock1, CBlock* pBlock2, const std::vector<BoardPoint>& vecTurns, bool bRedo);
    void UpdateHover(int px, int py);
    void UpdateEffects();
    void UpdateFocus();
    void UpdateAutoHint();
    void OnClick(int px, int py);
    bool ReadSave(const std::string& data);
    // The deal record of the saved game whose plain data has this digest.
    void WriteDealRecord(uint64_t nSaveDigest);
    void ReadDealRecord(uint64_t nSaveDigest);
    void WriteRedoRecord(uint64_t nSaveDigest);
    void ReadRedoRecord(uint64_t nSaveDigest);
    void ResetCursor();
    // Shows the cursor and lifts the tile under it.
    void ShowCursor();

    std::vector<std::vector<CBlock*>> m_vecBlockRows;
    std::vector<BlockTitles> m_vecBlockTitles;
    std::string m_strAniPath;
    BoardPoint m_ptPos;
    BoardSize m_szBlock;
    int m_nBlockStyleAmount = 0;
    BoardSize m_szSpace;
    BoardPoint m_ptOffsetPos;
    BoardSize m_szBord;
    int m_nTileID = 0;
    int m_nLayoutID = 0;
    int m_nBlockAmount = 0;
    CBlock* m_pSelBlock = nullptr;
    std::list<std::unique_ptr<CBoardEffect>> m_listBlockDel;
    std::vector<std::vector<LineBlock>> m_vecUndo;
    RedoHistory m_vecRedo;
    std::vector<LineBlock> m_vecMatch;
    int m_nAutoHintDelay = 0;
    // Clock reading at which the auto-hint delay began, with a separate running flag: a
    // reading of 0 is a real time under a fresh fake clock.
    int64_t m_nAutoHintStartMs = 0;
    bool m_bAutoHintRunning = false;
    CGameClock m_Clock;
    CBoardOwner* m_pOwner = nullptr;
    int m_bSaveLoaded = 0;
    int m_nSavedSeconds = 0;
    BoardTextStyle m_TimerText;
    BoardTextStyle m_AmountText;
    std::map<CBlock*, std::unique_ptr<CBlockFocus>> m_mapBlockFocus;
    uint32_t m_dwSelectColor = 0;
    uint32_t m_dwSelLightColor = 0;
    CTipText m_TipText;
    BoardPoint m_ptCursor;
    bool m_bCursorShown = false;

    GameTimers m_Timers;
    const CLayoutList* m_pLayouts = nullptr;
    CRandom* m_pRandom = nullptr;
    // Reused by every shuffle attempt so the loop does not allocate.
    std::vector<CBlock*> m_vecShuffleTiles;
    std::vector<BoardPoint> m_vecShuffleCells;
    std::vector<int> m_vecShuffleOrder;
    uint32_t m_nDealNumber = 0;
    int m_bDealKnown = 0;
    int m_bDealWinnable = 0;
    int m_bWinnableOnly = 0;
    CWinnableShuffle::Limits m_WinnableLimits{pw::board::kWinnableNodesPerDraw, pw::board::kWinnableMaxDraws};
    CWinnableShuffle m_ShuffleSearch;
};
