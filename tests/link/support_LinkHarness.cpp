#include "support_LinkHarness.h"

#include <QEventLoop>
#include <QTimer>
#include <QThread>

QCoreApplication& LinkTestApp()
{
    static int argc = 1;
    static char name[] = "link-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    LinkTestApp();
    // A short repeating timer wakes the blocking wait, so that the test
    // thread sleeps between events instead of spinning.
    QTimer tick;
    tick.start(1);
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void PumpTimersDueWithin(std::chrono::milliseconds time)
{
    LinkTestApp();
    QObject guard;
    bool due = false;
    QTimer::singleShot(static_cast<int>(time.count()), Qt::PreciseTimer, &guard, [&due] { due = true; });
    EXPECT_TRUE(PumpUntil([&due] { return due; }, time + std::chrono::seconds(60)));
}

void RecordingOwner::OnReply(const BSTM& frame, uint32_t replyMs)
{
    replies.push_back({frame, replyMs, QThread::currentThread() == CallContext()->thread()});
    if (onReply)
        onReply(frame);
}

void RecordingOwner::OnCommEvent(LinkEvent event, uint8_t address)
{
    events.push_back({event, address});
}

void LinkTest::SetUp()
{
    LinkTestApp();
    ASSERT_TRUE(emulator.Start());
    link = std::make_unique<LCommProc>(&owner);
    ASSERT_TRUE(link->Open(emulator.SlavePath(), 9600, 8, 0, 0)) << link->LastError();
    // The emulator answers at once, but a loaded machine may take its time:
    // the link waits for the answer rather than writing the frame again.
    // Tests of the time-outs set their own.
    link->SetTimeout(30000);
}

void LinkTest::TearDown()
{
    link.reset();
}

void LinkTest::Submit(const BSTM& frame, bool append)
{
    link->Submit(frame, append);
}

bool LinkTest::WaitReplies(size_t count, std::chrono::milliseconds timeout)
{
    return PumpUntil([&] { return owner.replies.size() >= count; }, timeout);
}

bool LinkTest::WaitEvents(size_t count, std::chrono::milliseconds timeout)
{
    return PumpUntil([&] { return owner.events.size() >= count; }, timeout);
}

bool LinkTest::WaitLogged(size_t count, std::chrono::milliseconds timeout)
{
    return PumpUntil([&] { return emulator.Log().size() >= count; }, timeout);
}

bool LinkTest::WaitIdle(std::chrono::milliseconds timeout)
{
    return PumpUntil([&] { return !link->IsBusy(); }, timeout);
}

BSTM LinkTest::Ack(uint8_t address)
{
    return ProcessorEmulator::ReplyFrame(address, 1, {});
}
