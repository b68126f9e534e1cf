#pragma once
// Test equipment: a pseudo-terminal pair whose far end answers as the
// processor does. The editor (or a test) opens SlavePath() as its serial
// port. Every request frame received is logged with its exact bytes; each
// request code is answered by one row of the reply table (codes without a
// row get an acknowledgement). Output and input can be paced at the
// 960 bytes per second of 9600 baud 8N1, and faults can be injected into
// the answers of chosen requests.
//
// Every request is checked against the frame layout (markers, length,
// checksum) as it comes; a bad one is logged, not answered, and kept as a
// bad request. Bad requests that no test took are reported when the
// emulator stops: in the tests, as a failure of the test that is running.

#include "ProcessorFrames.h"
#include "ProcessorState.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

class ProcessorEmulator {
public:
    using Bytes = std::vector<uint8_t>;
    using Clock = std::chrono::steady_clock;

    static constexpr double kWireBytesPerSecond = 960.0;
    static constexpr int kNoReply = -1;
    static constexpr uint8_t kAckCode = 1;

    // How the processor answers one request code: the reply code (or
    // kNoReply) and the reply payload made from the request payload. The
    // payload function may change the state (a store, a recall, ...).
    struct ReplyRow {
        uint8_t request;
        int reply;
        std::function<Bytes(ProcessorState&, std::span<const uint8_t> requestPayload)> payload;
    };

    struct LoggedFrame {
        Bytes bytes;
        Clock::time_point at; // when its last byte was in (on the paced wire)
    };

    // A request that broke the frame layout, or bytes that belonged to no
    // frame, and what was wrong.
    struct BadRequest {
        Bytes bytes;
        std::string what;
    };

    enum class Fault {
        NoAnswer,       // the request is logged and not answered
        LateAnswer,     // answered after LateAnswerDelay, so the link's rewrite comes first
        GarbageBefore,  // Garbage() bytes, then the reply
        Truncated,      // the reply without its last 3 bytes
        WrongEndMarker, // the reply with 0x11 where its end marker's 0x10 belongs
        HangUp,         // the first half of the reply, then the line hangs up
        HangUpBeforeReply, // the line hangs up in place of the reply
    };
    static constexpr int kAnyCode = -1;

    ProcessorEmulator();
    ~ProcessorEmulator();
    ProcessorEmulator(const ProcessorEmulator&) = delete;
    ProcessorEmulator& operator=(const ProcessorEmulator&) = delete;

    // Opens the pty pair and starts answering. Returns false when no pty
    // could be had.
    bool Start();
    void Stop();
    const std::string& SlavePath() const { return FSlavePath; }

    void SetPaced(bool paced);
    // Adds a row, or replaces the row of the same request code.
    void SetReply(ReplyRow row);
    // The next `count` valid requests with this code (or any code) get the
    // fault instead of a plain answer. Faults apply in the order given.
    void InjectFault(Fault fault, int requestCode = kAnyCode, int count = 1);
    void SetLateAnswerDelay(std::chrono::milliseconds delay);
    // While answers are held, every request is logged as it arrives but
    // none is answered (nor its command taken), so that the link stays
    // busy with one request and what the editor sends meanwhile waits in
    // its queue, however fast or slow the machine runs: a count of frames
    // on the line then does not depend on speed. ReleaseAnswers answers
    // the held requests in order and answers at once again;
    // ReleaseOneAnswer answers the oldest and goes on holding.
    void HoldAnswers();
    void ReleaseAnswers();
    bool ReleaseOneAnswer();
    size_t HeldAnswers() const;
    // Waits until at least `count` requests are held.
    bool WaitForHeld(size_t count, std::chrono::milliseconds timeout) const;
    void SetGarbage(Bytes garbage);

    // Bytes sent as if the processor sent them, after any pending output.
    void SendRaw(Bytes bytes);
    // The reply frame that a request of this code and payload would get now,
    // made from a copy of the state so that nothing is stored or changed:
    // sent with SendRaw (or before an answer, as GarbageBefore's bytes) it is
    // a reply that nobody asked for. Empty for a request that gets no answer.
    Bytes AnswerTo(uint8_t requestCode, std::span<const uint8_t> requestPayload = {}) const;
    // Hangs the line up after any pending output.
    void HangUp();
    bool IsHungUp() const;

