/*
 * Adds a request queue and reply framing to LComm, so that only one request is out at a time.
 * Submit writes a frame at once when the link is idle and queues it otherwise. Each complete frame
 * from FFramer goes to the owner through CallOwner, and the worker waits there. SendNext then
 * writes the next queued frame, or clears FBusy when the queue is empty. A timer polls
 * FPollAddress whenever nothing is busy or queued. FQueueLock guards FBusy, FQueue and FStartTime
 * between the owner's thread and the worker.
 */
#include "link/LCommProc.h"

#include "link/LCmd.h"
#include "link/LCommOwner.h"
#include "link/QvtCodes.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <limits>
#include <utility>

LCommProc::LCommProc(LCommOwner* owner)
    : LComm(owner)
{
}

LCommProc::~LCommProc()
{
    // Runs this class's Close, so the timer stops and the queue empties before the worker is
    // joined. The base destructor then finds the worker joined and the port closed.
    LCommProc::Close();
}

bool LCommProc::Open(const std::string& port, unsigned baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits)
{
    if (IsOpen())
        return false;
    // The timer runs even when the port fails to open; every poll is then
    // dropped because the link is not open.
    if (!FPollTimer) {
        FPollTimer = std::make_unique<QTimer>();
        QObject::connect(FPollTimer.get(), &QTimer::timeout, [this] { OnPollTimer(); });
    }
    FPollTimer->setInterval(FPollInterval);
    FPollTimer->start();
    // The timer is started before the base Open.
    return LComm::Open(port, baudRate, byteSize, parity, stopBits);
}

void LCommProc::Close()
{
    if (FPollTimer)
        FPollTimer->stop();
    {
        std::lock_guard lock(FQueueLock);
        // The queue is emptied before the worker is stopped, so any SendNext the worker still runs
        // finds nothing to write.
        FQueue.Clear();
    }
    LComm::Close();
    FPollTimer.reset();
}

void LCommProc::Send(std::span<const uint8_t> bytes)
{
    // Raw bytes wait their turn in the queue like frames.
    Submit(BSTM(bytes.begin(), bytes.end()), false);
}

void LCommProc::SendFrame(const BSTM& frame)
{
    Submit(frame, false);
}

void LCommProc::SetTimeout(int ms)
{
    LComm::SetTimeout(ms);
}

void LCommProc::SetPollInterval(int ms)
{
    FPollInterval = ms;
    if (FPollTimer)
        FPollTimer->setInterval(ms);
}

void LCommProc::RestartPollTimer()
{
    if (!FPollTimer)
        return;
    // A QTimer is started on its own thread; from any other thread, the start is queued there.
    if (QThread::currentThread() == FPollTimer->thread())
        FPollTimer->start();
    else
        QMetaObject::invokeMethod(FPollTimer.get(), qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void LCommProc::Submit(const BSTM& frame, bool append)
{
    // An empty frame would leave the link busy with nothing written.
    if (!IsOpen() || frame.empty())
        return;
    // Any request restarts the wait before the next poll.
    RestartPollTimer();

    std::lock_guard lock(FQueueLock);
    if (!FBusy) {
        FBusy = true;
        // The reply time is measured from here, the moment the frame is handed to the port.
        FStartTime = std::chrono::steady_clock::now();
        LComm::SendFrame(frame);
        return;
    }
    FQueue.Add(frame, append);
}

void LCommProc::SendLast(const BSTM& frame)
{
    if (!IsOpen() || frame.empty())
        return;
    std::lock_guard lock(FQueueLock);
    // Queued frames are dropped, and this frame replaces the one in the transmit buffer, even
    // while busy.
    FQueue.Clear();
    FBusy = true;
    FStartTime = std::chrono::steady_clock::now();
    LComm::SendFrame(frame);
}

void LCommProc::SendNext()
{
    std::lock_guard lock(FQueueLock);
    const std::optional<BSTM> next = FQueue.TakeFront();
    if (!next) {
        FBusy = false;
        return;
    }
    FStartTime = std::chrono::steady_clock::now();
    LComm::SendFrame(*next);
}

void LCommProc::OnReceiveByte(uint8_t byte)
{
    if (std::optional<BSTM> frame = FFramer.Feed(byte))
        DeliverFrame(std::move(*frame));
}

void LCommProc::DeliverFrame(BSTM frame)
{
    uint32_t elapsed;
    {
        std::lock_guard lock(FQueueLock);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FStartTime).count();
        // Clamping keeps the time within 0 to 2^32 - 1 ms.
        elapsed = static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<uint32_t>::max()));
    }
    // The call owns the frame: when the link is closed while the owner still
    // handles it, the frame outlives the link.
    LCommOwner* owner = Owner();
    const bool delivered =
        CallOwner([owner, frame = std::move(frame), elapsed] { owner->OnReply(frame, elapsed); });
    if (!delivered)
        return; // closing: nothing more is written
    // Frames submitted during OnReply found FBusy set and were queued, so they are written here,
    // right after it.
    SendNext();
}

void LCommProc::OnPollTimer()
{
    {
        std::lock_guard lock(FQueueLock);
        if (FBusy || !FQueue.Empty() || FPollPaused)
            return;
    }
    // The poll time-out stays in force for the frames written after the poll, until it is set
    // again.
    SetTimeout(kPollTimeoutMs);
    Submit(LCmd::BuildFrame(LCmd(FPollAddress, QVT_POLL), true), false);
}

bool LCommProc::IsBusy() const
{
    std::lock_guard lock(FQueueLock);
    return FBusy;
}

std::vector<BSTM> LCommProc::QueuedFrames() const
{
    std::lock_guard lock(FQueueLock);
    return FQueue.Frames();
}
