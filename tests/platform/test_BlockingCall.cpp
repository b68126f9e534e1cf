/*
 * Tests BlockingCall, QueuedCall and WakeEvent, with the test thread as the owner of each context
 * object. Worker threads started by std::async call Run and wait, while the test thread pumps its
 * event loop so that the posted function can run there. The cases cover cancelling before and
 * during the run, destroying the context, running inline on the context's own thread, and
 * rearming.
 */
#include "platform/BlockingCall.h"
#include "platform/QueuedCall.h"
#include "platform/WakeEvent.h"
#include "support_QtApp.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QThread>

#include <atomic>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

class BlockingCallTest : public ::testing::Test {
protected:
    // context is created on the test thread, so calls posted to it are delivered by that thread's
    // loop once TestApp exists.
    void SetUp() override { TestApp(); }
    QObject context;
};

TEST_F(BlockingCallTest, RunsOnTheContextThreadAndWaitsForIt)
{
    BlockingCall call(&context);
    std::atomic<bool> ranOnGui{false};
    auto worker = std::async(std::launch::async, [&] {
        return call.Run([&] { ranOnGui = QThread::currentThread() == context.thread(); });
    });
    // Calling worker.get() directly would block the very thread that must run the function, so the
    // loop is pumped until the worker is ready.
    ASSERT_TRUE(PumpUntil([&] { return worker.wait_for(0ms) == std::future_status::ready; }, 30s));
    EXPECT_TRUE(worker.get());
    EXPECT_TRUE(ranOnGui);
}

TEST_F(BlockingCallTest, CancelBeforeItRunsReleasesTheWaiterAndNeverRunsIt)
{
    BlockingCall call(&context);
    std::atomic<bool> ran{false};
    auto worker = std::async(std::launch::async, [&] { return call.Run([&] { ran = true; }); });
    // Waiting here makes Cancel reach a Run that is already blocked, rather than one that has not
    // started.
    while (!call.IsWaiting())
        std::this_thread::sleep_for(1ms);
    call.Cancel();
    EXPECT_EQ(worker.wait_for(30s), std::future_status::ready);
    EXPECT_FALSE(worker.get());
    // Whatever the call had posted to the context's thread is delivered by
    // one pass of its loop.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    // Cancelled stays cancelled until rearmed.
    EXPECT_FALSE(std::async(std::launch::async, [&] { return call.Run([] {}); }).get());
}

TEST_F(BlockingCallTest, CancelWhileItRunsReleasesTheWaiterAtOnce)
{
    auto call = std::make_unique<BlockingCall>(&context);
    std::atomic<bool> finished{false};
    // worker is declared before it is assigned so that the called function can wait on the same
    // future. The future becoming ready while the function is still running shows that the waiter
    // was released at once.
    std::future<bool> worker;
    // The called function itself cancels (as a close from inside a reply
    // handler does) and keeps running after the waiter has gone.
    worker = std::async(std::launch::async, [&] {
        return call->Run([&] {
            call->Cancel();
            EXPECT_EQ(worker.wait_for(30s), std::future_status::ready);
            finished = true;
        });
    });
    ASSERT_TRUE(PumpUntil([&] { return finished.load(); }, 30s));
    EXPECT_FALSE(worker.get());
}

TEST_F(BlockingCallTest, ContextDestroyedBeforeTheCallRunsReleasesTheWaiter)
{
    auto doomed = std::make_unique<QObject>();
    BlockingCall call(doomed.get());
    std::atomic<bool> ran{false};
    auto worker = std::async(std::launch::async, [&] { return call.Run([&] { ran = true; }); });
    while (!call.IsWaiting())
        std::this_thread::sleep_for(1ms);
    // Nothing is pumped after this, so the wait can end only through the context being destroyed.
    doomed.reset();
    EXPECT_EQ(worker.wait_for(30s), std::future_status::ready);
    EXPECT_FALSE(worker.get());
    EXPECT_FALSE(ran);
}

TEST_F(BlockingCallTest, RunOnTheContextThreadRunsInline)
{
    BlockingCall call(&context);
    bool ran = false;
    // Called on the context's own thread, Run invokes the function directly and needs no pumping.
    EXPECT_TRUE(call.Run([&] { ran = true; }));
    EXPECT_TRUE(ran);
    call.Cancel();
    // Once cancelled, even an inline Run returns false without invoking the function, so ran keeps
    // the true set by the first call.
    EXPECT_FALSE(call.Run([&] { ran = false; }));
    EXPECT_TRUE(ran);
    call.Rearm();
    EXPECT_TRUE(call.Run([] {}));
}

TEST_F(BlockingCallTest, QueuedCallRunsLaterOnTheContextThreadAndDiesWithIt)
{
    std::atomic<int> runs{0};
    // Posting from another thread only queues the function; it runs once the test thread's loop is
    // pumped.
    std::thread([&] { QueuedCall::Post(&context, [&] { ++runs; }); }).join();
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(PumpUntil([&] { return runs == 1; }, 30s));

    auto doomed = std::make_unique<QObject>();
    QueuedCall::Post(doomed.get(), [&] { ++runs; });
    // The context is destroyed while the call is still queued, and the next pass of the loop must
    // not run it, so runs stays at 1.
    doomed.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(WakeEventTest, SetIsSeenOnceUntilSetAgain)
{
    WakeEvent event;
    EXPECT_FALSE(event.IsSet());
    // Two Sets before a Consume count as one, and a single Consume clears the event.
    event.Set();
    event.Set();
    EXPECT_TRUE(event.IsSet());
    EXPECT_TRUE(event.Consume());
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.Consume());
}

} // namespace
