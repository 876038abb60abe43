// One running copy per user-data folder: flock on a file that stays in the folder.
#include "MDevice/MDeviceLib/Core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pw {

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Result InstanceLock::Acquire(const std::string& folder)
{
    Release();
    const std::string path = folder + "/" + kFileName;
    // Close-on-exec: a web browser the game starts must not inherit the lock and keep the
    // next start out after the game has ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Result::Unavailable;
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldElsewhere : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Acquired;
}

void InstanceLock::Release()
{
    if (m_fd >= 0) {
        // Closing the only descriptor of the open file lets go of the lock. The file itself
        // stays: removing it could let a third copy lock a new file while a second one still
        // holds the old, unlinked one.
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace pw
