// The whole connection sequence against the emulator paced at 960 bytes per
// second in both directions, as a 9600-baud line carries it: from the first
// byte of the probe to the last byte of the last parameter block's reply.
// The reference is the wire time of every byte the sequence moves, measured
// in the same run; the program's own share is what lies above it.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>

#include "dialogs/FNetWorkScan.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_ConnectionRig.h"
#include "widgets/Timer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// How far above the wire time the sequence may take.
constexpr double kAllowedRatio = 1.2;
bool gOverBudget = false;

struct SequenceTiming {
    double elapsedMs = 0;
    double wireMs = 0;
    size_t bytes = 0;
};

// Reads the timing off the emulator's logs: its request log gives when the
// probe was complete on the wire (its first byte was 9 byte times earlier),
// its send log when the last block's reply was out.
bool MeasureSequence(const ProcessorEmulator& unit, SequenceTiming& timing)
{
    const auto requests = unit.Log();
    const auto replies = unit.SentLog();
    if (requests.empty() || requests.front().bytes.size() < 6 || requests.front().bytes[5] != QVT_PROBE)
        return false;
    const auto lastBlock = std::find_if(replies.begin(), replies.end(), [](const auto& r) {
        return r.bytes.size() > 6 && r.bytes[5] == QVT_REPLY_PARAM_BLOCK && r.bytes[6] == 8;
    });
    if (lastBlock == replies.end())
        return false;
    const Clock::time_point start = requests.front().at - ProcessorEmulator::WireTime(requests.front().bytes.size());
    const Clock::time_point end = lastBlock->at;
    size_t bytes = 0;
    for (const auto& r : requests) {
        if (r.at <= end)
            bytes += r.bytes.size();
    }
    for (auto r = replies.begin(); r != std::next(lastBlock); ++r)
        bytes += r->bytes.size();
    timing.elapsedMs = Ms(end - start).count();
    timing.wireMs = Ms(ProcessorEmulator::WireTime(bytes)).count();
    timing.bytes = bytes;
    return true;
}

void ConnectionSequenceAtLineSpeed(benchmark::State& state)
{
    SequenceTiming worst;
    double worstRatio = 0;
    for (auto _ : state) {
        CreateProjectForms();
        fmMain->tmStartConnect->SetEnabled(false);
        SequenceTiming timing;
        bool measured = false;
        {
            PortFolder ports;
            ports.UseForScan();
            ProcessorEmulator& unit = ports.AddEmulator("ttyUSB0");
            unit.SetPaced(true);
            StartConnect();
            if (RunUntil(ReadDone, std::chrono::seconds(10)))
                measured = MeasureSequence(unit, timing);
            fmMain->Disconnect();
            RunFor(std::chrono::milliseconds(20));
        }
        DestroyProjectForms();
        if (!measured) {
            state.SkipWithError("the connection sequence did not complete");
            return;
        }
        state.SetIterationTime(timing.elapsedMs / 1000.0);
        const double ratio = timing.elapsedMs / timing.wireMs;
        if (ratio >= worstRatio) {
            worstRatio = ratio;
            worst = timing;
        }
    }
    state.counters["sequence_ms"] = worst.elapsedMs;
    state.counters["wire_ms"] = worst.wireMs;
    state.counters["bytes"] = static_cast<double>(worst.bytes);
    state.counters["ratio"] = worstRatio;
    if (worstRatio > kAllowedRatio) {
        gOverBudget = true;
        state.SkipWithError("the sequence takes more than 1.2 times its wire time");
    }
}
BENCHMARK(ConnectionSequenceAtLineSpeed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication& app = TestApp();
    InitApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The application goes before the end of main, while Qt's own statics
    // still exist.
    delete &app;
    return gOverBudget ? 1 : 0;
}
