// How many accessibility events the program sends a screen reader for
// what a user does, counted twice by oracles outside the program: on the
// accessibility bus, as the registry passes them to a listener, and in
// Orca's own log, which says how long its event queue grew (past 100 Orca
// drops what comes as a deluge). The start-up, from the launch until the
// scan dialog's status is heard; a language switch; a unit download. Each
// stays below 100 events with Orca's queue never past 50; and at start-up
// the first thing heard is the scan dialog with its status, the remedy
// for a refused port included.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "resources/OwnTexts.h"
#include "support_BusEvents.h"
#include "support_Connection.h"
#include "support_Desktop.h"
#include "support_ScreenReader.h"
#include "support_XSession.h"
#include "widgets/BitmapButton.h"
#include "widgets/Timer.h"

namespace {

using namespace std::chrono_literals;

[[maybe_unused]] const bool kAccessibilityBus = (XSession::UseAccessibilityBus(), true);

XSession& X()
{
    return XSession::Instance();
}

// What a test may send at most, and how long Orca's queue may grow.
constexpr size_t kMostEvents = 100;
constexpr int kLongestQueue = 50;

// The test's X server with its bus, a port folder of the test's own, Orca
// listening and the bus counted. The project windows are made by each test.
class EventBounds : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X().Ready()) << X().Error().toStdString();
        ASSERT_TRUE(X().Bus() != nullptr && X().Bus()->Ready()) << "no accessibility bus";
        FPorts = std::make_unique<PortFolder>();
    }
    void StartListening()
    {
        FOrca = std::make_unique<ScreenReader>(X().Display(), *X().Bus());
        ASSERT_TRUE(FOrca->Ready()) << FOrca->Error().toStdString();
        FBus = std::make_unique<BusEvents>(X().Bus()->SessionAddress());
        ASSERT_TRUE(FBus->Ready()) << FBus->Error().toStdString();
    }
    void TearDown() override
    {
        if (fmMain != nullptr)
            fmMain->Disconnect();
        RunUntil([] { return QApplication::activeModalWidget() == nullptr; }, 5s);
        if (FOrca != nullptr)
            FOrca->SaveLog(QStringLiteral("event_bounds_%1")
                               .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name())));
        FBus.reset();
        FOrca.reset();
        DestroyProjectForms();
        FPorts.reset();
    }

    // Marks where the counting starts.
    void Mark()
    {
        FBus->ResetMarkers();
        FBusMark = FBus->Mark();
        FQueueMark = FOrca->Queued();
        FSaidMark = FOrca->Said();
    }
    // The counts from the mark on, for a message and for the report.
    std::string Counts() const
    {
        return std::to_string(FBus->Since(FBusMark)) + " events on the bus (" + FBus->KindsSince(FBusMark)
            + "), Orca queued " + std::to_string(FOrca->Queued() - FQueueMark) + ", its queue at most "
            + std::to_string(FOrca->LongestQueueSince(FQueueMark));
    }
    // Once every event sent has come through.
    void ExpectFewEvents()
    {
        ASSERT_TRUE(FBus->Settle(*FOrca)) << "the bus or Orca passed on no event sent now";
        RecordProperty("events", int(FBus->Since(FBusMark)));
        RecordProperty("queued", FOrca->Queued() - FQueueMark);
        RecordProperty("longestQueue", FOrca->LongestQueueSince(FQueueMark));
        EXPECT_LT(FBus->Since(FBusMark), kMostEvents) << Counts();
        EXPECT_LE(FOrca->LongestQueueSince(FQueueMark), kLongestQueue) << Counts();
    }

    std::unique_ptr<PortFolder> FPorts;
    std::unique_ptr<ScreenReader> FOrca;
    std::unique_ptr<BusEvents> FBus;
    size_t FBusMark = 0;
    int FQueueMark = 0;
    int FSaidMark = 0;
};

// ---- Start-up ----

