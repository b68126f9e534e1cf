// A link that goes wrong while connecting or connected: no answer, a hang-up,
// garbage, cut-off and mis-ended frames, replies in place of the answer
// asked for or too short. Each ends in the scan dialog with the link-broken
// text, without a crash, and with the model as it was before the image read.
// Replies that nobody asked for, beside the answers, are passed over.

#include "dialogs/FInformation.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "link/CM_QVT.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "ProcessorRequests.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Timer.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>

#include <optional>

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;
using Fault = ProcessorEmulator::Fault;

std::vector<uint8_t> ModelParams()
{
    const auto params = fmMain->GetUnit()->GetParams();
    return {params.begin(), params.end()};
}

// An image whose every byte differs from a zeroed one, so that any block
// taken into the model would show.
void FillImage(ProcessorEmulator& unit)
{
    unit.UpdateState([](ProcessorState& s) {
        for (size_t i = 1; i < s.image.size(); ++i)
            s.image[i] = static_cast<uint8_t>(0x21 + i % 90);
    });
}

bool Requested(const ProcessorEmulator& unit, uint8_t code, int index)
{
    for (const Bytes& f : unit.LoggedBytes()) {
        if (f.size() > 6 && f[5] == code && (index < 0 || f[6] == index))
            return true;
    }
    return false;
}

struct FaultCase {
    const char* name;
    std::function<void(ProcessorEmulator&)> arrange;
    // Runs while waiting; may act on the emulator once the sequence is far enough.
    std::function<void(ProcessorEmulator&)> during;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkFault : public ConnectionTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(LinkFault, EndsInTheScanDialogWithTheModelUntouched)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    FillImage(unit);
    GetParam().arrange(unit);
    const std::vector<uint8_t> before = ModelParams();

    StartConnect();
    bool progressAboveScan = false;
    const bool broken = RunUntil(
        [&] {
            if (GetParam().during)
                GetParam().during(unit);
            if (!ScanDialogShows("SID_LINK_BROKEN"))
                return false;
            progressAboveScan = fmProcess->isVisible() || QApplication::activeModalWidget() != fmNetwork;
            return true;
        },
        60s);
    ASSERT_TRUE(broken) << "connected " << fmMain->IsConnected() << ", link " << (fmMain->GetLink() != nullptr)
                        << ", requests " << unit.LoggedBytes().size();
    EXPECT_FALSE(progressAboveScan) << "the scan dialog must be the one window in front";
    EXPECT_EQ(fmNetwork->pbScan->value(), 0);
    EXPECT_TRUE(fmNetwork->btnOK->isEnabled());
    EXPECT_EQ(fmMain->GetLink(), nullptr);
    EXPECT_FALSE(fmMain->IsConnected());
    EXPECT_FALSE(fmMain->IsLinked());
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
    EXPECT_EQ(ModelParams(), before);
}

Bytes NameReply(uint8_t n)
{
    return {n, 'W', 'R', 'O', 'N', 'G', ' ', ' '};
}

