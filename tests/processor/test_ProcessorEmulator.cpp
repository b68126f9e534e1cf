// The processor emulator as the editor's port sees it: reply rows, the
// frame log, faults and pacing, through a raw serial port on its pty.

#include "platform/SerialPort.h"
#include "ProcessorEmulator.h"
#include "ProcessorFrames.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <poll.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;
using Fault = ProcessorEmulator::Fault;
using Clock = std::chrono::steady_clock;
using ProcessorFrames::CodeOf;
using ProcessorFrames::PayloadOf;

// A request to the unit at address 1 (or another), as the frame layout
// builds it.
Bytes Request(uint8_t code, Bytes payload = {}, uint8_t address = 1)
{
    return ProcessorFrames::Request(address, code, payload);
}

class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.Start());
        ASSERT_TRUE(port.Open(emulator.SlavePath(), 9600, 8, 0, 0)) << port.LastError();
    }

    void Write(const Bytes& request) { ASSERT_TRUE(port.Write(request, 1000)); }

    // Reads until `count` bytes have come, the line hangs up or `deadline`
    // passes; returns what came.
    Bytes ReadBytes(size_t count, bool* hungUp = nullptr, std::chrono::milliseconds deadline = 10s)
    {
        Bytes got;
        const auto end = Clock::now() + deadline;
        while (got.size() < count && Clock::now() < end) {
            pollfd p{port.Fd(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            uint8_t buf[512];
            size_t n = 0;
            const auto status = port.Read(std::span<uint8_t>(buf, std::min(sizeof buf, count - got.size())), n);
            if (status == SerialPort::ReadStatus::HungUp) {
                if (hungUp)
                    *hungUp = true;
                return got;
            }
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

    // One reply frame: its first five bytes, then as many more as its
    // length byte says.
    Bytes ReadReply()
    {
        Bytes got = ReadBytes(5);
        if (got.size() == 5) {
            const Bytes rest = ReadBytes(size_t{got[4]} + 3);
            got.insert(got.end(), rest.begin(), rest.end());
        }
        return got;
    }

    // No answer came to what was written before: the answer to a probe
    // written now is the next thing on the line.
    void ExpectNothingBeforeTheNextAnswer()
    {
        Write(Request(0x10));
        EXPECT_EQ(ReadReply(), Reply(16)) << "something came before the answer to the probe";
    }

    static Bytes Reply(uint8_t code, Bytes payload = {}) { return ProcessorEmulator::ReplyFrame(1, code, payload); }

    ProcessorEmulator emulator;
    SerialPort port;
};

// The worked examples of the frame layout: the idle poll, the probe (its
// code 10 unescaped) and a level command.
TEST(EmulatorFrames, RequestFrameLayout)
{
    EXPECT_EQ(Request(0x12), (Bytes{0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x13}));
    EXPECT_EQ(Request(0x10), (Bytes{0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11}));
    EXPECT_EQ(Request(0x34, {0x01, 0x00, 0x28}),
              (Bytes{0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x01, 0x00, 0x28, 0x10, 0x03, 0x19}));
    for (const Bytes& good : {Request(0x12), Request(0x10), Request(0x34, {0x01, 0x00, 0x28}), Request(0x6F, Bytes(254, 0x10))})
        EXPECT_EQ(ProcessorFrames::RequestFault(good), "") << ProcessorFrames::Hex(good);
}

TEST(EmulatorFrames, ReplyFrameLayout)
{
    EXPECT_EQ(ProcessorEmulator::ReplyFrame(5, 0x14, Bytes{0x07}),
              (Bytes{0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x07, 0x10, 0x03, 0x15}));
    EXPECT_EQ(ProcessorEmulator::ReplyFrame(1, 1, {}), (Bytes{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x03, 0x00}));
}

TEST_F(EmulatorTest, AnswersByTableRowAndLogsEveryFrame)
{
    const Bytes identity{'S', 'o', 'r', 'v', 'a', 'n', 't', 'a', ' ', 'V', '0', '3', '0'};
    struct Case {
        std::string name;
        Bytes request;
        Bytes reply;
    } const cases[] = {
        {"probe", Request(0x10), Reply(16)},
        {"idle poll", Request(0x12), Reply(0x12)},
        {"identify", Request(0x13), Reply(19, identity)},
        {"lock status", Request(0x2C), Reply(44, Bytes{0, 0, 0, 0, 0, 0})},
        {"current preset", Request(0x14), Reply(20, Bytes{0})},
        {"preset name", Request(0x29, {2}), Reply(41, Bytes{2, 'U', 'S', 'E', 'R', '0', '3', ' '})},
        {"a command is acknowledged", Request(0x34, {0, 1, 40}), Reply(1)},
        {"letting go gets no answer", Request(0x11, {}, 255), {}},
        {"another address gets no answer", Request(0x10, {}, 2), {}},
        {"a broken frame gets no answer", {0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x11, 0x03, 0x11}, {}},
    };
    size_t logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(port.Write(c.request, 1000));
        if (c.reply.empty())
            ExpectNothingBeforeTheNextAnswer(); // logs a probe after the request
        else
            EXPECT_EQ(ReadReply(), c.reply);
        const auto log = emulator.LoggedBytes();
        const size_t position = logged;
        logged += c.reply.empty() ? 2 : 1;
        ASSERT_EQ(log.size(), logged);
        EXPECT_EQ(log[position], c.request);
    }
    const auto bad = emulator.TakeBadRequests();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].bytes, cases[std::size(cases) - 1].request);
}

