#include "link/LComm.h"

#include "link/FrameLayout.h"
#include "link/LCommOwner.h"
#include "platform/QueuedCall.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <system_error>

namespace {

// How long one write may wait for room in the driver's buffer; a frame of
// the largest size takes about a second on the wire.
constexpr int kWriteTimeoutMs = 2000;

// The address that a request in the transmit buffer asks; 0 for a buffer
// too short to hold one.
uint8_t RequestAddress(std::span<const uint8_t> tx)
{
    return tx.size() > FrameLayout::RequestAddressOffset ? tx[FrameLayout::RequestAddressOffset] : 0;
}

} // namespace

LComm::LComm(LCommOwner* owner)
    : FOwner(owner)
    , FOwnerCall(owner->CallContext())
{
}

LComm::~LComm()
{
    if (FThread.joinable() || FPort.IsOpen())
        LComm::Close();
}

bool LComm::Open(const std::string& port, unsigned baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits)
{
    if (FOpen || FThread.joinable())
        return false;
    if (baudRate < 1200 || baudRate > 128000) {
        FLastError = "baud rate out of range";
        FLastErrorNumber = EINVAL;
        return false;
    }
    {
        std::lock_guard lock(FPortLock);
        if (!FPort.Open(port, baudRate, byteSize, parity, stopBits)) {
            FLastError = FPort.LastError();
            FLastErrorNumber = FPort.LastErrorNumber();
            return false;
        }
    }
    FStopEvent.Consume();
    FSendEvent.Consume();
    FStopping = false;
    FOwnerCall.Rearm();
    FRetryCount = 0;
    {
        std::lock_guard lock(FDoneLock);
        FWorkerDone = false;
    }
    // Set before the worker starts, so that a worker that ends at once (a
    // port already hung up) leaves it cleared.
    FOpen = true;
    try {
        FThread = std::thread(&LComm::ThreadProc, this);
    } catch (const std::system_error& e) {
        FOpen = false;
        FWorkerDone = true;
        FLastError = e.what();
        FLastErrorNumber = e.code().value();
        CloseHandles();
        return false;
    }
    return true;
}

void LComm::Close()
{
    if (FThread.joinable()) {
        if (std::this_thread::get_id() == FThread.get_id()) {
            // Called from the worker itself: it ends after this call returns.
            FStopping = true;
            FStopEvent.Set();
            return;
        }
        FStopping = true;
        FStopEvent.Set();
        // A worker waiting for the owner to take a reply cannot see the stop
        // event: release it first.
        FOwnerCall.Cancel();
        bool ended;
        {
            std::unique_lock lock(FDoneLock);
            ended = FDoneChanged.wait_for(lock, std::chrono::milliseconds(kStopWaitMs), [&] { return FWorkerDone; });
        }
        if (!ended)
            NotifyError(LinkEvent::NotStopped, 0);
        // Never leave a worker running on an object that may be freed next.
        FThread.join();
    }
    CloseHandles();
}

void LComm::CloseHandles()
{
    std::lock_guard lock(FPortLock);
    FPort.Close();
    FStopEvent.Consume();
    FSendEvent.Consume();
    FOpen = false;
}

void LComm::Send(std::span<const uint8_t> bytes)
{
    if (!FOpen || bytes.empty() || bytes.size() > FTxBuffer.size())
        return;
    {
        std::lock_guard lock(FPortLock);
        std::copy(bytes.begin(), bytes.end(), FTxBuffer.begin());
        FTxLength = static_cast<int>(bytes.size());
    }
    FSendEvent.Set();
}

void LComm::SendFrame(const BSTM& frame)
{
    LComm::Send(frame);
}

void LComm::OnReceiveByte(uint8_t)
{
    // The bare port has nobody to give single bytes to; LCommProc frames them.
}

void LComm::NotifyError(LinkEvent event, int address)
{
    LCommOwner* owner = FOwner;
    QueuedCall::Post(owner->CallContext(), [owner, event, address] {
        owner->OnCommEvent(event, static_cast<uint8_t>(address));
    });
}

void LComm::SetTimeout(int ms)
{
    FTimeout = ms;
}

bool LComm::CallOwner(std::function<void()> call)
{
    if (FStopping)
        return false;
    return FOwnerCall.Run(std::move(call));
}

