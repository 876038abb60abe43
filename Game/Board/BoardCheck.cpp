// CBoardCheck: the worker's loop, and hand-over of positions and answers under one lock.
#include "Game/Board/BoardCheck.h"

CBoardCheck::CBoardCheck(int64_t nNodeBudget) : m_nNodeBudget(nNodeBudget) {}

CBoardCheck::~CBoardCheck()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
        // Setting this makes the worker leave its step loop within one kSlice, so join waits at
        // most one slice.
        m_bAbandon = true;
    }
    m_Wake.notify_all();
    if (m_Worker.joinable()) m_Worker.join();
}

void CBoardCheck::Request(int nWidth, int nHeight, const std::vector<SolverTile>& vecTiles, uint64_t nPosition)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        m_vecPending.assign(vecTiles.begin(), vecTiles.end());
        m_nPendingPosition = nPosition;
        m_bPending = true;
        m_bAnswered = false;
        // A search already under way would answer a replaced position, so it is abandoned; an idle
        // worker clears the flag itself when it picks up the request.
        m_bAbandon = m_bBusy;
        // The worker thread is created lazily, under the lock, on the first request.
        if (!m_Worker.joinable()) m_Worker = std::thread(&CBoardCheck::Run, this);
    }
    m_Wake.notify_one();
}

void CBoardCheck::Cancel()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bPending = false;
    m_bAnswered = false;
    m_bAbandon = m_bBusy;
}

bool CBoardCheck::TakeAnswer(Answer& out)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_bAnswered) return false;
    m_bAnswered = false;
    out.nPosition = m_Answer.nPosition;
    out.result = m_Answer.result;
    out.vecMoves.assign(m_Answer.vecMoves.begin(), m_Answer.vecMoves.end());
    return true;
}

void CBoardCheck::WaitIdle()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Returns at once when nothing is queued and no search is running.
    m_Idle.wait(lock, [this] { return !m_bPending && !m_bBusy; });
}

void CBoardCheck::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_bStop || m_bPending; });
        if (m_bStop) break;
        // Swapping hands the queued tiles to the worker without copying; the next Request
        // overwrites whatever m_vecPending then holds.
        m_vecWorking.swap(m_vecPending);
        const int nWidth = m_nWidth;
        const int nHeight = m_nHeight;
        const uint64_t nPosition = m_nPendingPosition;
        m_bPending = false;
        m_bBusy = true;
        m_bAbandon = false;
        // Unlocked for the search, so Request, Cancel and TakeAnswer never wait on it; only the
        // atomic m_bAbandon is read meanwhile.
        lock.unlock();

        m_Solver.Start(nWidth, nHeight, m_vecWorking, m_nNodeBudget);
        CSolver::Result result = CSolver::Result::Running;
        while (result == CSolver::Result::Running && !m_bAbandon) result = m_Solver.Step(kSlice);

        lock.lock();
        m_bBusy = false;
        // Any finished result, including a spent budget, is kept unless abandoned.
        if (result != CSolver::Result::Running && !m_bAbandon) {
            m_Answer.nPosition = nPosition;
            m_Answer.result = result;
            m_Answer.vecMoves.assign(m_Solver.GetMoves().begin(), m_Solver.GetMoves().end());
            m_bAnswered = true;
        }
        // With a newer request queued the loop goes straight on, so WaitIdle keeps waiting.
        if (!m_bPending) m_Idle.notify_all();
    }
    m_Idle.notify_all();
}
