// The emulated processor answers the whole connection sequence as the
// processor does, from a configurable identity, lock, presets and image,
// and logs what it sends with the time each reply was out on the wire.

#include "platform/SerialPort.h"
#include "ProcessorEmulator.h"
#include "ProcessorFrames.h"
#include "ProcessorRecord.h"

#include <gtest/gtest.h>

#include <poll.h>

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;

// A reply as it came: address, code and payload.
struct Answer {
    uint8_t address = 0;
    int code = -1;
    Bytes payload;
};

Bytes Request(uint8_t code, Bytes payload = {})
{
    return ProcessorFrames::Request(1, code, payload);
}

class ConnectionReplies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.Start());
        ASSERT_TRUE(port.Open(emulator.SlavePath(), 9600, 8, 0, 0)) << port.LastError();
    }

    // Writes the request and returns the one reply frame that answers it
    // (empty when none comes within the time).
    Answer Ask(const Bytes& request, std::chrono::milliseconds wait = 10s)
    {
        EXPECT_TRUE(port.Write(request, 1000));
        Bytes got;
        const auto end = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{port.Fd(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            uint8_t buf[512];
            size_t n = 0;
            if (port.Read(buf, n) != SerialPort::ReadStatus::Data)
                break;
            got.insert(got.end(), buf, buf + n);
            if (got.size() >= 5 && got.size() >= size_t{got[4]} + 8)
                break;
        }
        if (got.size() < ProcessorFrames::kUncounted + 1 || got.size() != size_t{got[4]} + 8)
            return {};
        const auto payload = ProcessorFrames::PayloadOf(got);
        return {got[2], ProcessorFrames::CodeOf(got), Bytes(payload.begin(), payload.end())};
    }

    ProcessorEmulator emulator;
    SerialPort port;
};

TEST_F(ConnectionReplies, AnswerEveryStepOfTheSequence)
{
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
        Bytes request;
        uint8_t reply;
        Bytes payload;
    };
    Bytes flags(16, 0);
    flags[3] = 0xFF;
    const std::string identity = "Sorvanta V030 rev.B";
    const Step steps[] = {
        {Request(0x10), 16, {}}, // probe
        {Request(0x13), 19, Bytes(identity.begin(), identity.end())},
        {Request(0x2C), 44, {0, 0, 0, 0, 0, 0}}, // lock status
        {Request(0x22), 34, flags},
        {Request(0x14), 20, {4}}, // current preset
        {Request(0x29, {3}), 41, {3, 'C', 'H', 'O', 'I', 'R', ' ', ' '}},
        {Request(0x29, {15}), 41, {15, 'U', 'S', 'E', 'R', '1', '6', ' '}},
        {Request(0x41), 65, {0x0A}}, // compressor activity
        {Request(0x42), 66, {0x05}}, // input signal
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(int(step.request[5]));
        const Answer reply = Ask(step.request);
        EXPECT_EQ(reply.address, 1);
        EXPECT_EQ(reply.code, step.reply);
        EXPECT_EQ(reply.payload, step.payload);
    }

    // The nine blocks carry the marker, the image and the working status.
    Bytes device;
    for (uint8_t n = 0; n <= 8; ++n) {
        const Answer reply = Ask(Request(0x27, {n}));
        ASSERT_EQ(reply.code, 36);
        ASSERT_EQ(reply.payload.size(), n < 8 ? 41u : 29u);
        EXPECT_EQ(reply.payload[0], n);
        device.insert(device.end(), reply.payload.begin() + 1, reply.payload.end());
    }
    ASSERT_EQ(device.size(), 348u);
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
    EXPECT_EQ(Ask(Request(0x2C)).payload, (Bytes{0, 0, 0, 0, 0, 1}));

    EXPECT_EQ(Ask(Request(0x23)).code, 1); // reset: acknowledged
    const ProcessorState state = emulator.State();
    EXPECT_EQ(state.currentPreset, 0);
    EXPECT_EQ(state.image, ProcessorState::FactoryImage());
}

// The factory device image: the stored marker, the image of the factory
// record, its working status.
TEST(ProcessorStateImage, FactoryImageIsTheFactoryRecord)
{
    const ProcessorState::DeviceImage device = ProcessorState::FactoryImage();
    EXPECT_EQ(device[0], 0xFF);
    const ProcessorRecord::Image packed = ProcessorRecord::Pack(ProcessorRecord::Factory());
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), device.begin() + 1));
    EXPECT_EQ(Bytes(device.begin() + 1, device.begin() + 8), (Bytes{'K', 'T', 'V', '1', ' ', ' ', ' '}));
    EXPECT_EQ(device[347], 0);
}

TEST_F(ConnectionReplies, SentLogTimesEachReplyOnThePacedWire)
{
    emulator.SetPaced(true);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Ask(Request(0x27, {0})).code, 36);
    const auto sent = emulator.SentLog();
    const auto requests = emulator.Log();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(sent[0].bytes.size(), 50u);
    // The 9-byte request in, then the 50-byte reply out right after it, at
    // 960 bytes/s.
    EXPECT_GE(requests[0].at - start, ProcessorEmulator::WireTime(9) - 2ms);
    const auto reply = sent[0].at - requests[0].at;
    EXPECT_GE(reply, ProcessorEmulator::WireTime(50) - 1us);
    EXPECT_LE(reply, ProcessorEmulator::WireTime(50) + 1us);
    emulator.ClearLog();
    EXPECT_TRUE(emulator.SentLog().empty());
}

} // namespace
