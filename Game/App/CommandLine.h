// The program's command line: the options a player can give, and what help, version and a
// refused command line print.
#pragma once

#include <cstdio>
#include <string>

namespace pw {

enum class StartAction { Play, ShowHelp, ShowVersion, RefuseUsage };
// How the window starts: as the settings say, or as an option asked.
enum class StartMode { FromSettings, FullScreen, Windowed };

struct CommandLine {
    StartAction action = StartAction::Play;
    StartMode mode = StartMode::FromSettings;
    std::string offending;  // the argument that was not understood
};

// The exit status of a command line that cannot be understood (the shells' convention).
inline constexpr int kUsageExitStatus = 2;

// argv[0] is the program; an unknown argument anywhere refuses the whole command line.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// For every action but Play: prints help or version to out, or the refusal and a usage line to
// err, naming the program by the last part of programPath. Returns the exit status.
int RunCommandLineAction(const CommandLine& commandLine, const char* programPath, std::FILE* out, std::FILE* err);

// The window system's start-mode override: -1 as the settings say, 1 full screen, 0 a window.
int FullScreenOverride(StartMode mode);

}  // namespace pw
