// Round trips through the whole link (GUI-thread submit, worker write, pty,
// emulator, worker framing, blocking delivery to the GUI thread) against
// the processor emulator.
//
// LinkRoundTrip: unpaced, a 12-byte command and its 9-byte reply; the
// reference is the same exchange done directly on the port in the same
// run, so overhead_us is what the link itself adds per round trip.
// PacedHundredCommands: the emulator paces both directions at 960 bytes/s;
// 100 queued commands and their replies, against their wire time.

#include "support_LinkHarness.h"

#include "platform/SerialPort.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

// Pumps until `count` replies are in; a safety timer keeps a lost reply
// from hanging the run.
bool PumpReplies(RecordingOwner& owner, size_t count)
{
    QTimer guard;
    guard.setSingleShot(true);
    bool expired = false;
    QObject::connect(&guard, &QTimer::timeout, [&] { expired = true; });
    guard.start(5000);
    while (owner.replies.size() < count && !expired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return owner.replies.size() >= count;
}

// One request and its reply directly on the port: the time that the pty
// and the emulator take, without the link.
double RawRoundTripMicros(const std::string& path, const BSTM& request, size_t replySize, int rounds)
{
    SerialPort port;
    if (!port.Open(path, 9600, 8, 0, 0))
        return -1;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        port.Write(request, 1000);
        size_t got = 0;
        while (got < replySize) {
            pollfd p{port.Fd(), POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0)
                return -1;
            uint8_t buf[64];
            size_t n = 0;
            if (port.Read(buf, n) == SerialPort::ReadStatus::HungUp)
                return -1;
            got += n;
        }
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

void LinkRoundTrip(benchmark::State& state)
{
    LinkTestApp();
    ProcessorEmulator emulator;
    if (!emulator.Start()) {
        state.SkipWithError("no pty");
        return;
    }
    const BSTM request = Request(1, 0x34, {0, 1, 40});
    const double rawMicros = RawRoundTripMicros(emulator.SlavePath(), request, 9, 200);

    RecordingOwner owner;
    LCommProc link(&owner);
    if (!link.Open(emulator.SlavePath(), 9600, 8, 0, 0)) {
        state.SkipWithError("cannot open the pty");
        return;
    }
    link.SetTimeout(5000);
    size_t expected = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        link.Submit(request, false);
        if (!PumpReplies(owner, ++expected)) {
            state.SkipWithError("reply lost");
            break;
        }
    }
    const double linkMicros =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["round_trip_us"] = linkMicros;
    state.counters["raw_port_us"] = rawMicros;
    state.counters["overhead_us"] = linkMicros - rawMicros;
    state.counters["overhead_ok"] = (linkMicros - rawMicros) < 1000.0 ? 1 : 0;
}
BENCHMARK(LinkRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void PacedHundredCommands(benchmark::State& state)
{
    LinkTestApp();
    ProcessorEmulator emulator;
    if (!emulator.Start()) {
        state.SkipWithError("no pty");
        return;
    }
    emulator.SetPaced(true);
    RecordingOwner owner;
    LCommProc link(&owner);
    if (!link.Open(emulator.SlavePath(), 9600, 8, 0, 0)) {
        state.SkipWithError("cannot open the pty");
        return;
    }
    link.SetTimeout(5000);
    constexpr int kCommands = 100;
    const BSTM request = Request(1, 0x34, {0, 1, 40});
    const BSTM reply = ProcessorEmulator::ReplyFrame(1, 1, {});
    const double wireSeconds = kCommands * double(request.size() + reply.size()) / ProcessorEmulator::kWireBytesPerSecond;
    double elapsed = 0;
    for (auto _ : state) {
        owner.replies.clear();
        const auto start = Clock::now();
        for (int i = 0; i < kCommands; ++i)
            link.Submit(request, true);
        if (!PumpReplies(owner, kCommands)) {
            state.SkipWithError("replies lost");
            break;
        }
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
    }
    state.counters["wire_s"] = wireSeconds;
    state.counters["elapsed_s"] = elapsed;
    state.counters["ratio"] = elapsed / wireSeconds;
    state.counters["within_1_1"] = elapsed / wireSeconds < 1.1 ? 1 : 0;
}
BENCHMARK(PacedHundredCommands)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    LinkTestApp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
