// The error log: dated text files that roll over when they grow large.
#pragma once

#include <cstdint>
#include <string>

// Appends one record "message -- ctime" to "<prefix> <year-1900>-<month>-<day>.log".
void WriteLog(const char* prefix, const char* format, ...) __attribute__((format(printf, 2, 3)));
// WriteLog with the prefix "error".
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace pw {

// A file that reaches this many bytes is moved to its rotated name after the record.
inline constexpr uint64_t kLogRolloverBytes = 0x1400000;

// Where log files go and when they roll over. The defaults are the player's state folder
// (LogDir) and kLogRolloverBytes; tests point the folder at a temporary one and lower the
// threshold.
struct LogSettings {
    std::string folder;  // empty: LogDir(), created when the first record is written
    uint64_t rolloverBytes = kLogRolloverBytes;
};
LogSettings SetLogSettings(const LogSettings& settings);

// Debug output channel: stderr, only when PAIRWICK_DEBUG is set in the environment.
void DebugOutput(const char* text);

}  // namespace pw
