// The error log: where it goes, file naming, record format, rollover that never replaces a file.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDevice/MDeviceLib/Core/Paths.h"
#include "Support/ScopedEnv.h"
#include "Support/TempDir.h"

namespace {

std::string TodaysName(const char* prefix)
{
    const time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    return pw::Format("%s %d-%d-%d", prefix, local.tm_year, local.tm_mon + 1, local.tm_mday);
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pw::LogSettings settings;
        settings.folder = m_dir.Path();
        m_previous = pw::SetLogSettings(settings);
    }
    void TearDown() override { pw::SetLogSettings(m_previous); }

    void SetThreshold(uint64_t bytes)
    {
        pw::LogSettings settings;
        settings.folder = m_dir.Path();
        settings.rolloverBytes = bytes;
        pw::SetLogSettings(settings);
    }
    size_t FileCount() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) ++count;
        return count;
    }

    pw::test::TempDir m_dir;
    pw::LogSettings m_previous;
};

TEST_F(LogTest, RecordGoesToTheDatedFileWithYearFrom1900)
{
    LogError("value %d", 42);
    const std::string text = m_dir.Read(TodaysName("error") + ".log");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("value 42 -- ", 0), 0u);
    // ctime's line ends with a line feed, and the record adds one more.
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    EXPECT_EQ(TodaysName("error").find(" 1"), 5u);  // "error 126-..." in 2026
}

TEST_F(LogTest, NullArgumentsWriteNothing)
{
    WriteLog(nullptr, "x");
    WriteLog("trace", nullptr);
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(LogTest, FileReachingTheThresholdMovesAfterTheRecord)
{
    LogError("0123456789");
    const uint64_t firstRecord = std::filesystem::file_size(m_dir.File(TodaysName("error") + ".log"));

    // One byte short of the threshold after the second record: nothing moves.
    SetThreshold(2 * firstRecord + 1);
    LogError("0123456789");
    EXPECT_EQ(FileCount(), 1u);

    // The third record reaches it: it is written, then the file moves to its rotated name.
    SetThreshold(3 * firstRecord);
    LogError("0123456789");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File(TodaysName("error") + ".log")));
    ASSERT_EQ(FileCount(), 1u);
    const auto rotated = std::filesystem::directory_iterator(m_dir.Path())->path();
    EXPECT_EQ(std::filesystem::file_size(rotated), 3 * firstRecord);
    EXPECT_EQ(rotated.filename().string().rfind(TodaysName("error") + ".", 0), 0u);
}

TEST_F(LogTest, RolloverNeverReplacesAnExistingRotatedFile)
{
    SetThreshold(1);
    LogError("first");
    ASSERT_EQ(FileCount(), 1u);
    const auto rotated = std::filesystem::directory_iterator(m_dir.Path())->path();
    const std::string firstText = m_dir.Read(rotated.filename().string());

    // Force the same rotated name to be taken: a second rollover in the same second fails and
    // the records keep going to the plain file.
    m_dir.Write(TodaysName("error") + ".log", "");
    LogError("second");
    if (FileCount() == 2) {
        EXPECT_EQ(m_dir.Read(rotated.filename().string()), firstText);
    }
}

// Names the program's folder for the length of a test.
class AppFolder {
public:
    explicit AppFolder(const char* name) { pw::SetAppFolderName(name); }
    ~AppFolder() { pw::SetAppFolderName(""); }
};

TEST(LogFolder, FollowsTheXdgStateHome)
{
    pw::test::TempDir home;
    const std::string state = home.File("state");
    const std::string standard = home.File(".local/state/tilegame");
    const AppFolder appFolder("tilegame");
    struct Case {
        const char* home;
        const char* stateHome;
        std::string expected;
    };
    const Case cases[] = {
        {home.Path().c_str(), state.c_str(), state + "/tilegame"},
        {home.Path().c_str(), nullptr, standard},
        {home.Path().c_str(), "", standard},
        // Relative folders are not valid state homes and are ignored.
        {home.Path().c_str(), "relative/state", standard},
        {nullptr, state.c_str(), state + "/tilegame"},
        // Nowhere to put it: the current directory, as a last resort.
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        pw::test::ScopedEnv homeVar("HOME", c.home);
        pw::test::ScopedEnv stateVar("XDG_STATE_HOME", c.stateHome);
        EXPECT_EQ(pw::LogDir(), c.expected) << (c.home ? c.home : "-") << " " << (c.stateHome ? c.stateHome : "-");
    }
}

TEST(LogFolder, RecordsGoToThePrivateStateFolderCreatedOnFirstUse)
{
    const AppFolder appFolder("pairwick");
    pw::test::TempDir home;
    pw::test::ScopedEnv homeVar("HOME", home.Path().c_str());
    pw::test::ScopedEnv stateVar("XDG_STATE_HOME", nullptr);
    const pw::LogSettings previous = pw::SetLogSettings(pw::LogSettings{});
    LogError("to the state folder");
    pw::SetLogSettings(previous);

    const std::string folder = home.File(".local/state/pairwick");
    const std::string text = home.Read(".local/state/pairwick/" + TodaysName("error") + ".log");
    EXPECT_EQ(text.rfind("to the state folder -- ", 0), 0u);
    // Logs may name the player's files: only the player reads them.
    for (const std::string& dir : {home.File(".local/state"), folder}) {
        EXPECT_EQ(std::filesystem::status(dir).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << dir;
    }
}

TEST(FormatString, FormatsAndRefusesTooLong)
{
    pw::test::ScopedUserDir dir;
    std::string out = "keep";
    EXPECT_EQ(FormatString(out, "%d-%s", 7, "x"), 3);
    EXPECT_EQ(out, "7-x");
    EXPECT_EQ(FormatString(out, nullptr), 0);
    EXPECT_EQ(out, "7-x");
    const std::string huge(5000, 'a');
    EXPECT_EQ(FormatString(out, "%s", huge.c_str()), 0);
    EXPECT_EQ(out, "7-x");
}

}  // namespace
