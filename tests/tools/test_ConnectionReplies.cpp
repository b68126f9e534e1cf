// The emulated processor answers the whole connection sequence as the
// processor does, from a configurable identity, lock, presets and image,
// and logs what it sends with the time each reply was out on the wire.

#include "link/CM_QVT.h"
#include "link/DefaultParams.h"
#include "link/LCmd.h"
#include "link/ParamImage.h"
#include "link/QvtCodes.h"
#include "platform/SerialPort.h"
#include "tools/ProcessorEmulator.h"

#include <gtest/gtest.h>

#include <poll.h>

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;

// Each test starts its own emulator and opens the slave side of its pty at 9600 baud. SetUp
// asserts both steps, so a test body never runs without a port.
class ConnectionReplies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.Start());
        ASSERT_TRUE(port.Open(emulator.SlavePath(), 9600, 8, 0, 0)) << port.LastError();
    }

    // Writes the request and returns the one reply frame that answers it
    // (empty when none comes within the time).
    LCmd Ask(const LCmd& request, std::chrono::milliseconds wait = 10s)
    {
        // The request goes out framed, as the editor frames it; a failed write is reported but the
        // wait for a reply still runs.
        EXPECT_TRUE(port.Write(LCmd::BuildFrame(request, true), 1000));
        Bytes got;
        const auto end = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < end) {
            // The port is polled in 20 ms slices until the deadline, and a quiet slice just loops,
            // so a slow reply is still caught within the wait.
            pollfd p{port.Fd(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            uint8_t buf[512];
            size_t n = 0;
            // Any read status but Data, a hang-up for one, ends the wait with what arrived so far.
            if (port.Read(buf, n) != SerialPort::ReadStatus::Data)
                break;
            got.insert(got.end(), buf, buf + n);
            // Byte 4 holds the frame's length field and a whole frame is that plus 8 bytes: a
            // 41-byte block payload gives 42 there and a 50-byte frame. The size check first makes
            // sure byte 4 exists.
            if (got.size() >= 5 && got.size() >= size_t{got[4]} + 8)
                break;
        }
        // Parsed from whatever came, which may be empty or cut short, so a missing reply fails in
        // the expectations below.
        return LCmd(got, true);
    }

    ProcessorEmulator emulator;
    SerialPort port;
};

TEST_F(ConnectionReplies, AnswerEveryStepOfTheSequence)
{
    // The pattern i*7+3 makes neighbouring bytes differ, so a shifted or swapped block shows in
    // the comparison at the end.
    Bytes image(346);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7 + 3);
    emulator.UpdateState([&](ProcessorState& s) {
        s.identity = "Sorvanta V030 rev.B";
        s.currentPreset = 4;
        s.presets[3][0] = 0xFF;
        s.SetPresetName(s.presets[3], "CHOIR");
        s.SetParameterImage(image);
        s.compActivity = 0x0A;
        s.inputSignal = 0x05;
    });

    struct Step {
        LCmd request;
        uint8_t reply;
        Bytes payload;
    };
    // The expected flags carry 0xFF only at index 3, the preset whose first byte the state set to
    // 0xFF above.
    Bytes flags(16, 0);
    flags[3] = 0xFF;
    const std::string identity = "Sorvanta V030 rev.B";
    const Step steps[] = {
        {CM_QVT_CMD(1, QVT_PROBE), QVT_REPLY_PROBE, {}},
        {CM_QVT_CMD(1, QVT_IDENTIFY), QVT_REPLY_IDENTIFY, Bytes(identity.begin(), identity.end())},
        {CM_QVT_CMD(1, QVT_LOCK_STATUS), QVT_REPLY_LOCK_STATUS, {0, 0, 0, 0, 0, 0}},
        {CM_QVT_CMD(1, QVT_PRESET_FLAGS), QVT_REPLY_PRESET_FLAGS, flags},
        {CM_QVT_CMD(1, QVT_CURRENT_PRESET), QVT_REPLY_CURRENT_PRESET, {4}},
        {CM_QVT_CMD(1, QVT_PRESET_NAME, 3), QVT_REPLY_PRESET_NAME, {3, 'C', 'H', 'O', 'I', 'R', ' ', ' '}},
        {CM_QVT_CMD(1, QVT_PRESET_NAME, 15), QVT_REPLY_PRESET_NAME, {15, 'U', 'S', 'E', 'R', '1', '6', ' '}},
        {CM_QVT_CMD(1, QVT_COMP_ACTIVITY), QVT_REPLY_COMP_ACTIVITY, {0x0A}},
        {CM_QVT_CMD(1, QVT_INPUT_SIGNAL), QVT_REPLY_INPUT_SIGNAL, {0x05}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(int(step.request.GetCode()));
        const LCmd reply = Ask(step.request);
        EXPECT_EQ(reply.GetAddress(), 1);
        EXPECT_EQ(reply.GetCode(), step.reply);
        EXPECT_EQ(reply.GetPayload(), step.payload);
    }

    // The nine blocks carry the marker, the image and the working status.
    Bytes device;
    // Blocks 0 to 8 each start with their own index. Blocks 0-7 add 40 bytes each and block 8 adds
    // 28, so 8*40+28 = 348 device bytes.
    for (uint8_t n = 0; n <= 8; ++n) {
        const LCmd reply = Ask(CM_QVT_CMD(1, QVT_READ_PARAM_BLOCK, n));
        ASSERT_EQ(reply.GetCode(), QVT_REPLY_PARAM_BLOCK);
        ASSERT_EQ(reply.GetPayload().size(), n < 8 ? 41u : 29u);
        EXPECT_EQ(reply.GetPayload()[0], n);
        device.insert(device.end(), reply.GetPayload().begin() + 1, reply.GetPayload().end());
    }
    ASSERT_EQ(device.size(), 348u);
    // The device image is the 0xFF marker, then the 346-byte image, then one more byte, which is
    // why the image is compared without the first and last bytes.
    EXPECT_EQ(device[0], 0xFF);
    EXPECT_EQ(Bytes(device.begin() + 1, device.end() - 1), image);
}