// A request that breaks the frame layout is logged, not answered, and kept
// as a bad request with what was wrong; bytes before a start marker are
// kept too. The next good request is answered as usual.
struct BadRequestCase {
    const char* name;
    Bytes bytes;
    Bytes frame; // what the log holds: the frame, or nothing for stray bytes
    const char* what;
};

void PrintTo(const BadRequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class EmulatorBadRequest : public EmulatorTest, public testing::WithParamInterface<BadRequestCase> {};

TEST_P(EmulatorBadRequest, IsKeptAndNotAnswered)
{
    const BadRequestCase& c = GetParam();
    Write(c.bytes);
    ExpectNothingBeforeTheNextAnswer();
    const auto log = emulator.LoggedBytes();
    ASSERT_EQ(log.size(), c.frame.empty() ? 1u : 2u);
    if (!c.frame.empty()) {
        EXPECT_EQ(log[0], c.frame);
    }
    const auto bad = emulator.TakeBadRequests();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].what.find(c.what), std::string::npos) << bad[0].what;
    EXPECT_EQ(bad[0].bytes, c.frame.empty() ? c.bytes : c.frame);
}

// The current preset request 10 02 00 01 01 14 10 03 15, broken one way
// at a time.
INSTANTIATE_TEST_SUITE_P(
    Layout, EmulatorBadRequest,
    testing::Values(
        BadRequestCase{"WrongChecksum", {0x10, 0x02, 0x00, 0x01, 0x01, 0x14, 0x10, 0x03, 0x17},
                       {0x10, 0x02, 0x00, 0x01, 0x01, 0x14, 0x10, 0x03, 0x17}, "checksum 17 where the bytes give 15"},
        BadRequestCase{"WrongEndMarker", {0x10, 0x02, 0x00, 0x01, 0x01, 0x14, 0x10, 0x04, 0x10},
                       {0x10, 0x02, 0x00, 0x01, 0x01, 0x14, 0x10, 0x04, 0x10}, "no end marker"},
        // A length one short: the frame ends a byte early, at the 03.
        BadRequestCase{"LengthOneShort", {0x10, 0x02, 0x00, 0x01, 0x00, 0x14, 0x10, 0x03},
                       {0x10, 0x02, 0x00, 0x01, 0x00, 0x14, 0x10, 0x03}, "length byte 0"},
        BadRequestCase{"AddressInByteTwo", {0x10, 0x02, 0x01, 0x01, 0x01, 0x14, 0x10, 0x03, 0x14},
                       {0x10, 0x02, 0x01, 0x01, 0x01, 0x14, 0x10, 0x03, 0x14}, "byte 2"},
        BadRequestCase{"BytesOutsideAFrame", {0x55, 0x10, 0xAA}, {}, "outside a frame"}),
    [](const testing::TestParamInfo<BadRequestCase>& i) { return std::string(i.param.name); });

