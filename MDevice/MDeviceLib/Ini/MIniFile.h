// The INI store: parses INI files on first use through MFile, keeps them cached for the run,
// answers look-ups and rewrites a whole file when a value is written.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "MDevice/MDeviceLib/Ini/NormalizeName.h"

class MFile;

namespace pw {
// The must-exist flag of the reading family (ReadInt, ReadBool, ReadStr, ReadPoint): a required
// key that is missing ends the program; an optional one gives the default.
inline constexpr int kIniRequired = 1;
inline constexpr int kIniOptional = 0;
}  // namespace pw

// A point read with ReadPoint ("x, y").
struct MIniPoint {
    int x = 0;
    int y = 0;
};

// File, section ("app") and key names are compared in NormalizeName form. Not thread-safe: the
// cache and the enumeration position serve one thread at a time.
class MIniFile {
public:
    using Section = std::map<std::string, std::string>;   // normalized key -> value
    using ParsedFile = std::map<std::string, Section>;    // normalized section -> section
    using FileCache = std::map<std::string, ParsedFile>;  // normalized file name -> file

    MIniFile();
    virtual ~MIniFile();
    MIniFile(const MIniFile&) = delete;
    MIniFile& operator=(const MIniFile&) = delete;

    // 1 when found; the value as "0x..." hexadecimal (longer than 2 characters) or as atol.
    // value is untouched when not found.
    virtual int GetInt(const char* fileName, const char* appName, const char* keyName, int* value);
    // 1 when found; copies the value with its terminating zero into buffer, cut to
    // bufferSize - 1 characters when longer (nothing is written when bufferSize is 0).
    virtual int GetStr(const char* fileName, const char* appName, const char* keyName, char* buffer, size_t bufferSize);
    // Set the value and rewrite the whole file through MFile::SaveFile under fileName as given.
    // A file that cannot be loaded, or no MFile, is fatal.
    virtual void WriteInt(const char* fileName, const char* appName, const char* keyName, int value);
    virtual void WriteStr(const char* fileName, const char* appName, const char* keyName, const char* value);
    // Number of sections, 0 when the file cannot be loaded.
    virtual int GetAppCount(const char* fileName);
    // Section enumeration in ascending normalized order; null when the file cannot be loaded /
    // after the last section. The returned names stay valid while the cache lives.
    virtual const char* FindFirstApp(const char* fileName);
    virtual const char* FindNextApp();
    // The current file and section of the reading family; null leaves them unchanged.
    virtual void SetIniFileName(const char* fileName);
    virtual void SetAppName(const char* appName);
    // The reading family: the default when not found; not found with mustExist set is fatal
    // ("%s : %s : %s  not find!!" with the current file, the section and the key).
    virtual int ReadInt(const char* keyName, int mustExist, int defaultValue);
    virtual int ReadInt(const char* appName, const char* keyName, int mustExist, int defaultValue);
    virtual int ReadBool(const char* keyName, int mustExist, int defaultValue);
    virtual int ReadBool(const char* appName, const char* keyName, int mustExist, int defaultValue);
    // The value, or the default (null gives an empty string) when not found. Each call returns
    // its own string, so one read never changes what an earlier one gave.
    virtual std::string ReadStr(const char* keyName, int mustExist, const char* defaultValue);
    virtual std::string ReadStr(const char* appName, const char* keyName, int mustExist, const char* defaultValue);
    // "x, y" as ParseIniPoint reads it; text without a comma gives the defaults.
    virtual MIniPoint ReadPoint(const char* keyName, int mustExist, int defaultX, int defaultY);
    virtual MIniPoint ReadPoint(const char* appName, const char* keyName, int mustExist, int defaultX, int defaultY);

    // The file interface the store loads and saves through (not owned); null until the device
    // has opened its file system. Returns 1.
    int SetMFile(MFile* file);
    // Empties the cache (device shutdown).
    void ClearAll();

    // The whole value without any length limit: 1 when found.
    int GetValue(const char* fileName, const char* appName, const char* keyName, std::string& value);

    // The parse of INI text into sections, exposed for the fuzz target and tests.
    static ParsedFile Parse(const char* text, size_t size);
    // The text WriteStr saves for a parsed file.
    static std::string Format(const ParsedFile& file);

private:
    const ParsedFile* FindFile(const char* fileName);
    ParsedFile* FindFileForUpdate(const std::string& normalizedName);
    bool LoadAndCache(const std::string& normalizedName);
    const std::string* FindValue(const char* fileName, const char* appName, const char* keyName);

    FileCache m_mapIniFileName;
    MFile* m_pMFile = nullptr;
    std::string m_strIniFileName;
    std::string m_strAppName;
    FileCache::const_iterator m_FindFileNameMapIter;
    ParsedFile::const_iterator m_FindAppIter;
    bool m_bFinding = false;
};
