// Where the program finds its own files and where it writes the player's files.
#pragma once

#include <string>

// Full path of the named file in the running executable's folder. The result lives in one
// static buffer, overwritten by the next call.
const char* GetModuleDirFile(const char* fileName);

namespace pw {

// The program's own folder inside the XDG data and state folders: the program names it once at
// start-up, before it asks for a path, since the engine serves whichever program links it. Until
// it is named, the XDG folders themselves are used.
void SetAppFolderName(const std::string& name);

// The executable's folder, without a trailing slash.
std::string ExecutableDir();

// The data folder installed with a program in exeDir (…/games -> …/share/games/pairwick): the
// layout is compiled in relative to the program, so an installed tree can move as a whole.
std::string InstalledDataDir(const std::string& exeDir);
// A file the game ships and only reads (its pack, its pointer): beside the executable when it is
// there (a build folder, an unpacked copy), otherwise in the installed data folder. When neither
// has it, the path beside the executable, which is where a build puts it.
std::string GameDataFile(const std::string& fileName);

// The folder the game writes its settings, saved game and best times to: the executable's
// folder when it is writable and not an installed program's folder, otherwise
// $XDG_DATA_HOME/<app folder> (~/.local/share/<app folder>), created when missing.
std::string UserDataDir();
// Whether the player's files can be written at all: false when neither the executable's
// folder nor the XDG data folder takes them (both read-only, or the latter cannot be made).
bool IsUserDataDirWritable();
// UserDataDir() joined with the file name.
std::string UserDataFile(const std::string& fileName);

// The folder logs go to: $XDG_STATE_HOME/<app folder> (~/.local/state/<app folder>); empty (the
// current directory) only when there is no home folder at all. Not created here: a run that
// logs nothing leaves no trace.
std::string LogDir();
// Creates the folder and any missing parents readable by the owner only; true when it exists.
bool CreatePrivateDirs(const std::string& dir);

// Tests point both folders at a temporary one; an empty string restores the real folders.
void SetExecutableDirOverride(const std::string& dir);
void SetUserDataDirOverride(const std::string& dir);

}  // namespace pw
