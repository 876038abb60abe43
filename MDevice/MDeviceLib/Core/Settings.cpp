// Player settings in the profile file in the user data folder.
#include "MDevice/MDeviceLib/Core/Settings.h"

#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/Core/ProfileFile.h"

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
    if (!fileName || !section || !key) return 0;
    pw::ProfileFile profile(pw::UserDataFile(fileName));
    profile.SetString(section, key, pw::Format("%ld", static_cast<long>(value)));
    return profile.Save() ? 1 : 0;
}