const FaultCase kFaults[] = {
    // The preset names stop coming: the watchdog ends the link.
    {"NoAnswerMidSequence",
     [](ProcessorEmulator& u) { u.InjectFault(Fault::NoAnswer, QVT_PRESET_NAME, 1000); }, nullptr},
    // The line hangs up half-way through a block, as when a cable is pulled.
    {"HangUpDuringImageRead", [](ProcessorEmulator& u) { u.InjectFault(Fault::HangUp, QVT_READ_PARAM_BLOCK, 1); },
     nullptr},
    // At the line's pace, so that the hang-up comes while the blocks arrive.
    {"HangUpAfterHalfTheImage", [](ProcessorEmulator& u) { u.SetPaced(true); },
     [](ProcessorEmulator& u) {
         if (Requested(u, QVT_READ_PARAM_BLOCK, 4) && !u.IsHungUp())
             u.HangUp();
     }},
    // Bytes before the reply that look like the start of a frame swallow it.
    {"GarbageBeforeABlock",
     [](ProcessorEmulator& u) {
         u.SetGarbage({0x10, 0x02, 0x01, 0x00, 0x03, 0x24});
         u.InjectFault(Fault::GarbageBefore, QVT_READ_PARAM_BLOCK, 1);
     },
     nullptr},
    {"TruncatedBlock", [](ProcessorEmulator& u) { u.InjectFault(Fault::Truncated, QVT_READ_PARAM_BLOCK, 1); },
     nullptr},
    {"BadEndMarker", [](ProcessorEmulator& u) { u.InjectFault(Fault::WrongEndMarker, QVT_READ_PARAM_BLOCK, 1); },
     nullptr},
    {"BadEndMarkerOnAName", [](ProcessorEmulator& u) { u.InjectFault(Fault::WrongEndMarker, QVT_PRESET_NAME, 1); },
     nullptr},
    // Replies in place of the answer asked for: passed over, they leave the
    // answer overdue, and the link ends once the link's own wait for it is
    // over. Replies too short to read are bad frames.
    {"NameReplyForPreset16",
     [](ProcessorEmulator& u) { u.SetReply({QVT_PRESET_NAME, QVT_REPLY_PRESET_NAME, [](ProcessorState&, auto) { return NameReply(16); }}); },
     nullptr},
    {"NameReplyForAnotherPreset",
     [](ProcessorEmulator& u) { u.SetReply({QVT_PRESET_NAME, QVT_REPLY_PRESET_NAME, [](ProcessorState&, auto) { return NameReply(3); }}); },
     nullptr},
    {"ShortNameReply",
     [](ProcessorEmulator& u) {
         u.SetReply({QVT_PRESET_NAME, QVT_REPLY_PRESET_NAME, [](ProcessorState&, auto p) { return Bytes{p[0], 'A'}; }});
     },
     nullptr},
    {"BlockOutOfOrder",
     [](ProcessorEmulator& u) {
         u.SetReply({QVT_READ_PARAM_BLOCK, QVT_REPLY_PARAM_BLOCK, [](ProcessorState&, auto) { return Bytes(41, 5); }});
     },
     nullptr},
    {"ShortBlock",
     [](ProcessorEmulator& u) {
         u.SetReply({QVT_READ_PARAM_BLOCK, QVT_REPLY_PARAM_BLOCK, [](ProcessorState&, auto p) {
                         Bytes b(20, 0x33);
                         b[0] = p[0];
                         return b;
                     }});
     },
     nullptr},
    {"ShortLockStatus",
     [](ProcessorEmulator& u) { u.SetReply({QVT_LOCK_STATUS, QVT_REPLY_LOCK_STATUS, [](ProcessorState&, auto) { return Bytes{0, 0, 0}; }}); },
     nullptr},
    {"EmptyCurrentPreset",
     [](ProcessorEmulator& u) { u.SetReply({QVT_CURRENT_PRESET, QVT_REPLY_CURRENT_PRESET, [](ProcessorState&, auto) { return Bytes{}; }}); },
     nullptr},
    {"ShortPresetFlags",
     [](ProcessorEmulator& u) { u.SetReply({QVT_PRESET_FLAGS, QVT_REPLY_PRESET_FLAGS, [](ProcessorState&, auto) { return Bytes(8, 0xFF); }}); },
     nullptr},
    // A block that answers the name request.
    {"BlockInsteadOfName",
     [](ProcessorEmulator& u) { u.SetReply({QVT_PRESET_NAME, QVT_REPLY_PARAM_BLOCK, [](ProcessorState&, auto) { return Bytes(41, 0); }}); },
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Connect, LinkFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

using LinkFaultConnected = ConnectionTest;

TEST_F(LinkFaultConnected, BadFrameWhileConnectedEndsTheLink)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead());
    // A complete frame with a wrong end marker, arriving unasked.
    unit.SendRaw({0x10, 0x02, 0x01, 0x00, 0x02, 0x41, 0x00, 0x10, 0x04, 0x00});
    ASSERT_TRUE(RunUntil([] { return ScanDialogShows("SID_LINK_BROKEN"); }));
    EXPECT_EQ(fmMain->GetLink(), nullptr);
    EXPECT_FALSE(fmMain->IsConnected());
    EXPECT_FALSE(fmMain->IsLinked());
}

