// The connection sequence against the processor emulator over a pseudo-
// terminal, with the real port code in between: the exact request frames,
// the identity check, the lock, the progress window, the status polls and
// what a user's disconnect leaves behind.

#include <QAction>
#include <algorithm>
#include <QTest>
#include <QTimer>

#include "dialogs/FComp.h"
#include "dialogs/FInformation.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/PasswordEdit.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/ProgressBar.h"
#include "widgets/Timer.h"

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;

// A parameter image unlike the defaults, so that a read shows in the model.
ProcessorState::DeviceImage DistinctImage()
{
    LUnitControl unit;
    unit.SetGain(0, 0, 77);
    unit.SetGain(1, 2, 33);
    unit.SetDelay(1, 1, 1234);
    unit.SetMusicInput(3);
    unit.SetWorkStatus(2);
    unit.SetPresetName(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("LIVE 07"), 7));
    const BSTM image = unit.PackImage();
    ProcessorState::DeviceImage device{};
    device[0] = 0xFF;
    std::copy(image.begin(), image.end(), device.begin() + 1);
    device[347] = 2;
    return device;
}

// What the model holds once it has taken the device image block by block.
std::array<uint8_t, ParamLayout::RecordSize> ParamsOf(const ProcessorState::DeviceImage& device)
{
    LUnitControl unit;
    for (size_t n = 0; n < 9; ++n) {
        BSTM block{static_cast<uint8_t>(n)};
        const size_t from = n * 40;
        block.insert(block.end(), device.begin() + static_cast<long>(from),
                     device.begin() + static_cast<long>(std::min(from + 40, device.size())));
        unit.ReceiveUploadBlock(ParseImageBlock(block).value());
    }
    std::array<uint8_t, ParamLayout::RecordSize> params{};
    std::copy(unit.GetParams().begin(), unit.GetParams().end(), params.begin());
    return params;
}

std::array<uint8_t, ParamLayout::RecordSize> ModelParams()
{
    std::array<uint8_t, ParamLayout::RecordSize> params{};
    std::copy(fmMain->GetUnit()->GetParams().begin(), fmMain->GetUnit()->GetParams().end(), params.begin());
    return params;
}

BitmapButton* LinkButton()
{
    return fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink"));
}

QAction* ConnectItem()
{
    return fmMain->FindComponent<QAction>(QStringLiteral("Connect"));
}

std::vector<Bytes> Prefix(const std::vector<Bytes>& frames, size_t n)
{
    return {frames.begin(), frames.begin() + static_cast<long>(std::min(n, frames.size()))};
}

using ConnectionSequence = ConnectionTest;

TEST_F(ConnectionSequence, UnlockedUnitIsReadWithTheExactFramesInOrder)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    const auto image = DistinctImage();
    unit.UpdateState([&](ProcessorState& s) {
        s.image = image;
        s.currentPreset = 5;
        s.presets[0][0] = 0xFF; // U01 stored
    });
    ASSERT_TRUE(ConnectAndRead()) << ScanState();

    const std::vector<Bytes> expected = SequenceFrames(1);
    EXPECT_EQ(Prefix(unit.LoggedBytes(), expected.size()), expected);
    EXPECT_EQ(ModelParams(), ParamsOf(image));
    EXPECT_EQ(fmMain->GetCurPreset(), 5);
    EXPECT_NE(fmMain->GetUnit()->GetPresetFlag(0), 0) << "U01 stored";
    EXPECT_EQ(fmMain->GetUnit()->GetPresetFlag(1), 0);

    // The link controls come back enabled, down and captioned "linked".
    ASSERT_NE(LinkButton(), nullptr);
    EXPECT_TRUE(LinkButton()->isEnabled());
    EXPECT_TRUE(LinkButton()->Down());
    EXPECT_EQ(LinkButton()->Caption(), Text("SID_LINK"));
    ASSERT_NE(ConnectItem(), nullptr);
    EXPECT_TRUE(ConnectItem()->isEnabled());
    EXPECT_EQ(ConnectItem()->text(), Text("SID_DISCONNECT"));
    EXPECT_FALSE(fmNetwork->isVisible());
    EXPECT_FALSE(fmProcess->isVisible());
}

// Whatever preset the processor names as its current one is taken, and the
// preset strip shows it in its own format: U17 for the further set.
struct CurrentPresetCase {
    const char* name;
    uint8_t preset;
    const char* shown;
};

