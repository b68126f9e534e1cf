// The send queue, reply framing, delivery to the owner and the idle poll,
// over a pty against the emulator.

#include "support_Bytes.h"
#include "support_LinkHarness.h"

#include "link/LCmd.h"
#include "support_QueueFrames.h"

#include <string>
#include <utility>

namespace {

using namespace std::chrono_literals;
using Fault = ProcessorEmulator::Fault;

// A link kept busy by a first request that gets no answer until the test
// sends one.
class BusyLinkTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        emulator.InjectFault(Fault::NoAnswer, 0x10);
        link->Submit(first, true);
        ASSERT_TRUE(emulator.WaitForFrames(1, 30s));
        ASSERT_TRUE(link->IsBusy());
    }
    // Answers the first request; the queued frames then go out one per reply.
    void Release() { emulator.SendRaw(ProcessorEmulator::ReplyFrame(1, 16, {})); }

    const BSTM first = Request(1, 0x10);
};

// Which waiting frame a new one replaces is the send queue's own matter,
// tested there case by case. Over the line, the queue of a busy link
// reaches the processor in its order, one frame after each reply: here an
// edit replaced by a later one, with an appended frame that it leaves.
TEST_F(BusyLinkTest, QueuedFramesGoOutInTheirOrderOnePerReply)
{
    using namespace QueueFrames;
    link->Submit(gain00a, false);
    link->Submit(reverbA, true);
    link->Submit(gain00b, false);
    EXPECT_EQ(link->QueuedFrames(), (std::vector<BSTM>{gain00b, reverbA}));

    Release();
    ASSERT_TRUE(WaitReplies(3));
    EXPECT_EQ(emulator.LoggedBytes(), (std::vector<BSTM>{first, gain00b, reverbA}));
    EXPECT_TRUE(PumpUntil([&] { return !link->IsBusy(); }, 30s));
}

TEST_F(BusyLinkTest, AFrameLikeOneAlreadyWrittenIsQueuedNotLost)
{
    const BSTM gainA = Request(1, 0x34, {0, 0, 10});
    const BSTM gainB = Request(1, 0x34, {0, 0, 11});
    emulator.InjectFault(Fault::NoAnswer, 0x34);
    link->Submit(gainA, false);
    Release();
    ASSERT_TRUE(WaitLogged(2));
    EXPECT_TRUE(link->QueuedFrames().empty());
    link->Submit(gainB, false);
    EXPECT_EQ(link->QueuedFrames(), std::vector<BSTM>{gainB});
    emulator.SendRaw(Ack());
    ASSERT_TRUE(WaitReplies(3));
    EXPECT_EQ(emulator.LoggedBytes(), (std::vector<BSTM>{first, gainA, gainB}));
}

TEST_F(LinkTest, AReplyOnAnEmptyQueueEndsBusySoTheNextFrameGoesAtOnce)
{
    Submit(Request(1, 0x10));
    EXPECT_TRUE(link->IsBusy());
    ASSERT_TRUE(WaitReplies(1));
    EXPECT_TRUE(WaitIdle());
    EXPECT_TRUE(owner.replies[0].onOwnerThread);
    Submit(Request(1, 0x34, {0, 0, 40}));
    EXPECT_TRUE(link->QueuedFrames().empty());
    ASSERT_TRUE(WaitReplies(2));
    EXPECT_EQ(owner.replies[1].frame, Ack());
    EXPECT_EQ(emulator.LoggedBytes().at(1), (BSTM{0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x00, 0x00, 0x28, 0x10, 0x03, 0x18}));
}

TEST_F(LinkTest, FramesSubmittedByTheReplyHandlerGoOutAfterItInOrder)
{
    owner.onReply = [&](const BSTM& frame) {
        if (frame[5] != 16)
            return;
        Submit(Request(1, 0x13), true);
        Submit(Request(1, 0x2C), true);
        // Still inside the delivery: nothing written yet.
        EXPECT_EQ(link->QueuedFrames().size(), 2u);
    };
    Submit(Request(1, 0x10), true);
    ASSERT_TRUE(WaitReplies(3));
    EXPECT_EQ(emulator.LoggedBytes(),
              (std::vector<BSTM>{Request(1, 0x10), Request(1, 0x13), Request(1, 0x2C)}));
    EXPECT_EQ(owner.replies[1].frame[5], 19);
    EXPECT_EQ(owner.replies[2].frame, ProcessorEmulator::ReplyFrame(1, 44, BSTM{0, 0, 0, 0, 0, 0}));
}

const BSTM kAck = ProcessorEmulator::ReplyFrame(1, 1, {});
const BSTM kWrongEnd{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x11, 0x03, 0x00};

struct ReceiveCase {
    const char* name;
    BSTM bytes;
    std::vector<BSTM> delivered;
};

class LinkReceives : public LinkTest, public testing::WithParamInterface<ReceiveCase> {};

