/*
 * Checks SerialPort against the pseudo-terminal of a ProcessorEmulator. The fixture starts the
 * emulator and opens its slave path at 9600 baud, 8 data bits, no parity and one stop bit, so each
 * TEST_F body begins with an open port while the emulator's thread answers. Bytes go toward the
 * port through SendRaw and are read back with Read. Bytes go toward the processor through Write
 * and are checked in the emulator's log. The two plain TESTs check that Open refuses bad paths and
 * bad settings and leaves the port closed.
 */
#include "platform/SerialPort.h"
#include "ProcessorEmulator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using Bytes = std::vector<uint8_t>;

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start must come before Open, because SlavePath only names a pty once Start has made the
        // pair; an ASSERT failing in SetUp keeps the test body from running.
        ASSERT_TRUE(emulator.Start());
        ASSERT_TRUE(port.Open(emulator.SlavePath(), 9600, 8, SerialPort::NoParity, SerialPort::OneStopBit))
            << port.LastError();
    }

    // Reads until `count` bytes came, or gives up after a generous wait.
    Bytes ReadBytes(size_t count)
    {
        Bytes got;
        // The 30 seconds only bound a stuck test; while bytes keep arriving, the loop ends as soon
        // as `count` is reached.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (got.size() < count && std::chrono::steady_clock::now() < end) {
            // poll waits up to 50 ms for input so the loop does not spin; its result is not
            // checked, because Read is tried either way and reports Empty when nothing came.
            pollfd p{port.Fd(), POLLIN, 0};
            ::poll(&p, 1, 50);
            uint8_t buf[256];
            size_t n = 0;
            // Only a Data status appends the n bytes Read put in buf; Empty or HungUp just go
            // round again until the deadline.
            if (port.Read(buf, n) == SerialPort::ReadStatus::Data)
                got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

    // Declared before port, so port is destroyed first and closes the slave before the emulator
    // stops.
    ProcessorEmulator emulator;
    SerialPort port;
};

TEST(SerialPortOpen, RefusesWhatIsNotATerminal)
{
    const std::string file = ::testing::TempDir() + "/not_a_port";
    std::ofstream(file) << "x";
    // A regular file, a device that is not a terminal, a missing path, a directory and an empty
    // name: each must fail, stay closed and leave a reason in LastError.
    const std::string names[] = {file, "/dev/null", "/nonexistent/ttyUSB9", ::testing::TempDir(), ""};
    for (const std::string& name : names) {
        SerialPort port;
        EXPECT_FALSE(port.Open(name, 9600, 8, SerialPort::NoParity, SerialPort::OneStopBit)) << name;
        EXPECT_FALSE(port.IsOpen()) << name;
        EXPECT_FALSE(port.LastError().empty()) << name;
    }
    std::filesystem::remove(file);
}

TEST(SerialPortOpen, RefusesSettingsTermiosCannotMake)
{
    ProcessorEmulator emulator;
    ASSERT_TRUE(emulator.Start());
    struct Case {
        unsigned baud;
        uint8_t size, parity, stop;
    } const cases[] = {{9601, 8, 0, 0}, {128000, 8, 0, 0}, {9600, 9, 0, 0}, {9600, 4, 0, 0}, {9600, 8, 5, 0}, {9600, 8, 0, 3}};
    for (const Case& c : cases) {
        SerialPort port;
        EXPECT_FALSE(port.Open(emulator.SlavePath(), c.baud, c.size, c.parity, c.stop)) << c.baud;
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST_F(SerialPortTest, LineIsRawNineSixHundredEightNOneWithoutFlowControl)
{
    termios tio{};
    ASSERT_EQ(::tcgetattr(port.Fd(), &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), B9600);
    EXPECT_EQ(::cfgetispeed(&tio), B9600);
    // CSIZE masks all the character-size bits, so only exactly CS8 passes.
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    // Input translation or software flow control would alter or swallow bytes of a binary frame,
    // so every one of these must be off.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    // Canonical mode would hold bytes until a line end, and ISIG would turn ^C into a signal
    // instead of data.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
}

TEST_F(SerialPortTest, EveryByteValuePassesUnchangedFromTheProcessor)
{
    // One burst holding every value from 0 to 255 once, in order.
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    emulator.SendRaw(all);
    EXPECT_EQ(ReadBytes(all.size()), all);
}

TEST_F(SerialPortTest, FlowControlAndLineEndBytesReachTheProcessorUnchanged)
{
    // A request whose payload holds XON, XOFF, CR, LF, ^C and DEL.
    Bytes frame{0x10, 0x02, 0x00, 0x01, 0x07, 0x13, 0x11, 0x13, 0x0D, 0x0A, 0x03, 0x7F, 0x10, 0x03};
    // The last byte is the XOR of all bytes before it, so the frame passes the emulator's checksum
    // check; a bad frame would be reported as a test failure when the emulator stops.
    uint8_t sum = 0;
    for (uint8_t b : frame)
        sum ^= b;
    frame.push_back(sum);
    ASSERT_TRUE(port.Write(frame, 1000));
    ASSERT_TRUE(emulator.WaitForFrames(1, std::chrono::seconds(2)));
    // The logged frame must equal the written bytes exactly, checksum included.
    EXPECT_EQ(emulator.LoggedBytes().at(0), frame);
}

TEST_F(SerialPortTest, HeldExclusivelyWhileOpen)
{
    // TIOCGEXCL, asked through the emulator's own slave descriptor, shows whether the port set
    // exclusive mode; Close must clear it.
    EXPECT_TRUE(emulator.IsSlaveExclusive());
    port.Close();
    EXPECT_FALSE(emulator.IsSlaveExclusive());
}

TEST_F(SerialPortTest, HangUpIsSeenAsHungUpNotAsEmpty)
{
    // The emulator closes its master once the hang-up is due, and the slave then reports POLLHUP,
    // possibly with POLLIN, so either bit passes.
    emulator.HangUp();
    pollfd p{port.Fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    EXPECT_NE(p.revents & (POLLHUP | POLLIN), 0);
    uint8_t buf[16];
    size_t n = 0;
    // Read must tell a closed far end from an empty queue, and Write must fail on the hung-up
    // line.
    EXPECT_EQ(port.Read(buf, n), SerialPort::ReadStatus::HungUp);
    EXPECT_FALSE(port.Write(Bytes{1, 2, 3}, 100));
}

TEST_F(SerialPortTest, ReadWithNothingWaitingIsEmpty)
{
    uint8_t buf[16];
    // n starts at 1 to show that Read sets it to 0 when it reports Empty.
    size_t n = 1;
    EXPECT_EQ(port.Read(buf, n), SerialPort::ReadStatus::Empty);
    EXPECT_EQ(n, 0u);
}

TEST_F(SerialPortTest, PurgeDropsWaitingInput)
{
    emulator.SendRaw(Bytes{1, 2, 3});
    // The emulator has written all three bytes to the master before Purge, so the test sees Purge
    // dropping input, not input that had not come yet.
    ASSERT_TRUE(emulator.WaitForOutputDrained(std::chrono::seconds(1)));
    port.Purge();
    uint8_t buf[16];
    size_t n = 0;
    EXPECT_EQ(port.Read(buf, n), SerialPort::ReadStatus::Empty);
}

} // namespace
