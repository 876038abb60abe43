// A worker thread that drives a handler by time-outs and two auto-reset events.
#include "BaseCode/MyThread.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

#include "MDevice/MDeviceLib/Core/Log.h"

// Everything the thread touches lives here, owned jointly by the CMyThread and the thread, so
// a thread that had to be left running never touches freed memory of the CMyThread.
struct CMyThread::Shared {
    CMyThreadHandler* handler = nullptr;
    int timeoutMs = 0;

    std::mutex mutex;
    std::condition_variable wake;      // the two events and the resume signal
    std::condition_variable finished;  // the end of the thread
    bool suspended = false;
    bool stopEvent = false;  // auto-reset events: consumed by the wait that sees them
    bool workEvent = false;
    bool done = false;
    // Set when the owner stopped waiting and left the thread running: from then on the handler
    // may be gone with its owner, so the thread calls it no more.
    bool abandoned = false;
    int state = kNotStarted;
    int exitCode = -1;
};

namespace {

enum class Wake { Stop, Work, Timeout };

Wake WaitForEvent(CMyThread::Shared& shared);

bool IsAbandoned(CMyThread::Shared& shared)
{
    std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.abandoned;
}

// A failing handler step is logged and the loop carries on; only C++ exceptions can be caught
// safely on Linux, so a hardware fault still ends the program.
int CallShielded(const std::function<int()>& step, const char* what)
{
    try {
        return step();
    } catch (...) {
        LogError("CATCH: *** CMyThread::RunThread Call %s crash! *** at %s, %d", what, __FILE__, __LINE__);
        return 0;
    }
}

}  // namespace

int CMyThread::GetState() const
{
    if (!m_shared) return kNotStarted;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->state;
}

int CMyThread::GetExitCode() const
{
    if (!m_shared) return -1;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->exitCode;
}

CMyThread* CMyThread::Create(CMyThreadHandler* handler, int startSuspended, int timeoutMs)
{
    auto* thread = new CMyThread(handler);
    if (!thread->Start(startSuspended, timeoutMs)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

CMyThread::CMyThread(CMyThreadHandler* handler) : m_handler(handler) {}

int CMyThread::Start(int startSuspended, int timeoutMs)
{
    if (GetState() != kNotStarted) return 0;
    auto shared = std::make_shared<Shared>();
    shared->handler = m_handler;
    shared->timeoutMs = timeoutMs;
    shared->suspended = startSuspended != 0;
    shared->state = startSuspended ? kSuspended : kRunning;
    try {
        m_thread = std::thread([shared] {
            const int code = RunThread(*shared);
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->exitCode = code;
            shared->done = true;
            shared->finished.notify_all();
        });
    } catch (const std::exception&) {
        return 0;
    }
    m_shared = std::move(shared);
    m_threadId = std::hash<std::thread::id>{}(m_thread.get_id());
    return 1;
}

int CMyThread::Resume()
{
    if (!m_shared) return 0;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->state != kSuspended) return 0;
    m_shared->suspended = false;
    m_shared->state = kRunning;
    m_shared->wake.notify_all();
    return 1;
}

int CMyThread::Stop()
{
    if (!m_shared) return 0;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->stopEvent = true;
    if (m_shared->state != kFinished) m_shared->state = kStopRequested;
    m_shared->wake.notify_all();
    return 1;
}

int CMyThread::SignalWork()
{
    if (!m_shared) return 0;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->workEvent = true;
    m_shared->wake.notify_all();
    return 1;
}

CMyThread::~CMyThread()
{
    if (!m_shared) return;
    Resume();
    if (GetState() != kStopRequested) Stop();

    bool ended;
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        ended = m_shared->finished.wait_for(lock, std::chrono::milliseconds(m_stopWaitMs),
                                            [this] { return m_shared->done; });
        // Decided under the lock, so no handler call starts after the owner has given up; a call
        // already running (the one that hangs) cannot be taken back.
        if (!ended) m_shared->abandoned = true;
    }
    if (ended) {
        m_thread.join();
    } else {
        // Linux has no safe way to kill one thread: leave it running on its own and say so.
        LogError("CMyThread: thread %llu did not stop within %d ms; detached",
                 static_cast<unsigned long long>(m_threadId), m_stopWaitMs);
        m_thread.detach();
    }
    m_threadId = 0;
}

int CMyThread::RunThread(Shared& shared)
{
    {
        // A thread created suspended waits here until resumed.
        std::unique_lock<std::mutex> lock(shared.mutex);
        shared.wake.wait(lock, [&] { return !shared.suspended; });
    }
    CMyThreadHandler* handler = shared.handler;
    if (!handler) return 1;
    if (handler->OnThreadInit() == -1) return 2;

    for (bool running = true; running;) {
        const Wake wake = WaitForEvent(shared);
        if (IsAbandoned(shared)) return kAbandonedExitCode;
        switch (wake) {
        case Wake::Work:
            running = CallShielded([&] { return handler->OnThreadWorkEvent(); }, "OnThreadWorkEvent") != -1;
            break;
        case Wake::Timeout:
            running = CallShielded([&] { return handler->OnThreadProcess(); }, "OnThreadProcess") != -1;
            break;
        case Wake::Stop: running = false; break;
        }
    }
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.state = kFinished;
        if (shared.abandoned) return kAbandonedExitCode;
    }
    return handler->OnThreadExit();
}

namespace {

Wake WaitForEvent(CMyThread::Shared& shared)
{
    std::unique_lock<std::mutex> lock(shared.mutex);
    const bool signalled = shared.wake.wait_for(lock, std::chrono::milliseconds(shared.timeoutMs),
                                                [&] { return shared.stopEvent || shared.workEvent; });
    if (!signalled) return Wake::Timeout;
    // When both are set the stop event wins, as the first handle of a multiple wait would.
    if (shared.stopEvent) {
        shared.stopEvent = false;
        return Wake::Stop;
    }
    shared.workEvent = false;
    return Wake::Work;
}

}  // namespace
