// Replacing a file without ever leaving a half-written one behind.
#include "MDevice/MDeviceLib/Core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace pw {
namespace {

bool WriteAll(int fd, const char* bytes, size_t size)
{
    // write may store fewer bytes than asked, so it loops; an interrupted call is retried, any
    // other error gives false.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size)
{
    // The temporary name sits beside the target so the rename stays within one file system;
    // mkstemp fills in the Xs.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // fsync comes before the rename, so the new name never points at data not yet on disk.
    const bool written = WriteAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // Player files are readable like any ordinary file, not mkstemp's owner-only 0600.
    ::fchmod(fd, 0644);
    const bool closed = ::close(fd) == 0;
    // On any failure the temporary file is removed and the target is never touched.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace pw