void PrintTo(const CurrentPresetCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurrentPreset : public ConnectionTest, public testing::WithParamInterface<CurrentPresetCase> {};

TEST_P(CurrentPreset, IsTakenAndShownInThePresetStripsFormat)
{
    const CurrentPresetCase& c = GetParam();
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([&](ProcessorState& s) { s.currentPreset = c.preset; });
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    const std::vector<Bytes> expected = SequenceFrames(1);
    EXPECT_EQ(Prefix(unit.LoggedBytes(), expected.size()), expected);
    EXPECT_EQ(fmMain->GetCurPreset(), c.preset);
    EXPECT_EQ(fmMain->FindComponent<Label>(QStringLiteral("lbPstNum"))->Caption(), QString::fromLatin1(c.shown));
    EXPECT_TRUE(fmMain->IsLinked());
    SaveScreenshot(fmMain, QStringLiteral("current_preset_%1").arg(QLatin1String(c.name)));
}

INSTANTIATE_TEST_SUITE_P(ConnectionSequence, CurrentPreset,
                         testing::Values(CurrentPresetCase{"Factory", 0, "F01"}, CurrentPresetCase{"U16", 16, "U16"},
                                         CurrentPresetCase{"FurtherSet", 17, "U17"},
                                         CurrentPresetCase{"HighestByte", 255, "U255"}),
                         [](const testing::TestParamInfo<CurrentPresetCase>& i) { return std::string(i.param.name); });

TEST_F(ConnectionSequence, LockedUnitWaitsForTheUnlockDialogThenReadsOn)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) { s.lockEngaged = 1; });
    StartConnect();
    // The unlock dialog comes up on its own after the lock status; the user
    // waits a moment, then types the right password and Enter.
    std::vector<Bytes> whileWaiting;
    std::chrono::steady_clock::time_point shownAt{};
    bool typed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!typed && fmLockPassWord->isVisible() && !fmLockPassWord->tmCheck->Enabled()) {
                const auto now = std::chrono::steady_clock::now();
                if (shownAt == std::chrono::steady_clock::time_point{})
                    shownAt = now;
                if (now - shownAt < 150ms)
                    return false;
                whileWaiting = unit.LoggedBytes();
                EXPECT_TRUE(fmMain->IsLinked());
                QTest::keyClicks(fmLockPassWord->edName, QStringLiteral("1234"));
                QTest::keyClick(fmLockPassWord->edName, Qt::Key_Return);
                typed = true;
            }
            return typed && ReadDone();
        },
        10s))
        << ScanState();
    std::vector<Bytes> expected = SequenceFrames(1);
    EXPECT_EQ(whileWaiting, Prefix(expected, 3)) << "nothing may follow the lock status before the unlock";
    expected.insert(expected.begin() + 3, ProcessorFrames::Request(1, 0x2D, Bytes{0, '1', '2', '3', '4'}));
    EXPECT_EQ(Prefix(unit.LoggedBytes(), expected.size()), expected);
    EXPECT_FALSE(fmLockPassWord->isVisible());
}

