#include "support_ConnectionRig.h"

#include "dialogs/FNetWorkScan.h"
#include "link/CM_QVT.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "ProcessorRequests.h"

#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Each marker carries a number of its own, so that it is found in the log
// apart from the link's idle polls and from earlier markers.
uint8_t gMarkerCount = 0;

BSTM SendMarker()
{
    const uint8_t address = fmMain->GetDeviceAddress();
    ++gMarkerCount;
    fmMain->SendCommand(CM_QVT_CMD(address, QVT_POLL, gMarkerCount), true, true);
    // As the processor must read it, from the wire layout.
    return ProcessorRequests::Command(address, ProcessorRequests::Code::kPoll, {gMarkerCount});
}

// Where the frame is in the log, or its size.
size_t Find(const std::vector<BSTM>& log, const BSTM& frame, size_t from = 0)
{
    const auto at = std::find(log.begin() + long(std::min(from, log.size())), log.end(), frame);
    return size_t(at - log.begin());
}

bool IsPoll(const BSTM& f)
{
    return f.size() > 5 && (f[5] == QVT_COMP_ACTIVITY || f[5] == QVT_INPUT_SIGNAL || f[5] == QVT_POLL);
}

} // namespace

void ConnectionTest::SetUp()
{
    MainWindowTest::SetUp();
    ASSERT_NE(fmNetwork, nullptr);
    FPorts = std::make_unique<PortFolder>();
    ASSERT_FALSE(FPorts->Dev().empty());
    FPorts->UseForScan();
}

void ConnectionTest::TearDown()
{
    // Close the link while the emulators still answer, then let the
    // window's own events settle before it is deleted.
    if (fmMain != nullptr)
        fmMain->Disconnect();
    RunFor(std::chrono::milliseconds(20));
    MainWindowTest::TearDown();
    FPorts.reset();
}

bool ConnectionTest::ConnectAndRead(std::chrono::milliseconds timeout)
{
    StartConnect();
    return RunUntil(ReadDone, timeout);
}

namespace {

// Sends a marker and waits until it is logged; its place in the log, or
// the log's size when it did not come.
size_t LogMarker(ProcessorEmulator& unit, std::chrono::milliseconds timeout)
{
    const BSTM marker = SendMarker();
    std::vector<BSTM> log;
    RunUntil([&] {
        log = unit.LoggedBytes();
        return Find(log, marker) < log.size();
    }, timeout);
    return Find(log, marker);
}

} // namespace

bool ConnectionTest::SettleLine(ProcessorEmulator& unit, std::chrono::milliseconds timeout)
{
    return LogMarker(unit, timeout) < unit.LoggedBytes().size() && LogMarker(unit, timeout) < unit.LoggedBytes().size();
}

std::vector<BSTM> ConnectionTest::SettledRequests(ProcessorEmulator& unit, size_t from)
{
    using namespace std::chrono_literals;
    const bool first = LogMarker(unit, 30s) < unit.LoggedBytes().size();
    const size_t end = LogMarker(unit, 30s);
    const std::vector<BSTM> log = unit.LoggedBytes();
    EXPECT_TRUE(first && end < log.size()) << "the line did not settle";
    std::vector<BSTM> requests;
    for (size_t i = from; i < std::min(end, log.size()); ++i) {
        if (!IsPoll(log[i]))
            requests.push_back(log[i]);
    }
    return requests;
}

std::vector<BSTM> ConnectionTest::RequestsSentBy(ProcessorEmulator& unit, const std::function<void()>& act)
{
    using namespace std::chrono_literals;
    EXPECT_TRUE(SettleLine(unit)) << "the line did not settle before the act";
    // The next request (a status poll) is held: the link is busy with it.
    unit.HoldAnswers();
    const size_t held = unit.HeldAnswers();
    EXPECT_TRUE(RunUntil([&] { return unit.HeldAnswers() > held; }, 30s)) << "no request came to hold";
    const size_t from = unit.LoggedBytes().size();

    act();
    // A timer started after the act's own (1 ms ones included) fires after
    // them; the marker it queues comes after every frame they send.
    auto queued = std::make_shared<BSTM>();
    QTimer::singleShot(1, fmMain, [queued] { *queued = SendMarker(); });
    EXPECT_TRUE(RunUntil([&] { return !queued->empty(); }, 30s));
    unit.ReleaseAnswers();
    const BSTM marker = *queued;
    std::vector<BSTM> log;
    EXPECT_TRUE(RunUntil([&] {
        log = unit.LoggedBytes();
        return Find(log, marker, from) < log.size();
    }, 30s)) << "the act's frames did not reach the processor";

    std::vector<BSTM> requests;
    for (size_t i = from; i < Find(log, marker, from); ++i) {
        if (!IsPoll(log[i]))
            requests.push_back(log[i]);
    }
    return requests;
}