TEST_F(LinkFaultConnected, TransferRepliesNobodyAskedForAreNotActedOn)
{
    // Device information, a download block and a preset block out of the
    // blue: none may store a record or send a block, and the link stays.
    const std::vector<Bytes> strays = {
        ProcessorEmulator::ReplyFrame(1, QVT_REPLY_DEVICE_INFO, Bytes(18, 0x11)),
        ProcessorEmulator::ReplyFrame(1, QVT_REPLY_DOWNLOAD_BLOCK, Bytes{8}),
        ProcessorEmulator::ReplyFrame(1, QVT_REPLY_PRESET_BLOCK, Bytes(41, 8)),
    };
    for (const Bytes& stray : strays) {
        SCOPED_TRACE(int(stray[5]));
        ProcessorEmulator& unit = AddEmulator("ttyUSB0");
        ASSERT_TRUE(ConnectAndRead());
        const LUnitControl before = *fmMain->GetUnit();
        ASSERT_TRUE(SettleLine(unit));
        const size_t from = unit.LoggedBytes().size();
        unit.SendRaw(stray);
        // Only the markers and the polls reach the processor after it:
        // the link stays up and nothing is asked.
        EXPECT_TRUE(SettledRequests(unit, from).empty());
        EXPECT_FALSE(ScanDialogShows("SID_LINK_BROKEN"));
        EXPECT_EQ(ModelParams(), std::vector<uint8_t>(before.GetParams().begin(), before.GetParams().end()));
        EXPECT_EQ(fmMain->GetUnit()->BuildUnitFile(), before.BuildUnitFile());
        fmMain->Disconnect();
        RemovePort("ttyUSB0");
    }
}

} // namespace

namespace {

// A page switch while connected starts the watchdog's count afresh and lets
// the link write a frame that meets a time-out once more before its
// retries: switching pages can hold up the replies for a moment. Against a
// processor that stops answering, the frame goes out once, plus one extra
// rewrite after a page switch, plus the link's two retries.
struct PageSwitchCase {
    const char* name;
    bool switchPage;
    std::size_t writes;
};

void PrintTo(const PageSwitchCase& c, std::ostream* os)
{
    *os << c.name;
}

class PageSwitchWhileConnected : public ConnectionTest, public testing::WithParamInterface<PageSwitchCase> {};

TEST_P(PageSwitchWhileConnected, ClearsTheWatchdogAndAddsOneResend)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    // No status poll: the only frame on the line is the one below.
    fmMain->tmInLevelDet->SetEnabled(false);
    ASSERT_TRUE(RunUntil([] { return fmMain->GetNoReplyCount() >= 1; }, 30s));
    if (GetParam().switchPage) {
        fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenuOut1"))->Click();
        ASSERT_EQ(fmMain->GetPage(), 2);
        EXPECT_EQ(fmMain->GetNoReplyCount(), 0);
    }

    // A short wait, so that the time-outs come before the watchdog.
    fmMain->GetLink()->SetTimeout(100);
    unit.InjectFault(Fault::NoAnswer, QVT_COMP_ACTIVITY, 10);
    unit.ClearLog();
    fmMain->SendCommand(CM_QVT_CMD(1, QVT_COMP_ACTIVITY), true, true);
    ASSERT_TRUE(RunUntil([] { return ScanDialogShows("SID_LINK_BROKEN"); }, 30s)) << ScanState();
    std::size_t writes = 0;
    for (const Bytes& f : unit.LoggedBytes())
        writes += f == ProcessorFrames::Request(1, 0x41) ? 1 : 0;
    EXPECT_EQ(writes, GetParam().writes);
}