TEST_F(ConnectionSequence, IdentityIsCheckedForModelAndVersion)
{
    struct Case {
        const char* identity;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {"Sorventa V030", "SID_INFO_ERROR_UNIT"},
        {"sorvanta V030", "SID_INFO_ERROR_UNIT"},
        {"", "SID_INFO_ERROR_UNIT"},
        {"Sorvanta V031", "SID_INFO_ERROR_VERSION"},
        {"Sorvanta V03", "SID_INFO_ERROR_VERSION"},
        {"Sorvanta", "SID_INFO_ERROR_VERSION"},
        {"Sorvanta V030 rev.B", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        RemovePort("ttyUSB0");
        ProcessorEmulator& unit = AddEmulator("ttyUSB0");
        unit.UpdateState([&](ProcessorState& s) { s.identity = c.identity; });
        StartConnect();
        if (c.refusal == nullptr) {
            EXPECT_TRUE(RunUntil(ReadDone));
            fmMain->Disconnect();
            continue;
        }
        QString shown;
        bool scanHidden = false;
        ASSERT_TRUE(RunUntil([&] {
            if (!fmInformation->isVisible())
                return false;
            shown = fmInformation->lbMessage->Caption();
            scanHidden = !fmNetwork->isVisible();
            return true;
        }));
        EXPECT_EQ(shown, Text(c.refusal));
        EXPECT_TRUE(scanHidden);
        // The link is let go 300 ms after the box is closed.
        ASSERT_TRUE(RunUntil([] { return fmMain->GetLink() == nullptr; }));
        const std::vector<Bytes> expected = {SequenceFrames(1)[0], SequenceFrames(1)[1],
                                             ProcessorFrames::Request(255, 0x11)};
        EXPECT_EQ(Prefix(unit.LoggedBytes(), 3), expected);
        EXPECT_FALSE(fmMain->IsConnected());
        EXPECT_FALSE(fmMain->IsLinked());
        RunFor(250ms);
        EXPECT_FALSE(fmNetwork->isVisible());
        EXPECT_TRUE(LinkButton()->isEnabled());
    }
}

TEST_F(ConnectionSequence, ProgressWindowOnlyWhileTheReadRuns)
{
    // A fast processor is done before the window's 100 ms delay: it must
    // not come up afterwards, with no way to close it.
    ProcessorEmulator& fast = AddEmulator("ttyUSB0");
    (void)fast;
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    RunFor(300ms);
    EXPECT_FALSE(fmProcess->isVisible());
    fmMain->Disconnect();

    // At the line's own pace the read takes over a second: the window is up
    // meanwhile with its status text, and closes at the end.
    RemovePort("ttyUSB0");
    AddEmulator("ttyUSB0").SetPaced(true);
    StartConnect();
    bool shown = false;
    QString status;
    int maximum = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (fmProcess->isVisible() && !shown) {
                shown = true;
                status = fmProcess->StatusText();
                maximum = fmProcess->ProgressBar->Max();
                SaveScreenshot(fmProcess, QStringLiteral("connection_progress"));
            }
            return ReadDone();
        }, 60s)) << ScanState();
    EXPECT_TRUE(shown);
    EXPECT_EQ(status, Text("SID_UPLOAD_PARAMETER"));
    EXPECT_EQ(maximum, 9);
    EXPECT_EQ(fmProcess->ProgressBar->Position(), 9);
    RunFor(200ms);
    EXPECT_FALSE(fmProcess->isVisible());
}

TEST_F(ConnectionSequence, StatusPollsAlternateAndShowTheInputs)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) { s.inputSignal = 0x05; });
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    unit.ClearLog();
    ASSERT_TRUE(RunUntil([&] { return unit.LoggedBytes().size() >= 4; }, 30s));
    const std::vector<Bytes> log = unit.LoggedBytes();
    const Bytes comp = ProcessorFrames::Request(1, 0x41);
    const Bytes input = ProcessorFrames::Request(1, 0x42);
    // One request, then the other, by turns; nothing else goes out.
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i], (i % 2 == 0) == (log[0] == comp) ? comp : input) << i;
    EXPECT_TRUE(log[0] == comp || log[0] == input);

    // Bit 0 DVD and bit 2 AUX carry a signal: black; TV and BGM yellow.
    for (const char* prefix : {"rzbIn", "rzbBackupIn"}) {
        for (int k = 1; k <= 4; ++k) {
            auto* button = fmMain->FindComponent<BitmapButton>(QLatin1String(prefix) + QString::number(k));
            ASSERT_NE(button, nullptr) << prefix << k;
            EXPECT_EQ(button->FontColor(), k % 2 == 1 ? QColor(Qt::black) : QColor(Qt::yellow)) << prefix << k;
        }
    }
}

// A unit whose Out3 compressor has ratio index 0 (off) and the others a
// working ratio.
ProcessorState::DeviceImage ImageWithOut3CompressorOff()
{
    LUnitControl unit;
    for (unsigned k = 0; k < 4; ++k) {
        TCompBlock comp = unit.GetComp(1, k);
        comp.ratio = k == 2 ? 0 : 5;
        unit.SetComp(1, k, comp);
    }
    const BSTM image = unit.PackImage();
    ProcessorState::DeviceImage device{};
    device[0] = 0xFF;
    std::copy(image.begin(), image.end(), device.begin() + 1);
    return device;
}

Led* CompLamp(int output)
{
    return fmMain->FindComponent<Led>(QStringLiteral("ilrCompLedOut%1").arg(output));
}