    std::vector<LoggedFrame> Log() const;
    std::vector<Bytes> LoggedBytes() const;
    // Waits until the log holds at least `count` frames.
    bool WaitForFrames(size_t count, std::chrono::milliseconds timeout) const;
    // Waits until every reply made so far has been written out.
    bool WaitForOutputDrained(std::chrono::milliseconds timeout) const;
    // Waits until every reply made so far has been written out and the
    // editor's side of the line has read it.
    bool WaitForOutputTaken(std::chrono::milliseconds timeout) const;
    // Waits until every byte written to the processor's port so far has
    // been read, and every request complete in them logged (answered, or
    // held): what the editor wrote before it closed its port is then in
    // the log.
    bool WaitForInputRead(std::chrono::milliseconds timeout) const;
    // Every reply (and raw output) written, with when its last byte was out
    // on the wire (paced) or handed to the port.
    std::vector<LoggedFrame> SentLog() const;
    void ClearLog();
    size_t RepliesSent() const;

    // The bad requests so far. A test that sends one on purpose takes it,
    // so that it is not reported when the emulator stops.
    std::vector<BadRequest> BadRequests() const;
    std::vector<BadRequest> TakeBadRequests();

    ProcessorState State() const;
    void UpdateState(const std::function<void(ProcessorState&)>& change);

    // Whether the slave side is held exclusively (by the editor's port).
    bool IsSlaveExclusive() const;

    // The reply frame layout: 10 02, address, an unread byte, length, code,
    // payload, 10 03, XOR checksum of every byte before it.
    static Bytes ReplyFrame(uint8_t address, uint8_t code, std::span<const uint8_t> payload);
    // Wire time of `bytes` bytes at 960 bytes per second.
    static Clock::duration WireTime(size_t bytes);

private:
    struct PendingRequest {
        Bytes frame;
        Clock::time_point readyAt;
        bool logged = false; // held: logged when it came, answered later
        bool wellFormed = true;
    };
    struct OutItem {
        Bytes bytes;
        Clock::time_point notBefore;
        bool hangUpAfter = false;
        bool started = false;
        Clock::time_point start{};
        size_t sent = 0;
    };
    struct FaultRule {
        Fault fault;
        int code;
        int count;
    };

    void Run();
    void Wake() const;
    void ReceiveBytes(std::span<const uint8_t> bytes, Clock::time_point now);
    // Hands the bad requests that no test took to ReportBadRequests.
    void ReportUntaken();
    void Answer(const PendingRequest& request, Clock::time_point now);
    // Moves held requests to the front of the ready ones, to be answered now.
    void Release(size_t count);
    // Writes what is due; returns the time of the next due byte, if any.
    bool WriteDue(Clock::time_point now, Clock::time_point& next);
    void CloseMaster();
    // Closes the master once the slave side has read what was written, so
    // that a hang-up after half a frame really leaves half a frame read.
    bool FinishHangUp(Clock::time_point now);

    int FMaster = -1;
    int FSlaveKeep = -1;
    int FWake = -1;
    std::string FSlavePath;
    std::thread FThread;
    bool FStop = false;

    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    ProcessorState FState;
    std::vector<ReplyRow> FRows;
    std::vector<FaultRule> FFaults;
    std::chrono::milliseconds FLateDelay{300};
    Bytes FGarbage{0x55, 0x10, 0xAA, 0x03, 0x10};
    bool FPaced = false;
    bool FHolding = false;
    std::deque<PendingRequest> FHeld;
    bool FHungUp = false;
    bool FHangUpPending = false;
    bool FHangUpSeenData = false;
    Clock::time_point FHangUpDeadline{};
    std::vector<LoggedFrame> FLog;
    std::vector<LoggedFrame> FSent;
    size_t FRepliesSent = 0;
    std::vector<BadRequest> FBadRequests;
    // Rounds of the emulator's loop, and whether the port held unread
    // bytes at the start of the last one.
    uint64_t FRounds = 0;
    bool FInputWaiting = false;

    // Emulator thread only, except FReady and FOut (guarded by FLock).
    ProcessorFrames::RequestFramer FFramer;
    Clock::time_point FInLineFree{};
    Clock::time_point FOutLineFree{};
    std::deque<PendingRequest> FReady;
    std::deque<OutItem> FOut;
};
