// Where the program finds its own files and where it writes the player's files.
#include "MDevice/MDeviceLib/Core/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace pw {
namespace {

constexpr size_t kPathRoom = 260;

std::mutex g_overrideMutex;
std::string g_exeDirOverride;
std::string g_userDirOverride;

std::string Overridden(const std::string& value)
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    return value;
}

bool IsWritableDir(const std::string& dir)
{
    return !dir.empty() && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string XdgDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/pairwick";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pairwick";
    return "/tmp/pairwick";
}

}  // namespace

std::string ExecutableDir()
{
    if (std::string dir = Overridden(g_exeDirOverride); !dir.empty()) return dir;
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    return exe.parent_path().string();
}

std::string UserDataDir()
{
    if (std::string dir = Overridden(g_userDirOverride); !dir.empty()) return dir;
    const std::string exeDir = ExecutableDir();
    if (IsWritableDir(exeDir)) return exeDir;
    const std::string dir = XdgDataDir();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return dir;
}

std::string UserDataFile(const std::string& fileName)
{
    return UserDataDir() + "/" + fileName;
}

void SetExecutableDirOverride(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_exeDirOverride = dir;
}

void SetUserDataDirOverride(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_userDirOverride = dir;
}

}  // namespace pw

const char* GetModuleDirFile(const char* fileName)
{
    static char buffer[pw::kPathRoom];
    const std::string path = pw::ExecutableDir() + "/" + (fileName ? fileName : "");
    std::strncpy(buffer, path.c_str(), sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}