// A bad request that the test did not take fails the test that is running
// when the emulator stops, naming its bytes.
TEST_F(EmulatorTest, AnUntakenBadRequestFailsTheTest)
{
    const Bytes wrongChecksum = {0x10, 0x02, 0x00, 0x01, 0x01, 0x14, 0x10, 0x03, 0x00};
    Write(wrongChecksum);
    ExpectNothingBeforeTheNextAnswer();
    EXPECT_NONFATAL_FAILURE(emulator.Stop(),
                            "bad request (checksum 00 where the bytes give 15): 10 02 00 01 01 14 10 03 00");
    EXPECT_TRUE(emulator.BadRequests().empty());
}

TEST_F(EmulatorTest, AReplyIsOneTableRow)
{
    emulator.SetReply({0x77, 0x78, [](ProcessorState& s, std::span<const uint8_t> p) {
                           return Bytes{s.address, static_cast<uint8_t>(p.empty() ? 0 : p[0] + 1)};
                       }});
    Write(Request(0x77, {41}));
    EXPECT_EQ(ReadReply(), Reply(0x78, Bytes{1, 42}));
    // Replacing a row changes the answer; kNoReply silences it.
    emulator.SetReply({0x13, ProcessorEmulator::kNoReply, nullptr});
    Write(Request(0x13));
    ExpectNothingBeforeTheNextAnswer();
}

TEST_F(EmulatorTest, PresetsAndParameterBlocksFollowStoreAndRecall)
{
    emulator.UpdateState([](ProcessorState& s) {
        s.SetPresetName(s.image, "BRIGHT");
        s.image[347] = 2;
    });
    Write(Request(0x21, {3})); // store as U03
    EXPECT_EQ(ReadReply(), Reply(1));
    Write(Request(0x22));
    Bytes flags(16, 0);
    flags[2] = 0xFF;
    EXPECT_EQ(ReadReply(), Reply(34, flags));
    Write(Request(0x29, {2}));
    EXPECT_EQ(ReadReply(), Reply(41, Bytes{2, 'B', 'R', 'I', 'G', 'H', 'T', ' '}));

    // Nine blocks: 0-7 with 40 bytes, 8 with the last 28.
    const ProcessorState state = emulator.State();
    Bytes image;
    for (uint8_t n = 0; n <= 8; ++n) {
        Write(Request(0x27, {n}));
        const Bytes reply = ReadReply();
        ASSERT_GE(reply.size(), 9u);
        EXPECT_EQ(CodeOf(reply), 36);
        const auto payload = PayloadOf(reply);
        ASSERT_EQ(payload.size(), n < 8 ? 41u : 29u);
        EXPECT_EQ(payload[0], n);
        image.insert(image.end(), payload.begin() + 1, payload.end());
    }
    EXPECT_EQ(image, Bytes(state.image.begin(), state.image.end()));
}

