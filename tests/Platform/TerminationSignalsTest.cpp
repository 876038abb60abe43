// Termination signals: each of SIGTERM, SIGINT and SIGHUP wakes the handler with the signal
// noted, a handler set late is woken at once, and the watchdog ends a process that does not end
// in time. Signals are the process's, so every case that raises one runs in a child process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "MDevice/MDeviceLib/Device/TerminationSignals.h"

namespace {

class TerminationSignalsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Waits for signals until one of them ends the process.
[[noreturn]] void WaitToBeEnded()
{
    for (;;) pause();
}

TEST_P(TerminationSignalsTest, TheSignalWakesTheHandlerWithTheSignalNoted)
{
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            static pw::TerminationSignals signals;
            if (!signals.Install(60000)) _exit(2);
            signals.SetWakeHandler([] {
                std::fprintf(stderr, "woken by %d\n", signals.Requested());
                _exit(0);
            });
            raise(signal);
            WaitToBeEnded();
        },
        ::testing::ExitedWithCode(0), "woken by " + std::to_string(signal));
}

TEST_P(TerminationSignalsTest, TheWatchdogEndsAProcessThatDoesNotEndInTime)
{
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            static pw::TerminationSignals signals;
            if (!signals.Install(50)) _exit(2);
            raise(signal);
            WaitToBeEnded();
        },
        ::testing::ExitedWithCode(128 + signal), "ending now");
}

INSTANTIATE_TEST_SUITE_P(EachSignal, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(TerminationSignalsLateHandlerTest, AHandlerSetAfterTheSignalIsWokenAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static pw::TerminationSignals signals;
            if (!signals.Install(60000)) _exit(2);
            raise(SIGHUP);
            signals.SetWakeHandler([] { _exit(signals.Requested()); });
            WaitToBeEnded();
        },
        ::testing::ExitedWithCode(SIGHUP), "");
}

TEST(TerminationSignalsInstallTest, OneInstallAtATimeAndUninstallPutsTheOldHandlersBack)
{
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        pw::TerminationSignals first;
        pw::TerminationSignals second;
        ASSERT_TRUE(first.Install(1000));
        EXPECT_FALSE(second.Install(1000));
        EXPECT_EQ(0, first.Requested());
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(before.sa_handler, during.sa_handler);
        first.Uninstall();
        ASSERT_TRUE(second.Install(1000));
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(before.sa_handler, after.sa_handler);
}

}  // namespace
