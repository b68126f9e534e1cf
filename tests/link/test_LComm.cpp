// The serial port and its worker: opening, rewrites on time-out, the
// no-answer, hang-up and stop events, over a pty against the emulator.

#include "support_LinkHarness.h"

#include "platform/SerialPort.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

// What the link's worker did, in order, as the system calls saw it: 'W' a
// write to the port, 'T' a wait that timed out. The port is the first of
// the three descriptors of the worker's wait.
struct WorkerSteps {
    std::mutex lock;
    std::string steps;
    std::atomic<int> port{-1};

    void Add(char step)
    {
        std::lock_guard guard(lock);
        steps += step;
    }
    std::string Taken()
    {
        std::lock_guard guard(lock);
        return steps;
    }
    void Clear()
    {
        std::lock_guard guard(lock);
        steps.clear();
    }
};
WorkerSteps gWorker;

namespace {

using namespace std::chrono_literals;
using Fault = ProcessorEmulator::Fault;

size_t WorkerTimeOuts()
{
    const std::string steps = gWorker.Taken();
    return size_t(std::count(steps.begin(), steps.end(), 'T'));
}

TEST(LCommOpen, RefusesWhatIsNotATerminalAndBadRates)
{
    LinkTestApp();
    ProcessorEmulator emulator;
    ASSERT_TRUE(emulator.Start());
    const std::string file = ::testing::TempDir() + "/plain_file";
    std::ofstream(file) << "x";
    struct Case {
        std::string port;
        unsigned baud;
    } const cases[] = {
        {file, 9600}, {"/dev/null", 9600}, {"/dev/does-not-exist", 9600}, {"", 9600},
        {emulator.SlavePath(), 1199}, {emulator.SlavePath(), 128001},
    };
    for (const Case& c : cases) {
        RecordingOwner owner;
        LCommProc link(&owner);
        EXPECT_FALSE(link.Open(c.port, c.baud, 8, 0, 0)) << c.port << " " << c.baud;
        EXPECT_FALSE(link.IsOpen());
        EXPECT_FALSE(link.LastError().empty());
        // Frames handed to a link that did not open are dropped.
        link.Submit(Request(1, 0x10), true);
        EXPECT_FALSE(link.IsBusy());
    }
    std::filesystem::remove(file);
}

TEST_F(LinkTest, SecondOpenIsRefusedAndChangesNothing)
{
    EXPECT_TRUE(emulator.IsSlaveExclusive());
    EXPECT_FALSE(link->Open(emulator.SlavePath(), 9600, 8, 0, 0));
    EXPECT_TRUE(link->IsOpen());
    Submit(Request(1, 0x10));
    ASSERT_TRUE(WaitReplies(1));
    EXPECT_EQ(owner.replies[0].frame, ProcessorEmulator::ReplyFrame(1, 16, {}));
    link->Close();
    EXPECT_FALSE(link->IsOpen());
    EXPECT_FALSE(emulator.IsSlaveExclusive());
}

TEST_F(LinkTest, UnansweredFrameWithoutRetriesGivesNoAnswerAfterOneTimeOut)
{
    link->SetTimeout(100);
    link->SetRetryLimit(0);
    emulator.InjectFault(Fault::NoAnswer);
    const auto sent = std::chrono::steady_clock::now();
    Submit(Request(7, 0x10));
    ASSERT_TRUE(WaitEvents(1));
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    EXPECT_EQ(owner.events[0].code, LinkEvent::NoAnswer);
    EXPECT_EQ(owner.events[0].address, 7);
    EXPECT_GE(after.count(), 90);
    EXPECT_EQ(emulator.Log().size(), 1u);
}

struct RetryCase {
    const char* name;
    int extraResends;
    int retryLimit;
    size_t writes;
};

class LinkRetries : public LinkTest, public testing::WithParamInterface<RetryCase> {};

TEST_P(LinkRetries, RetriesRewriteTheFrameOneTimeOutApartThenGiveUp)
{
    const RetryCase& c = GetParam();
    gWorker.Clear();
    link->SetTimeout(100);
    link->SetRetryLimit(c.retryLimit);
    link->SetExtraResends(c.extraResends);
    emulator.UpdateState([](ProcessorState& s) { s.address = 9; }); // nobody answers address 1
    const BSTM frame = Request(1, 0x34, {0, 1, 40});
    link->Submit(frame, false);
    ASSERT_TRUE(WaitEvents(1));
    EXPECT_EQ(owner.events[0].code, LinkEvent::NoAnswer);
    EXPECT_EQ(owner.events[0].address, 1);
    // After the event the next time-outs rewrite nothing: three more of the
    // worker's waits time out.
    const size_t timeOuts = WorkerTimeOuts();
    ASSERT_TRUE(PumpUntil([&] { return WorkerTimeOuts() >= timeOuts + 3; }, 30s));
    ASSERT_TRUE(emulator.WaitForInputRead(30s));
    const auto log = emulator.Log();
    ASSERT_EQ(log.size(), c.writes);
    for (const auto& logged : log)
        EXPECT_EQ(logged.bytes, frame);
    // Each rewrite came after a wait that timed out, and the last time-out
    // before the event gave up: the frame, then (time-out, rewrite) for
    // each rewrite, then time-outs alone.
    std::string expected = "W";
    for (size_t i = 1; i < c.writes; ++i)
        expected += "TW";
    expected += "T";
    const std::string steps = gWorker.Taken();
    EXPECT_EQ(steps.substr(0, expected.size()), expected);
    EXPECT_EQ(steps.find('W', expected.size()), std::string::npos) << steps;
}

INSTANTIATE_TEST_SUITE_P(Limits, LinkRetries,
                         testing::Values(RetryCase{"TwoRetries", 0, 2, 3}, RetryCase{"OneExtraResendAndTwoRetries", 1, 2, 4},
                                         RetryCase{"NoRetry", 0, 0, 1}),
                         CaseName<RetryCase>);

TEST_F(LinkTest, NoAnswerLeavesTheLinkBusyWithLaterFramesWaiting)
{
    link->SetTimeout(100);
    link->SetRetryLimit(1);
    emulator.InjectFault(Fault::NoAnswer, ProcessorEmulator::kAnyCode, 2);
    Submit(Request(1, 0x10));
    Submit(Request(1, 0x13), true);
    ASSERT_TRUE(WaitEvents(1));
    EXPECT_EQ(emulator.Log().size(), 2u);
    EXPECT_TRUE(link->IsBusy());
    EXPECT_EQ(link->QueuedFrames(), std::vector<BSTM>{Request(1, 0x13)});
}

// The second frame is handed over within the first's second wait, which is
// long enough for that however slow the machine is.
TEST_F(LinkTest, EveryFrameHandedToThePortStartsTheRetryCountAfresh)
{
    link->SetTimeout(1000);
    link->SetRetryLimit(1);
    emulator.UpdateState([](ProcessorState& s) { s.address = 9; });
    const BSTM first = Request(1, 0x10);
    const BSTM second = Request(2, 0x10);
    link->Submit(first, false);
    ASSERT_TRUE(emulator.WaitForFrames(2, 30s)); // written and rewritten once
    link->LComm::SendFrame(second);
    ASSERT_TRUE(WaitEvents(1));
    EXPECT_EQ(owner.events[0].address, 2);
    EXPECT_EQ(emulator.LoggedBytes(), (std::vector<BSTM>{first, first, second, second}));
}

// The processor holds its answer until the link has written the request
// again after a time-out, then answers both: the late answer and the
// rewrite's are delivered. The wait is long enough that the answers come
// before a second time-out however slow the machine is.
TEST_F(LinkTest, LateAnswerAfterTheRewriteIsDeliveredAndSoIsTheRewritesAnswer)
{
    link->SetTimeout(1000);
    link->SetRetryLimit(2);
    link->SetPollPaused(true);
    emulator.HoldAnswers();
    Submit(Request(1, 0x13));
    ASSERT_TRUE(emulator.WaitForHeld(2, 30s));
    emulator.ReleaseAnswers();
    ASSERT_TRUE(WaitReplies(2));
    const BSTM identity = ProcessorEmulator::ReplyFrame(1, 19, BSTM{'S', 'o', 'r', 'v', 'a', 'n', 't', 'a', ' ', 'V', '0', '3', '0'});
    EXPECT_EQ(owner.replies[0].frame, identity);
    EXPECT_EQ(owner.replies[1].frame, identity);
    EXPECT_EQ(emulator.Log().size(), 2u);
    EXPECT_TRUE(owner.events.empty());
}

struct HangUpCase {
    const char* name;
    bool midReply;
};

class LinkHangUp : public LinkTest, public testing::WithParamInterface<HangUpCase> {};

TEST_P(LinkHangUp, HangUpReportsEventSixOnceAndTheWorkerEnds)
{
    const HangUpCase& c = GetParam();
    ProcessorEmulator local;
    ASSERT_TRUE(local.Start());
    RecordingOwner localOwner;
    LCommProc localLink(&localOwner);
    ASSERT_TRUE(localLink.Open(local.SlavePath(), 9600, 8, 0, 0));
    if (c.midReply) {
        local.InjectFault(Fault::HangUp);
        localLink.Submit(Request(1, 0x10), true);
    } else {
        local.HangUp();
    }
    ASSERT_TRUE(PumpUntil([&] { return !localOwner.events.empty(); }, 30s));
    EXPECT_EQ(localOwner.events[0].code, LinkEvent::WaitFailed);
    // The worker ends: it cannot spin on the dead line, nor report again.
    // What it posted before it ended is delivered by one pass of the loop.
    EXPECT_TRUE(PumpUntil([&] { return !localLink.IsOpen(); }, 30s));
    QCoreApplication::processEvents();
    EXPECT_EQ(localOwner.events.size(), 1u);
    EXPECT_TRUE(localOwner.replies.empty());
    // Frames after the hang-up are dropped; closing posts nothing.
    localLink.Submit(Request(1, 0x12), false);
    localLink.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(localOwner.events.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lines, LinkHangUp,
                         testing::Values(HangUpCase{"IdleLine", false}, HangUpCase{"HalfAReply", true}),
                         CaseName<HangUpCase>);

// An idle worker stops on request: the close does not need the stop's
// time-out, after which it would report the worker as not stopped.
TEST_F(LinkTest, CloseOfAnIdleWorkerIsPromptAndPostsNothing)
{
    link->Close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.events.empty());
    EXPECT_FALSE(link->IsOpen());
}

// A frame handed to an idle link right before it is closed still reaches
// the line: the worker writes what it was given before it stops, and the
// close does not throw written bytes away. Many rounds, because the frame
// and the stop request reach the worker together.
TEST_F(LinkTest, FrameHandedOverJustBeforeCloseReachesTheLine)
{
    link->Close();
    const BSTM release = Request(255, 0x11);
    constexpr size_t kRounds = 20;
    for (size_t round = 1; round <= kRounds; ++round) {
        LCommProc last(&owner);
        ASSERT_TRUE(last.Open(emulator.SlavePath(), 9600, 8, 0, 0)) << last.LastError();
        last.Submit(release, true);
        last.Close();
        ASSERT_TRUE(emulator.WaitForFrames(round, 30s)) << "round " << round;
    }
    for (const BSTM& frame : emulator.LoggedBytes())
        EXPECT_EQ(frame, release);
}

// The port under test as a real adapter reports it: a pseudo-terminal's
// driver always says that no output waits, an adapter's says so only once
// the last byte is on the wire. The link's queries of the output queue and
// its flushes of that port are wrapped at link time (this executable is
// linked with --wrap=ioctl and --wrap=tcflush); every other call passes.
class AdapterQueue {
public:
    static AdapterQueue& Of()
    {
        static AdapterQueue queue;
        return queue;
    }

