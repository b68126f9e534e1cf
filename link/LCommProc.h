#pragma once
// The link object the main window creates for a port: an LComm that keeps
// one request in flight. Frames handed over meanwhile wait in a SendQueue,
// where a new frame replaces the waiting one of the same command and
// target (so a dragged slider leaves at most one waiting frame). Received
// bytes go through a ReplyFramer, and each frame it completes is handed to
// the owner; then the next waiting frame is written. An idle poll goes out
// after every poll interval without a submission.

#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "link/LComm.h"
#include "link/ReplyFramer.h"
#include "link/SendQueue.h"

class LCommProc : public LComm {
public:
    static constexpr int kPollIntervalMs = 2000;
    static constexpr int kPollTimeoutMs = 2000;

    // Must be created on the GUI thread: the poll timer lives there.
    explicit LCommProc(LCommOwner* owner);
    ~LCommProc() override;

    bool Open(const std::string& port, unsigned baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits) override;
    void Close() override;
    void Send(std::span<const uint8_t> bytes) override;
    void SendFrame(const BSTM& frame) override;
    void OnReceiveByte(uint8_t byte) override;
    void SetTimeout(int ms) override;

    // Hands one frame to the link (GUI thread): written at once when idle,
    // else queued; without append it may replace the frame that the last
    // such submission queued.
    void Submit(const BSTM& frame, bool append);
    // Hands the link's last frame to the worker at once, even while a
    // request still waits for its answer; frames waiting in the queue are
    // dropped. The caller closes the link next, and the worker writes the
    // frame before it stops.
    void SendLast(const BSTM& frame);
    // Writes the next queued frame, or ends the busy state.
    void SendNext();
    // Hands a completed reply frame to the owner, then SendNext.
    void DeliverFrame(BSTM frame);
    void SetPollAddress(uint8_t address) { FPollAddress = address; }
    void SetPollPaused(bool paused) { FPollPaused = paused; }
    void OnPollTimer();

    void SetPollInterval(int ms);
    bool IsBusy() const;
    std::vector<BSTM> QueuedFrames() const;

private:
    void RestartPollTimer();

    std::atomic<bool> FPollPaused{false};
    bool FBusy = false;
    // The worker's alone: only OnReceiveByte feeds it.
    ReplyFramer FFramer;
    SendQueue FQueue;
    std::unique_ptr<QTimer> FPollTimer;
    int FPollInterval = kPollIntervalMs;
    std::atomic<uint8_t> FPollAddress{1};
    std::chrono::steady_clock::time_point FStartTime{};
    mutable std::mutex FQueueLock;
};
