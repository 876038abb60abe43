// Termination signals: an async-signal-safe handler, a watcher thread that wakes the main loop,
// and a watchdog timer that ends the process when the main loop does not.
#include "MDevice/MDeviceLib/Device/TerminationSignals.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "MDevice/MDeviceLib/Core/Log.h"

namespace pw {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The watchdog rides on SIGALRM: nothing else in the program uses it.
constexpr int kWatchdogSignal = SIGALRM;
// What the watcher reads: a signal came, or the watcher is to stop.
constexpr char kSignalByte = 1;
constexpr char kStopByte = 0;

// A signal handler can reach nothing but statics, so these few live here; Install and Uninstall
// of the one installed object are the only writers outside the handlers.
std::atomic<TerminationSignals*> g_owner{nullptr};
volatile sig_atomic_t g_signal = 0;
int g_pipeWrite = -1;
int g_graceMs = 0;
timer_t g_watchdog{};
bool g_hasWatchdog = false;

void OnTerminationSignal(int signal)
{
    const int savedErrno = errno;
    if (g_signal == 0) {
        g_signal = signal;
        if (g_hasWatchdog) {
            itimerspec due{};
            due.it_value.tv_sec = g_graceMs / 1000;
            due.it_value.tv_nsec = static_cast<long>(g_graceMs % 1000) * 1000000L;
            timer_settime(g_watchdog, 0, &due, nullptr);
        }
    }
    if (g_pipeWrite >= 0) (void)!write(g_pipeWrite, &kSignalByte, 1);
    errno = savedErrno;
}

void OnWatchdog(int)
{
    static const char kMessage[] = "Pairwick: still running after a termination signal; ending now\n";
    (void)!write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(128 + g_signal);
}

bool SetHandler(int signal, void (*handler)(int), struct sigaction* previous)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Reads and writes that the signal interrupts go on: the main loop decides when to stop.
    action.sa_flags = SA_RESTART;
    return sigaction(signal, &action, previous) == 0;
}

}  // namespace

TerminationSignals::~TerminationSignals() { Uninstall(); }

bool TerminationSignals::Install(int graceMs)
{
    TerminationSignals* none = nullptr;
    if (!g_owner.compare_exchange_strong(none, this)) {
        LogError("signals: termination signals are already being watched");
        return false;
    }
    if (pipe2(m_pipe, O_CLOEXEC) != 0) {
        LogError("signals: no pipe for the watcher (errno %d)", errno);
        g_owner = nullptr;
        return false;
    }
    // The handler must never block on a full pipe; one byte waiting is wake-up enough.
    fcntl(m_pipe[1], F_SETFL, O_NONBLOCK);
    g_signal = 0;
    g_graceMs = graceMs;
    g_pipeWrite = m_pipe[1];
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = kWatchdogSignal;
    g_hasWatchdog = timer_create(CLOCK_MONOTONIC, &expiry, &g_watchdog) == 0;
    if (!g_hasWatchdog) LogError("signals: no watchdog timer (errno %d)", errno);
    SetHandler(kWatchdogSignal, OnWatchdog, &m_previousAlarm);
    m_woken = false;
    m_watcher = std::thread([this] { Watch(); });
    for (size_t i = 0; i < std::size(kSignals); ++i) SetHandler(kSignals[i], OnTerminationSignal, &m_previous[i]);
    m_installed = true;
    return true;
}

void TerminationSignals::Uninstall()
{
    if (!m_installed) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &m_previous[i], nullptr);
    (void)!write(m_pipe[1], &kStopByte, 1);
    m_watcher.join();
    g_pipeWrite = -1;
    close(m_pipe[0]);
    close(m_pipe[1]);
    m_pipe[0] = m_pipe[1] = -1;
    if (g_signal == 0) {
        if (g_hasWatchdog) timer_delete(g_watchdog);
        g_hasWatchdog = false;
        sigaction(kWatchdogSignal, &m_previousAlarm, nullptr);
    }
    m_installed = false;
    g_owner = nullptr;
}

int TerminationSignals::Requested() const { return g_owner.load() == this ? static_cast<int>(g_signal) : 0; }

void TerminationSignals::SetWakeHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_wake = std::move(handler);
    if (Requested() != 0) WakeLocked();
}

void TerminationSignals::WakeLocked()
{
    if (m_woken || !m_wake) return;
    m_woken = true;
    m_wake();
}

void TerminationSignals::Watch()
{
    for (;;) {
        char byte = kStopByte;
        const ssize_t got = read(m_pipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == kStopByte) return;
        std::lock_guard<std::mutex> guard(m_lock);
        WakeLocked();
    }
}

}  // namespace pw
