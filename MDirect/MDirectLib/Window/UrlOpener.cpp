// Opens a web page in the desktop's browser through its launcher, started without a shell.
#include "MDirect/MDirectLib/Window/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <utility>

#include "MDevice/MDeviceLib/Core/Log.h"

extern char** environ;

namespace pw {

UrlOpener::UrlOpener(std::string launcher) : m_launcher(std::move(launcher)) {}

bool UrlOpener::Open(const std::string& url)
{
    Reap(false);
    if (m_pid > 0) {
        return false;  // the launcher started last time is still busy
    }
    // An argument vector and no shell: the address is never parsed as a command line.
    std::string program = m_launcher;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, m_launcher.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        LogError("Cannot start %s for %s (error %d)", m_launcher.c_str(), url.c_str(), error);
        return false;
    }
    m_pid = pid;
    return true;
}

void UrlOpener::Reap(bool wait)
{
    if (m_pid <= 0) {
        return;
    }
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    // Ended (collected) or no longer ours to collect (an error): either way none is outstanding.
    if (result != 0) {
        m_pid = 0;
    }
}

}  // namespace pw