uint8_t LComm::TxAddress()
{
    std::lock_guard lock(FPortLock);
    return RequestAddress(std::span<const uint8_t>(FTxBuffer.data(), static_cast<size_t>(FTxLength)));
}

void LComm::WriteTx(int cancelFd)
{
    std::lock_guard lock(FPortLock);
    if (FTxLength > 0)
        FPort.Write(std::span<const uint8_t>(FTxBuffer.data(), static_cast<size_t>(FTxLength)), kWriteTimeoutMs,
                    cancelFd);
}

void LComm::RewriteTx()
{
    std::lock_guard lock(FPortLock);
    // A first byte of 0 marks a frame given up after its retries.
    if (FTxLength > 0 && FTxBuffer[0] != 0)
        FPort.Write(std::span<const uint8_t>(FTxBuffer.data(), static_cast<size_t>(FTxLength)), kWriteTimeoutMs,
                    FStopEvent.Fd());
}

bool LComm::ReadInput()
{
    uint8_t buffer[256];
    for (;;) {
        size_t count = 0;
        SerialPort::ReadStatus status;
        {
            std::lock_guard lock(FPortLock);
            status = FPort.Read(buffer, count);
        }
        if (status == SerialPort::ReadStatus::HungUp)
            return false;
        if (status == SerialPort::ReadStatus::Empty)
            return true;
        // No lock here: the framing may wait for the GUI thread, which may be
        // taking the port lock to send.
        for (size_t i = 0; i < count; ++i) {
            if (FStopping)
                return true;
            OnReceiveByte(buffer[i]);
        }
    }
}

void LComm::ThreadProc(LComm* self)
{
    const int portFd = self->FPort.Fd();
    for (;;) {
        pollfd fds[3] = {
            {portFd, POLLIN, 0},
            {self->FSendEvent.Fd(), POLLIN, 0},
            {self->FStopEvent.Fd(), POLLIN, 0},
        };
        const int result = ::poll(fds, 3, self->FTimeout);
        self->FLastWaitResult = result;
        if (result < 0) {
            if (errno == EINTR)
                continue;
            self->NotifyError(LinkEvent::WaitFailed, self->TxAddress());
            break;
        }
        if (fds[2].revents & POLLIN) {
            // A frame handed over together with the stop (the release of the
            // unit) is written whole, the stop being set already: a full
            // output buffer is waited for within the write's time; closing
            // the port lets the frame leave.
            if (self->FSendEvent.Consume())
                self->WriteTx(-1);
            break;
        }
        if (fds[0].revents & POLLNVAL) {
            self->NotifyError(LinkEvent::PortFailed, self->TxAddress());
            break;
        }
        if (fds[0].revents & POLLIN) {
            // Bytes still waiting are read before a hang-up is reported.
            if (self->ReadInput())
                continue;
            if (!self->FStopping)
                self->NotifyError(LinkEvent::WaitFailed, self->TxAddress());
            break;
        }
        if (fds[0].revents & (POLLHUP | POLLERR)) {
            // A pulled adapter: report it once and end instead of spinning on
            // a descriptor that stays ready.
            self->NotifyError(LinkEvent::WaitFailed, self->TxAddress());
            break;
        }
        if (fds[1].revents & POLLIN) {
            self->FSendEvent.Consume();
            self->FRetryCount = 0;
            self->WriteTx(self->FStopEvent.Fd());
            continue;
        }
        if (result != 0)
            continue;

        // Time-out: extra resends first, then the retries, then give up on
        // the frame until a new one is handed over.
        if (self->FExtraResends > 0) {
            --self->FExtraResends;
            self->RewriteTx();
        } else if (self->FRetryCount < self->FRetryLimit) {
            self->RewriteTx();
            ++self->FRetryCount;
        } else {
            self->FRetryCount = 0;
            uint8_t address;
            {
                std::lock_guard lock(self->FPortLock);
                self->FTxBuffer[0] = 0;
                address = RequestAddress(
                    std::span<const uint8_t>(self->FTxBuffer.data(), static_cast<size_t>(self->FTxLength)));
            }
            self->NotifyError(LinkEvent::NoAnswer, address);
        }
    }
    self->FOpen = false;
    std::lock_guard lock(self->FDoneLock);
    self->FWorkerDone = true;
    self->FDoneChanged.notify_all();
}
