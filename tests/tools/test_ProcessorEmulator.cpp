// The processor emulator as the editor's port sees it: reply rows, the
// frame log, faults and pacing, through a raw serial port on its pty.

#include "link/CM_QVT.h"
#include "link/LCmd.h"
#include "platform/SerialPort.h"
#include "tools/ProcessorEmulator.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;
using Fault = ProcessorEmulator::Fault;
using Clock = std::chrono::steady_clock;

// The same fixture as for connection replies: a fresh emulator and port per test, asserted open
// before the body runs.
class EmulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.Start());
        ASSERT_TRUE(port.Open(emulator.SlavePath(), 9600, 8, 0, 0)) << port.LastError();
    }

    // The ASSERT here returns only from this helper, so a failed write marks the test failed but
    // lets it go on.
    void Write(const LCmd& cmd) { ASSERT_TRUE(port.Write(LCmd::BuildFrame(cmd, true), 1000)); }

    // Everything that arrives within `quiet` of the last byte (or of now).
    Bytes ReadAll(std::chrono::milliseconds quiet = 150ms, bool* hungUp = nullptr)
    {
        Bytes got;
        for (;;) {
            pollfd p{port.Fd(), POLLIN, 0};
            // Each poll waits up to `quiet`, so reading ends only after that much silence (or a
            // hang-up). A steady stream keeps it reading.
            if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0)
                return got;
            uint8_t buf[512];
            size_t n = 0;
            const auto status = port.Read(buf, n);
            // A hang-up is reported through the flag when one is given. Bytes that came before it
            // are kept and returned.
            if (status == SerialPort::ReadStatus::HungUp) {
                if (hungUp)
                    *hungUp = true;
                return got;
            }
            got.insert(got.end(), buf, buf + n);
        }
    }

    // Expected reply frames always come from address 1, the address every request here is sent to.
    static Bytes Reply(uint8_t code, Bytes payload = {}) { return ProcessorEmulator::ReplyFrame(1, code, payload); }

    ProcessorEmulator emulator;
    SerialPort port;
};

TEST(EmulatorFrames, ReplyFrameLayout)
{
    // A reply starts 0x10 0x02, then the address, 0x00, and a length counting the code and the
    // payload (2 here, 1 for an empty payload). The code and payload follow, then 0x10 0x03 and a
    // closing byte.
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
        {"probe", LCmd::BuildFrame(CM_QVT_CMD(1, 0x10), true), Reply(16)},
        {"idle poll", LCmd::BuildFrame(CM_QVT_CMD(1, 0x12), true), Reply(0x12)},
        {"identify", LCmd::BuildFrame(CM_QVT_CMD(1, 0x13), true), Reply(19, identity)},
        {"lock status", LCmd::BuildFrame(CM_QVT_CMD(1, 0x2C), true), Reply(44, Bytes{0, 0, 0, 0, 0, 0})},
        {"current preset", LCmd::BuildFrame(CM_QVT_CMD(1, 0x14), true), Reply(20, Bytes{0})},
        {"preset name", LCmd::BuildFrame(CM_QVT_CMD(1, 0x29, 2), true), Reply(41, Bytes{2, 'U', 'S', 'E', 'R', '0', '3', ' '})},
        {"a command is acknowledged", LCmd::BuildFrame(CM_QVT_GAIN(1, 0, 1, 40), true), Reply(1)},
        {"letting go gets no answer", LCmd::BuildFrame(CM_QVT_CMD(255, 0x11), true), {}},
        {"another address gets no answer", LCmd::BuildFrame(CM_QVT_CMD(2, 0x10), true), {}},
        {"a broken frame gets no answer", {0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x11, 0x03, 0x11}, {}},
    };
    // Every request is logged once, even one that gets no answer, to another address or broken, so
    // the count rises by exactly one per case.
    size_t logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(port.Write(c.request, 1000));
        EXPECT_EQ(ReadAll(), c.reply);
        const auto log = emulator.LoggedBytes();
        ASSERT_EQ(log.size(), ++logged);
        EXPECT_EQ(log.back(), c.request);
    }
}

TEST_F(EmulatorTest, AReplyIsOneTableRow)
{
    // A row maps request code 0x77 to reply code 0x78 through a handler. Here it answers the
    // state's address and the first request byte plus one: 41 gives {1, 42}.
    emulator.SetReply({0x77, 0x78, [](ProcessorState& s, std::span<const uint8_t> p) {
                           return Bytes{s.address, static_cast<uint8_t>(p.empty() ? 0 : p[0] + 1)};
                       }});
    Write(CM_QVT_CMD(1, 0x77, 41));
    EXPECT_EQ(ReadAll(), Reply(0x78, Bytes{1, 42}));
    // Replacing a row changes the answer; kNoReply silences it.
    emulator.SetReply({0x10, ProcessorEmulator::kNoReply, nullptr});
    Write(CM_QVT_CMD(1, 0x10));
    EXPECT_TRUE(ReadAll().empty());
}

