// Opens a web page in the desktop's browser.
#pragma once

#include <string>

namespace pw {

// Hands an address to the desktop's launcher ("xdg-open", found on PATH) as one argument of its
// own, with no shell between: nothing in the address is ever read as a command. One launcher at a
// time; it is collected once it has ended so that no finished process is left behind. A launcher
// may run as long as the browser it started, so nobody waits for it.
class UrlOpener {
public:
    static constexpr const char* kDesktopLauncher = "xdg-open";

    explicit UrlOpener(std::string launcher = kDesktopLauncher);
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Starts the launcher for url; false when the one started before is still busy, or (logged)
    // when it cannot start.
    [[nodiscard]] bool Open(const std::string& url);
    // Collects the launcher once it has ended (wait: until it has).
    void Reap(bool wait);
    // The launcher's process id, 0 when none is outstanding.
    int GetPid() const { return m_pid; }

private:
    std::string m_launcher;
    int m_pid = 0;
};

}  // namespace pw