TEST_P(LinkReceives, ReceivedBytesAreFramedByMarkersAndLength)
{
    const ReceiveCase& c = GetParam();
    // A whole frame after the bytes: once it is delivered, everything
    // before it has been framed.
    const BSTM last = ProcessorEmulator::ReplyFrame(1, 0x77, BSTM{0x55});
    emulator.SendRaw(c.bytes);
    emulator.SendRaw(last);
    ASSERT_TRUE(PumpUntil([&] { return !owner.replies.empty() && owner.replies.back().frame == last; }, 30s));
    std::vector<BSTM> got;
    for (const auto& r : owner.replies)
        got.push_back(r.frame);
    got.pop_back();
    EXPECT_EQ(got, c.delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, LinkReceives,
    testing::Values(
        ReceiveCase{"LeadingGarbageAndADoubledStartByteAreDropped",
                    {0x55, 0x10, 0x10, 0x02, 0x05, 0x00, 0x01, 0x14, 0x10, 0x03, 0x2A},
                    {{0x10, 0x02, 0x05, 0x00, 0x01, 0x14, 0x10, 0x03, 0x2A}}},
        ReceiveCase{"MarkersInsideThePayloadAreNotEscaped",
                    {0x10, 0x02, 0x01, 0x00, 0x05, 0x29, 0x10, 0x02, 0x10, 0x03, 0x10, 0x03, 0x07},
                    {{0x10, 0x02, 0x01, 0x00, 0x05, 0x29, 0x10, 0x02, 0x10, 0x03, 0x10, 0x03, 0x07}}},
        ReceiveCase{"ALengthByteOf0CompletesAt8Bytes", {0x10, 0x02, 0x01, 0x00, 0x00, 0x10, 0x03, 0x11},
                    {{0x10, 0x02, 0x01, 0x00, 0x00, 0x10, 0x03, 0x11}}},
        ReceiveCase{"AWrongEndMarkerIsDeliveredAndTheNextFrameIsWhole", Join({kWrongEnd, kAck}), {kWrongEnd, kAck}},
        ReceiveCase{"ATruncatedFrameSwallowsTheNextOnesStartTheOneAfterIsWhole",
                    Join({BSTM(kAck.begin(), kAck.end() - 3), kAck, kAck}),
                    {{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x02, 0x01}, kAck}}),
    CaseName<ReceiveCase>);

struct BadFrameCase {
    const char* name;
    Fault fault;
};

class LinkBadFrames : public LinkTest, public testing::WithParamInterface<BadFrameCase> {};

TEST_P(LinkBadFrames, BadFramesParseAsAddressZeroAndTheLinkGoesOn)
{
    const BadFrameCase& c = GetParam();
    const BSTM probeReply = ProcessorEmulator::ReplyFrame(1, 16, {});
    // Rewrites come one wait apart, a wait long enough for each answer to
    // arrive within it however slow the machine is; no idle poll comes
    // between them.
    link->SetTimeout(1000);
    link->SetPollPaused(true);
    emulator.InjectFault(c.fault, 0x10);
    Submit(Request(1, 0x10));
    ASSERT_TRUE(WaitReplies(1));
    if (c.fault == Fault::GarbageBefore) {
        EXPECT_EQ(owner.replies[0].frame, probeReply);
    } else {
        EXPECT_EQ(LCmd(owner.replies[0].frame, true).GetAddress(), 0);
        // The truncated frame is completed by the rewrite's answer; the
        // answer to the next rewrite comes through whole.
        if (c.fault == Fault::Truncated) {
            ASSERT_TRUE(WaitReplies(2));
            EXPECT_EQ(owner.replies[1].frame, probeReply);
        }
    }
    const size_t before = owner.replies.size();
    Submit(Request(1, 0x14));
    ASSERT_TRUE(PumpUntil([&] {
        return !owner.replies.empty() && owner.replies.back().frame == ProcessorEmulator::ReplyFrame(1, 20, BSTM{0});
    }, 30s));
    EXPECT_GT(owner.replies.size(), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkBadFrames,
                         testing::Values(BadFrameCase{"GarbageBeforeTheFrame", Fault::GarbageBefore},
                                         BadFrameCase{"WrongEndMarker", Fault::WrongEndMarker},
                                         BadFrameCase{"TruncatedFrame", Fault::Truncated}),
                         CaseName<BadFrameCase>);

TEST_F(LinkTest, ReplyTimeIsMeasuredFromTheWriteOfTheRequest)
{
    emulator.SetPaced(true);
    Submit(Request(1, 0x34, {0, 1, 40})); // 12 bytes out, 9 bytes back: 21.9 ms on the wire
    ASSERT_TRUE(WaitReplies(1));
    // No sooner than the wire allows; a loaded machine only makes it later.
    EXPECT_GE(owner.replies[0].ms, 20u);
}

TEST_F(LinkTest, CloseWhileAReplyWaitsForTheOwnerReleasesTheWorkerAtOnce)
{
    // The test thread does not pump: once the worker has read the reply it
    // stays in its delivery, waiting for the owner.
    Submit(Request(1, 0x10));
    ASSERT_TRUE(emulator.WaitForOutputTaken(30s));
    link->Close();
    link.reset();
    // Had the close waited out the worker's stop time, it would have
    // reported a worker that did not stop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.replies.empty());
    EXPECT_TRUE(owner.events.empty()); // no "did not stop" event
}

TEST_F(LinkTest, CloseFromInsideTheReplyHandlerFreesTheLinkSafely)
{
    BSTM seen;
    owner.onReply = [&](const BSTM& frame) {
        link->Close();
        link.reset();
        seen = frame; // still valid after the link is gone
    };
    Submit(Request(1, 0x10));
    ASSERT_TRUE(WaitReplies(1));
    EXPECT_EQ(seen, ProcessorEmulator::ReplyFrame(1, 16, {}));
    // No "did not stop" event: the close did not wait out the stop time.
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.events.empty());
}

// A frame of the test's own, answered: everything written before it has
// been answered too.
class PollTest : public LinkTest {
protected:
    void Settle()
    {
        const size_t before = owner.replies.size();
        Submit(Request(1, 0x14, {++FMarker}), true);
        ASSERT_TRUE(PumpUntil([&] { return owner.replies.size() > before && owner.replies.back().frame[5] == 20; },
                              30s));
    }
    static bool IsPoll(const BSTM& f) { return f.size() > 5 && f[5] == 0x12; }

    uint8_t FMarker = 0;
};

TEST_F(PollTest, IdlePollGoesOutOnlyWhenIdleAndNotPaused)
{
    link->SetPollInterval(150);
    link->SetTimeout(700);
    // Idle: a poll of the poll address, with the wait time-out set to 2000.
    ASSERT_TRUE(WaitLogged(1));
    EXPECT_EQ(emulator.LoggedBytes().at(0), (BSTM{0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x13}));
    EXPECT_EQ(link->GetTimeout(), 2000);
    ASSERT_TRUE(WaitReplies(1));
    EXPECT_EQ(owner.replies[0].frame, ProcessorEmulator::ReplyFrame(1, 0x12, {}));

    // Paused: nothing, while the poll timer comes due again and again.
    link->SetPollPaused(true);
    Settle();
    emulator.ClearLog();
    PumpTimersDueWithin(3 * 150ms + 50ms);
    Settle();
    const std::vector<BSTM> log = emulator.LoggedBytes();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.size(), 1u) << "a frame went out before the test's own";
    EXPECT_FALSE(IsPoll(log.front()));

    // Another address.
    emulator.ClearLog();
    emulator.UpdateState([](ProcessorState& s) { s.address = 5; });
    link->SetPollAddress(5);
    link->SetPollPaused(false);
    ASSERT_TRUE(WaitLogged(1));
    EXPECT_EQ(emulator.LoggedBytes().at(0), (BSTM{0x10, 0x02, 0x00, 0x05, 0x01, 0x12, 0x10, 0x03, 0x17}));
}

