// Player settings in the profile file in the user data folder.
#include "MDevice/MDeviceLib/Core/Settings.h"

#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/Core/ProfileFile.h"

// Each call reloads the file, and null names become empty strings. Because the sentinel is also
// the default, a stored 444444 reads as missing and returns 0.
int ReadSettingInt(const char* fileName, const char* section, const char* key, int& value)
{
    const pw::ProfileFile profile(pw::UserDataFile(fileName ? fileName : ""));
    value = profile.GetInt(section ? section : "", key ? key : "", kSettingMissing);
    if (value != kSettingMissing) return 1;
    pw::DebugOutput(pw::Format("%s [%s] %s not found.", fileName, section, key).c_str());
    return 0;
}

int WriteSettingInt(const char* fileName, const char* section, const char* key, int value)
{
    // A one-key list, so the same null checks and the single save apply.
    return WriteSettingInts(fileName, section, {{key, value}});
}

int WriteSettingInts(const char* fileName, const char* section, std::initializer_list<SettingInt> values)
{
    if (!fileName || !section) return 0;
    // All keys are checked before the file is loaded, so one null key means nothing at all is
    // written.
    for (const SettingInt& setting : values)
        if (!setting.key) return 0;
    // Loads the current file, changes only these keys and rewrites the whole file once, so other
    // sections and comments survive.
    pw::ProfileFile profile(pw::UserDataFile(fileName));
    for (const SettingInt& setting : values)
        profile.SetString(section, setting.key, pw::Format("%ld", static_cast<long>(setting.value)));
    return profile.Save() ? 1 : 0;
}

int ReadSettingString(const char* fileName, const char* section, const char* key, std::string& value)
{
    if (!fileName || !section || !key) return 0;
    // The file is read afresh on every call, so writes from other calls are seen at once.
    const pw::ProfileFile profile(pw::UserDataFile(fileName));
    return profile.GetString(section, key, value) ? 1 : 0;
}

int WriteSettingString(const char* fileName, const char* section, const char* key, const std::string& value)
{
    if (!fileName || !section || !key) return 0;
    // One line per value: a line break would start a key of its own.
    if (value.find_first_of("\r\n") != std::string::npos) return 0;
    pw::ProfileFile profile(pw::UserDataFile(fileName));
    profile.SetString(section, key, value);
    return profile.Save() ? 1 : 0;
}
