// The game's name, as the window, the message boxes and the settings file carry it.
#pragma once

namespace pw {

inline constexpr const char* kGameName = "Pairwick";
// The settings file is the application name followed by ".ini"; its section is
// kAppSettingsSection (MDevice/MDeviceLib/Core/Constants.h).
inline constexpr const char* kGameSettingsFile = "Pairwick.ini";

}  // namespace pw