    // From now on `bytes` wait in the port's output queue for `drain` (or
    // for ever), and the flushes of the port are recorded.
    void Arm(const std::string& port, int bytes, std::optional<std::chrono::milliseconds> drain)
    {
        struct stat st {};
        ASSERT_EQ(::stat(port.c_str(), &st), 0) << port;
        std::lock_guard lock(FLock);
        FDevice = st.st_rdev;
        FBytes = bytes;
        FDrainedAt = drain ? std::optional(std::chrono::steady_clock::now() + *drain) : std::nullopt;
        FFlushes.clear();
    }
    void Disarm()
    {
        std::lock_guard lock(FLock);
        FDevice = 0;
    }
    std::vector<int> Flushes()
    {
        std::lock_guard lock(FLock);
        return FFlushes;
    }

    // The bytes waiting in the port's queue, or nothing for another file.
    std::optional<int> Waiting(int fd)
    {
        std::lock_guard lock(FLock);
        if (!IsPort(fd))
            return std::nullopt;
        return FDrainedAt && std::chrono::steady_clock::now() >= *FDrainedAt ? 0 : FBytes;
    }
    void Flushed(int fd, int queue)
    {
        std::lock_guard lock(FLock);
        if (IsPort(fd))
            FFlushes.push_back(queue);
    }

private:
    bool IsPort(int fd) const
    {
        struct stat st {};
        return FDevice != 0 && ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == FDevice;
    }

