// Fatal errors: the assertion text, the exit code, and a null format.
#include <gtest/gtest.h>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "Support/FatalCatcher.h"
#include "Support/TempDir.h"

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Assert, FailingExpressionRaisesTheFatalMessageWithGbkStars)
{
    const char* pMissing = nullptr;
    const std::string message = pw::test::ExpectFatal([&] { ASSERT(pMissing); });
    const std::string expected = std::string("\xA1\xEF") + "ASSERT(pMissing)" + "\xA1\xEF" + " in " + __FILE__ + ", ";
    EXPECT_EQ(message.substr(0, expected.size()), expected);
    EXPECT_NE(message.find_last_of("0123456789"), std::string::npos);
}

TEST(Assert, HoldingExpressionDoesNothing)
{
    int value = 5;
    int* pValue = &value;
    EXPECT_EQ(pw::test::ExpectFatal([&] {
                  ASSERT(pValue);
                  ASSERT(value == 5);
              }),
              "<no fatal error>");
}

TEST(ErrorBox, FormatsTheMessageAndExitsWithMinusOne)
{
    pw::test::FatalCatcher catcher;
    try {
        ErrorBox("%s : %s : %s  not find!!", "ini/Sound.ini", "Sound", "Win");
        FAIL() << "ErrorBox returned";
    } catch (const pw::test::FatalError& error) {
        EXPECT_STREQ(error.what(), "ini/Sound.ini : Sound : Win  not find!!");
        EXPECT_EQ(error.exitCode, -1);
    }
}

TEST(ErrorBox, NullFormatDoesNothing)
{
    EXPECT_EQ(pw::test::ExpectFatal([] { ErrorBox(nullptr); }), "<no fatal error>");
}

TEST(ErrorBox, RealHandlerShowsOnStderrAndExitsMinusOne)
{
    EXPECT_EXIT(ErrorBox("disk %d gone", 3), ::testing::ExitedWithCode(255), "Error: disk 3 gone");
}

// Boxes go through one replaceable layer: a test sees what the player would have been shown.
std::vector<std::string> g_boxes;
void RecordBox(const char* caption, const std::string& message)
{
    g_boxes.push_back(std::string(caption) + "|" + message);
}

TEST(MessageBox, GoesToTheInstalledHandlerAndStderr)
{
    g_boxes.clear();
    const pw::MessageBoxHandler previous = pw::SetMessageBoxHandler(&RecordBox);
    ::testing::internal::CaptureStderr();
    pw::ShowMessageBox("Pairwick", "no room");
    const std::string err = ::testing::internal::GetCapturedStderr();
    pw::SetMessageBoxHandler(previous);
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Pairwick|no room"});
    EXPECT_NE(err.find("Pairwick: no room"), std::string::npos);
}

// A worker thread hands its fatal error over instead of ending the process; the error is
// logged where it happened, and a thread that is not catching still gets the usual handling.
TEST(ErrorBox, RaisedWhileCatchingComesBackAsTheMessageAndIsLogged)
{
    pw::test::ScopedUserDir user;
    pw::test::FatalCatcher catcher;  // would throw FatalError if the catch did not take it
    std::string caught;
    bool reachedEnd = false;
    std::thread worker([&] {
        caught = pw::RunCatchingFatal([&] {
            ErrorBox("CreateBit Error! File: %s", "ani/Tiles/Animals.jpg");
            reachedEnd = true;
        });
    });
    worker.join();
    EXPECT_EQ(caught, "CreateBit Error! File: ani/Tiles/Animals.jpg");
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(pw::RunCatchingFatal([] {}), "");
    // Outside the catch, the handler takes it as before.
    EXPECT_EQ(pw::test::ExpectFatal([] { ErrorBox("later"); }), "later");
    std::string log;
    for (const auto& file : std::filesystem::directory_iterator(user.Dir().Path())) {
        if (file.path().filename().string().rfind("error", 0) == 0) log += user.Dir().Read(file.path().filename());
    }
    EXPECT_NE(log.find("CreateBit Error! File: ani/Tiles/Animals.jpg"), std::string::npos) << log;
    EXPECT_NE(log.find("later"), std::string::npos) << log;
}

TEST(GbkToUtf8, ConvertsTheStarAndKeepsAscii)
{
    EXPECT_EQ(pw::GbkToUtf8("plain"), "plain");
    EXPECT_EQ(pw::GbkToUtf8("\xA1\xEF"
                            "A"),
              "\xE2\x98\x85"
              "A");
}

}  // namespace