// Each submission starts the poll's interval afresh: a poll comes no sooner
// than one interval after the submission before it, however the machine
// paces the submissions (a poll goes out at once when the link writes it,
// so every frame before it in the log was handed over before it).
TEST_F(PollTest, IdlePollWaitsOneIntervalAfterTheLatestSubmissionAndNeverWhileBusy)
{
    constexpr auto kInterval = 300ms;
    link->SetPollInterval(int(kInterval.count()));
    // A submission every 100 ms of a timer of the test's own, for four
    // intervals.
    std::vector<std::chrono::steady_clock::time_point> submitted;
    for (int i = 0; i < 12; ++i) {
        submitted.push_back(std::chrono::steady_clock::now());
        Submit(Request(1, 0x3C, {static_cast<uint8_t>(i)}));
        PumpTimersDueWithin(100ms);
    }
    Settle();
    size_t before = 0;
    for (const auto& f : emulator.Log()) {
        if (!IsPoll(f.bytes)) {
            ++before;
        } else if (before > 0 && before <= submitted.size()) {
            // The poll timer is a coarse one: it may come up to 5% early.
            EXPECT_GE(f.at - submitted[before - 1], kInterval - kInterval / 20)
                << "a poll too soon after submission " << before;
        }
    }

    // Busy with a request whose answer the processor holds: no poll, while
    // the poll timer comes due again and again.
    emulator.ClearLog();
    emulator.HoldAnswers();
    Submit(Request(1, 0x13));
    ASSERT_TRUE(emulator.WaitForHeld(1, 30s));
    PumpTimersDueWithin(3 * kInterval + 50ms);
    EXPECT_TRUE(link->QueuedFrames().empty()) << "a poll waits in the queue";
    emulator.ReleaseAnswers();
    Settle();
    const std::vector<BSTM> busy = emulator.LoggedBytes();
    ASSERT_EQ(busy.size(), 2u) << "a frame went out between the held request and the test's own";
    EXPECT_EQ(busy[0], Request(1, 0x13));
}

} // namespace
