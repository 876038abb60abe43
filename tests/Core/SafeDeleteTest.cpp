// SAFE_DELETE: a throwing destructor is logged, and the pointer is always cleared; what its catch
// can and cannot reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "BaseCode/MyThread.h"
#include "MDevice/MDeviceLib/Core/SafeDelete.h"
#include "Support/TempDir.h"

namespace {

struct ThrowingOnDestroy {
    ~ThrowingOnDestroy() noexcept(false) { throw std::runtime_error("destructor failed"); }
};

struct Counted {
    static inline int destroyed = 0;
    ~Counted() { ++destroyed; }
};

TEST(SafeDelete, DeletesAndClears)
{
    Counted* counted = new Counted;
    SAFE_DELETE(counted);
    EXPECT_EQ(counted, nullptr);
    EXPECT_EQ(Counted::destroyed, 1);
    SAFE_DELETE(counted);  // a null pointer is left alone
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST(SafeDelete, ThrowingDestructorIsLoggedWithFileAndLine)
{
    pw::test::ScopedUserDir dir;
    ThrowingOnDestroy* object = new ThrowingOnDestroy;
    SAFE_DELETE(object);
    EXPECT_EQ(object, nullptr);

    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Dir().Path()))
        log += dir.Dir().Read(entry.path().filename().string());
    EXPECT_EQ(log.rfind(std::string("CATCH: *** SAFE_DELETE() crash! *** at ") + __FILE__ + ", ", 0), 0u) << log;
}

// The one class the program deletes with SAFE_DELETE, its worker thread, has an implicitly
// noexcept destructor like every class of the project: the catch can never fire for it.
TEST(SafeDelete, CatchReachesOnlyDestructorsDeclaredToThrow)
{
    static_assert(pw::SafeDeleteCanCatch<ThrowingOnDestroy>);
    static_assert(!pw::SafeDeleteCanCatch<Counted>);
    static_assert(!pw::SafeDeleteCanCatch<CMyThread>);
}

// A worker thread deleted through SAFE_DELETE is stopped and joined, and nothing is logged.
TEST(SafeDelete, StopsARealWorkerThreadAndLogsNothing)
{
    pw::test::ScopedUserDir dir;
    struct Idle : CMyThreadHandler {
        int OnThreadInit() override { return 0; }
        int OnThreadExit() override { return 5; }
        int OnThreadWorkEvent() override { return 0; }
        int OnThreadProcess() override { return 0; }
    } handler;
    CMyThread* thread = CMyThread::Create(&handler, 0, 60000);
    ASSERT_NE(thread, nullptr);
    SAFE_DELETE(thread);
    EXPECT_EQ(thread, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Dir().Path()));
}

// An exception leaving a destructor that is implicitly noexcept (any class derived from the
// worker thread, whose destructor is) ends the program instead of reaching the catch.
void Fail() { throw std::runtime_error("destructor failed"); }
struct FailingThread : CMyThread {
    FailingThread() : CMyThread(nullptr) {}
    ~FailingThread() override { Fail(); }
};

TEST(SafeDeleteDeathTest, ExceptionFromANoexceptDestructorEndsTheProgramUnlogged)
{
    pw::test::ScopedUserDir dir;
    EXPECT_DEATH(
        {
            CMyThread* thread = new FailingThread;
            SAFE_DELETE(thread);
        },
        "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Dir().Path()));
}

}  // namespace