// A parameter command is acknowledged and changes the current set as the
// processor keeps it, a value beyond its control's range included, so that
// the set read back is the set the processor was sent.
TEST_F(EmulatorTest, ParameterCommandsChangeTheCurrentSet)
{
    struct Case {
        std::string name;
        Bytes request;
        std::vector<std::pair<size_t, uint8_t>> deviceImage; // byte, value
    } const cases[] = {
        {"Out1 level", Request(0x34, {1, 0, 40}), {{215, 40}}},
        {"Out1 left delay beyond its range", Request(0x38, {0, 7, 0x60, 0xEA}),
         {{216, 0xEA}, {217, 0x60}}},
        {"reverb high cut", Request(0x31, {1, 4, 250, 0, 0}), {{111, 0}, {112, 250}}},
        {"Out3 high cut", Request(0x31, {1, 2, 100, 0, 7}), {{290, 7}, {291, 0}, {292, 100}}},
        {"exciter low band", Request(0x6F, {0, 70, 0, 9, 2}), {{116, 0}, {117, 70}, {118, 9}}},
        {"echo", Request(0x3B, {0x2C, 0x01, 40, 50, 11}), {{97, 1}, {98, 0x2C}, {99, 40}, {103, 50}, {104, 11}}},
        {"Out2 band 3", Request(0x33, {1, 1, 3, 30, 200, 0, 40, 2, 0}),
         {{243, 30}, {244, 0}, {245, 200}, {246, 40}, {247, 2}}},
        {"all outputs muted", Request(0x35, {1, 9, 1}), {{344, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(port.Write(c.request, 1000));
        EXPECT_EQ(ReadReply(), Reply(1));
        const ProcessorState state = emulator.State();
        for (const auto& [at, value] : c.deviceImage)
            EXPECT_EQ(state.image[at], value) << "device image byte " << at;
    }
}

TEST_F(EmulatorTest, FaultsChangeTheAnswerOfTheChosenRequests)
{
    const Bytes probe = Reply(16);
    emulator.SetGarbage(Bytes{0x55, 0xAA});
    struct Case {
        Fault fault;
        const char* name;
        Bytes answer;
    } const cases[] = {
        {Fault::NoAnswer, "no answer", {}},
        {Fault::GarbageBefore, "garbage before", {0x55, 0xAA, 0x10, 0x02, 0x01, 0x00, 0x01, 0x10, 0x10, 0x03, 0x11}},
        {Fault::Truncated, "truncated", Bytes(probe.begin(), probe.end() - 3)},
        {Fault::WrongEndMarker, "wrong end marker", {0x10, 0x02, 0x01, 0x00, 0x01, 0x10, 0x11, 0x03, 0x11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator.InjectFault(c.fault, 0x10);
        Write(Request(0x14)); // another code: answered plainly
        EXPECT_EQ(ReadReply(), Reply(20, Bytes{0}));
        Write(Request(0x10));
        EXPECT_EQ(ReadBytes(c.answer.size()), c.answer);
        // The fault was for one request only: the next probe's answer
        // follows what the fault left.
        ExpectNothingBeforeTheNextAnswer();
    }
}

TEST_F(EmulatorTest, LateAnswerComesAfterTheDelayAndLetsLaterAnswersPass)
{
    emulator.SetLateAnswerDelay(300ms);
    emulator.InjectFault(Fault::LateAnswer, 0x13);
    const auto start = Clock::now();
    Write(Request(0x13));
    Write(Request(0x10));
    EXPECT_EQ(ReadReply(), Reply(16));
    const Bytes late = ReadReply();
    EXPECT_GE(Clock::now() - start, 300ms);
    ASSERT_GE(late.size(), 9u);
    EXPECT_EQ(CodeOf(late), 19);
}

// A hang-up in place of the answer: half of it, or none of it.
struct HangUpCase {
    const char* name;
    Fault fault;
    size_t bytesBefore;
};

void PrintTo(const HangUpCase& c, std::ostream* os)
{
    *os << c.name;
}

class EmulatorHangUp : public EmulatorTest, public testing::WithParamInterface<HangUpCase> {};

TEST_P(EmulatorHangUp, LeavesWhatCameBeforeAndADeadLine)
{
    emulator.InjectFault(GetParam().fault, 0x10);
    Write(Request(0x10));
    bool hungUp = false;
    const Bytes got = ReadBytes(100, &hungUp);
    EXPECT_TRUE(hungUp);
    const Bytes probe = Reply(16);
    EXPECT_EQ(got, Bytes(probe.begin(), probe.begin() + static_cast<long>(GetParam().bytesBefore)));
    EXPECT_TRUE(emulator.IsHungUp());
}

INSTANTIATE_TEST_SUITE_P(Faults, EmulatorHangUp,
                         testing::Values(HangUpCase{"MidReply", Fault::HangUp, 4},
                                         HangUpCase{"BeforeTheReply", Fault::HangUpBeforeReply, 0}),
                         [](const testing::TestParamInfo<HangUpCase>& i) { return std::string(i.param.name); });

// The emulator times the paced line itself: each byte takes its wire time,
// a reply starts when its request is complete on the wire, and the logs
// say when each was complete, however late the machine got to it.
TEST_F(EmulatorTest, PacedLineTakesTheWireTimeEachWay)
{
    emulator.SetPaced(true);
    // 100 bytes from the processor take about 104 ms.
    const Bytes raw(100, 0x55);
    const auto start = Clock::now();
    emulator.SendRaw(raw);
    EXPECT_EQ(ReadBytes(raw.size()), raw);
    EXPECT_GE(Clock::now() - start, ProcessorEmulator::WireTime(100));

    // A 12-byte request and its 9-byte reply: the reply is complete 9 byte
    // times after the request, and no sooner than 21 byte times after the
    // write began.
    emulator.ClearLog();
    const auto written = Clock::now();
    Write(Request(0x34, {0, 1, 40}));
    EXPECT_EQ(ReadReply(), Reply(1));
    EXPECT_GE(Clock::now() - written, ProcessorEmulator::WireTime(21));
    const auto requests = emulator.Log();
    const auto replies = emulator.SentLog();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_GE(requests[0].at - written, ProcessorEmulator::WireTime(12));
    const auto replyTime = replies[0].at - requests[0].at;
    EXPECT_GE(replyTime, ProcessorEmulator::WireTime(9) - 1us);
    EXPECT_LE(replyTime, ProcessorEmulator::WireTime(9) + 1us);
}

// Held answers: the requests are logged as they come and nobody is
// answered, nor a command taken, until they are let go, in order.
TEST_F(EmulatorTest, HeldAnswersComeWhenTheyAreLetGo)
{
    emulator.HoldAnswers();
    Write(Request(0x14));
    Write(Request(0x34, {1, 0, 40}));
    Write(Request(0x10));
    ASSERT_TRUE(emulator.WaitForHeld(3, 60s));
    EXPECT_EQ(emulator.LoggedBytes().size(), 3u);
    EXPECT_TRUE(emulator.SentLog().empty());
    EXPECT_EQ(emulator.State().image, ProcessorState::FactoryImage()) << "a held command was taken";

    ASSERT_TRUE(emulator.ReleaseOneAnswer());
    EXPECT_EQ(ReadReply(), Reply(20, Bytes{0}));
    EXPECT_EQ(emulator.HeldAnswers(), 2u);
    // Still held: a new request waits behind the others.
    Write(Request(0x13));
    ASSERT_TRUE(emulator.WaitForHeld(3, 60s));
    EXPECT_EQ(emulator.SentLog().size(), 1u);

    emulator.ReleaseAnswers();
    EXPECT_EQ(ReadReply(), Reply(1));
    EXPECT_EQ(ReadReply(), Reply(16));
    const Bytes identity = ReadReply();
    ASSERT_GE(identity.size(), 9u);
    EXPECT_EQ(CodeOf(identity), 19);
    EXPECT_EQ(emulator.State().image[215], 40);
    EXPECT_FALSE(emulator.ReleaseOneAnswer());
    // Answered at once again.
    Write(Request(0x14));
    EXPECT_EQ(ReadReply(), Reply(20, Bytes{0}));
}

} // namespace
