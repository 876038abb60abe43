// The command line: which options start the game how, what help and version print, and how an
// argument the game does not know is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Game/App/CommandLine.h"

namespace {

using pw::StartAction;
using pw::StartMode;

// Puts a program path in front as argv[0], so each case lists only the arguments after it.
pw::CommandLine Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "/usr/games/pairwick");
    return pw::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// What RunCommandLineAction printed on each stream, and the status it returned.
struct Printed {
    // Stays -1 unless RunCommandLineAction returns a status.
    int status = -1;
    std::string out;
    std::string err;
};

// Rewinds the temporary file the action wrote to, reads every byte up to EOF and closes it, so the
// FILE must not be used again.
std::string Drain(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// Two temporary files capture what the action writes on each stream. The program path only
// supplies the name in messages: "./build/Pairwick" gives "Pairwick:" and "Usage: Pairwick", while
// the default gives "Usage: pairwick".
Printed RunAction(const pw::CommandLine& commandLine, const char* program = "/usr/games/pairwick")
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Printed printed;
    printed.status = pw::RunCommandLineAction(commandLine, program, out, err);
    printed.out = Drain(out);
    printed.err = Drain(err);
    return printed;
}

TEST(CommandLine, OptionsChooseWhatTheProgramDoes)
{
    struct Case {
        std::vector<const char*> args;
        StartAction action;
        StartMode mode;
        std::string offending;
    };
    // Only exact spellings are accepted: "--full", "-f", a bare file name and "--fullscreen=yes"
    // are all refused. An empty argument is refused too, though its offending text is then empty.
    // With help, the screen mode given before it is still recorded.
    const Case cases[] = {
        {{}, StartAction::Play, StartMode::FromSettings, ""},
        {{"--fullscreen"}, StartAction::Play, StartMode::FullScreen, ""},
        {{"--windowed"}, StartAction::Play, StartMode::Windowed, ""},
        // The last of two screen modes counts, so an alias can be overridden by a later option.
        {{"--windowed", "--fullscreen"}, StartAction::Play, StartMode::FullScreen, ""},
        {{"--help"}, StartAction::ShowHelp, StartMode::FromSettings, ""},
        {{"-h"}, StartAction::ShowHelp, StartMode::FromSettings, ""},
        {{"--version"}, StartAction::ShowVersion, StartMode::FromSettings, ""},
        {{"--fullscreen", "--help"}, StartAction::ShowHelp, StartMode::FullScreen, ""},
        // Anything unknown refuses the whole command line, even after help was asked for.
        {{"--help", "--bogus"}, StartAction::RefuseUsage, StartMode::FromSettings, "--bogus"},
        {{"--full"}, StartAction::RefuseUsage, StartMode::FromSettings, "--full"},
        {{"-f"}, StartAction::RefuseUsage, StartMode::FromSettings, "-f"},
        {{"savegame.dat"}, StartAction::RefuseUsage, StartMode::FromSettings, "savegame.dat"},
        {{"--fullscreen=yes"}, StartAction::RefuseUsage, StartMode::FromSettings, "--fullscreen=yes"},
        {{""}, StartAction::RefuseUsage, StartMode::FromSettings, ""},
    };
    for (const Case& c : cases) {
        const pw::CommandLine parsed = Parse(c.args);
        // Failures are labelled with the first argument, or "(none)" for an empty vector.
        const std::string label = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(parsed.action, c.action) << label;
        // A refused command line leaves the mode unchecked; only action and offending matter then.
        if (c.action != StartAction::RefuseUsage) {
            EXPECT_EQ(parsed.mode, c.mode) << label;
        }
        EXPECT_EQ(parsed.offending, c.offending) << label;
    }
}

// An argc of 0 with a null argv is handled without reading argv and simply plays.
TEST(CommandLine, NoArgumentVectorAtAllPlays) { EXPECT_EQ(pw::ParseCommandLine(0, nullptr).action, StartAction::Play); }

TEST(CommandLine, ScreenModeBecomesTheWindowOverride)
{
    // FromSettings gives -1, FullScreen gives 1 and Windowed gives 0.
    EXPECT_EQ(pw::FullScreenOverride(StartMode::FromSettings), -1);
    EXPECT_EQ(pw::FullScreenOverride(StartMode::FullScreen), 1);
    EXPECT_EQ(pw::FullScreenOverride(StartMode::Windowed), 0);
}

TEST(CommandLine, HelpListsEveryOptionOnStandardOutput)
{
    const Printed printed = RunAction(Parse({"--help"}));
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.err, "");
    // Because rfind is anchored at position 0, this checks that the output starts with the usage
    // line, rather than merely containing it.
    EXPECT_EQ(printed.out.rfind("Usage: pairwick [", 0), 0u) << printed.out;
    for (const char* option : {"--fullscreen", "--windowed", "--help", "--version"}) {
        EXPECT_NE(printed.out.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, VersionIsTheProjectVersion)
{
    const Printed printed = RunAction(Parse({"--version"}));
    EXPECT_EQ(printed.status, 0);
    // PAIRWICK_VERSION comes from the build, so the expected line follows the project version.
    EXPECT_EQ(printed.out, std::string("Pairwick ") + PAIRWICK_VERSION + "\n");
    EXPECT_EQ(printed.err, "");
}

TEST(CommandLine, UnknownOptionGetsAShortUsageOnStandardErrorAndStatusTwo)
{
    const Printed printed = RunAction(Parse({"--bogus"}), "./build/Pairwick");
    // A refusal writes nothing on standard output. It writes exactly two lines on standard error,
    // naming the offending argument, and returns 2.
    EXPECT_EQ(printed.status, 2);
    EXPECT_EQ(printed.out, "");
    EXPECT_EQ(printed.err,
              "Pairwick: unknown option '--bogus'\n"
              "Usage: Pairwick [--fullscreen | --windowed | --help | --version]\n");
}

}  // namespace
