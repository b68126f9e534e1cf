// The port scan: ports listed from a folder of links to pseudo-terminals,
// tried in natural name order, with silent, busy and vanished ports before
// the one where the processor answers.

#include <QAction>
#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dialogs/FNetWorkScan.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "support_ConnectionRig.h"
#include "ProcessorRequests.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/ProgressBar.h"

namespace {

using namespace std::chrono_literals;

// The probe frame for address 1. Every port the scan tries should receive copies of exactly these
// bytes, so the checks below compare received data against it byte by byte.
const BSTM kProbe = ProcessorRequests::Command(1, ProcessorRequests::Code::kProbe);

// One probe or more (a resize of the window may have the link write it
// once again), and nothing else.
bool OnlyProbes(const BSTM& received)
{
    // An empty buffer means the port was never written to, and a length that is not a whole
    // multiple of the probe means other bytes are mixed in. With a probe of n bytes, 2n received
    // bytes pass this check and 2n+1 fail.
    if (received.empty() || received.size() % kProbe.size() != 0)
        return false;
    // Steps through the buffer one probe length at a time, so each slice must equal the probe. The
    // cast only converts the offset for iterator arithmetic.
    for (size_t at = 0; at < received.size(); at += kProbe.size()) {
        if (!std::equal(kProbe.begin(), kProbe.end(), received.begin() + static_cast<long>(at)))
            return false;
    }
    return true;
}

using NetworkScan = ConnectionTest;

// In natural order ttyUSB2 comes before ttyUSB10, though a plain string sort would put "ttyUSB10"
// first. Only ttyUSB11 holds the emulator, so the scan must pass both silent ports before anything
// answers.
TEST_F(NetworkScan, TriesPortsInNaturalOrderUntilTheLastAnswers)
{
    SilentPort& first = AddSilentPort("ttyUSB2");
    SilentPort& second = AddSilentPort("ttyUSB10");
    ProcessorEmulator& unit = AddEmulator("ttyUSB11");
    StartConnect();
    QStringList positions;
    QStringList scanLines;
    // The device-ID label shows the position of the port being tried, as "k/total". Each new
    // position is recorded once, with the scan line shown at that moment, until the read is done.
    ASSERT_TRUE(RunUntil([&] {
        const QString id = fmNetwork->lblDeviceID->Caption();
        if (!id.isEmpty() && (positions.isEmpty() || positions.back() != id)) {
            positions << id;
            scanLines << fmNetwork->lblScan->Caption();
        }
        return ReadDone();
    })) << ScanState();
    // Three distinct positions in this order show that each port was tried exactly once, in sorted
    // order.
    EXPECT_EQ(positions, (QStringList{"1/3", "2/3", "3/3"}));
    ASSERT_EQ(scanLines.size(), 3);
    // The first scan line carries the full device path of ttyUSB2, which confirms that it was
    // tried first.
    EXPECT_EQ(scanLines[0], Text("SID_SCAN") + QString::fromStdString((Dev() / "ttyUSB2").string()) + " ......");
    EXPECT_TRUE(OnlyProbes(first.Received()));
    EXPECT_TRUE(OnlyProbes(second.Received()));
    ASSERT_FALSE(unit.LoggedBytes().empty());
    EXPECT_EQ(unit.LoggedBytes()[0], kProbe);
    EXPECT_EQ(fmNetwork->Ports().size(), 3);
    // Once the read has finished, the scan dialog has closed.
    EXPECT_FALSE(fmNetwork->isVisible());
}

TEST_F(NetworkScan, BusyAndVanishedPortsDoNotHideALaterProcessor)
{
    AddUnopenablePort("ttyACM0");
    ASSERT_TRUE(AddSilentPort("ttyACM1").MakeBusy());
    AddSilentPort("ttyACM2");
    AddEmulator("ttyUSB0");
    StartConnect();
    bool vanished = false;
    ASSERT_TRUE(RunUntil([&] {
        // Listed, then gone before its turn comes: the device node goes with
        // the adapter. (Leaving a dangling link would let another program's
        // new pseudo-terminal take the freed number behind it.)
        if (!vanished && fmNetwork->PortIndex() == 1 && !fmNetwork->Ports().isEmpty()) {
            RemovePort("ttyACM2");
            vanished = true;
        }
        return ReadDone();
    })) << ScanState();
    EXPECT_TRUE(vanished);
    // Four ports were listed, so ending at index 4 shows the scan reached ttyUSB0 after the
    // unopenable, busy and vanished ports.
    EXPECT_EQ(fmNetwork->PortIndex(), 4);
}

TEST_F(NetworkScan, PortAnsweringWithABadFrameIsPassedOver)
{
    ProcessorEmulator& garbled = AddEmulator("ttyUSB0");
    garbled.InjectFault(ProcessorEmulator::Fault::WrongEndMarker, QVT_PROBE, 10);
    ProcessorEmulator& unit = AddEmulator("ttyUSB1");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    BSTM garbledGot;
    // The emulator logs its input frame by frame. The frames are joined first, so the probe-only
    // check covers every byte the garbled port received.
    for (const BSTM& frame : garbled.LoggedBytes())
        garbledGot.insert(garbledGot.end(), frame.begin(), frame.end());
    EXPECT_TRUE(OnlyProbes(garbledGot));
    EXPECT_EQ(unit.LoggedBytes().front(), kProbe);
    // The scan settled on the second port, the one that answered with a good frame.
    EXPECT_EQ(fmNetwork->PortIndex(), 2);
}

TEST_F(NetworkScan, NoAnsweringPortEndsInNoDevice)
{
    AddSilentPort("ttyUSB0");
    AddSilentPort("ttyUSB1");
    QElapsedTimer clock;
    clock.start();
    StartConnect();
    bool buttonsEnabled = false;
    QString position;
    ASSERT_TRUE(RunUntil([&] {
        // Keeps polling until the no-device text shows. Only then are the buttons and the position
        // label sampled, since earlier values belong to the running scan.
        if (!ScanDialogShows("SID_NO_DEVICE"))
            return false;
        buttonsEnabled = fmNetwork->btnOK->isEnabled() && fmNetwork->btnExit->isEnabled();
        position = fmNetwork->lblDeviceID->Caption();
        return true;
    })) << ScanState();
    // Two probes of 100 ms, each followed by the dialog's 100 ms step.
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_TRUE(buttonsEnabled);
    // When no device is found, the position label is left empty rather than showing the last
    // "k/total".
    EXPECT_TRUE(position.isEmpty());
    EXPECT_EQ(fmMain->GetLink(), nullptr);
    EXPECT_FALSE(fmMain->IsConnected());
}

TEST_F(NetworkScan, BusyPortAndNoAnswerEndsInLinkBroken)
{
    AddUnopenablePort("ttyUSB0");
    AddSilentPort("ttyUSB1");
    StartConnect();
    bool buttonsEnabled = false;
    ASSERT_TRUE(RunUntil([&] {
        if (!ScanDialogShows("SID_LINK_BROKEN"))
            return false;
        buttonsEnabled = fmNetwork->btnOK->isEnabled();
        return true;
    })) << ScanState();
    EXPECT_TRUE(buttonsEnabled);
    // The busy port does not stop the scan; it goes on to ttyUSB1. Unlike two silent ports, which
    // end in no device, this mix ends in the link-broken text.
    EXPECT_EQ(fmNetwork->PortIndex(), 2) << "the port after the busy one was tried";
}

// A port the user may not open (a user outside the group that may use the
// serial ports) ends the scan with the link-broken text, the port and the
// reason in the interface language, on the status line and on standard
// error. Where a group may use the port, the text names it and says what to
// do: join it and log in again.
struct ForbiddenCase {
    const char* name;
    const char* language;   // the Language menu's item
    // A null group selects AddForbiddenPort below; a group name selects AddGroupPort.
    const char* group;      // the group that may use the port; none: no one may
    const char* reason;
};

// Gives gtest the case's name to print in its output.
void PrintTo(const ForbiddenCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnopenablePortReason : public ConnectionTest, public testing::WithParamInterface<ForbiddenCase> {};

TEST_P(UnopenablePortReason, IsShownOnTheStatusLineAndWrittenToStandardError)
{
    const ForbiddenCase& c = GetParam();
    // The language is switched first, so the status text and the stderr message that follow use
    // that language.
    fmMain->FindComponent<QAction>(QString::fromLatin1(c.language))->trigger();
    if (c.group == nullptr) {
        AddForbiddenPort("ttyUSB0");
    } else {
        std::string error;
        // When the helper cannot set up a port owned by the group, the test is skipped with the
        // helper's own error text.
        if (!AddGroupPort("ttyUSB0", c.group, error))
            GTEST_SKIP() << error;
    }
    const QString port = QString::fromStdString((Dev() / "ttyUSB0").string());
    // Held for the rest of the test, so the port's permissions apply as they would to an ordinary
    // user.
    const NoFileAccessOverride asAUser;
    // Capture starts before the scan, so its message is caught. It is read back before the ASSERT,
    // so a failed run still ends the capture.
    testing::internal::CaptureStderr();
    StartConnect();
    QString shown;
    const bool ended = RunUntil([&] {
        // Also waits for OK to be enabled, so the caption read is the scan's final text and not a
        // passing one.
        if (!fmNetwork->btnOK->isEnabled() || !ScanDialogShows("SID_LINK_BROKEN"))
            return false;
        shown = fmNetwork->lblScan->Caption();
        SaveScreenshot(fmNetwork, QStringLiteral("scan_link_broken_reason_%1").arg(QLatin1String(c.name)));
        return true;
    });
    const std::string written = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended) << ScanState();
    const QString expected = Text("SID_LINK_BROKEN") + QStringLiteral(" \u2014 ") + port + QStringLiteral(": ")
        + QString::fromUtf8(c.reason);
    EXPECT_EQ(shown, expected);
    // The status text must also appear on standard error as a whole line, ending in a newline.
    EXPECT_NE(written.find(shown.toStdString() + "\n"), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(
    NetworkScan, UnopenablePortReason,
    testing::Values(ForbiddenCase{"English", "English", nullptr, "Permission denied"},
                    ForbiddenCase{"ChineseSimplified", "ChineseSimplified", nullptr, "权限不够"},
                    ForbiddenCase{"DialoutInEnglish", "English", "dialout",
                                  "Permission denied; the port belongs to the group dialout: join that group, "
                                  "then log in again"},
                    ForbiddenCase{"DialoutInSimplifiedChinese", "ChineseSimplified", "dialout",
                                  "权限不够；该端口属于 dialout 组：请加入该组，然后重新登录"},
                    ForbiddenCase{"DialoutInTraditionalChinese", "ChineseTraditional", "dialout",
                                  "權限不足；此連接埠屬於 dialout 群組：請加入該群組，然後重新登入"}),
    [](const testing::TestParamInfo<ForbiddenCase>& i) { return std::string(i.param.name); });

TEST_F(NetworkScan, RescanFindsAProcessorPluggedInAfterNoDevice)
{
    // No port has been added, so the first scan ends in no device.
    StartConnect();
    bool rescanned = false;
    ASSERT_TRUE(RunUntil([&] {
        if (!rescanned && ScanDialogShows("SID_NO_DEVICE") && fmNetwork->btnOK->isEnabled()) {
            EXPECT_TRUE(fmNetwork->lblDeviceID->Caption().isEmpty());
            SaveScreenshot(fmNetwork, QStringLiteral("scan_no_device"));
            // The emulator is added before the rescan click, so the second scan finds it. The
            // rescanned flag stops this from happening again on later polls.
            AddEmulator("ttyUSB0");
            rescanned = true;
            fmNetwork->btnOK->Click();
        }
        return ReadDone();
    })) << ScanState();
    EXPECT_TRUE(rescanned);
}

TEST_F(NetworkScan, DemoModeClosesTheDialogAndFreesTheLinkButton)
{
    StartConnect();
    bool clicked = false;
    ASSERT_TRUE(RunUntil([&] {
        if (!clicked && ScanDialogShows("SID_NO_DEVICE") && fmNetwork->btnExit->isEnabled()) {
            clicked = true;
            fmNetwork->btnExit->Click();
        }
        return clicked && !fmNetwork->isVisible();
    })) << ScanState();
    // After the demo button is pressed, the link button and the Connect item are usable again, and
    // no link object is left.
    auto* link = fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink"));
    auto* item = fmMain->FindComponent<QAction>(QStringLiteral("Connect"));
    ASSERT_NE(link, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(link->isEnabled());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(fmMain->GetLink(), nullptr);
}

TEST_F(NetworkScan, ShowsItsTextsInTheCurrentLanguage)
{
    // A silent port keeps the scan running, so the dialog stays visible long enough for its
    // captions to be read.
    AddSilentPort("ttyUSB0");
    StartConnect();
    QString caption;
    QString rescan;
    QString demo;
    ASSERT_TRUE(RunUntil([&] {
        if (!fmNetwork->isVisible())
            return false;
        caption = fmNetwork->windowTitle();
        rescan = fmNetwork->btnOK->Caption();
        demo = fmNetwork->btnExit->Caption();
        SaveScreenshot(fmNetwork, QStringLiteral("scan_scanning"));
        return true;
    })) << ScanState();
    EXPECT_EQ(caption, Text("SID_CONNECT"));
    EXPECT_EQ(rescan, Text("SID_START_SCAN"));
    EXPECT_EQ(demo, Text("SID_DEMO"));
}

} // namespace
