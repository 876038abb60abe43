// One running copy per user-data folder: the lock a second copy cannot take.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MDevice/MDeviceLib/Core/InstanceLock.h"
#include "Support/TempDir.h"

// posix_spawnp below is handed the test's own environment, and this declaration is what makes that
// array visible.
extern char** environ;

namespace {

using pw::InstanceLock;

TEST(InstanceLock, ASecondHolderOfTheSameFolderIsRefusedUntilTheFirstLetsGo)
{
    pw::test::TempDir dir;
    pw::test::TempDir otherDir;
    // The first holder lives in a unique_ptr so that reset() can destroy it partway through the
    // test, and the test relies on that destruction to give up the lock.
    auto first = std::make_unique<InstanceLock>();
    InstanceLock second;
    InstanceLock elsewhere;
    EXPECT_EQ(first->Acquire(dir.Path()), InstanceLock::Result::Acquired);
    // A refused attempt leaves the object usable, so the same `second` retries further down once
    // the folder is free.
    EXPECT_EQ(second.Acquire(dir.Path()), InstanceLock::Result::HeldElsewhere);
    EXPECT_EQ(elsewhere.Acquire(otherDir.Path()), InstanceLock::Result::Acquired) << "another folder is another copy";
    first.reset();
    EXPECT_EQ(second.Acquire(dir.Path()), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, AnotherProcessHoldingItIsSeen)
{
    pw::test::TempDir dir;
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    // The lock is taken in a forked child so that a different process holds it. The two pipes
    // order the steps: the child reports after its attempt, the parent checks, then the parent
    // lets the child exit.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock;
        const char result = lock.Acquire(dir.Path()) == InstanceLock::Result::Acquired ? 'y' : 'n';
        (void)!::write(ready[1], &result, 1);
        char go = 0;
        (void)!::read(release[0], &go, 1);
        ::_exit(0);
    }
    char result = 0;
    // This blocks until the child has made its attempt, so the parent's own attempt cannot run
    // before the child holds the lock.
    ASSERT_EQ(::read(ready[0], &result, 1), 1);
    EXPECT_EQ(result, 'y');
    InstanceLock mine;
    // The refusal is for a lock held by another process, not by another object in this one.
    EXPECT_EQ(mine.Acquire(dir.Path()), InstanceLock::Result::HeldElsewhere);
    (void)!::write(release[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid has returned, so the child has exited and its hold has ended before this retry.
    EXPECT_EQ(mine.Acquire(dir.Path()), InstanceLock::Result::Acquired) << "the lock goes with its process";
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST(InstanceLock, AFolderWhereNoLockFileCanBeMadeIsReportedAsSuch)
{
    pw::test::TempDir dir;
    dir.Write("plain-file", "x");
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(dir.File("plain-file")), InstanceLock::Result::Unavailable);
    EXPECT_EQ(lock.Acquire(dir.File("missing/folder")), InstanceLock::Result::Unavailable);
}

// The game starts the web browser; a browser outliving the game must not keep the next start out.
TEST(InstanceLock, AProgramStartedWhileHoldingItDoesNotKeepIt)
{
    pw::test::TempDir dir;
    auto lock = std::make_unique<InstanceLock>();
    ASSERT_EQ(lock->Acquire(dir.Path()), InstanceLock::Result::Acquired);
    char program[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {program, seconds, nullptr};
    pid_t child = 0;
    // The child is started while the lock is held. Any descriptor behind the lock that is not
    // close-on-exec would pass into `sleep`, which runs for 30 seconds, long past the reset and
    // the retry below.
    ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    // Once this holder is destroyed, the only process that could still hold the lock is the
    // spawned child.
    lock.reset();
    InstanceLock next;
    EXPECT_EQ(next.Acquire(dir.Path()), InstanceLock::Result::Acquired);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace
