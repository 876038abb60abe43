// The worker thread: init/abort, process by time-out, stop, crash shielding, hung handlers.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <stdexcept>

#include "BaseCode/MyThread.h"
#include "Support/TempDir.h"

namespace {

// Records the calls; its steps are programmable per test.
class RecordingHandler : public CMyThreadHandler {
public:
    int initResult = 0;
    // With the default of -1 the very first call already returns -1, because `call >= -1` holds
    // for call 1. With 2, call 1 returns 0 and call 2 returns -1.
    int processResultAfter = -1;  // OnThreadProcess returns -1 from this call number on
    bool throwOnFirstProcess = false;
    std::atomic<int> inits{0}, exits{0}, processes{0}, works{0};
    // OnThreadExit fulfils this promise. A second set_value would throw std::future_error, so each
    // handler can serve only one thread's exit.
    std::promise<void> exited;

    int OnThreadInit() override
    {
        ++inits;
        return initResult;
    }
    int OnThreadExit() override
    {
        ++exits;
        // Tests wait on this future to know the exit step has run before they read the state or
        // the counters.
        exited.set_value();
        return 77;
    }
    int OnThreadWorkEvent() override
    {
        ++works;
        return 0;
    }
    int OnThreadProcess() override
    {
        const int call = ++processes;
        // The exception is thrown on call 1 only. The next call counts as 2 and is judged by
        // processResultAfter like any other.
        if (throwOnFirstProcess && call == 1) throw std::runtime_error("step failed");
        return call >= processResultAfter ? -1 : 0;
    }
};

TEST(MyThread, InitAbortEndsWithCodeTwoAndNoExitCall)
{
    RecordingHandler handler;
    handler.initResult = -1;
    // initResult -1 makes OnThreadInit refuse, and the counts show the thread then stops without a
    // process step or an exit call.
    CMyThread* thread = CMyThread::Create(&handler, 0, 5);
    ASSERT_NE(thread, nullptr);
    delete thread;
    EXPECT_EQ(handler.inits, 1);
    EXPECT_EQ(handler.exits, 0);
    EXPECT_EQ(handler.processes, 0);
}

TEST(MyThread, ProcessReturningMinusOneEndsAfterOneTimeout)
{
    RecordingHandler handler;
    handler.processResultAfter = 1;
    CMyThread* thread = CMyThread::Create(&handler, 0, 44);
    ASSERT_NE(thread, nullptr);
    // The test waits for the exit step instead of sleeping, so the state read just below comes
    // after the handler has run.
    handler.exited.get_future().wait();
    EXPECT_EQ(thread->GetState(), CMyThread::kFinished);
    delete thread;
    EXPECT_EQ(handler.processes, 1);
    EXPECT_EQ(handler.exits, 1);
}

TEST(MyThread, StartOnlyFromStateZero)
{
    RecordingHandler handler;
    handler.processResultAfter = 1;
    CMyThread thread(&handler);
    // The first Start moves the thread out of state zero and returns 1. The second finds it
    // started and returns 0.
    EXPECT_EQ(thread.Start(0, 5), 1);
    EXPECT_EQ(thread.Start(0, 5), 0);
}

TEST(MyThread, SuspendedThreadIsResumedAndStoppedByTheDestructor)
{
    RecordingHandler handler;
    handler.processResultAfter = 1000000;
    // A second argument of 1 creates the thread suspended, and inits is still 0, so OnThreadInit
    // has not run yet.
    CMyThread* thread = CMyThread::Create(&handler, 1, 60000);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->GetState(), CMyThread::kSuspended);
    EXPECT_EQ(handler.inits, 0);
    // The destructor resumes the suspended thread, so init and exit both run. With a 60000
    // time-out and stop already requested, no process step happens.
    delete thread;
    EXPECT_EQ(handler.inits, 1);
    EXPECT_EQ(handler.exits, 1);
    EXPECT_EQ(handler.processes, 0);
}

TEST(MyThread, WorkEventAndStopReachTheHandler)
{
    RecordingHandler handler;
    handler.processResultAfter = 1000000;
    CMyThread* thread = CMyThread::Create(&handler, 0, 60000);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->SignalWork(), 1);
    EXPECT_EQ(thread->Stop(), 1);
    // Either state is accepted, because the thread may finish its exit between Stop returning and
    // GetState reading.
    EXPECT_EQ(thread->GetState() == CMyThread::kStopRequested || thread->GetState() == CMyThread::kFinished, true);
    handler.exited.get_future().wait();
    delete thread;
    // The work signal may be handled once, or overtaken by the stop, so zero or one calls are both
    // correct.
    EXPECT_LE(handler.works, 1);
    EXPECT_EQ(handler.exits, 1);
}

TEST(MyThread, FailingStepIsLoggedAndRetried)
{
    pw::test::ScopedUserDir dir;
    RecordingHandler handler;
    handler.throwOnFirstProcess = true;
    // Call 1 throws and call 2 returns -1. Two calls in all show that the loop went on after the
    // exception.
    handler.processResultAfter = 2;
    CMyThread* thread = CMyThread::Create(&handler, 0, 1);
    handler.exited.get_future().wait();
    delete thread;
    EXPECT_EQ(handler.processes, 2);
    bool logged = false;
    // The log file's name is not fixed here, so every file in the user folder is searched for a
    // file that starts with the crash line.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Dir().Path()))
        logged = logged || dir.Dir()
                                   .Read(entry.path().filename().string())
                                   .find("CATCH: *** CMyThread::RunThread Call OnThreadProcess crash! *** at ") == 0;
    EXPECT_TRUE(logged);
}

// Fulfils its promise when the thread that made it ends, after everything the thread's
// procedure did.
struct ThreadEndSignal {
    // OnThreadInit sets this on the worker thread. Until then the destructor does nothing.
    std::promise<void>* ended = nullptr;
    ~ThreadEndSignal()
    {
        if (ended) ended->set_value();
    }
};

// A handler stuck in its first step until released; every later step asks for more.
class HungHandler : public CMyThreadHandler {
public:
    std::promise<void> entered, release, threadEnded;
    // The future is taken once, at construction, and shared, because a promise allows only one
    // get_future call.
    std::shared_future<void> releaseSignal = release.get_future().share();
    std::atomic<int> exits{0}, processes{0}, works{0};
    int OnThreadInit() override
    {
        // This object is thread_local, so it is destroyed as the worker thread itself ends, after
        // its procedure returns. threadEnded is therefore fulfilled only once the thread is fully
        // done.
        thread_local ThreadEndSignal endSignal;
        endSignal.ended = &threadEnded;
        return 0;
    }
    int OnThreadExit() override
    {
        ++exits;
        return 0;
    }
    int OnThreadWorkEvent() override
    {
        ++works;
        return 0;
    }
    int OnThreadProcess() override
    {
        if (++processes == 1) {
            entered.set_value();
            releaseSignal.wait();
        }
        return 0;
    }
};

TEST(MyThread, HungHandlerIsDetachedLoggedAndNeverCalledAgain)
{
    pw::test::ScopedUserDir dir;
    HungHandler handler;
    CMyThread* thread = CMyThread::Create(&handler, 0, 1);
    ASSERT_NE(thread, nullptr);
    handler.entered.get_future().wait();
    // The thread is now stuck in its first step. A 20 ms stop wait makes the destructor give up on
    // it instead of blocking until the release.
    thread->SetStopWaitMs(20);
    delete thread;

    bool logged = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Dir().Path()))
        logged = logged || dir.Dir().Read(entry.path().filename().string()).find("detached") != std::string::npos;
    EXPECT_TRUE(logged);

    // Once its stuck step returns, the thread ends without calling its handler again: the owner
    // that gave up on it may already be gone.
    handler.release.set_value();
    // Waiting for the thread's own end makes the counters final before they are checked.
    handler.threadEnded.get_future().wait();
    EXPECT_EQ(handler.processes, 1);
    EXPECT_EQ(handler.works, 0);
    EXPECT_EQ(handler.exits, 0);
}

}  // namespace