TEST_F(ConnectionSequence, CompressorActivityLightsTheLampsOfWorkingCompressors)
{
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    unit.UpdateState([](ProcessorState& s) {
        s.image = ImageWithOut3CompressorOff();
        s.compActivity = 0x0F;
    });
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    for (int k = 1; k <= 4; ++k)
        ASSERT_NE(CompLamp(k), nullptr) << k;

    // All four report activity; Out3's compressor is off, so its lamp stays dark.
    ASSERT_TRUE(RunUntil([] { return CompLamp(1)->Active(); }, 30s));
    EXPECT_TRUE(CompLamp(1)->Active());
    EXPECT_TRUE(CompLamp(2)->Active());
    EXPECT_FALSE(CompLamp(3)->Active());
    EXPECT_TRUE(CompLamp(4)->Active());

    // The compressor dialog of Out2, opened as the user opens it, lights its
    // own lamp with the next poll.
    QTimer::singleShot(0, fmMain, [] { fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbCompOut2"))->Click(); });
    bool dialogLit = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            dialogLit = fmComp->isVisible() && fmComp->ilrCompLed->Active();
            if (dialogLit)
                SaveScreenshot(fmComp, QStringLiteral("comp_dialog_lamp_lit"));
            return dialogLit;
        }, 30s));
    EXPECT_EQ(fmComp->GetChannel(), 1);

    // Out2 goes quiet: its lamp and the dialog's go dark, the others stay.
    unit.UpdateState([](ProcessorState& s) { s.compActivity = 0x0D; });
    ASSERT_TRUE(RunUntil([] { return !CompLamp(2)->Active(); }, 30s));
    EXPECT_FALSE(fmComp->ilrCompLed->Active());
    EXPECT_TRUE(CompLamp(1)->Active());
    EXPECT_TRUE(CompLamp(4)->Active());

    // The dialog on Out3, whose compressor is off, stays dark although
    // Out3 reports activity.
    unit.UpdateState([](ProcessorState& s) { s.compActivity = 0x0F; });
    QTimer::singleShot(0, fmMain, [] { fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbCompOut3"))->Click(); });
    ASSERT_TRUE(RunUntil([] { return fmComp->isVisible() && fmComp->GetChannel() == 2 && CompLamp(2)->Active(); }, 30s));
    // Two more activity reports handled (a request after each shows that its
    // answer was handled), the dialog showing Out3 all the while.
    const Bytes activity = ProcessorFrames::Request(1, 0x41);
    const size_t from = unit.LoggedBytes().size();
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<Bytes> log = unit.LoggedBytes();
        const long reports = std::count(log.begin() + long(std::min(from, log.size())), log.end(), activity);
        return reports >= 3 || (reports == 2 && log.back() != activity);
    }, 30s));
    EXPECT_EQ(fmComp->GetChannel(), 2);
    EXPECT_FALSE(fmComp->ilrCompLed->Active());
    EXPECT_FALSE(CompLamp(3)->Active());
}

TEST_F(ConnectionSequence, UserDisconnectLeavesTheLinkButtonUpAndUnlinked)
{
    AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    LinkButton()->Click();
    ASSERT_TRUE(RunUntil([] { return fmMain->GetLink() == nullptr; }));
    RunFor(150ms);
    EXPECT_FALSE(fmMain->IsConnected());
    EXPECT_FALSE(fmMain->IsLinked());
    EXPECT_FALSE(fmMain->tmInLevelDet->Enabled());
    EXPECT_TRUE(LinkButton()->isEnabled());
    EXPECT_FALSE(LinkButton()->Down());
    EXPECT_EQ(LinkButton()->Caption(), Text("SID_UNLINK"));
    EXPECT_EQ(ConnectItem()->text(), Text("SID_CONNECT"));
    EXPECT_FALSE(fmNetwork->isVisible()) << "a user's disconnect is no lost link";
}

TEST_F(ConnectionSequence, TransferStateOfAnEarlierLinkNeverActsOnANewOne)
{
    // A store that was waiting for its acknowledgement when the link went
    // must not store over a user preset once a link is up again.
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    fmMain->SetSeqState(SEQ_STORE_NAME);
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
    fmMain->SetSeqState(SEQ_STORE_NAME);
    fmMain->Disconnect();
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);

    unit.ClearLog();
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    fmMain->GetUnit()->SetGain(0, 0, 50); // answered by an acknowledgement
    const std::vector<Bytes> sent = SettledRequests(unit);
    EXPECT_FALSE(sent.empty());
    for (const Bytes& frame : sent)
        EXPECT_NE(frame[5], QVT_STORE_PRESET);
    EXPECT_EQ(fmMain->GetSeqState(), SEQ_IDLE);
}

} // namespace
