#include "platform/SerialPort.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct BaudRow {
    unsigned rate;
    speed_t speed;
};

// The rates that termios can set; anything else is refused.
constexpr BaudRow kBaudRates[] = {
    {1200, B1200},     {1800, B1800},   {2400, B2400},   {4800, B4800},  {9600, B9600},
    {19200, B19200},   {38400, B38400}, {57600, B57600}, {115200, B115200},
};

bool FindSpeed(unsigned rate, speed_t& speed)
{
    for (const BaudRow& row : kBaudRates) {
        if (row.rate == rate) {
            speed = row.speed;
            return true;
        }
    }
    return false;
}

} // namespace

SerialPort::~SerialPort()
{
    Close();
}

bool SerialPort::Fail(const std::string& what, int error)
{
    FLastError = what;
    FLastErrorNumber = error;
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    return false;
}

bool SerialPort::FailWithErrno(const std::string& what)
{
    const int error = errno;
    return Fail(what + std::strerror(error), error);
}

bool SerialPort::Open(const std::string& path, unsigned baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits)
{
    Close();
    FLastError.clear();
    FLastErrorNumber = 0;

    speed_t speed{};
    if (!FindSpeed(baudRate, speed))
        return Fail("unsupported baud rate " + std::to_string(baudRate), EINVAL);
    if (byteSize < 5 || byteSize > 8)
        return Fail("unsupported byte size " + std::to_string(byteSize), EINVAL);
    if (parity > SpaceParity)
        return Fail("unsupported parity " + std::to_string(parity), EINVAL);
    if (stopBits > TwoStopBits)
        return Fail("unsupported stop bits " + std::to_string(stopBits), EINVAL);

    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return FailWithErrno(path + ": ");
    if (!S_ISCHR(st.st_mode))
        return Fail(path + ": not a terminal device", ENOTTY);

    FFd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (FFd < 0)
        return FailWithErrno(path + ": ");
    if (!::isatty(FFd))
        return Fail(path + ": not a terminal device", ENOTTY);
    if (::ioctl(FFd, TIOCEXCL) != 0)
        return FailWithErrno(path + ": exclusive open refused: ");

    termios tio {};
    if (::tcgetattr(FFd, &tio) != 0)
        return FailWithErrno(path + ": ");
    ::cfmakeraw(&tio);
    // Bytes 0x11 and 0x13 are command codes, so no software flow control;
    // no hardware handshake either, and no translation of CR or LF.
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | IGNBRK | BRKINT | PARMRK | INPCK);
    tio.c_oflag &= ~(OPOST | ONLCR | OCRNL);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    tio.c_cflag |= sizes[byteSize - 5];
    switch (parity) {
    case OddParity: tio.c_cflag |= PARENB | PARODD; break;
    case EvenParity: tio.c_cflag |= PARENB; break;
    case MarkParity: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SpaceParity: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    // Termios has no 1.5 stop bits; two is the nearest a receiver accepts.
    if (stopBits != OneStopBit)
        tio.c_cflag |= CSTOPB;
    // A read with nothing waiting fails with EAGAIN, so that a read of 0
    // bytes can only mean that the line hung up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    // Start bit, data bits, parity bit and stop bits of one byte on the wire.
    FBitsPerByte = 1 + byteSize + (parity != NoParity ? 1 : 0) + (stopBits != OneStopBit ? 2 : 1);
    FBaudRate = baudRate;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(FFd, TCSANOW, &tio) != 0)
        return FailWithErrno(path + ": settings refused: ");
    Purge();
    return true;
}

void SerialPort::Close()
{
    if (FFd < 0)
        return;
    ::ioctl(FFd, TIOCNXCL);
    // The bytes written last (the link's release of the unit) are given the
    // time to leave the driver: their wire time plus a margin for the
    // adapter. Only output still waiting after that is thrown away, so that
    // a line that does not move never holds the close up; unread input is
    // always dropped.
    ::tcflush(FFd, WaitUntilSent() ? TCIFLUSH : TCIOFLUSH);
    ::close(FFd);
    FFd = -1;
}

SerialPort::ReadStatus SerialPort::Read(std::span<uint8_t> buffer, size_t& count)
{
    count = 0;
    if (FFd < 0)
        return ReadStatus::HungUp;
    for (;;) {
        const ssize_t n = ::read(FFd, buffer.data(), buffer.size());
        if (n > 0) {
            count = static_cast<size_t>(n);
            return ReadStatus::Data;
        }
        if (n == 0)
            return ReadStatus::HungUp;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return ReadStatus::Empty;
        return ReadStatus::HungUp;
    }
}

bool SerialPort::Write(std::span<const uint8_t> bytes, int timeoutMs, int cancelFd)
{
    if (FFd < 0)
        return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(FFd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fds[2] = {{FFd, POLLOUT, 0}, {cancelFd, POLLIN, 0}};
        const int r = ::poll(fds, cancelFd >= 0 ? 2 : 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR)
            return false;
        if (cancelFd >= 0 && (fds[1].revents & POLLIN))
            return false;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
            return false;
    }
    return true;
}

bool SerialPort::WaitUntilSent()
{
    int waiting = 0;
    if (::ioctl(FFd, TIOCOUTQ, &waiting) != 0)
        return false;
    if (waiting <= 0)
        return true;
    const long long wireMs = (static_cast<long long>(waiting) * FBitsPerByte * 1000 + FBaudRate - 1) / FBaudRate;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kSendMarginMs + wireMs);
    for (;;) {
        // A byte takes about a millisecond at 9600 baud.
        ::usleep(1000);
        if (::ioctl(FFd, TIOCOUTQ, &waiting) != 0)
            return false;
        if (waiting <= 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

void SerialPort::Purge()
{
    if (FFd >= 0)
        ::tcflush(FFd, TCIOFLUSH);
}
