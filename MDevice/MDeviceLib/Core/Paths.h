// Where the program finds its own files and where it writes the player's files.
#pragma once

#include <string>

// Full path of the named file in the running executable's folder. The result lives in one
// static buffer, overwritten by the next call.
const char* GetModuleDirFile(const char* fileName);

namespace pw {

// The executable's folder, without a trailing slash.
std::string ExecutableDir();

// The folder the game writes its settings, saved game and best times to: the executable's
// folder when it is writable, otherwise $XDG_DATA_HOME/pairwick (~/.local/share/pairwick),
// created when missing.
std::string UserDataDir();
// UserDataDir() joined with the file name.
std::string UserDataFile(const std::string& fileName);

// Tests point both folders at a temporary one; an empty string restores the real folders.
void SetExecutableDirOverride(const std::string& dir);
void SetUserDataDirOverride(const std::string& dir);

}  // namespace pw
