// CWinnableShuffle: draws arrangements of a board's live tiles exactly as the board's shuffle
// does, with a copy of its generator, until the solver proves one winnable. When the draws or
// their budgets run out it keeps the arrangement whose search came closest to an empty board.
// The draws depend only on the tiles and the generator's state, and the solver's budget is
// counted in positions, not time, so the same start gives the same arrangement on any machine.
//
// It never touches a board: a caller hands it the board's live tiles, steps it (in slices on
// the frame thread, or to the end on a worker) and applies the arrangement when it is done.
#pragma once

#include <cstdint>
#include <vector>

#include "Game/Board/Random.h"
#include "Game/Board/Solver.h"

class CWinnableShuffle {
public:
    struct Limits {
        int64_t nNodesPerDraw = 0;  // the solver's budget for one arrangement
        int nMaxDraws = 0;          // arrangements drawn at most
    };

    // vecTiles are the board's live tiles in reading order, as the shuffle lists them;
    // nRandomState is the generator's state before the first draw. A board that no arrangement
    // can clear (some picture with an odd number of tiles), or that the solver cannot take, gets
    // no draw at all.
    void Start(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles, uint32_t nRandomState,
               const Limits& limits);
    // Searches at most nNodes more positions; true once the search has ended.
    bool Step(int64_t nNodes);
    bool IsDone() const { return m_bDone; }

    // Whether the kept arrangement was proven winnable.
    bool IsProven() const { return m_bProven; }
    // The kept arrangement: for each tile of the list given to Start, which of them stands in
    // its cell. The list's own order when nothing was drawn.
    const std::vector<int>& GetArrangement() const { return m_vecKept; }
    // Arrangements drawn, and which of them was kept (from 1; 0 when none was).
    int GetDraws() const { return m_nDraws; }
    int GetKeptDraw() const { return m_nKeptDraw; }
    // The fewest tiles the kept arrangement's search reached; 0 when it was proven.
    int GetFewestLeft() const { return m_nKeptFewest; }
    // The generator's state after the last draw.
    uint32_t GetRandomState() const { return m_Random.GetState(); }
    // Positions searched over all draws.
    int64_t GetNodes() const { return m_nNodes; }
    // When proven: removals that clear the board from the kept arrangement.
    const std::vector<SolverMove>& GetMoves() const { return m_Solver.GetMoves(); }

private:
    void Draw();
    void EndDraw(CSolver::Result result);

    int m_nWidth = 0;
    int m_nHeight = 0;
    Limits m_Limits;
    CRandom m_Random;
    CSolver m_Solver;
    bool m_bDone = true;
    bool m_bSolving = false;
    bool m_bProven = false;
    int m_nDraws = 0;
    int m_nKeptDraw = 0;
    int m_nKeptFewest = 0;
    int64_t m_nNodes = 0;
    std::vector<SolverTile> m_vecGiven;
    std::vector<int> m_vecCurrent;  // the arrangement the last draw made
    std::vector<int> m_vecKept;
    std::vector<int> m_vecPicks;
    std::vector<int> m_vecScratch;
    std::vector<SolverTile> m_vecBoard;  // the last draw's tiles as the solver takes them
};
