// The error log: dated text files that roll over when they grow large.
#include "MDevice/MDeviceLib/Core/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Paths.h"

namespace pw {
namespace {

constexpr size_t kLogMessageRoom = 1023;

std::mutex g_settingsMutex;
LogSettings g_settings;

LogSettings CurrentSettings()
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return g_settings;
}

// The configured folder, or the player's state folder, made on first use so that a run that
// logs nothing leaves nothing behind. When it cannot be made the record is lost like any record
// whose file cannot be opened; it never falls back to wherever the program was started.
LogSettings LogSettingsInForce()
{
    LogSettings settings = CurrentSettings();
    if (settings.folder.empty()) {
        settings.folder = LogDir();
        CreatePrivateDirs(settings.folder);
    }
    return settings;
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

// Moves the full file aside unless the rotated name already exists: a log is never replaced.
void RollOver(const std::string& path, const std::string& rotated)
{
    if (::access(rotated.c_str(), F_OK) == 0) return;
    // link() fails when the target exists, so a racing writer cannot be overwritten either.
    if (::link(path.c_str(), rotated.c_str()) == 0) ::unlink(path.c_str());
}

void AppendRecord(const char* prefix, const std::string& message)
{
    const time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);

    DebugOutput(message.c_str());
    DebugOutput("\n");

    const LogSettings settings = LogSettingsInForce();
    const std::string date = Format("%d-%d-%d", local.tm_year, local.tm_mon + 1, local.tm_mday);
    const std::string path = InFolder(settings.folder, Format("%s %s.log", prefix, date.c_str()));
    FILE* file = std::fopen(path.c_str(), "a+");
    if (!file) return;
    char stamp[64];
    ctime_r(&now, stamp);
    std::fprintf(file, "%s -- %s\n", message.c_str(), stamp);
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fclose(file);

    if (length >= 0 && static_cast<uint64_t>(length) >= settings.rolloverBytes) {
        const unsigned timeOfDay = static_cast<unsigned>(local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec);
        RollOver(path, InFolder(settings.folder, Format("%s %s.%u.log", prefix, date.c_str(), timeOfDay)));
    }
}

}  // namespace

LogSettings SetLogSettings(const LogSettings& settings)
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    LogSettings previous = g_settings;
    g_settings = settings;
    return previous;
}

void DebugOutput(const char* text)
{
    if (text && std::getenv("PAIRWICK_DEBUG")) std::fputs(text, stderr);
}

}  // namespace pw

namespace {
void VWriteLog(const char* prefix, const char* format, va_list args)
{
    std::string message = pw::VFormat(format, args);
    if (message.size() > pw::kLogMessageRoom) message.resize(pw::kLogMessageRoom);
    pw::AppendRecord(prefix, message);
}
}  // namespace

void WriteLog(const char* prefix, const char* format, ...)
{
    if (!prefix || !format) return;
    va_list args;
    va_start(args, format);
    VWriteLog(prefix, format, args);
    va_end(args);
}

void LogError(const char* format, ...)
{
    if (!format) return;
    va_list args;
    va_start(args, format);
    VWriteLog("error", format, args);
    va_end(args);
}
