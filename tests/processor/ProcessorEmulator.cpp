/*
 * Plays the processor's side of a pseudo-terminal on one background thread. Run loops on a wake
 * eventfd and the pty master: bytes it reads go through ReceiveBytes into FReady, due requests are
 * answered by Answer into FOut, and WriteDue writes FOut to the master. Calls from test threads
 * change the shared state under FLock and then Wake the loop, which works out its next deadline
 * again each round and notifies FChanged so that the WaitFor methods recheck. With pacing, every
 * byte in and out is stamped with its wire time at 960 bytes per second, and a hang-up closes the
 * master only once the slave side has read what was written. Stop joins the thread, reports bad
 * requests nobody took and closes every descriptor.
 */
#include "ProcessorEmulator.h"

#include "BadRequestReport.h"
#include "ProcessorReplies.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Converts a wait into ppoll's timespec, clamping a deadline already past to zero so ppoll returns
// at once; for example 1.5 s gives {1, 500000000}.
timespec ToTimespec(ProcessorEmulator::Clock::duration d)
{
    if (d < ProcessorEmulator::Clock::duration::zero())
        d = ProcessorEmulator::Clock::duration::zero();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

} // namespace

// Starts from the default reply table, which SetReply then edits row by row.
ProcessorEmulator::ProcessorEmulator()
    : FRows(DefaultProcessorReplies())
{
}

ProcessorEmulator::~ProcessorEmulator()
{
    // Every step of Stop checks its thread or descriptor first, so after an earlier Stop this one
    // does nothing beyond an empty report.
    Stop();
}

ProcessorEmulator::Bytes ProcessorEmulator::ReplyFrame(uint8_t address, uint8_t code, std::span<const uint8_t> payload)
{
    return ProcessorFrames::Reply(address, code, payload);
}

ProcessorEmulator::Clock::duration ProcessorEmulator::WireTime(size_t bytes)
{
    // The byte count is divided as a double: one byte is 1/960 s, about 1.04 ms, and 10 bytes
    // about 10.4 ms.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bytes / kWireBytesPerSecond));
}

