// CIniReader: the game's reader of its definitions over the INI store, with its own current
// file and section so that the game's reading never moves the store's own position.
#pragma once

#include <string>

#include "MDevice/MDeviceLib/Ini/MIniFile.h"

class CIniReader {
public:
    // The program's one reader, created on first use.
    static CIniReader& Instance();

    // The INI store the values come from (not owned). Without one every key is missing.
    void SetIniFile(MIniFile* pIniFile) { m_pIniFile = pIniFile; }
    MIniFile* GetIniFile() const { return m_pIniFile; }

    // The current file and section; null leaves them unchanged.
    void SetIniFileName(const char* fileName);
    void SetAppName(const char* appName);
    const std::string& GetAppName() const { return m_strAppName; }

    // Each read gives the default when the key is missing and mustExist is 0; a missing key
    // with mustExist 1 is fatal: "%s : %s : %s  not find!!" (file, section, key).
    // Integers: "0x" followed by hexadecimal digits, otherwise decimal (atol).
    int ReadInt(const char* keyName, int mustExist, int defaultValue);
    int ReadInt(const char* appName, const char* keyName, int mustExist, int defaultValue);
    int ReadBool(const char* keyName, int mustExist, int defaultValue);
    int ReadBool(const char* appName, const char* keyName, int mustExist, int defaultValue);
    std::string ReadStr(const char* keyName, int mustExist, const char* defaultValue);
    std::string ReadStr(const char* appName, const char* keyName, int mustExist, const char* defaultValue);
    // "x, y" as ParseIniPoint reads it. No comma gives the defaults.
    MIniPoint ReadPoint(const char* keyName, int mustExist, int defaultX, int defaultY);
    MIniPoint ReadPoint(const char* appName, const char* keyName, int mustExist, int defaultX, int defaultY);

private:
    MIniFile* m_pIniFile = nullptr;
    std::string m_strIniFileName;
    std::string m_strAppName;
};
