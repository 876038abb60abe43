// SIGTERM, SIGINT and SIGHUP end the program the way a close does, and always within a grace period.
#pragma once

#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

namespace pw {

// A signal handler may do next to nothing, so the one installed here only notes the signal, arms
// a watchdog timer and wakes a watcher thread through a pipe; the watcher calls the wake handler
// (which asks the main loop to save and end). Should the process still be alive when the grace
// period is over (a frame that hangs, a blocked shutdown), the watchdog ends it with exit code
// 128 + the signal. At most one object has the handlers installed at a time.
class TerminationSignals {
public:
    TerminationSignals() = default;
    // Uninstalls.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Installs the handlers; false (with a log line) when another object has them or the pipe,
    // timer or thread cannot be made.
    bool Install(int graceMs);
    // Puts the previous handlers back and stops the watcher. Once a signal has come the watchdog
    // stays armed: the process is ending, and must end in time even after this.
    void Uninstall();

    // The signal that asked the program to end; 0 while none has.
    int Requested() const;
    // Called on the watcher thread when a signal arrives, or at once when one came before a
    // handler was set; once per request either way. Setting null stops the calls and returns only
    // after a call in progress has finished, so the handler's target may go away after it.
    void SetWakeHandler(std::function<void()> handler);

private:
    void Watch();
    void WakeLocked();

    std::thread m_watcher;
    std::mutex m_lock;
    std::function<void()> m_wake;
    bool m_woken = false;
    bool m_installed = false;
    int m_pipe[2] = {-1, -1};
    struct sigaction m_previous[3] = {};
    struct sigaction m_previousAlarm = {};
};

}  // namespace pw