TEST_F(EmulatorTest, PresetsAndParameterBlocksFollowStoreAndRecall)
{
    // The name and byte 347 are set on the working image so that the store can be seen carrying
    // them into a preset.
    emulator.UpdateState([](ProcessorState& s) {
        s.SetPresetName(s.image, "BRIGHT");
        s.image[347] = 2;
    });
    // Storing with index 3 fills slot 2: the flags show 0xFF at index 2, and the name reads back
    // from preset 2.
    Write(CM_QVT_CMD(1, 0x21, 3)); // store as U03
    EXPECT_EQ(ReadAll(), Reply(1));
    Write(CM_QVT_CMD(1, 0x22));
    Bytes flags(16, 0);
    flags[2] = 0xFF;
    EXPECT_EQ(ReadAll(), Reply(34, flags));
    Write(CM_QVT_CMD(1, 0x29, 2));
    EXPECT_EQ(ReadAll(), Reply(41, Bytes{2, 'B', 'R', 'I', 'G', 'H', 'T', ' '}));

    // Nine blocks: 0-7 with 40 bytes, 8 with the last 28.
    const ProcessorState state = emulator.State();
    Bytes image;
    for (uint8_t n = 0; n <= 8; ++n) {
        Write(CM_QVT_CMD(1, 0x27, n));
        const Bytes reply = ReadAll();
        // A reply shorter than 9 bytes fails here, before it is parsed.
        ASSERT_GE(reply.size(), 9u);
        const LCmd parsed(reply, true);
        EXPECT_EQ(parsed.GetCode(), 36);
        ASSERT_EQ(parsed.GetPayload().size(), n < 8 ? 41u : 29u);
        EXPECT_EQ(parsed.GetPayload()[0], n);
        image.insert(image.end(), parsed.GetPayload().begin() + 1, parsed.GetPayload().end());
    }
    // The nine blocks joined give back the whole working image, including the marker and the byte
    // set to 2 above.
    EXPECT_EQ(image, Bytes(state.image.begin(), state.image.end()));
}

// A parameter command is acknowledged and changes the current set as the
// processor keeps it, a value beyond its control's range included, so that
// the set read back is the set the processor was sent.
TEST_F(EmulatorTest, ParameterCommandsChangeTheCurrentSet)
{
    // These values go through the builders into the echo and band cases below; echo delay 300 is
    // 0x12C, which shows up as bytes 97 = 1 and 98 = 0x2C.
    TEchoBlock echo;
    echo.delay = 300;
    echo.repeat = 40;
    echo.level = 50;
    echo.doubling = 11;
    TPeqBand band;
    band.gainIndex = 30;
    band.freqIndex = 200;
    band.qIndex = 40;
    band.type = 2;
    struct Case {
        std::string name;
        Bytes request;
        std::vector<std::pair<size_t, uint8_t>> deviceImage; // byte, value
    } const cases[] = {
        {"Out1 level", LCmd::BuildFrame(CM_QVT_GAIN(1, 1, 0, 40), true), {{215, 40}}},
        {"Out1 left delay beyond its range", LCmd::BuildFrame(CM_QVT_DELAY(1, 0, 7, 0x60, 0xEA), true),
         {{216, 0xEA}, {217, 0x60}}},
        {"reverb high cut", LCmd::BuildFrame(CM_QVT_LOW_PASS(1, 1, 4, 250, 0), true), {{111, 0}, {112, 250}}},
        {"Out3 high cut", LCmd::BuildFrame(CM_QVT_LOW_PASS(1, 1, 2, 100, 7), true), {{290, 7}, {291, 0}, {292, 100}}},
        {"exciter low band", LCmd::BuildFrame(CM_QVT_BBE_XOVER(1, 0, 70, 9, 2), true), {{116, 0}, {117, 70}, {118, 9}}},
        {"echo", LCmd::BuildFrame(CM_QVT_ECHO(1, echo), true), {{97, 1}, {98, 0x2C}, {99, 40}, {103, 50}, {104, 11}}},
        {"Out2 band 3", LCmd::BuildFrame(CM_QVT_PEQ(1, 1, 1, 3, band, 0), true),
         {{243, 30}, {244, 0}, {245, 200}, {246, 40}, {247, 2}}},
        {"all outputs muted", LCmd::BuildFrame(CM_QVT_MUTE(1, 1, 9, 1), true), {{344, 1}}},
    };
    // Each command must be acknowledged with code 1 before the state is read, so the image bytes
    // are checked after the emulator has applied it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(port.Write(c.request, 1000));
        EXPECT_EQ(ReadAll(), Reply(1));
        const ProcessorState state = emulator.State();
        for (const auto& [at, value] : c.deviceImage)
            EXPECT_EQ(state.image[at], value) << "device image byte " << at;
    }
}