INSTANTIATE_TEST_SUITE_P(Watchdog, PageSwitchWhileConnected,
                         testing::Values(PageSwitchCase{"AfterAPageSwitch", true, 4},
                                         PageSwitchCase{"WithoutOne", false, 3}),
                         [](const testing::TestParamInfo<PageSwitchCase>& i) { return std::string(i.param.name); });

} // namespace

namespace {

// Where a connection fault leaves the user: in the scan dialog, which is the
// one window in front and offers its buttons, or in the main window, enabled,
// with no window over it.
bool ScanDialogOffersItsButtons()
{
    return fmNetwork->isVisible() && QApplication::activeModalWidget() == fmNetwork && fmNetwork->btnOK->isEnabled()
        && fmNetwork->btnExit->isEnabled() && !fmProcess->isVisible() && fmMain->GetLink() == nullptr
        && (ScanDialogShows("SID_NO_DEVICE") || ScanDialogShows("SID_LINK_BROKEN"));
}

bool MainWindowFree()
{
    return !fmNetwork->isVisible() && !fmProcess->isVisible() && !fmInformation->isVisible()
        && QApplication::activeModalWidget() == nullptr && fmMain->isEnabled() && fmMain->GetLink() == nullptr
        && fmMain->FindComponent<QWidget>(QStringLiteral("rzbMenuLink"))->isEnabled()
        && fmMain->FindComponent<QAction>(QStringLiteral("Connect"))->isEnabled();
}

// The line hangs up while the probe's answer is awaited: that port's probe
// ends as a silent one does, and the scan goes on to the next port.
struct ProbeHangUpCase {
    const char* name;
    Fault fault;
};

void PrintTo(const ProbeHangUpCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProbeHangUp : public ConnectionTest, public testing::WithParamInterface<ProbeHangUpCase> {};

TEST_P(ProbeHangUp, EndsThatPortsProbeAndTheScanGoesOn)
{
    AddEmulator("ttyUSB0").InjectFault(GetParam().fault, QVT_PROBE);
    SilentPort& next = AddSilentPort("ttyUSB1");
    StartConnect();
    ASSERT_TRUE(RunUntil(Steady(ScanDialogOffersItsButtons, 300ms), 30s)) << ScanState();
    EXPECT_EQ(fmNetwork->lblScan->Caption(), Text("SID_NO_DEVICE"));
    EXPECT_EQ(next.Received(), ProcessorFrames::Request(1, 0x10));
}

INSTANTIATE_TEST_SUITE_P(Scan, ProbeHangUp,
                         testing::Values(ProbeHangUpCase{"BeforeTheFirstReply", Fault::HangUpBeforeReply},
                                         ProbeHangUpCase{"HalfWayThroughTheReply", Fault::HangUp}),
                         [](const testing::TestParamInfo<ProbeHangUpCase>& i) { return std::string(i.param.name); });

// The processor answers a request of the connection sequence with its error
// reply. The user reads the message box and presses OK, and ends in the scan
// dialog (while the scan still waited for this port) or in the main window.
// Either way the unit is released. (Whether any window covers the box is for
// the window manager to say: the tests under X read its stacking.)
enum class EndsIn { ScanDialog, MainWindow };

struct ErrorReplyCase {
    const char* name;
    uint8_t request;
    EndsIn end;
};

void PrintTo(const ErrorReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ErrorReplyWhileConnecting : public ConnectionTest, public testing::WithParamInterface<ErrorReplyCase> {};

TEST_P(ErrorReplyWhileConnecting, EndsWhereTheUserCanActAndReleasesTheUnit)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.SetReply({GetParam().request, QVT_REPLY_ERROR, nullptr});
    StartConnect();

    bool pressed = false;
    // Read first, as a user does: until every timer of the sequence (the
    // longest waits 300 ms) has come due with the box up.
    Steady read([] { return fmInformation->isVisible(); }, 300ms);
    Steady ended(GetParam().end == EndsIn::ScanDialog ? ScanDialogOffersItsButtons : MainWindowFree, 300ms);
    const bool done = RunUntil(
        [&] {
            if (fmInformation->isVisible()) {
                if (!pressed && read()) {
                    EXPECT_EQ(fmInformation->lbMessage->Caption(), Text("SID_INFO_ERROR_CMD"));
                    fmInformation->btnOK->Click();
                    pressed = true;
                }
                return false;
            }
            return pressed && ended();
        },
        60s);
    ASSERT_TRUE(done) << ScanState() << ", box pressed " << pressed << ", progress up " << fmProcess->isVisible()
                      << ", main window enabled " << fmMain->isEnabled();
    EXPECT_FALSE(fmMain->IsConnected());
    EXPECT_FALSE(fmMain->IsLinked());
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
    ASSERT_FALSE(unit.LoggedBytes().empty());
    EXPECT_EQ(unit.LoggedBytes().back(), ProcessorFrames::Request(255, 0x11));
}

INSTANTIATE_TEST_SUITE_P(
    Connect, ErrorReplyWhileConnecting,
    testing::Values(ErrorReplyCase{"ToTheProbe", QVT_PROBE, EndsIn::ScanDialog},
                    ErrorReplyCase{"ToTheIdentify", QVT_IDENTIFY, EndsIn::ScanDialog},
                    ErrorReplyCase{"ToThePresetFlags", QVT_PRESET_FLAGS, EndsIn::MainWindow},
                    // Within the moment before the progress window is due.
                    ErrorReplyCase{"RightAfterThePresetFlags", QVT_CURRENT_PRESET, EndsIn::MainWindow},
                    ErrorReplyCase{"ToAPresetName", QVT_PRESET_NAME, EndsIn::MainWindow},
                    ErrorReplyCase{"ToAParameterBlock", QVT_READ_PARAM_BLOCK, EndsIn::MainWindow}),
    [](const testing::TestParamInfo<ErrorReplyCase>& i) { return std::string(i.param.name); });

// A second message while one is up: the processor's error reply comes while
// the user still reads an earlier message, either the box of an earlier
// error reply (which the link's worker waits on) or a message that does not
// hold the link (the values that the window cannot show). Each message is
// shown in its turn, and the unit is released only after the user has
// closed them all: the processor's record of when the release arrived is
// the oracle.
struct SecondMessageCase {
    const char* name;
    // The first message is the one about values the window cannot show;
    // else the box of an error reply.
    bool valuesFirst;
    std::vector<uint8_t> failing;        // the requests that meet the error reply
    std::vector<const char*> messages;   // the keys of the messages in turn; "" the values message
};

void PrintTo(const SecondMessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class SecondMessage : public ConnectionTest, public testing::WithParamInterface<SecondMessageCase> {};

bool ErrorReplied(const ProcessorEmulator& unit)
{
    for (const ProcessorEmulator::LoggedFrame& f : unit.SentLog()) {
        if (f.bytes.size() > 5 && f.bytes[5] == QVT_REPLY_ERROR)
            return true;
    }
    return false;
}


TEST_P(SecondMessage, WaitsItsTurnAndTheUnitIsReleasedAfterTheUserClosedThemAll)
{
    using Clock = std::chrono::steady_clock;
    const SecondMessageCase& c = GetParam();
    ChooseLanguage("English");
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    bool armed = false;
    const auto errorFromNowOn = [&] {
        for (uint8_t code : c.failing)
            unit.SetReply({code, QVT_REPLY_ERROR, nullptr});
        armed = true;
    };
    if (c.valuesFirst) {
        // The processor holds values that the window cannot show; while the
        // user reads that, a status poll meets the error reply.
        unit.UpdateState([](ProcessorState& s) { s.image[1 + 12] = 115; });
        StartConnect();
    } else {
        // Two requests in a row meet the error reply: the second one goes
        // out once the user has closed the first box, and fails too.
        ASSERT_TRUE(ConnectAndRead()) << ScanState();
        fmMain->tmInLevelDet->SetEnabled(false);
        ASSERT_TRUE(SettleLine(unit));
        errorFromNowOn();
        fmMain->SendCommand(CM_QVT_CMD(1, QVT_CURRENT_PRESET), true, true);
        fmMain->SendCommand(CM_QVT_CMD(1, QVT_PRESET_FLAGS), true, true);
    }

    // The user reads each box until every timer of the window that could
    // still act meanwhile (the longest, the close of the link, waits 300 ms)
    // has come due, and the processor has answered with its error.
    std::vector<QString> shown;
    std::optional<Clock::time_point> lastClosed;
    const auto boxUp = [] { return fmInformation->isVisible(); };
    Steady read(boxUp, 400ms);
    const bool done = RunUntil(
        [&] {
            if (fmInformation->isVisible()) {
                if (!armed)
                    errorFromNowOn();
                if (read() && ErrorReplied(unit)) {
                    shown.push_back(fmInformation->lbMessage->Caption());
                    lastClosed = Clock::now();
                    fmInformation->btnOK->Click();
                    read = Steady(boxUp, 400ms);   // the next box is read afresh
                }
                return false;
            }
            return shown.size() >= c.messages.size() && fmMain->GetLink() == nullptr;
        },
        60s);
    ASSERT_TRUE(done) << "messages closed " << shown.size() << ", link " << (fmMain->GetLink() != nullptr ? "up" : "gone");
    ASSERT_EQ(shown.size(), c.messages.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (*c.messages[k] == '\0')
            EXPECT_TRUE(shown[k].startsWith(QStringLiteral("The processor holds values"))) << shown[k].toStdString();
        else
            EXPECT_EQ(shown[k], Text(c.messages[k])) << k;
    }

    ASSERT_TRUE(unit.WaitForInputRead(30s));
    const std::vector<ProcessorEmulator::LoggedFrame> log = unit.Log();
    const BSTM release = ProcessorRequests::Command(ProcessorRequests::kEveryUnit, ProcessorRequests::Code::kRelease);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().bytes, release);
    ASSERT_TRUE(lastClosed.has_value());
    for (const ProcessorEmulator::LoggedFrame& f : log) {
        if (f.bytes == release) {
            EXPECT_GT(f.at, *lastClosed) << "the release arrived before the user closed the last message";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Link, SecondMessage,
                         testing::Values(SecondMessageCase{"ErrorAfterError", false, {QVT_CURRENT_PRESET, QVT_PRESET_FLAGS},
                                                           {"SID_INFO_ERROR_CMD", "SID_INFO_ERROR_CMD"}},
                                         SecondMessageCase{"ErrorWhileAnotherMessageIsUp", true, {QVT_COMP_ACTIVITY},
                                                           {"", "SID_INFO_ERROR_CMD"}}),
                         [](const testing::TestParamInfo<SecondMessageCase>& i) { return std::string(i.param.name); });

} // namespace

namespace {

// The user disconnects while a request still waits for its answer: the
// release goes out all the same, and what waited behind that request is
// dropped with the link.
TEST_F(LinkFaultConnected, DisconnectWhileARequestIsUnansweredStillReleasesTheUnit)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    fmMain->tmInLevelDet->SetEnabled(false);
    unit.InjectFault(Fault::NoAnswer, ProcessorEmulator::kAnyCode, 100);
    unit.ClearLog();
    fmMain->SendCommand(CM_QVT_CMD(1, QVT_COMP_ACTIVITY), true, true);
    fmMain->SendCommand(CM_QVT_CMD(1, QVT_INPUT_SIGNAL), true, true);
    ASSERT_TRUE(unit.WaitForFrames(1, 30s));
    ASSERT_TRUE(fmMain->GetLink()->IsBusy());

    fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink"))->Click();
    ASSERT_TRUE(RunUntil([] { return fmMain->GetLink() == nullptr; }, 30s));
    ASSERT_TRUE(unit.WaitForInputRead(30s));
    const std::vector<Bytes> frames = unit.LoggedBytes();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.front(), ProcessorFrames::Request(1, 0x41));
    EXPECT_EQ(frames.back(), ProcessorFrames::Request(255, 0x11));
    for (const Bytes& f : frames)
        EXPECT_NE(f, ProcessorFrames::Request(1, 0x42));
}

} // namespace