// What stands on the port folder at start-up, and the words of the scan
// dialog's status that the user must hear.
enum class Ports { None, OfAGroup };
struct StartCase {
    const char* name;
    Ports ports;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartUp : public EventBounds, public testing::WithParamInterface<StartCase> {};

// The program starts as its main does, with Orca already listening: the
// main window, its dialogs, and the scan that its start-up timer begins.
// The first thing heard is the scan dialog, then its status; until then
// the program has sent fewer than 100 events.
TEST_P(StartUp, IsHeardFromTheScanDialogWithoutAStorm)
{
    const StartCase& c = GetParam();
    std::unique_ptr<NoFileAccessOverride> asAUser;
    if (c.ports == Ports::OfAGroup) {
        std::string error;
        if (!FPorts->AddGroupPort("ttyUSB0", "dialout", error))
            GTEST_SKIP() << error;
        asAUser = std::make_unique<NoFileAccessOverride>();
    }
    StartListening();
    Mark();
    InitApplication();
    CreateProjectForms();
    ASSERT_NE(fmMain, nullptr);
    ASSERT_NE(fmNetwork, nullptr);
    // Before the start-up timer begins the scan.
    FPorts->UseForScan();
    // The status line, in the start language, as the scan dialog shows it.
    QStringList status;
    const bool shown = RunUntil(
        [&] {
            if (!fmNetwork->isVisible() || !fmNetwork->btnOK->isEnabled())
                return false;
            if (c.ports == Ports::None && !ScanDialogShows("SID_NO_DEVICE"))
                return false;
            if (c.ports == Ports::OfAGroup && !ScanDialogShows("SID_LINK_BROKEN"))
                return false;
            status = c.ports == Ports::None ? QStringList{Text("SID_NO_DEVICE")}
                                            : QStringList{Text("SID_LINK_BROKEN"), QStringLiteral("dialout")};
            // Orca has heard it, or will not: the test reads its log once
            // it has had its chance, without closing the dialog.
            return FOrca->FindFrom(FSaidMark, status) >= 0;
        },
        60s);
    X().SaveScreenshot(QStringLiteral("event_bounds_start_up_%1").arg(QLatin1String(c.name)));
    ASSERT_TRUE(shown) << ScanState() << "; heard: " << FOrca->SaidSince(FSaidMark).toStdString() << "; "
                       << Counts();
    ExpectFewEvents();
    // Nothing of the main window is heard before the scan dialog.
    const QStringList said = FOrca->Spoken().mid(FSaidMark);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.front().contains(fmNetwork->windowTitle())) << FOrca->SaidSince(FSaidMark).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EventBounds, StartUp,
                         testing::Values(StartCase{"NoPort", Ports::None}, StartCase{"PortOfAGroup", Ports::OfAGroup}),
                         [](const testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

// ---- Actions on the main window ----

// A language switch relabels every control of the window.
TEST_F(EventBounds, ALanguageSwitchSendsFewerThanAHundredEvents)
{
    const std::string shown = ShowProjectWindowsWithoutScan(Bus::Needed);
    ASSERT_TRUE(shown.empty()) << shown;
    FPorts->UseForScan();
    StartListening();
    fmMain->activateWindow();
    ASSERT_TRUE(WaitInEventLoop([] { return QApplication::activeWindow() == fmMain; }, 10000));
    RunFor(500ms);
    Mark();
    fmMain->FindComponent<QAction>(QStringLiteral("English"))->trigger();
    ASSERT_EQ(Text("SID_PANEL_GAIN"), QStringLiteral("Gain"));
    ExpectFewEvents();
}

// A control that Orca has read before a language switch is read in the
// new language after it, and so is a menu item.
TEST_F(EventBounds, ControlsReadBeforeALanguageSwitchAreReadInTheNewLanguage)
{
    const std::string shown = ShowProjectWindowsWithoutScan(Bus::Needed);
    ASSERT_TRUE(shown.empty()) << shown;
    StartListening();
    fmMain->activateWindow();
    ASSERT_TRUE(WaitInEventLoop([] { return QApplication::activeWindow() == fmMain; }, 10000));
    auto* mute = fmMain->FindComponent<QWidget>(QStringLiteral("rzbGainMuteBackupOut1"));
    auto* other = fmMain->FindComponent<QWidget>(QStringLiteral("rzbGainMuteBackupOut2"));
    ASSERT_TRUE(mute && other);
    int mark = FOrca->Said();
    mute->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FOrca->Hears(mark, {mute->accessibleName()})) << FOrca->SaidSince(mark).toStdString();
    const QString chinese = mute->accessibleName();
    fmMain->FindComponent<QAction>(QStringLiteral("English"))->trigger();
    ASSERT_NE(mute->accessibleName(), chinese);
    mark = FOrca->Said();
    other->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FOrca->Hears(mark, {other->accessibleName()})) << FOrca->SaidSince(mark).toStdString();
    mark = FOrca->Said();
    mute->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(FOrca->Hears(mark, {mute->accessibleName()}, 20000)) << FOrca->SaidSince(mark).toStdString();
}

// A unit download: the presets go out behind the progress window, the
// processor restarts and the link ends.
TEST_F(EventBounds, AUnitDownloadSendsFewerThanAHundredEvents)
{
    const std::string shown = ShowProjectWindowsWithoutScan(Bus::Needed);
    ASSERT_TRUE(shown.empty()) << shown;
    FPorts->UseForScan();
    FPorts->AddEmulator("ttyUSB0");
    StartConnect();
    ASSERT_TRUE(RunUntil(ReadDone, 30s)) << ScanState();
    StartListening();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A unit file with nothing stored: its header and seventeen empty slots.
    const QString path = dir.filePath(QStringLiteral("club.unt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes("**SorvantaV030**");
        bytes.append(18, '0');
        for (int slot = 1; slot <= 17; ++slot) {
            bytes.append(353, char(0x64));
            bytes.append("\r\n");
        }
        file.write(bytes);
    }
    fmMain->SetFileDialogHook([&](TfmMain::TFileDialog) { return std::optional<std::string>(path.toStdString()); });
    fmMain->activateWindow();
    ASSERT_TRUE(WaitInEventLoop([] { return QApplication::activeWindow() == fmMain; }, 10000));
    RunFor(500ms);
    Mark();
    QTimer::singleShot(0, fmMain, [] { fmMain->FindComponent<QAction>(QStringLiteral("Download"))->trigger(); });
    ASSERT_TRUE(RunUntil([] { return fmMain->GetLink() == nullptr && !fmProcess->isVisible(); }, 60s)) << ScanState();
    ExpectFewEvents();
    fmMain->SetFileDialogHook({});
}

} // namespace