// The garbage bytes are set once; each fault below is armed for code 0x10 only.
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
        // A request of another code between arming and the probe shows that the fault waits for
        // its own code and is not spent on another.
        Write(CM_QVT_CMD(1, 0x14)); // another code: answered plainly
        EXPECT_EQ(ReadAll(), Reply(20, Bytes{0}));
        Write(CM_QVT_CMD(1, 0x10));
        EXPECT_EQ(ReadAll(), c.answer);
        Write(CM_QVT_CMD(1, 0x10)); // the fault was for one request only
        EXPECT_EQ(ReadAll(), probe);
    }
}

TEST_F(EmulatorTest, LateAnswerComesAfterTheDelayAndLetsLaterAnswersPass)
{
    // The identify reply is held back 300 ms, and the probe written right after it is still
    // answered within 100 ms; the late reply comes in the following 400 ms window.
    emulator.SetLateAnswerDelay(300ms);
    emulator.InjectFault(Fault::LateAnswer, 0x13);
    const auto start = Clock::now();
    Write(CM_QVT_CMD(1, 0x13));
    Write(CM_QVT_CMD(1, 0x10));
    EXPECT_EQ(ReadAll(100ms), Reply(16));
    const Bytes late = ReadAll(400ms);
    EXPECT_GE(Clock::now() - start, 300ms);
    EXPECT_EQ(LCmd(late, true).GetCode(), 19);
}

// A hang-up in place of the answer: half of it, or none of it.
struct HangUpCase {
    const char* name;
    Fault fault;
    // How many bytes of the probe reply arrive before the line goes dead: 4 in the middle of the
    // reply, none before it.
    size_t bytesBefore;
};

// Names the case by its name in gtest's output.
void PrintTo(const HangUpCase& c, std::ostream* os)
{
    *os << c.name;
}

class EmulatorHangUp : public EmulatorTest, public testing::WithParamInterface<HangUpCase> {};

TEST_P(EmulatorHangUp, LeavesWhatCameBeforeAndADeadLine)
{
    emulator.InjectFault(GetParam().fault, 0x10);
    Write(CM_QVT_CMD(1, 0x10));
    bool hungUp = false;
    const Bytes got = ReadAll(1000ms, &hungUp);
    // The port sees the hang-up, and the emulator also reports itself hung up.
    EXPECT_TRUE(hungUp);
    const Bytes probe = Reply(16);
    EXPECT_EQ(got, Bytes(probe.begin(), probe.begin() + static_cast<long>(GetParam().bytesBefore)));
    EXPECT_TRUE(emulator.IsHungUp());
}

// Each case's name becomes its test's suffix: MidReply and BeforeTheReply.
INSTANTIATE_TEST_SUITE_P(Faults, EmulatorHangUp,
                         testing::Values(HangUpCase{"MidReply", Fault::HangUp, 4},
                                         HangUpCase{"BeforeTheReply", Fault::HangUpBeforeReply, 0}),
                         [](const testing::TestParamInfo<HangUpCase>& i) { return std::string(i.param.name); });

TEST_F(EmulatorTest, PacedLineTakesTheWireTimeEachWay)
{
    emulator.SetPaced(true);
    // 100 bytes from the processor take about 104 ms.
    Bytes raw(100, 0x55);
    auto start = Clock::now();
    emulator.SendRaw(raw);
    Bytes got;
    // Reads in 50 ms windows until all bytes arrive, giving up after 2 s so a stalled line fails
    // the comparison instead of hanging.
    while (got.size() < raw.size() && Clock::now() - start < 2s) {
        Bytes more = ReadAll(50ms);
        got.insert(got.end(), more.begin(), more.end());
    }
    auto took = Clock::now() - start;
    EXPECT_EQ(got, raw);
    EXPECT_GE(took, ProcessorEmulator::WireTime(100));

    // A 12-byte request and its 9-byte reply: the reply is complete no
    // sooner than 21 byte times after the write.
    start = Clock::now();
    Write(CM_QVT_GAIN(1, 0, 1, 40));
    got.clear();
    while (got.size() < 9 && Clock::now() - start < 2s) {
        Bytes more = ReadAll(30ms);
        got.insert(got.end(), more.begin(), more.end());
    }
    took = Clock::now() - start;
    EXPECT_EQ(got, Reply(1));
    // 12 request bytes plus 9 reply bytes is 21 byte times, about 22 ms. The upper bound allows
    // 200 ms for scheduling.
    EXPECT_GE(took, ProcessorEmulator::WireTime(21));
    EXPECT_LT(took, ProcessorEmulator::WireTime(21) + 200ms);
}

} // namespace
