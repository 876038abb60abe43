// The desktop's launcher gets the address as one argument, with no shell that could read it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "MDirect/MDirectLib/Window/UrlOpener.h"
#include "Support/TempDir.h"

namespace {

// A stand-in launcher that writes how many arguments it got, then each on a line.
std::string RecordingLauncher(const pw::test::TempDir& dir)
{
    const std::string path = dir.File("launcher");
    // The script writes its argument count, then each argument on its own line. The single >
    // rewrites args.txt on each run, so the file holds only the latest launch.
    dir.Write("launcher", "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                              dir.File("args.txt") + "'\n");
    // Without the execute bit the launch itself would fail, and no argument would be recorded.
    EXPECT_EQ(0, ::chmod(path.c_str(), 0755));
    return path;
}

void WaitFor(int pid)
{
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    // This ASSERT only returns from this helper, not from the test that calls it.
    ASSERT_TRUE(WIFEXITED(status));
}

TEST(UrlOpener, HandsEachAddressOverAsOneArgumentNeverThroughAShell)
{
    pw::test::TempDir dir;
    // Each of these would create pwned if it reached a shell, and the last check proves that file
    // never appears.
    const std::string hostile[] = {
        "https://example.invalid/page",
        "https://example.invalid/a b;touch '" + dir.File("pwned") + "'",
        "$(touch " + dir.File("pwned") + ")`touch " + dir.File("pwned") + "`",
        "-x --help",
        "a\"b'c|d&e>f",
    };
    pw::UrlOpener opener(RecordingLauncher(dir));
    for (const std::string& url : hostile) {
        ASSERT_TRUE(opener.Open(url)) << url;
        ASSERT_GT(opener.GetPid(), 0);
        WaitFor(opener.GetPid());
        opener.Reap(false);
        EXPECT_EQ(0, opener.GetPid());
        // For example, "-x --help" must come back as "1\n-x --help\n": one argument, with its
        // leading dash and its space kept.
        EXPECT_EQ("1\n" + url + "\n", dir.Read("args.txt")) << url;
    }
    EXPECT_FALSE(std::ifstream(dir.File("pwned")).good());
}

TEST(UrlOpener, AMissingLauncherReportsFailureAndLeavesNothingOutstanding)
{
    pw::test::TempDir dir;
    // One absolute path and one bare name looked up on PATH; both must fail and leave no pid.
    const std::string launchers[] = {dir.File("no-such-launcher"), "pairwick-no-such-launcher-on-path"};
    for (const std::string& launcher : launchers) {
        pw::UrlOpener opener(launcher);
        EXPECT_FALSE(opener.Open("https://example.invalid/")) << launcher;
        EXPECT_EQ(0, opener.GetPid()) << launcher;
    }
}

TEST(UrlOpener, OneLauncherAtATimeAndItIsCollectedOnceEnded)
{
    pw::test::TempDir dir;
    // Busy until it is stopped, as a launcher that runs as long as its browser is.
    dir.Write("slow", "#!/bin/sh\nexec sleep 600\n");
    ASSERT_EQ(0, ::chmod(dir.File("slow").c_str(), 0755));
    pw::UrlOpener opener(dir.File("slow"));
    ASSERT_TRUE(opener.Open("https://example.invalid/first"));
    const int first = opener.GetPid();
    // While the first launcher still runs, a second Open is refused and the recorded pid stays the
    // first one.
    EXPECT_FALSE(opener.Open("https://example.invalid/second"));
    EXPECT_EQ(first, opener.GetPid());
    ASSERT_EQ(0, ::kill(first, SIGTERM));
    // Once the killed launcher is reaped the pid reads 0, and a new Open succeeds.
    opener.Reap(true);
    EXPECT_EQ(0, opener.GetPid());
    EXPECT_TRUE(opener.Open("https://example.invalid/third"));
    ASSERT_EQ(0, ::kill(opener.GetPid(), SIGTERM));
    opener.Reap(true);
    EXPECT_EQ(0, opener.GetPid());
}

}  // namespace
