// CDemoPlayer: the computer plays the board to its end, pair by pair at a calm pace, by clicking
// the tiles through the board's own click handling (so the selection, the link line, the
// removal effect, the sounds and the floating texts are the ones a player's move makes).
//
// It first asks the solver for a line that clears the board, a slice of positions per frame so
// that no frame waits on the search. When the solver proves the board cannot be cleared, or runs
// out of budget, the demo plays the movable pairs in the order the hint picks from instead, and
// says so. Nothing here records anything or touches the saved game: the game layer takes the
// board back (BlockBord::RewindTo) when the demo stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Game/Board/Solver.h"

class BlockBord;
class CBlock;

class CDemoPlayer {
public:
    enum class State {
        Off,       // no demo
        Thinking,  // the solver is searching for a line
        Playing,   // pairs are being played
        Ended,     // the board is cleared or has no move left; waiting to be stopped
    };

    // Positions the solver looks at per frame, and in all before the demo settles for the hint
    // order.
    static constexpr int64_t kSolverSlice = 2000;
    static constexpr int64_t kSolverBudget = 200000;
    // The pace: a pair's first tile is clicked this long after the last removal has played,
    // its second tile this long after the first.
    static constexpr int kPairPauseMs = 600;
    static constexpr int kSecondClickMs = 400;

    // Starts on the board as it stands (the game layer has dropped any selection first).
    void Start(const BlockBord& board, int64_t nNowMs);
    // Once per frame while on, before the board's own update.
    void Update(BlockBord& board, int64_t nNowMs);
    // The board reported its end (cleared, or no move left).
    void OnBoardEnded();
    void Stop();

    State GetState() const { return m_State; }
    bool IsOn() const { return m_State != State::Off; }
    // Playing the solver's line (true), or the hint order because no line is known (false).
    bool HasLine() const { return m_bLine; }
    // What the solver answered (Running while it searches).
    CSolver::Result GetVerdict() const { return m_Verdict; }
    // Pairs played so far.
    int GetPairsPlayed() const { return m_nPairs; }

private:
    // The next pair to play: the solver's next move, or the first movable pair of the hint's
    // list. False when there is none.
    bool NextPair(BlockBord& board, CBlock*& pFirst, CBlock*& pSecond);
    static void Click(BlockBord& board, const CBlock* pBlock);

    State m_State = State::Off;
    CSolver m_Solver;
    CSolver::Result m_Verdict = CSolver::Result::Running;
    bool m_bLine = false;
    std::vector<SolverMove> m_vecMoves;
    size_t m_nNextMove = 0;
    int m_nPairs = 0;
    // The second tile of the pair under way (its first is selected), or none.
    CBlock* m_pSecond = nullptr;
    int64_t m_nDueMs = 0;
};
