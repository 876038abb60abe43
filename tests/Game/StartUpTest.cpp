// Start-up as the player meets it: every start deals from its own seed, and a second copy of
// the game on the same files is turned away with a message instead of overwriting them.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Login.h"
#include "Game/Board/Random.h"
#include "MDevice/MDeviceLib/Core/InstanceLock.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "MDevice/MDeviceLib/File/MPackFileSys.h"
#include "MDevice/MDeviceLib/File/PackBuilder.h"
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
    // The additions replace what the test runner's environment has under the same names (the
    // first of two entries is the one a program sees).
    auto overridden = [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        return std::any_of(extraEnv.begin(), extraEnv.end(),
                           [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    };
    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p) {
        if (!overridden(*p)) env.emplace_back(*p);
    }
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

// Everything the log files in a folder hold ("error <date>.log" and its rotations).
std::string ReadLogs(const std::string& folder)
{
    std::string text;
    std::error_code error;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (file.path().filename().string().rfind("error", 0) != 0) continue;
        std::ifstream in(file.path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The rows under the Play button, where the loading screen has room for a notice.
std::vector<uint16_t> RowsUnderPlay(const EndToEndHarness& h)
{
    const std::vector<uint16_t>& frame = h.ShownFrame();
    const size_t from = 558 * 800;
    return std::vector<uint16_t>(frame.begin() + static_cast<long>(std::min(from, frame.size())), frame.end());
}

TEST(StartUpTest, WithNoWritableFolderTheLoadingScreenSaysNothingIsKeptAndTheLogSaysSoOnce)
{
    std::vector<uint16_t> usual;
    {
        EndToEndHarness h;
        h.Start();
        h.Frames(2);
        EXPECT_FALSE(h.Login()->ShowsCannotSaveNotice());
        usual = RowsUnderPlay(h);
    }
    EndToEndHarness h;
    // A folder below a plain file can be neither written nor made, whoever runs the test.
    h.UserDir().Write("plain-file", "");
    pw::SetUserDataDirOverride(h.UserDir().File("plain-file/pairwick"));
    ASSERT_FALSE(pw::IsUserDataDirWritable());
    h.Start();
    h.Frames(2);
    EXPECT_TRUE(h.Login()->ShowsCannotSaveNotice());
    EXPECT_NE(usual, RowsUnderPlay(h)) << "nothing was drawn under the Play button";
    h.Frames(20);
    EXPECT_EQ(1u, Occurrences(ReadLogs(h.UserDir().Path()), "Nothing will be saved"));
}

// Runs a copy of the program in a folder of its own, beside whatever pack the test puts there.
Finished RunBesidePack(const pw::test::TempDir& dir, const std::vector<std::string>& extraEnv = {})
{
    const std::string program = dir.File("Pairwick");
    std::error_code error;
    if (!std::filesystem::exists(program)) {
        std::filesystem::create_hard_link(PAIRWICK_EXECUTABLE, program, error);
        if (error) std::filesystem::copy_file(PAIRWICK_EXECUTABLE, program);
    }
    std::vector<std::string> env = extraEnv;
    for (const std::string& usual : {std::string("SDL_VIDEODRIVER=dummy"), std::string("SDL_AUDIODRIVER=dummy"),
                                     "XDG_STATE_HOME=" + dir.File("state"), "XDG_DATA_HOME=" + dir.Path()}) {
        const std::string name = usual.substr(0, usual.find('=') + 1);
        const bool replaced =
            std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        if (!replaced) env.push_back(usual);
    }
    return RunProgram(program, env);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The game's own pack with one of the tile pictures (which only the loading worker reads)
// replaced by bytes no decoder takes.
std::vector<uint8_t> PackWithADamagedTilePicture()
{
    MPackFileSys real;
    std::string error;
    EXPECT_EQ(1, real.OpenPath(PAIRWICK_BINARY_DIR "/Pairwick.qvt", false, &error)) << error;
    std::vector<pw::pack::PackInputFile> files;
    for (const MPackFileInfo& info : real.ListFiles()) {
        unsigned char* data = nullptr;
        int size = 0;
        EXPECT_EQ(1, real.LoadFile(info.path.c_str(), &data, &size)) << info.path;
        pw::pack::PackInputFile file{info.path, std::vector<uint8_t>(data, data + size)};
        if (info.path == "ANI/TILES/ANIMALS.JPG") {
            const std::string junk = "this is no picture at all, only words where pixels should be";
            file.bytes.assign(junk.begin(), junk.end());
        }
        files.push_back(std::move(file));
    }
    std::vector<uint8_t> pack;
    EXPECT_TRUE(pw::pack::BuildPack(files, pack, error)) << error;
    return pack;
}

// Whatever is wrong with the pack, the player is told which file and what is wrong with it
// (not some definition key it happened to lack), the log holds it, the loader does not sit out
// its thread's stop time-out, and the program ends with failure.
TEST(StartUpTest, ABrokenPackIsNamedWithItsCauseAndTheProgramFails)
{
    const std::vector<uint8_t> real = ReadFileBytes(PAIRWICK_BINARY_DIR "/Pairwick.qvt");
    ASSERT_GT(real.size(), 200000u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: no pack at all
        const char* cause;
    };
    const Case cases[] = {
        {"missing", {}, "No such file"},
        {"truncated", std::vector<uint8_t>(real.begin(), real.begin() + 100000), "cut short or damaged"},
        {"foreign", std::vector<uint8_t>(5000, 0x42), "not a resource pack"},
        {"damaged picture", PackWithADamagedTilePicture(), "ani/Tiles/Animals.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pw::test::TempDir dir;
        const std::string pack = dir.File("Pairwick.qvt");
        if (!c.bytes.empty()) {
            std::ofstream(pack, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        const Finished run = RunBesidePack(dir);
        EXPECT_NE(0, run.nExitCode);
        EXPECT_NE(run.strErr.find(pack), std::string::npos) << "names the pack: " << run.strErr;
        EXPECT_NE(run.strErr.find(c.cause), std::string::npos) << run.strErr;
        EXPECT_EQ(run.strErr.find("not find"), std::string::npos) << run.strErr;
        const std::string log = ReadLogs(dir.File("state"));
        EXPECT_NE(log.find(c.cause), std::string::npos) << log;
        EXPECT_EQ(log.find("did not stop"), std::string::npos) << log;
    }
}

// No window, no game: a start that cannot open its window says so and fails.
TEST(StartUpTest, AStartWithoutAWindowTellsThePlayerAndFails)
{
    pw::test::TempDir dir;
    std::filesystem::create_symlink(PAIRWICK_BINARY_DIR "/Pairwick.qvt", dir.File("Pairwick.qvt"));
    const Finished run = RunBesidePack(dir, {"SDL_VIDEODRIVER=no-such-driver"});
    EXPECT_NE(0, run.nExitCode);
    EXPECT_NE(run.strErr.find("cannot start"), std::string::npos) << run.strErr;
    EXPECT_NE(ReadLogs(dir.File("state")).find("no-such-driver"), std::string::npos);
}

}  // namespace
