#pragma once
// One serial port and the worker thread that waits on it: the worker
// writes the frame handed over, rewrites it when no answer comes within
// the wait time-out, hands every received byte to OnReceiveByte and
// reports trouble to the owner as link events. It knows nothing of frames
// or queues: whatever is in the transmit buffer is what it writes.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "link/BSTM.h"
#include "link/LinkEvent.h"
#include "platform/BlockingCall.h"
#include "platform/SerialPort.h"
#include "platform/WakeEvent.h"

class LCommOwner;

class LComm {
public:
    static constexpr int kTxBufferSize = 1024;
    static constexpr int kStopWaitMs = 5000;

    explicit LComm(LCommOwner* owner);
    virtual ~LComm();
    LComm(const LComm&) = delete;
    LComm& operator=(const LComm&) = delete;

    // Opens the terminal device `port` (for example /dev/ttyUSB0) and starts
    // the worker. False when already open, for a baud rate outside
    // 1200-128000, for a name that is not a terminal, or when anything fails.
    virtual bool Open(const std::string& port, unsigned baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits);
    // Stops the worker (releasing it when it waits for the owner), waits
    // for it to end and closes the port.
    virtual void Close();
    // Hands bytes to the worker for writing; nothing unless open.
    virtual void Send(std::span<const uint8_t> bytes);
    virtual void SendFrame(const BSTM& frame);
    // Called by the worker, without any lock held, for every received byte.
    virtual void OnReceiveByte(uint8_t byte);
    // Queues OnCommEvent (event, address) to the owner.
    virtual void NotifyError(LinkEvent event, int address);
    virtual void SetTimeout(int ms);

    int GetTimeout() const { return FTimeout; }
    void SetRetryLimit(int n) { FRetryLimit = n; }
    void SetExtraResends(int n) { FExtraResends = n; }
    bool IsOpen() const { return FOpen; }
    // The last port error, for the message a window shows.
    const std::string& LastError() const { return FLastError; }
    // The error number behind LastError() (see SerialPort::LastErrorNumber).
    int LastErrorNumber() const { return FLastErrorNumber; }

protected:
    // Runs `call` on the owner's thread while the worker waits; false when
    // the link is closing and the call was dropped or released.
    bool CallOwner(std::function<void()> call);
    bool IsStopping() const { return FStopping; }
    LCommOwner* Owner() const { return FOwner; }

private:
    // Reads what is waiting and hands it on byte by byte; false when the
    // line is gone.
    bool ReadInput();
    void CloseHandles();
    static void ThreadProc(LComm* self);
    // Writes the frame to send; a write that must wait for room gives up
    // when `cancelFd` becomes readable (-1: only when its time runs out).
    void WriteTx(int cancelFd);
    void RewriteTx();
    uint8_t TxAddress();

    std::mutex FPortLock;
    LCommOwner* FOwner;
    SerialPort FPort;
    std::thread FThread;
    std::atomic<bool> FOpen{false};
    WakeEvent FStopEvent;
    WakeEvent FSendEvent;
    std::array<uint8_t, kTxBufferSize> FTxBuffer{};
    int FTxLength = 0;
    std::atomic<int> FTimeout{800};
    std::atomic<int> FRetryLimit{2};
    int FLastWaitResult = 0;
    std::atomic<int> FExtraResends{0};
    int8_t FRetryCount = 0;

    std::atomic<bool> FStopping{false};
    BlockingCall FOwnerCall;
    std::mutex FDoneLock;
    std::condition_variable FDoneChanged;
    bool FWorkerDone = true;
    std::string FLastError;
    int FLastErrorNumber = 0;
};
