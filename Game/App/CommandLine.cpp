// The program's command line: the options a player can give, and what help, version and a
// refused command line print.
#include "Game/App/CommandLine.h"

#include <cstring>
#include <string_view>

namespace pw {
namespace {

// What a player types to start the game; the shell's own name when it started us otherwise.
constexpr const char* kDefaultProgramName = "pairwick";

// Printed after the line "Usage: <program> [--fullscreen | --windowed]" when help is asked for.
// Its option list is the set of arguments ApplyArgument accepts.
constexpr const char* kHelpBody =
    "Match pairs of tiles joined by a line with at most two turns.\n"
    "\n"
    "  --fullscreen   start in full screen\n"
    "  --windowed     start in a window\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "The screen mode the game has when it closes is used at the next start.\n"
    "Alt+Enter switches between the window and full screen while playing.\n"
    "Files and environment: see pairwick(6).\n";

// Read per argument, so the last screen-mode option wins and any unknown one refuses all.
bool ApplyArgument(std::string_view argument, CommandLine& commandLine)
{
    // Options match only as whole, case-sensitive words, so "--FULLSCREEN" or "--fullscreen=1"
    // fall through to the refusal.
    if (argument == "--fullscreen") {
        commandLine.mode = StartMode::FullScreen;
    } else if (argument == "--windowed") {
        commandLine.mode = StartMode::Windowed;
    } else if (argument == "--help" || argument == "-h") {
        commandLine.action = StartAction::ShowHelp;
    } else if (argument == "--version") {
        // Help outranks version whatever their order. "--version --help" and "--help --version"
        // both end as ShowHelp, because --help always overwrites the action and --version never
        // replaces it.
        if (commandLine.action != StartAction::ShowHelp) commandLine.action = StartAction::ShowVersion;
    } else {
        // False makes ParseCommandLine drop everything read so far.
        return false;
    }
    return true;
}

std::string ProgramName(const char* programPath)
{
    // A null or empty argv[0] names the program by the default.
    if (!programPath || !*programPath) return kDefaultProgramName;
    const char* slash = std::strrchr(programPath, '/');
    // "/usr/games/pairwick" gives "pairwick". A path ending in '/' leaves an empty name, which
    // also falls back to the default.
    const char* name = slash ? slash + 1 : programPath;
    return *name ? name : kDefaultProgramName;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine commandLine;
    // A null argv counts as no arguments, and argv[0] is skipped.
    for (int i = 1; argv && i < argc; ++i) {
        // A null entry becomes "", which no option matches, so it is refused with an empty
        // offending string.
        const char* argument = argv[i] ? argv[i] : "";
        if (!ApplyArgument(argument, commandLine)) {
            // A fresh CommandLine drops modes read earlier: "--windowed --bogus" gives
            // RefuseUsage, mode FromSettings, offending "--bogus".
            CommandLine refused;
            refused.action = StartAction::RefuseUsage;
            refused.offending = argument;
            return refused;
        }
    }
    return commandLine;
}

int RunCommandLineAction(const CommandLine& commandLine, const char* programPath, std::FILE* out, std::FILE* err)
{
    const std::string program = ProgramName(programPath);
    // Play prints nothing and returns 0.
    switch (commandLine.action) {
    case StartAction::ShowHelp:
        std::fprintf(out, "Usage: %s [--fullscreen | --windowed]\n%s", program.c_str(), kHelpBody);
        return 0;
    case StartAction::ShowVersion: std::fprintf(out, "Pairwick %s\n", PAIRWICK_VERSION); return 0;
    case StartAction::RefuseUsage:
        std::fprintf(err, "%s: unknown option '%s'\nUsage: %s [--fullscreen | --windowed | --help | --version]\n",
                     program.c_str(), commandLine.offending.c_str(), program.c_str());
        return kUsageExitStatus;
    case StartAction::Play: break;
    }
    return 0;
}

int FullScreenOverride(StartMode mode)
{
    switch (mode) {
    case StartMode::FullScreen: return 1;
    case StartMode::Windowed: return 0;
    case StartMode::FromSettings: break;
    }
    // Reached only for FromSettings.
    return -1;
}

}  // namespace pw
