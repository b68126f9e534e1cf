#pragma once
// A serial port opened as a raw terminal device: no flow control of any
// kind, no character translation, exclusive while open. The file is
// non-blocking; the caller waits with poll() on Fd().

#include <cstdint>
#include <span>
#include <string>

class SerialPort {
public:
    // Parity and stop-bit codes as the link's callers pass them.
    enum Parity : uint8_t { NoParity = 0, OddParity = 1, EvenParity = 2, MarkParity = 3, SpaceParity = 4 };
    enum StopBits : uint8_t { OneStopBit = 0, One5StopBits = 1, TwoStopBits = 2 };

    // Result of one read: bytes taken, nothing waiting, or a line that is gone.
    enum class ReadStatus { Data, Empty, HungUp };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens `path`, which must name a terminal device, and sets the line up.
    // Returns false with LastError() set when anything fails; nothing stays
    // open then.
    bool Open(const std::string& path, unsigned baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits);
    // Drops unread input and closes. Output still waiting is first given
    // its wire time and a margin to leave; what is left after that (a line
    // held up by the far end) is thrown away, so closing waits a bounded time.
    void Close();
    bool IsOpen() const { return FFd >= 0; }
    int Fd() const { return FFd; }
    const std::string& LastError() const { return FLastError; }
    // The error number of the last failure (ENOTTY for a file that is not a
    // terminal, EINVAL for settings a port cannot take), for a reason in
    // the user's language; 0 after a success.
    int LastErrorNumber() const { return FLastErrorNumber; }

    // Reads what is waiting, at most buffer.size() bytes; `count` receives
    // the number of bytes read.
    ReadStatus Read(std::span<uint8_t> buffer, size_t& count);

    // Writes every byte, waiting for room in the driver's buffer for at most
    // `timeoutMs` in all. A readable `cancelFd` (when not -1) ends the wait
    // early. Returns false when not every byte went out.
    bool Write(std::span<const uint8_t> bytes, int timeoutMs, int cancelFd = -1);

    // Drops every byte waiting in either direction.
    void Purge();

    // What the close allows beyond the wire time of the bytes waiting.
    static constexpr int kSendMarginMs = 100;

private:
    bool Fail(const std::string& what, int error);
    // Fails with `what` followed by the system's words for errno.
    bool FailWithErrno(const std::string& what);
    // Waits until the driver has sent every byte written, for at most their
    // wire time plus kSendMarginMs; false when some are still waiting.
    bool WaitUntilSent();

    int FFd = -1;
    unsigned FBaudRate = 9600;
    int FBitsPerByte = 10;
    std::string FLastError;
    int FLastErrorNumber = 0;
};