bool ProcessorEmulator::Start()
{
    // A second Start while running keeps the existing pty and returns true.
    if (FThread.joinable())
        return true;
    // O_NOCTTY keeps the pty from becoming this process's controlling terminal.
    FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (FMaster < 0)
        return false;
    char name[128];
    // grantpt and unlockpt must succeed before the slave can be opened; ptsname_r fills in the
    // slave's path.
    if (::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0 || ::ptsname_r(FMaster, name, sizeof name) != 0) {
        CloseMaster();
        return false;
    }
    FSlavePath = name;
    // Holding the slave open keeps the master usable while the editor has
    // the port closed; the line is raw so that every byte passes as it is.
    FSlaveKeep = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (FSlaveKeep < 0) {
        CloseMaster();
        return false;
    }
    termios tio{};
    ::tcgetattr(FSlaveKeep, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B9600);
    ::tcsetattr(FSlaveKeep, TCSANOW, &tio);
    ::fcntl(FMaster, F_SETFL, ::fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    // Other threads write this eventfd to break the loop out of ppoll; its counter adds up writes,
    // and one read clears it.
    FWake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Reset so that a Start after a Stop runs the loop again.
    FStop = false;
    FThread = std::thread([this] { Run(); });
    // A processor answers in its own time, however busy the computer is:
    // the answering thread runs ahead of ordinary work where the system
    // allows it (root, or a process with the right to), so that a loaded
    // machine does not make it miss the program's short probe wait.
    // Elsewhere it runs as an ordinary thread.
    sched_param priority{};
    // Priority 1 is the lowest SCHED_FIFO level; a refusal is ignored, which leaves the thread
    // under the normal policy.
    priority.sched_priority = 1;
    (void)::pthread_setschedparam(FThread.native_handle(), SCHED_FIFO, &priority);
    return true;
}

void ProcessorEmulator::Stop()
{
    if (FThread.joinable()) {
        {
            std::lock_guard guard(FLock);
            // Set under FLock because Run reads it under the same lock at the top of each round;
            // Wake then breaks ppoll so the flag is seen without waiting for a timeout.
            FStop = true;
        }
        Wake();
        FThread.join();
    }
    // Runs after the join, so no request can arrive between the report and closing the master.
    ReportUntaken();
    CloseMaster();
    if (FSlaveKeep >= 0) {
        ::close(FSlaveKeep);
        FSlaveKeep = -1;
    }
    if (FWake >= 0) {
        ::close(FWake);
        FWake = -1;
    }
}

void ProcessorEmulator::CloseMaster()
{
    if (FMaster >= 0) {
        ::close(FMaster);
        FMaster = -1;
    }
}

void ProcessorEmulator::Wake() const
{
    if (FWake < 0)
        return;
    // Adding 1 makes the eventfd readable; several Wakes before the loop reads it collapse into
    // one wakeup.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(FWake, &one, sizeof one);
}

void ProcessorEmulator::SetPaced(bool paced)
{
    std::lock_guard guard(FLock);
    FPaced = paced;
}

void ProcessorEmulator::SetReply(ReplyRow row)
{
    std::lock_guard guard(FLock);
    // Rows are matched by request code only, so each code has at most one row.
    auto it = std::find_if(FRows.begin(), FRows.end(), [&](const ReplyRow& r) { return r.request == row.request; });
    if (it != FRows.end())
        *it = std::move(row);
    else
        FRows.push_back(std::move(row));
}

void ProcessorEmulator::InjectFault(Fault fault, int requestCode, int count)
{
    std::lock_guard guard(FLock);
    // Appended, so when several rules match a request, Answer uses the one added first.
    FFaults.push_back({fault, requestCode, count});
}

void ProcessorEmulator::SetLateAnswerDelay(std::chrono::milliseconds delay)
{
    std::lock_guard guard(FLock);
    FLateDelay = delay;
}

void ProcessorEmulator::HoldAnswers()
{
    std::lock_guard guard(FLock);
    FHolding = true;
}

void ProcessorEmulator::ReleaseAnswers()
{
    {
        std::lock_guard guard(FLock);
        FHolding = false;
        // Holding ends and every held request is released in one locked step, so no request can
        // arrive in between and be held.
        Release(FHeld.size());
    }
    Wake();
}

bool ProcessorEmulator::ReleaseOneAnswer()
{
    {
        std::lock_guard guard(FLock);
        if (FHeld.empty())
            return false;
        Release(1);
    }
    Wake();
    return true;
}

void ProcessorEmulator::Release(size_t count)
{
    // Answered as if they had just come in, in the order they came, before
    // anything that came in after them.
    const Clock::time_point now = Clock::now();
    std::deque<PendingRequest> released;
    for (; count > 0 && !FHeld.empty(); --count) {
        released.push_back(std::move(FHeld.front()));
        released.back().readyAt = now;
        FHeld.pop_front();
    }
    // Inserted ahead of everything already ready: held A and B with C waiting give A, B, C. A
    // readyAt of now makes them due in the next round.
    FReady.insert(FReady.begin(), std::make_move_iterator(released.begin()), std::make_move_iterator(released.end()));
}

size_t ProcessorEmulator::HeldAnswers() const
{
    std::lock_guard guard(FLock);
    return FHeld.size();
}

bool ProcessorEmulator::WaitForHeld(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock wait(FLock);
    // FChanged is notified every loop round, so the count is rechecked at least that often while
    // the thread runs.
    return FChanged.wait_for(wait, timeout, [&] { return FHeld.size() >= count; });
}

void ProcessorEmulator::SetGarbage(Bytes garbage)
{
    std::lock_guard guard(FLock);
    FGarbage = std::move(garbage);
}

void ProcessorEmulator::SendRaw(Bytes bytes)
{
    {
        std::lock_guard guard(FLock);
        // Raw output is an OutItem due now, queued behind what FOut already holds.
        FOut.push_back({std::move(bytes), Clock::now()});
    }
    Wake();
}

ProcessorEmulator::Bytes ProcessorEmulator::AnswerTo(uint8_t requestCode, std::span<const uint8_t> requestPayload) const
{
    std::lock_guard guard(FLock);
    // Works on a copy, so a payload function that stores or recalls leaves FState unchanged.
    ProcessorState copy = FState;
    int replyCode = kAckCode;
    Bytes replyPayload;
    const auto row = std::find_if(FRows.begin(), FRows.end(), [&](const ReplyRow& r) { return r.request == requestCode; });
    if (row != FRows.end()) {
        replyCode = row->reply;
        if (row->payload)
            replyPayload = row->payload(copy, requestPayload);
    }
    if (replyCode == kNoReply)
        return {};
    return ReplyFrame(copy.address, static_cast<uint8_t>(replyCode), replyPayload);
}

void ProcessorEmulator::HangUp()
{
    {
        std::lock_guard guard(FLock);
        // An empty item marked hangUpAfter: WriteDue writes nothing for it and then starts the
        // hang-up, so output queued before it goes out first.
        OutItem item{{}, Clock::now()};
        item.hangUpAfter = true;
        FOut.push_back(std::move(item));
    }
    Wake();
}

bool ProcessorEmulator::IsHungUp() const
{
    std::lock_guard guard(FLock);
    return FHungUp;
}

std::vector<ProcessorEmulator::LoggedFrame> ProcessorEmulator::Log() const
{
    std::lock_guard guard(FLock);
    return FLog;
}

std::vector<ProcessorEmulator::Bytes> ProcessorEmulator::LoggedBytes() const
{
    std::lock_guard guard(FLock);
    std::vector<Bytes> out;
    for (const LoggedFrame& f : FLog)
        out.push_back(f.bytes);
    return out;
}

bool ProcessorEmulator::WaitForFrames(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock wait(FLock);
    return FChanged.wait_for(wait, timeout, [&] { return FLog.size() >= count; });
}

bool ProcessorEmulator::WaitForOutputDrained(std::chrono::milliseconds timeout) const
{
    std::unique_lock wait(FLock);
    // A hung-up line counts as drained, because the hang-up clears FOut and FReady and nothing
    // more is written.
    return FChanged.wait_for(wait, timeout, [&] { return (FOut.empty() && FReady.empty()) || FHungUp; });
}

bool ProcessorEmulator::WaitForOutputTaken(std::chrono::milliseconds timeout) const
{
    // One deadline covers both the drain wait and the polling of the slave's input count.
    const auto end = Clock::now() + timeout;
    if (!WaitForOutputDrained(timeout))
        return false;
    for (;;) {
        int unread = 0;
        // TIOCINQ on the kept slave descriptor counts bytes the editor's side has not read yet;
        // with no slave or a failed ioctl the wait ends with true.
        if (FSlaveKeep < 0 || ::ioctl(FSlaveKeep, TIOCINQ, &unread) != 0 || unread == 0)
            return true;
        if (Clock::now() >= end)
            return false;
        // Polled every 1 ms, since nothing signals when the slave's queue becomes empty.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ProcessorEmulator::WaitForInputRead(std::chrono::milliseconds timeout) const
{
    std::unique_lock wait(FLock);
    // Two rounds of the loop from now: the bytes written before this call
    // were waiting at the start of the first, and read by the second.
    const uint64_t from = FRounds;
    Wake();
    return FChanged.wait_for(wait, timeout, [&] {
        // While the second round is still to come, wakes the loop again; otherwise it could sit in
        // ppoll with no deadline and never finish that round.
        if (FRounds < from + 2)
            Wake();
        // Also needs no unread input at the start of the latest round and no ready request still
        // unanswered, so every complete request has been logged.
        return FRounds >= from + 2 && !FInputWaiting && FReady.empty();
    });
}

std::vector<ProcessorEmulator::LoggedFrame> ProcessorEmulator::SentLog() const
{
    std::lock_guard guard(FLock);
    return FSent;
}

void ProcessorEmulator::ClearLog()
{
    std::lock_guard guard(FLock);
    FLog.clear();
    FSent.clear();
}

size_t ProcessorEmulator::RepliesSent() const
{
    std::lock_guard guard(FLock);
    return FRepliesSent;
}

std::vector<ProcessorEmulator::BadRequest> ProcessorEmulator::BadRequests() const
{
    std::lock_guard guard(FLock);
    return FBadRequests;
}

std::vector<ProcessorEmulator::BadRequest> ProcessorEmulator::TakeBadRequests()
{
    std::lock_guard guard(FLock);
    std::vector<BadRequest> taken;
    // The swap leaves FBadRequests empty, so each bad request is taken only once.
    taken.swap(FBadRequests);
    return taken;
}

void ProcessorEmulator::ReportUntaken()
{
    const std::vector<BadRequest> bad = TakeBadRequests();
    if (!bad.empty())
        ReportBadRequests(FSlavePath, bad);
}

ProcessorState ProcessorEmulator::State() const
{
    std::lock_guard guard(FLock);
    return FState;
}

void ProcessorEmulator::UpdateState(const std::function<void(ProcessorState&)>& change)
{
    std::lock_guard guard(FLock);
    change(FState);
}

bool ProcessorEmulator::IsSlaveExclusive() const
{
    int exclusive = 0;
    // False also when the slave is not open or the ioctl fails.
    if (FSlaveKeep < 0 || ::ioctl(FSlaveKeep, TIOCGEXCL, &exclusive) != 0)
        return false;
    return exclusive != 0;
}

bool ProcessorEmulator::FinishHangUp(Clock::time_point now)
{
    // The bytes reach the slave's queue a moment after the write; wait until
    // they have been there and are read, or until the deadline.
    int waiting = 0;
    // At or after FHangUpDeadline, which WriteDue sets 100 ms after the hang-up item, or when
    // TIOCINQ fails, the master is closed straight away.
    if (now < FHangUpDeadline && ::ioctl(FSlaveKeep, TIOCINQ, &waiting) == 0) {
        if (waiting > 0) {
            // Bytes still queued have not been read by the slave side; noting that they were seen
            // lets the close follow as soon as the queue is empty.
            FHangUpSeenData = true;
            return false;
        }
        // An empty queue before any byte was seen may only mean the write has not reached the
        // slave yet; a hang-up that wrote nothing starts with this flag set and closes at once.
        if (!FHangUpSeenData)
            return false;
    }
    // Closing the master is what the slave side sees as the hang-up.
    CloseMaster();
    FHangUpPending = false;
    FHungUp = true;
    return true;
}

void ProcessorEmulator::Run()
{
    uint8_t buffer[512];
    for (;;) {
        // now is taken once so every due check in this round agrees; next gathers the earliest
        // future deadline, and max means there is none.
        const Clock::time_point now = Clock::now();
        Clock::time_point next = Clock::time_point::max();
        bool wantWrite = false;
        {
            std::lock_guard guard(FLock);
            if (FStop)
                return;
            int unread = 0;
            // FIONREAD on the master counts bytes the slave side wrote that are not read yet;
            // WaitForInputRead uses this together with FRounds.
            FInputWaiting = FMaster >= 0 && ::ioctl(FMaster, FIONREAD, &unread) == 0 && unread > 0;
            ++FRounds;
            // Only due requests from the front are taken, so a request is never answered ahead of
            // an earlier one whose paced readyAt has not come.
            while (!FReady.empty() && FReady.front().readyAt <= now) {
                PendingRequest request = std::move(FReady.front());
                FReady.pop_front();
                // While holding, a new request is logged now and parked in FHeld; a released one
                // already has logged set, so it is answered even while holding goes on after
                // ReleaseOneAnswer.
                if (FHolding && !request.logged) {
                    FLog.push_back({request.frame, request.readyAt});
                    request.logged = true;
                    FHeld.push_back(std::move(request));
                } else {
                    Answer(request, now);
                }
            }
            if (!FReady.empty())
                next = std::min(next, FReady.front().readyAt);
            Clock::time_point due;
            // A due time not after now means the master refused bytes, so POLLOUT is asked for
            // instead of a timer.
            if (WriteDue(now, due)) {
                if (due <= now)
                    wantWrite = true; // the master's buffer is full
                else
                    next = std::min(next, due);
            }
            // Notified every round, after this round's changes, so each waiter's predicate is
            // rechecked.
            FChanged.notify_all();
        }

        pollfd fds[2] = {{FWake, POLLIN, 0}, {FMaster, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0}};
        // After a hang-up the master is closed and only the eventfd is polled.
        const nfds_t count = FMaster >= 0 ? 2 : 1;
        timespec ts{};
        const timespec* timeout = nullptr;
        if (next != Clock::time_point::max()) {
            // Measured from a fresh now, since the locked work above took time.
            ts = ToTimespec(next - Clock::now());
            timeout = &ts;
        }
        // EINTR just starts another round; any other ppoll error ends the thread.
        if (::ppoll(fds, count, timeout, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN) {
            uint64_t v;
            // Reading clears the eventfd counter so the next ppoll blocks again.
            [[maybe_unused]] const ssize_t n = ::read(FWake, &v, sizeof v);
        }
        if (count == 2 && (fds[1].revents & POLLIN)) {
            // Read outside FLock, so test threads are not held up during the system call; only the
            // parsing takes the lock.
            const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
            if (n > 0) {
                std::lock_guard guard(FLock);
                ReceiveBytes({buffer, static_cast<size_t>(n)}, Clock::now());
            }
        }
        if (count == 2 && (fds[1].revents & POLLHUP) && !(fds[1].revents & POLLIN)) {
            // No slave is open (cannot happen while FSlaveKeep is held);
            // do not spin on it.
            ::usleep(1000);
        }
    }
}

void ProcessorEmulator::ReceiveBytes(std::span<const uint8_t> bytes, Clock::time_point now)
{
    const Clock::duration byteTime = WireTime(1);
    for (uint8_t b : bytes) {
        Clock::time_point at = now;
        if (FPaced) {
            // Each paced byte completes one byte time after the later of the previous byte's
            // completion and now; three bytes read at t finish at about t+1.04, t+2.08 and t+3.13
            // ms.
            FInLineFree = std::max(FInLineFree, now) + byteTime;
            at = FInLineFree;
        }
        // Feed hands back a whole frame when its last byte arrives; that frame becomes ready at
        // that byte's time.
        if (std::optional<Bytes> frame = FFramer.Feed(b)) {
            std::string fault = ProcessorFrames::RequestFault(*frame);
            const bool wellFormed = fault.empty();
            // A malformed frame is kept as bad but still queued, so it is logged in order; Answer
            // then sends nothing for it.
            if (!wellFormed)
                FBadRequests.push_back({*frame, std::move(fault)});
            FReady.push_back({std::move(*frame), at, false, wellFormed});
        }
    }
    // Bytes the framer placed in no frame are recorded as one bad request for this chunk.
    if (Bytes stray = FFramer.TakeStray(); !stray.empty())
        FBadRequests.push_back({std::move(stray), "bytes outside a frame"});
}

void ProcessorEmulator::Answer(const PendingRequest& request, Clock::time_point now)
{
    const Bytes& f = request.frame;
    // A held request was logged when it came and is not logged twice.
    if (!request.logged)
        FLog.push_back({f, request.readyAt});
    // Ill-formed frames, and frames whose byte 3 differs from FState.address, stay logged but get
    // no answer.
    if (!request.wellFormed || f[3] != FState.address)
        return;

    const uint8_t code = ProcessorFrames::CodeOf(f);
    const std::span<const uint8_t> payload = ProcessorFrames::PayloadOf(f);
    int replyCode = kAckCode;
    Bytes replyPayload;
    auto row = std::find_if(FRows.begin(), FRows.end(), [&](const ReplyRow& r) { return r.request == code; });
    // With no row the answer is a plain acknowledgement with no payload; here the payload function
    // works on FState itself, so stores and recalls take effect.
    if (row != FRows.end()) {
        replyCode = row->reply;
        if (row->payload)
            replyPayload = row->payload(FState, payload);
    }
    // With kNoReply nothing is sent, and no fault rule is used up.
    if (replyCode == kNoReply)
        return;
    Bytes reply = ReplyFrame(FState.address, static_cast<uint8_t>(replyCode), replyPayload);

    // The first rule for any code or for this code; rules are only looked at once there is a reply
    // to send.
    auto fault = std::find_if(FFaults.begin(), FFaults.end(), [&](const FaultRule& r) { return r.code == kAnyCode || r.code == code; });
    // The answer starts when the request was complete on the wire, not when
    // this thread got round to it, so that its own delays stay off the line.
    const Clock::time_point base = std::min(now, request.readyAt);
    OutItem item{{}, base};
    if (fault != FFaults.end()) {
        const Fault kind = fault->fault;
        // Each matching request uses up one count and the rule is removed at zero; a count of 2
        // covers the next two matching requests.
        if (--fault->count <= 0)
            FFaults.erase(fault);
        switch (kind) {
        case Fault::NoAnswer:
            return;
        case Fault::LateAnswer:
            item.notBefore = base + FLateDelay;
            break;
        case Fault::GarbageBefore:
            FOut.push_back({FGarbage, base});
            break;
        case Fault::Truncated:
            // Drops the last three bytes, the end marker and the checksum.
            reply.resize(reply.size() - 3);
            break;
        case Fault::WrongEndMarker:
            reply[reply.size() - 3] = 0x11;
            break;
        case Fault::HangUp:
            // Half the reply rounded down, for example 5 bytes of an 11-byte reply, and then the
            // hang-up.
            reply.resize(reply.size() / 2);
            item.hangUpAfter = true;
            break;
        case Fault::HangUpBeforeReply:
            reply.clear();
            item.hangUpAfter = true;
            break;
        }
    }
    item.bytes = std::move(reply);
    // Counted even when a fault cuts or replaces the reply, but not for NoAnswer, which returned
    // above.
    ++FRepliesSent;
    // A late answer must not hold up the answers behind it.
    if (item.notBefore > now) {
        // A late item goes behind every item due no later than it, so FOut stays in due-time
        // order.
        auto at = std::find_if(FOut.begin(), FOut.end(), [&](const OutItem& o) { return o.notBefore > item.notBefore; });
        FOut.insert(at, std::move(item));
    } else {
        // An immediate answer goes ahead of delayed items not yet started, but behind anything
        // already being written or due now.
        auto at = std::find_if(FOut.begin(), FOut.end(), [&](const OutItem& o) { return o.notBefore > now && !o.started; });
        FOut.insert(at, std::move(item));
    }
}

bool ProcessorEmulator::WriteDue(Clock::time_point now, Clock::time_point& next)
{
    // While a hang-up is finishing nothing else is written; it is tried again every 2 ms until
    // FinishHangUp closes the master.
    if (FHangUpPending) {
        if (FinishHangUp(now))
            return false;
        next = now + std::chrono::milliseconds(2);
        return true;
    }
    const Clock::duration byteTime = WireTime(1);
    // Items are written strictly in FOut order; one that is not yet due stops the loop even when
    // later ones are waiting.
    while (!FOut.empty() && FMaster >= 0) {
        OutItem& item = FOut.front();
        if (!item.started) {
            if (item.notBefore > now) {
                next = item.notBefore;
                return true;
            }
            item.started = true;
            // Paced output starts once the previous item has finished on the line, or at its own
            // due time if that is later; unpaced output starts now.
            item.start = FPaced ? std::max(item.notBefore, FOutLineFree) : now;
        }
        size_t due = item.bytes.size();
        if (FPaced) {
            // Byte k is complete on the wire at start + (k + 1) byte times.
            const auto elapsed = now - item.start;
            // Whole byte times elapsed since start: 3.5 byte times make 3 bytes due, and a start
            // still ahead of now makes 0.
            due = std::min(due, static_cast<size_t>(std::max<Clock::rep>(0, elapsed / byteTime)));
        }
        while (item.sent < due) {
            // The master is non-blocking: a short write adds to sent and the loop writes again,
            // while a refusal waits for POLLOUT.
            const ssize_t n = ::write(FMaster, item.bytes.data() + item.sent, due - item.sent);
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                next = now;
                return true; // full: wait until the master can take more
            }
            item.sent += static_cast<size_t>(n);
        }
        if (item.sent < item.bytes.size()) {
            // Come back when the next byte is complete, at start plus (sent + 1) byte times.
            next = item.start + byteTime * static_cast<Clock::rep>(item.sent + 1);
            return true;
        }
        if (FPaced)
            FOutLineFree = item.start + byteTime * static_cast<Clock::rep>(item.bytes.size());
        if (!item.bytes.empty())
            FSent.push_back({item.bytes, FPaced ? item.start + byteTime * static_cast<Clock::rep>(item.bytes.size()) : now});
        const bool hangUp = item.hangUpAfter;
        const bool wroteNothing = item.bytes.empty();
        FOut.pop_front();
        if (hangUp) {
            // The hang-up drops all output and every ready or held request. For an empty item the
            // seen flag starts true, since no bytes will reach the slave and the close need not
            // wait for any.
            FHangUpPending = true;
            FHangUpSeenData = wroteNothing;
            FHangUpDeadline = now + std::chrono::milliseconds(100);
            FOut.clear();
            FReady.clear();
            FHeld.clear();
            // A next of now brings the loop straight round to FinishHangUp.
            next = now;
            return true;
        }
    }
    return false;
}