TEST_F(ConnectionReplies, LockStatusFollowsTheLockAndAResetRestoresTheFactorySet)
{
    emulator.UpdateState([](ProcessorState& s) {
        s.lockEngaged = 1;
        s.currentPreset = 7;
        s.SetParameterImage(Bytes(346, 0x42));
    });
    // With the lock engaged, only the sixth byte of the lock status turns to 1.
    EXPECT_EQ(Ask(CM_QVT_CMD(1, QVT_LOCK_STATUS)).GetPayload(), (Bytes{0, 0, 0, 0, 0, 1}));

    // A reset is acknowledged and drops both the 0x42 image and preset 7 for the factory image and
    // preset 0.
    EXPECT_EQ(Ask(CM_QVT_CMD(1, QVT_RESET)).GetCode(), QVT_REPLY_ACK);
    const ProcessorState state = emulator.State();
    EXPECT_EQ(state.currentPreset, 0);
    EXPECT_EQ(state.image, ProcessorState::FactoryImage());
}

TEST(ProcessorStateImage, FactoryImageIsTheDefaultParameterSet)
{
    const ProcessorState::DeviceImage device = ProcessorState::FactoryImage();
    EXPECT_EQ(device[0], 0xFF);
    const ParamImage::Image packed = ParamImage::Pack(DefaultParams);
    // After the marker, the device image is byte for byte the packed default set.
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), device.begin() + 1));
    EXPECT_EQ(Bytes(device.begin() + 1, device.begin() + 8), (Bytes{'K', 'T', 'V', '1', ' ', ' ', ' '}));
}

TEST_F(ConnectionReplies, SentLogTimesEachReplyOnThePacedWire)
{
    // Pacing makes the emulator take the wire time for each byte in both directions.
    emulator.SetPaced(true);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Ask(CM_QVT_CMD(1, QVT_READ_PARAM_BLOCK, 0)).GetCode(), QVT_REPLY_PARAM_BLOCK);
    const auto sent = emulator.SentLog();
    const auto requests = emulator.Log();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(requests.size(), 1u);
    // 50 bytes is a reply of 41 payload bytes and its code: 42 in the length field plus 8 bytes of
    // framing.
    ASSERT_EQ(sent[0].bytes.size(), 50u);
    // The 9-byte request in, then the 50-byte reply out right after it, at
    // 960 bytes/s.
    EXPECT_GE(requests[0].at - start, ProcessorEmulator::WireTime(9) - 2ms);
    // The sent log stamps the moment the last reply byte was out, so the gap after the request is
    // the reply's wire time to within 1 µs.
    const auto reply = sent[0].at - requests[0].at;
    EXPECT_GE(reply, ProcessorEmulator::WireTime(50) - 1us);
    EXPECT_LE(reply, ProcessorEmulator::WireTime(50) + 1us);
    // ClearLog empties the sent log as well as the request log.
    emulator.ClearLog();
    EXPECT_TRUE(emulator.SentLog().empty());
}

} // namespace
