// A worker thread that drives a handler by time-outs and two auto-reset events.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

class CMyThreadHandler {
public:
    virtual int OnThreadInit() = 0;       // -1 aborts the thread before its loop
    virtual int OnThreadExit() = 0;       // becomes the thread's exit code
    virtual int OnThreadWorkEvent() = 0;  // -1 ends the loop
    virtual int OnThreadProcess() = 0;    // called on every time-out; -1 ends the loop

protected:
    ~CMyThreadHandler() = default;
};

class CMyThread {
public:
    enum State { kNotStarted = 0, kSuspended = 1, kRunning = 2, kStopRequested = 3, kFinished = 4 };

    // Milliseconds the destructor waits for the thread to end before giving up on it.
    static constexpr int kStopWaitMs = 3000;
    // The exit code of a thread its owner gave up on (it ends without calling its handler again).
    static constexpr int kAbandonedExitCode = 4444;

    // Constructs and starts a thread for the handler; null when it cannot start.
    static CMyThread* Create(CMyThreadHandler* handler, int startSuspended, int timeoutMs);

    explicit CMyThread(CMyThreadHandler* handler);
    virtual ~CMyThread();
    CMyThread(const CMyThread&) = delete;
    CMyThread& operator=(const CMyThread&) = delete;

    int Start(int startSuspended, int timeoutMs);
    int Resume();
    int Stop();
    // Signals the work event, so the handler's OnThreadWorkEvent runs on the thread.
    int SignalWork();

    int GetState() const;
    // The thread's exit code once it has finished (-1 before): what the handler's OnThreadExit
    // answered. The game's one thread does not look at it; it is part of what a thread reports.
    int GetExitCode() const;
    // How long the destructor waits for the thread; tests shorten it.
    void SetStopWaitMs(int ms) { m_stopWaitMs = ms; }

    // State shared with the thread, so a detached thread never touches a destroyed object.
    struct Shared;

private:
    static int RunThread(Shared& shared);

    CMyThreadHandler* m_handler;
    uint64_t m_threadId = 0;
    int m_stopWaitMs = kStopWaitMs;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
