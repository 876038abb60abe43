// Fatal errors: the assertion text, the exit code, and a null format.
#include <gtest/gtest.h>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "Support/FatalCatcher.h"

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
    EXPECT_EQ(pw::test::ExpectFatal([&] { ASSERT(pValue); ASSERT(value == 5); }), "<no fatal error>");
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

TEST(GbkToUtf8, ConvertsTheStarAndKeepsAscii)
{
    EXPECT_EQ(pw::GbkToUtf8("plain"), "plain");
    EXPECT_EQ(pw::GbkToUtf8("\xA1\xEF" "A"), "\xE2\x98\x85" "A");
}

}  // namespace