    std::mutex FLock;
    dev_t FDevice = 0;
    int FBytes = 0;
    std::optional<std::chrono::steady_clock::time_point> FDrainedAt;
    std::vector<int> FFlushes;
};

} // namespace

extern "C" int __real_ioctl(int fd, unsigned long request, ...);
extern "C" int __real_tcflush(int fd, int queue);
extern "C" int __real_poll(pollfd* fds, nfds_t count, int timeout);
extern "C" ssize_t __real_write(int fd, const void* bytes, size_t count);

// The worker's wait is the one poll of three descriptors (the port, the
// send event and the stop event): its time-outs are recorded, so that a
// test can wait for the worker to have gone past its next time-outs.
extern "C" int __wrap_poll(pollfd* fds, nfds_t count, int timeout)
{
    if (count == 3)
        gWorker.port = fds[0].fd;
    const int result = __real_poll(fds, count, timeout);
    if (count == 3 && result == 0)
        gWorker.Add('T');
    return result;
}

extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count)
{
    if (fd == gWorker.port)
        gWorker.Add('W');
    return __real_write(fd, bytes, count);
}

extern "C" int __wrap_ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (request == TIOCOUTQ) {
        if (const std::optional<int> waiting = AdapterQueue::Of().Waiting(fd)) {
            *static_cast<int*>(arg) = *waiting;
            return 0;
        }
    }
    return __real_ioctl(fd, request, arg);
}

