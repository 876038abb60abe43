// CSolver: decides whether a board can be cleared completely under the link rule, and gives
// the removals that clear it. It is exact (an answer is never wrong), bounded (after a budget of
// positions it answers Unknown) and resumable: Step searches a given number of positions and
// returns, so a caller can spread a search over frames or run it on a worker thread. Its answer
// and its count of positions depend on nothing but the board and the budget.
//
// The search rests on one property of the rule: removing tiles only empties cells, and an empty
// cell never blocks a path, so a pair that can be linked stays linkable whatever is removed
// later. Moves never spoil one another; all that can go wrong is pairing a picture's four tiles
// the wrong way. So the search decides pairings, not orders:
// - removing both tiles of a picture that has two left, once they link, is always safe;
// - so is removing all four tiles of a picture when its own moves can do it now, because every
//   other move of a winning line stays possible with them gone;
// - otherwise it branches on the pairing of one picture (at most three ways), and a picture
//   whose pairing is chosen loses its tiles, pair by pair, as soon as each pair links.
// A position is given up as soon as even the relaxed game (CRelaxedGame) cannot empty it, and
// positions proven lost are remembered. Searches that run long restart from the top now and then
// with other choices first (a few bad early choices are what makes them long), and after a
// while probe every undecided picture's pairings with the relaxed game: a picture none of whose
// pairings survives loses the position at once, and one with a single survivor is decided
// without a branch.
#pragma once

#include <cstdint>
#include <vector>

#include "Game/Board/BoardTypes.h"
#include "Game/Board/LinkGrid.h"
#include "Game/Board/PictureSlots.h"
#include "Game/Board/PositionTable.h"
#include "Game/Board/RelaxedGame.h"

// A live tile handed to the solver: its cell and its picture.
struct SolverTile {
    BoardPoint cell;
    int nPicture = 0;
};

// One removal: two cells whose tiles link at that point of the line.
struct SolverMove {
    BoardPoint first;
    BoardPoint second;
};

class CSolver {
public:
    enum class Result { Running, Winnable, Unwinnable, Unknown };

    // The parts of the search that can be switched off, to measure what each is worth.
    struct Options {
        bool bSafeQuads = true;      // remove a whole picture when its own moves can do it now
        bool bRememberLost = true;   // the table of positions proven lost
        bool bRelaxedCheck = true;   // give up positions that even the relaxed game cannot empty
        bool bOrderPairings = true;  // try first the pairings with a pair that links now
        bool bRestarts = true;       // restart long searches with other choices first
        bool bProbing = true;        // probe every undecided picture once a search runs long
    };

    // Positions searched between restarts are this many times the terms of the Luby sequence
    // (1 1 2 1 1 2 4 ...), which wastes little on boards the first choices solve and still
    // gives long runs to boards that need them.
    static constexpr int64_t kRestartUnit = 64;
    // Probing costs some tens of relaxed games per position; it starts with the first restart
    // after this many positions, when a board has shown itself hard.
    static constexpr int64_t kPlainPositions = 300;

    // What can be said of a board before any search: Unknown when the solver cannot take it (a
    // side outside 1 .. CLinkGrid::kMaxSide, a tile outside the grid or on another's cell, a
    // picture with more than four tiles), Unwinnable when some picture has an odd number of
    // tiles, Winnable when there is no tile, and Running when a search is needed.
    static Result Precheck(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles);

    void SetOptions(const Options& options) { m_Options = options; }

    // Prepares the search of a board of nWidth x nHeight cells holding the given live tiles;
    // it will look at most nNodeBudget positions in all. Nothing is searched yet.
    void Start(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles, int64_t nNodeBudget);
    // Searches at most nNodes more positions. Running while undecided with budget left.
    Result Step(int64_t nNodes);
    // Start and step to the end.
    Result Solve(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles, int64_t nNodeBudget);

    Result GetResult() const { return m_Result; }
    // When the result is Winnable: removals, in order, that clear the board.
    const std::vector<SolverMove>& GetMoves() const { return m_vecMoves; }
    // Positions searched so far.
    int64_t GetNodes() const { return m_nNodes; }
    // The fewest tiles left in any position the search reached: how close it came.
    int GetFewestLeft() const { return m_nFewestLeft; }

private:
    using PictureState = pw::solver::PictureState;

    // A position whose pairings are being tried: one picture and the pairings left to try.
    struct Frame {
        size_t trailMark = 0;
        uint64_t hash = 0;
        int picture = 0;
        uint8_t order[pw::solver::kPairings] = {0, 0, 0};
        int count = 0;
        int next = 0;
    };
    enum class Verdict { Lost, Open, Won };

    void LoadPictures(const std::vector<SolverTile>& vecTiles);
    PictureState* StatesAt(int depth) { return &m_vecStates[static_cast<size_t>(depth) * m_nPictures]; }
    uint64_t* KeyAt(int depth) { return &m_vecKeys[static_cast<size_t>(depth) * m_nKeyWords]; }
    BoardPoint CellOf(int picture, int slot) const
    {
        return m_vecCells[static_cast<size_t>(picture) * pw::solver::kSlots + slot];
    }
    bool Links(int picture, int pair, PictureState& st);
    void Remove(int picture, int pair, PictureState& st);
    bool RemoveWholePicture(int picture, PictureState& st);
    bool RemoveOnePass(PictureState* states);
    void RemoveSafely(int depth);
    void MakeKey(const PictureState* states, uint64_t* key) const;
    Verdict Examine(int depth);
    Verdict ProbePictures(int depth);
    bool EnterPosition(int depth);
    int ChooseBranch(PictureState* states);
    void OrderPairings(int picture, PictureState& st, Frame& frame);
    uint64_t Shake(uint64_t value) const;
    bool RestartDue() const;
    bool Restart();
    void UndoTo(size_t mark);
    void Finish(Result result);

    Options m_Options;
    Result m_Result = Result::Unknown;
    int m_nTiles = 0;
    int m_nPictures = 0;
    int m_nKeyWords = 0;
    int m_nLive = 0;
    int m_nFewestLeft = 0;
    int64_t m_nNodes = 0;
    int64_t m_nBudget = 0;
    bool m_bStarted = false;
    bool m_bProbing = false;
    int64_t m_nRestarts = 0;
    int64_t m_nSinceRestart = 0;
    CLinkGrid m_Grid;
    CRelaxedGame m_Relaxed;
    CPositionTable m_Lost;
    std::vector<BoardPoint> m_vecCells;      // 4 per picture
    std::vector<PictureState> m_vecInitial;  // the board as given
    std::vector<PictureState> m_vecStates;   // one row of pictures per depth
    std::vector<uint64_t> m_vecKeys;         // the key of the position at each depth
    std::vector<uint8_t> m_vecViable;        // per picture, the pairings its probes left
    std::vector<int> m_vecTrail;             // removed tiles (picture * 4 + slot), pairwise
    std::vector<Frame> m_vecFrames;
    std::vector<int> m_vecSorted;  // tile indices by picture, scratch of Start
    std::vector<SolverMove> m_vecMoves;
};
