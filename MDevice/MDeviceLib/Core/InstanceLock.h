// One running copy per user-data folder: an advisory lock on a file in that folder.
#pragma once

#include <string>

namespace pw {

class InstanceLock {
public:
    enum class Result {
        Acquired,       // this copy holds the folder
        HeldElsewhere,  // another running copy holds it
        Unavailable,    // no lock file can be made there (the folder is missing or not writable)
    };

    // The lock file's name inside the folder.
    static constexpr const char* kFileName = "Pairwick.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the folder's lock without waiting; a lock already held by this object is let go
    // first. The kernel drops the lock when the process ends, however it ends, so a crashed
    // copy never keeps the next one out.
    Result Acquire(const std::string& folder);
    void Release();

private:
    int m_fd = -1;
};

}  // namespace pw
