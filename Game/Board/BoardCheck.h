// CBoardCheck: decides on a worker thread whether the board in play can still be cleared, so
// that the frame thread never waits for the solver. The game hands it every position the board
// reaches; a newer position replaces the one being searched (its answer would be stale anyway),
// and the frame thread picks the answers up without blocking on the search.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "Game/Board/Solver.h"

class CBoardCheck {
public:
    // The solver's budget for one position, in positions searched: far beyond what a full board
    // needs as a rule, and still a bounded search when a board is hard.
    static constexpr int64_t kNodeBudget = 200000;
    // Positions searched between two looks at whether the search is still wanted.
    static constexpr int64_t kSlice = 256;

    struct Answer {
        uint64_t nPosition = 0;
        CSolver::Result result = CSolver::Result::Unknown;
        // When winnable: removals that clear the board from that position, in order.
        std::vector<SolverMove> vecMoves;
    };

    explicit CBoardCheck(int64_t nNodeBudget = kNodeBudget);
    // Stops the search in progress and ends the worker.
    ~CBoardCheck();
    CBoardCheck(const CBoardCheck&) = delete;
    CBoardCheck& operator=(const CBoardCheck&) = delete;

    // Asks about a board of nWidth x nHeight cells holding these live tiles; nPosition names the
    // position for the answer. Replaces any position not yet answered. The worker starts with
    // the first request.
    void Request(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles, uint64_t nPosition);
    // Drops the position waiting or being searched (the board has changed in a way that makes a
    // new request follow, or the game has ended).
    void Cancel();
    // The answer that came in since the last call, if any; never waits for the search. The
    // answer's moves are copied into out's own storage.
    bool TakeAnswer(Answer& out);
    // Blocks until no position is waiting or being searched (tests, and shutting down).
    void WaitIdle();

private:
    void Run();

    const int64_t m_nNodeBudget;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;  // a request, or the end
    std::condition_variable m_Idle;  // nothing waiting and nothing being searched
    std::thread m_Worker;
    bool m_bStop = false;
    bool m_bPending = false;
    bool m_bBusy = false;
    bool m_bAnswered = false;
    // Set by the frame thread when the position being searched is no longer wanted.
    std::atomic<bool> m_bAbandon{false};
    int m_nWidth = 0;
    int m_nHeight = 0;
    uint64_t m_nPendingPosition = 0;
    std::vector<SolverTile> m_vecPending;
    Answer m_Answer;
    // The worker's own: the position it searches and the solver.
    std::vector<SolverTile> m_vecWorking;
    CSolver m_Solver;
};
