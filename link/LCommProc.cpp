#include "link/LCommProc.h"

#include "link/CommandTarget.h"
#include "link/LCmd.h"
#include "link/LCommOwner.h"
#include "link/QvtCodes.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <limits>

namespace {

// The code byte of a request frame; frames too short to carry one never
// take part in replacing.
constexpr size_t kCodeOffset = 5;
constexpr size_t kLengthOffset = 4;
constexpr size_t kFrameOverhead = 8;

} // namespace

LCommProc::LCommProc(LCommOwner* owner)
    : LComm(owner)
{
}

LCommProc::~LCommProc()
{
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
    return LComm::Open(port, baudRate, byteSize, parity, stopBits);
}

void LCommProc::Close()
{
    if (FPollTimer)
        FPollTimer->stop();
    {
        std::lock_guard lock(FQueueLock);
        FQueue.clear();
        FSavedFrame = nullptr;
    }
    LComm::Close();
    FPollTimer.reset();
}

void LCommProc::Send(std::span<const uint8_t> bytes)
{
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
    RestartPollTimer();

    std::lock_guard lock(FQueueLock);
    if (!FBusy) {
        FBusy = true;
        FStartTime = std::chrono::steady_clock::now();
        LComm::SendFrame(frame);
        return;
    }
    if (append) {
        FQueue.push_back(frame);
        return;
    }
    // Replace the waiting frame only when it changes the same thing: the
    // same code alone could be another channel's or band's edit, which
    // would then never reach the processor.
    if (FSavedFrame && frame.size() > kCodeOffset && FLastCode == frame[kCodeOffset]
        && SameTarget(*FSavedFrame, frame)) {
        *FSavedFrame = frame;
        return;
    }
    FQueue.push_back(frame);
    FSavedFrame = &FQueue.back();
    FLastCode = frame.size() > kCodeOffset ? frame[kCodeOffset] : 0;
}

void LCommProc::SendNext()
{
    std::lock_guard lock(FQueueLock);
    if (FQueue.empty()) {
        FBusy = false;
        return;
    }
    FStartTime = std::chrono::steady_clock::now();
    LComm::SendFrame(FQueue.front());
    if (FSavedFrame == &FQueue.front())
        FSavedFrame = nullptr;
    FQueue.pop_front();
}

void LCommProc::OnReceiveByte(uint8_t byte)
{
    if (FRxFrame.empty() && byte != 0x10)
        return;
    if (FRxFrame.size() == 1 && byte != 0x02)
        return;
    FRxFrame.push_back(byte);
    if (FRxFrame.size() <= kLengthOffset)
        return;
    // The length byte holds at most 255, so a frame never outgrows 263 bytes.
    if (FRxFrame.size() == size_t{FRxFrame[kLengthOffset]} + kFrameOverhead) {
        DeliverFrame();
        FRxFrame.clear();
    }
}

void LCommProc::DeliverFrame()
{
    uint32_t elapsed;
    {
        std::lock_guard lock(FQueueLock);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FStartTime).count();
        elapsed = static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<uint32_t>::max()));
    }
    // The owner gets its own copy: when the link is closed while the owner
    // still handles the frame, the frame outlives the link.
    LCommOwner* owner = Owner();
    const bool delivered = CallOwner([owner, frame = FRxFrame, elapsed] { owner->OnReply(frame, elapsed); });
    if (!delivered)
        return; // closing: nothing more is written
    SendNext();
}

void LCommProc::OnPollTimer()
{
    {
        std::lock_guard lock(FQueueLock);
        if (FBusy || !FQueue.empty() || FPollPaused)
            return;
    }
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
    return {FQueue.begin(), FQueue.end()};
}
