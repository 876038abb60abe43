// CIniReader: required keys, defaults and the fatal message for missing definitions.
#include "Game/Definitions/IniReader.h"

#include "MDevice/MDeviceLib/Ini/IniValues.h"

CIniReader& CIniReader::Instance()
{
    // A function-local static, made on first call and shared by every later call.
    static CIniReader instance;
    return instance;
}

void CIniReader::SetIniFileName(const char* fileName)
{
    // A null pointer keeps the file name set before.
    if (fileName) m_strIniFileName = fileName;
}

void CIniReader::SetAppName(const char* appName)
{
    if (appName) m_strAppName = appName;
}

// Reads from the current section set by SetAppName.
int CIniReader::ReadInt(const char* keyName, int mustExist, int defaultValue)
{
    return ReadInt(m_strAppName.c_str(), keyName, mustExist, defaultValue);
}

int CIniReader::ReadInt(const char* appName, const char* keyName, int mustExist, int defaultValue)
{
    // Starts as the default, and on failure the default is returned rather than anything GetInt
    // may have stored.
    int value = defaultValue;
    // With no store set, every key counts as not found.
    const bool found = m_pIniFile && m_pIniFile->GetInt(m_strIniFileName.c_str(), appName, keyName, &value);
    if (!found) {
        // Only required keys are reported. Optional ones quietly take the default.
        if (mustExist) pw::ReportMissingIniKey(m_strIniFileName.c_str(), appName, keyName);
        return defaultValue;
    }
    return value;
}

int CIniReader::ReadBool(const char* keyName, int mustExist, int defaultValue)
{
    return ReadBool(m_strAppName.c_str(), keyName, mustExist, defaultValue);
}

int CIniReader::ReadBool(const char* appName, const char* keyName, int mustExist, int defaultValue)
{
    // Any nonzero integer counts as true: 5 and -1 both give 1.
    return ReadInt(appName, keyName, mustExist, defaultValue) != 0 ? 1 : 0;
}

std::string CIniReader::ReadStr(const char* keyName, int mustExist, const char* defaultValue)
{
    return ReadStr(m_strAppName.c_str(), keyName, mustExist, defaultValue);
}

std::string CIniReader::ReadStr(const char* appName, const char* keyName, int mustExist, const char* defaultValue)
{
    std::string value;
    const bool found = m_pIniFile && m_pIniFile->GetValue(m_strIniFileName.c_str(), appName, keyName, value);
    if (!found) {
        if (mustExist) pw::ReportMissingIniKey(m_strIniFileName.c_str(), appName, keyName);
        // A null default gives an empty string, because a std::string cannot be built from a null
        // pointer.
        return defaultValue ? defaultValue : "";
    }
    return value;
}

MIniPoint CIniReader::ReadPoint(const char* keyName, int mustExist, int defaultX, int defaultY)
{
    return ReadPoint(m_strAppName.c_str(), keyName, mustExist, defaultX, defaultY);
}

MIniPoint CIniReader::ReadPoint(const char* appName, const char* keyName, int mustExist, int defaultX, int defaultY)
{
    MIniPoint point{defaultX, defaultY};
    // A missing optional key gives an empty string, which has no comma, so the defaults set above
    // are returned.
    pw::ParseIniPoint(ReadStr(appName, keyName, mustExist, ""), point.x, point.y);
    return point;
}
