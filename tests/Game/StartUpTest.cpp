// Start-up as the player meets it: every start deals from its own seed, and a second copy of
// the game on the same files is turned away with a message instead of overwriting them.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "EndToEndHarness.h"
#include "Game/Board/Random.h"
#include "MDevice/MDeviceLib/Core/InstanceLock.h"
#include "Support/TempDir.h"

extern char** environ;

namespace {

using pw::test::EndToEndHarness;

// The program's clock counts from its own start, so two starts read nearly the same value
// when the generator is seeded; the seed must not come from it.
TEST(StartUpTest, TwoStartsAtTheSameClockReadingSeedDifferently)
{
    EndToEndHarness h;
    h.Clock().Set(420);
    h.Start(false);
    const uint32_t first = CRandom::Instance().GetState();
    h.Stop();
    h.Clock().Set(420);
    h.Start(false);
    EXPECT_NE(first, CRandom::Instance().GetState());
}

struct Finished {
    int nExitCode = -1;
    std::string strErr;
};

// Runs the program with the given environment additions and collects its stderr and exit code.
Finished RunProgram(const std::string& program, const std::vector<std::string>& extraEnv)
{
    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p) env.emplace_back(*p);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    int err[2];
    Finished result;
    if (::pipe(err) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    if (spawned == 0) {
        char buffer[512];
        ssize_t n = 0;
        while ((n = ::read(err[0], buffer, sizeof buffer)) > 0) result.strErr.append(buffer, static_cast<size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ::close(err[0]);
    return result;
}

TEST(StartUpTest, ASecondCopyOnTheSameFilesTellsThePlayerAndExitsWithFailure)
{
    pw::test::TempDir dir;
    // The program keeps its files beside itself when that folder is writable: a link to it in
    // a folder of its own makes that folder its user folder.
    const std::string program = dir.File("Pairwick");
    std::error_code error;
    std::filesystem::create_hard_link(PAIRWICK_EXECUTABLE, program, error);
    if (error) std::filesystem::copy_file(PAIRWICK_EXECUTABLE, program);
    pw::InstanceLock firstCopy;
    ASSERT_EQ(firstCopy.Acquire(dir.Path()), pw::InstanceLock::Result::Acquired);

    const Finished second = RunProgram(program, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                                 "XDG_STATE_HOME=" + dir.Path(), "XDG_DATA_HOME=" + dir.Path()});
    EXPECT_NE(second.nExitCode, 0);
    EXPECT_NE(second.strErr.find("already running"), std::string::npos) << second.strErr;
    EXPECT_NE(second.strErr.find(dir.Path()), std::string::npos) << "names the folder: " << second.strErr;
    EXPECT_FALSE(std::filesystem::exists(dir.File("Pairwick.ini"))) << "the second copy wrote nothing";
}

}  // namespace
