// Where the program finds its own files and where it writes the player's files.
#include "MDevice/MDeviceLib/Core/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
std::string g_appFolderName;

std::string Overridden(const std::string& value)
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    return value;
}

bool IsWritableDir(const std::string& dir) { return !dir.empty() && ::access(dir.c_str(), W_OK | X_OK) == 0; }

// Relative XDG folders are invalid and must be ignored, so only absolute values count.
const char* AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value == '/' ? value : nullptr;
}

// The program's own folder inside a shared one.
std::string AppFolderIn(const std::string& shared)
{
    const std::string name = Overridden(g_appFolderName);
    return name.empty() ? shared : shared + "/" + name;
}

std::string XdgDataDir()
{
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME")) return AppFolderIn(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return AppFolderIn(std::string(home) + "/.local/share");
    return AppFolderIn("/tmp");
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

std::string InstalledDataDir(const std::string& exeDir)
{
    return (std::filesystem::path(exeDir) / PAIRWICK_DATA_FROM_EXE).lexically_normal().string();
}

std::string GameDataFile(const std::string& fileName)
{
    const std::string exeDir = ExecutableDir();
    const std::string beside = exeDir + "/" + fileName;
    if (::access(beside.c_str(), F_OK) == 0) return beside;
    const std::string installed = InstalledDataDir(exeDir) + "/" + fileName;
    if (::access(installed.c_str(), F_OK) == 0) return installed;
    return beside;
}

namespace {
bool IsInstalled(const std::string& exeDir)
{
    std::error_code error;
    return std::filesystem::is_directory(InstalledDataDir(exeDir), error);
}
}  // namespace

std::string UserDataDir()
{
    if (std::string dir = Overridden(g_userDirOverride); !dir.empty()) return dir;
    const std::string exeDir = ExecutableDir();
    // An installed program's folder is never written to, even by root, for whom /usr/games is
    // writable: the package manager owns it and would leave the player's files behind.
    if (IsWritableDir(exeDir) && !IsInstalled(exeDir)) return exeDir;
    const std::string dir = XdgDataDir();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return dir;
}

bool IsUserDataDirWritable()
{
    std::error_code error;
    const std::string dir = UserDataDir();
    return std::filesystem::is_directory(dir, error) && IsWritableDir(dir);
}

std::string UserDataFile(const std::string& fileName) { return UserDataDir() + "/" + fileName; }

std::string LogDir()
{
    if (const char* xdg = AbsoluteEnv("XDG_STATE_HOME")) return AppFolderIn(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return AppFolderIn(std::string(home) + "/.local/state");
    return std::string();
}

bool CreatePrivateDirs(const std::string& dir)
{
    if (dir.empty()) return true;
    // Each missing level is made with mode 0700 (as the XDG folders want), which
    // std::filesystem::create_directories cannot do; existing levels are left as they are.
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string level = dir.substr(0, slash);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    std::error_code error;
    return std::filesystem::is_directory(dir, error);
}

void SetAppFolderName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_appFolderName = name;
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