extern "C" int __wrap_tcflush(int fd, int queue)
{
    AdapterQueue::Of().Flushed(fd, queue);
    return __real_tcflush(fd, queue);
}

namespace {

// The release frame is the link's last word: the close waits until the
// adapter has sent it, and throws output away only when the line does not
// move within the frame's wire time and the margin; unread input always
// goes. The frame is on the line before the close, or handed over with it.
struct LastWordCase {
    const char* name;
    bool handedOverWithClose;
    std::optional<std::chrono::milliseconds> drain; // none: not within the time the close gives it
    int waiting = 0; // the bytes the adapter reports waiting; 0: the frame's
};

void PrintTo(const LastWordCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkLastWord : public LinkTest, public testing::WithParamInterface<LastWordCase> {
protected:
    void TearDown() override
    {
        AdapterQueue::Of().Disarm();
        LinkTest::TearDown();
    }
};

TEST_P(LinkLastWord, ReleaseLeavesBeforeTheCloseAndAStuckLineStillCloses)
{
    const LastWordCase& c = GetParam();
    const BSTM release = Request(255, 0x11);
    if (!c.handedOverWithClose) {
        link->Submit(release, true);
        ASSERT_TRUE(WaitLogged(1));
    }
    const auto start = std::chrono::steady_clock::now();
    const int waiting = c.waiting > 0 ? c.waiting : static_cast<int>(release.size());
    // The waiting bytes' wire time (10 bits a byte at 9600 baud) and the
    // margin are what the close gives the line.
    const auto given = std::chrono::milliseconds(waiting * 10 * 1000 / 9600 + SerialPort::kSendMarginMs);
    // A line that does not move within that time moves long after it: a
    // close that waited for the line would see it move and keep the output.
    AdapterQueue::Of().Arm(emulator.SlavePath(), waiting, c.drain ? *c.drain : given + 5s);
    if (c.handedOverWithClose)
        link->SendLast(release);
    link->Close();
    const auto took = std::chrono::steady_clock::now() - start;

    ASSERT_TRUE(emulator.WaitForFrames(1, 30s));
    EXPECT_EQ(emulator.LoggedBytes().back(), release);
    const std::vector<int> flushes = AdapterQueue::Of().Flushes();
    ASSERT_FALSE(flushes.empty()) << "unread input kept";
    const bool outputDropped =
        std::any_of(flushes.begin(), flushes.end(), [](int q) { return q == TCOFLUSH || q == TCIOFLUSH; });
    const bool inputDropped =
        std::any_of(flushes.begin(), flushes.end(), [](int q) { return q == TCIFLUSH || q == TCIOFLUSH; });
    EXPECT_TRUE(inputDropped);
    if (c.drain) {
        EXPECT_FALSE(outputDropped) << "the release was thrown away while it was on the wire";
        EXPECT_GE(took, *c.drain);
    } else {
        // The time given was waited for, and no more: the close gave up
        // before the line moved, and threw the output away.
        EXPECT_TRUE(outputDropped) << "the close waited for a line that did not move in its time";
        EXPECT_GE(took, given);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adapter, LinkLastWord,
    testing::Values(LastWordCase{"OnTheWireAtTheClose", false, 30ms},
                    LastWordCase{"HandedOverWithTheClose", true, 30ms},
                    LastWordCase{"LineThatNeverMoves", false, std::nullopt},
                    LastWordCase{"LineThatNeverMovesAfterTheLastFrame", true, std::nullopt},
                    // A second's worth of bytes waiting: the wait is theirs.
                    LastWordCase{"FullQueueThatNeverMoves", false, std::nullopt, 960}),
    CaseName<LastWordCase>);

// A link whose byte handler stalls once, so that its worker cannot see a
// stop request in time.
class StallingLink : public LCommProc {
public:
    using LCommProc::LCommProc;
    void OnReceiveByte(uint8_t byte) override
    {
        if (stall.exchange(false))
            std::this_thread::sleep_for(5500ms);
        LCommProc::OnReceiveByte(byte);
    }
    std::atomic<bool> stall{true};
};

TEST(LCommClose, AWorkerThatDoesNotStopInTimeIsReportedAndStillWaitedFor)
{
    LinkTestApp();
    ProcessorEmulator emulator;
    ASSERT_TRUE(emulator.Start());
    RecordingOwner owner;
    auto link = std::make_unique<StallingLink>(&owner);
    ASSERT_TRUE(link->Open(emulator.SlavePath(), 9600, 8, 0, 0));
    emulator.SendRaw(BSTM{0x55});
    ASSERT_TRUE(PumpUntil([&] { return !link->stall; }, 30s));
    const auto start = std::chrono::steady_clock::now();
    link->Close();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, 5000ms);
    EXPECT_FALSE(link->IsOpen());
    link.reset(); // the worker has ended: freeing is safe
    ASSERT_TRUE(PumpUntil([&] { return !owner.events.empty(); }, 30s));
    EXPECT_EQ(owner.events[0].code, LinkEvent::NotStopped);
    EXPECT_EQ(owner.events[0].address, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.events.size(), 1u);
}

} // namespace
