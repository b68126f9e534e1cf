// What a blind sound engineer hears: the editor under Orca, on the test's
// X server with its window manager and accessibility bus, against the
// processor emulator, driven by the server's own key presses alone. Orca
// says nothing aloud (it has no speech server) but logs every utterance,
// and that log is what each test reads: the status line of the scan, a
// fader's level in its unit, a mute's state, a typed band frequency, the
// preset chosen from the store list before OK, an error reply's text. The
// processor's side is read from the emulator's record of the wire. A
// connection also stays short of an event flood, counted on the bus as a
// screen reader receives the events.

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <span>

#include "dialogs/FInformation.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "link/CM_QVT.h"
#include "link/QvtCodes.h"
#include "controls/MyPEQHpLp.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_AtSpiReader.h"
#include "support_Connection.h"
#include "support_Desktop.h"
#include "support_ScreenReader.h"
#include "support_XSession.h"
#include "widgets/BitmapButton.h"
#include "widgets/Slider.h"
#include "widgets/Timer.h"
#include "widgets/ValueBox.h"
#include "widgets/ValueListEditor.h"

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;

// The session starts the accessibility bus before the application is made.
[[maybe_unused]] const bool kAccessibilityBus = (XSession::UseAccessibilityBus(), true);

// Keys of X (keysymdef.h).
constexpr uint32_t XK_Tab = 0xff09;
constexpr uint32_t XK_Return = 0xff0d;
constexpr uint32_t XK_Up = 0xff52;
constexpr uint32_t XK_Down = 0xff54;
constexpr uint32_t XK_space = 0x20;
constexpr uint32_t XK_Control_L = 0xffe3;

XSession& X()
{
    return XSession::Instance();
}

bool Mapped(QWidget* window)
{
    return X().WmState(uint32_t(window->winId())) == XSession::NormalState;
}

template <class W>
W* Control(const char* name)
{
    return fmMain->FindComponent<W>(QString::fromLatin1(name));
}


// The project windows on the test's server, a port folder of the test's
// own, and Orca listening.
class ScreenReaderTask : public testing::Test {
protected:
    void SetUp() override
    {
        // The scan starts when a test says.
        const std::string shown = ShowProjectWindowsWithoutScan(Bus::Needed);
        ASSERT_TRUE(shown.empty()) << shown;
        FPorts = std::make_unique<PortFolder>();
        FPorts->UseForScan();
        FOrca = std::make_unique<ScreenReader>(X().Display(), *X().Bus());
        ASSERT_TRUE(FOrca->Ready()) << FOrca->Error().toStdString();
    }
    void TearDown() override
    {
        if (fmMain != nullptr)
            fmMain->Disconnect();
        RunFor(20ms);
        if (FOrca != nullptr)
            FOrca->SaveLog(QStringLiteral("screen_reader_%1")
                               .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name())));
        FOrca.reset();
        DestroyProjectForms();
        FPorts.reset();
    }

    ScreenReader& Orca() { return *FOrca; }
    ProcessorEmulator& AddUnit()
    {
        FUnit = &FPorts->AddEmulator("ttyUSB0");
        return *FUnit;
    }
    ProcessorEmulator& Unit() { return *FUnit; }

    // Connects to the emulator and waits for the parameter read's end.
    void Connect()
    {
        AddUnit();
        StartConnect();
        ASSERT_TRUE(RunUntil(ReadDone, 30s)) << ScanState();
    }

    // Puts the focus on a control as the user's Tab would, and waits for
    // Orca to speak it.
    void FocusAndHear(QWidget* control, const QStringList& words)
    {
        QWidget* window = control->window();
        window->activateWindow();
        ASSERT_TRUE(WaitInEventLoop([&] { return QApplication::activeWindow() == window; }, 10000))
            << "the window never became active";
        const int mark = Orca().Said();
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitInEventLoop([&] { return control->hasFocus(); }, 10000)) << "the control took no focus";
        EXPECT_TRUE(Orca().Hears(mark, words)) << "heard: " << Orca().SaidSince(mark).toStdString();
    }

    std::unique_ptr<PortFolder> FPorts;
    std::unique_ptr<ScreenReader> FOrca;
    ProcessorEmulator* FUnit = nullptr;
};

// The scan finds nothing on an empty port folder: Orca says so as the
// dialog shows it, with the focus on the button that scans again. Space
// on it, with a processor now there, connects, and the focus never rests
// on a button that the scan has disabled.
TEST_F(ScreenReaderTask, ConnectsByKeyboardWithTheStatusLineHeard)
{
    const int opened = Orca().Said();
    bool focusOnDisabled = false;
    QObject::connect(qApp, &QApplication::focusChanged, fmMain, [&](QWidget*, QWidget* now) {
        if (now != nullptr && !now->isEnabled())
            focusOnDisabled = true;
    });
    Pilot user({
        {[&] {
             return Mapped(fmNetwork) && fmNetwork->btnOK->isEnabled() && fmNetwork->btnOK->hasFocus()
                 && Orca().FindFrom(opened, {Text("SID_NO_DEVICE")}) >= 0;
         },
         [&] {
             AddUnit();
             X().Key(XK_space);
         }},
    });
    StartConnect();
    std::string focusAtEnd;
    const bool done = RunUntil(
        [&] {
            QWidget* focus = QApplication::focusWidget();
            QWidget* active = QApplication::activeWindow();
            focusAtEnd = "focus " + (focus ? focus->objectName().toStdString() : "none") + " in "
                + (active ? active->objectName().toStdString() : "no active window") + ", mapped "
                + std::to_string(Mapped(fmNetwork));
            return user.Done() && ReadDone();
        },
        40s);
    X().SaveScreenshot(QStringLiteral("screen_reader_connected"));
    ASSERT_TRUE(done) << "the user got through " << user.StepsDone() << " steps; " << ScanState() << "; " << focusAtEnd
                      << "; heard: " << Orca().SaidSince(opened).toStdString();
    EXPECT_FALSE(focusOnDisabled) << "the focus went to a disabled control";
}

// The mic fader on the gain page, stepped by keys from where it is to
// -10.0dB: Orca says the level as the box shows it, "-10.0", and its unit,
// and the processor gets that level. The processor starts at -15.0dB
// (level 60), ten steps away: Orca handles each step's events, which on a
// busy machine takes it a while.
TEST_F(ScreenReaderTask, HearsTheMicLevelInDecibelsAsTheKeysStepIt)
{
    AddUnit();
    const Bytes start = Frame(CM_QVT_GAIN(1, 0, 0, 60));
    // A frame's payload runs from its seventh byte to before its last three.
    Unit().UpdateState([&](ProcessorState& s) {
        s.ApplyParameter(QVT_GAIN, std::span<const uint8_t>(start).subspan(6, start.size() - 9));
    });
    StartConnect();
    ASSERT_TRUE(RunUntil(ReadDone, 30s)) << ScanState();
    auto* fader = Control<Slider>("isGainBackupInA");
    auto* box = Control<ValueBox>("cvdGainBackupInA");
    ASSERT_TRUE(fader && box);
    const int mark = Orca().Said();
    ASSERT_EQ(box->Text(), QStringLiteral("-15.0dB"));
    FocusAndHear(fader, {fader->accessibleName(), QStringLiteral("-15.0")});
    // -10.0 dB is level 70 of the level scale, (70 - 90) x 0.5.
    const bool reached = RunUntil(
        [&] {
            const double shown = box->FloatValue();
            if (box->Text() == QStringLiteral("-10.0dB"))
                return true;
            X().Key(shown < -10.0 ? XK_Up : XK_Down);
            const QString before = box->Text();
            WaitInEventLoop([&] { return box->Text() != before; }, 30000);
            return false;
        },
        60s);
    ASSERT_TRUE(reached) << box->Text().toStdString();
    EXPECT_TRUE(Orca().Hears(mark, {QStringLiteral("-10.0")})) << Orca().SaidSince(mark).toStdString();
    EXPECT_GE(Orca().FindFrom(mark, {QStringLiteral("dB")}), 0) << Orca().SaidSince(mark).toStdString();
    ASSERT_TRUE(RunUntil([&] { return !Requests(Unit(), QVT_GAIN).empty() && Requests(Unit(), QVT_GAIN).back() == Frame(CM_QVT_GAIN(1, 0, 0, 70)); }, 30s))
        << "the processor did not get level 70";
}

// The LR mute, up, pressed twice with Space: checked, then not checked,
// and the processor muted and unmuted.
TEST_F(ScreenReaderTask, HearsAMuteCheckedAndNotChecked)
{
    Connect();
    auto* mute = Control<BitmapButton>("rzbGainMuteOut1");
    ASSERT_NE(mute, nullptr);
    ASSERT_FALSE(mute->Down()) << "the processor's outputs start muted";
    FocusAndHear(mute, {mute->accessibleName(), QStringLiteral("not checked")});
    int mark = Orca().Said();
    X().Key(XK_space);
    ASSERT_TRUE(WaitInEventLoop([&] { return mute->Down(); }, 10000)) << "Space did not press the mute";
    EXPECT_TRUE(Orca().Hears(mark, {QStringLiteral("checked")})) << Orca().SaidSince(mark).toStdString();
    EXPECT_LT(Orca().FindFrom(mark, {QStringLiteral("not checked")}), 0) << Orca().SaidSince(mark).toStdString();
    mark = Orca().Said();
    X().Key(XK_space);
    ASSERT_TRUE(WaitInEventLoop([&] { return !mute->Down(); }, 10000)) << "Space did not release the mute";
    EXPECT_TRUE(Orca().Hears(mark, {QStringLiteral("not checked")})) << Orca().SaidSince(mark).toStdString();
    EXPECT_EQ(Requests(Unit(), QVT_MUTE).size(), 2u);
}

// Band 3 of the mic page typed into its frequency box: Return takes it,
// and Orca says the value that the box now shows; the processor gets the
// band at 2 kHz (index 200 of the 1/30-octave grid).
TEST_F(ScreenReaderTask, HearsATypedBandFrequencyAsTheBoxShowsIt)
{
    Connect();
    Control<BitmapButton>("rzbMenuInA")->Click();
    auto* table = Control<TMyPEQHpLp>("peqPeqInA");
    ASSERT_NE(table, nullptr);
    ValueBox* box = table->FrequencyEdit(2);
    // The box's text is heard whole as the focus comes to it.
    FocusAndHear(box, {box->accessibleName()});
    EXPECT_GE(Orca().FindFrom(0, {box->Text() + QStringLiteral(" selected")}), 0) << Orca().SaidSince(0).toStdString();
    X().KeyWith(XK_Control_L, 'a');
    X().Type(QStringLiteral("2000"));
    ASSERT_TRUE(WaitInEventLoop([&] { return box->Text() == QStringLiteral("2000"); }, 10000)) << box->Text().toStdString();
    // Typing over the selected text is "Selection deleted." to Orca, which
    // on a busy machine says it late: what it says after Return is read
    // from where it has handled the last digit typed.
    ASSERT_TRUE(Orca().Handled({QStringLiteral("text-changed:insert"), box->accessibleName(), QStringLiteral("(3,1,0)")}))
        << "Orca never handled the last digit typed";
    const int mark = Orca().Said();
    X().Key(XK_Return);
    ASSERT_TRUE(WaitInEventLoop([&] { return box->Text() == QStringLiteral("2.00KHz"); }, 10000)) << box->Text().toStdString();
    EXPECT_TRUE(Orca().Hears(mark, {QStringLiteral("2.00KHz")})) << Orca().SaidSince(mark).toStdString();
    EXPECT_LT(Orca().FindFrom(mark, {QStringLiteral("deleted")}), 0) << Orca().SaidSince(mark).toStdString();
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const Bytes& f : Requests(Unit(), QVT_PEQ)) {
                // side, channel, band, gain, frequency low and high, ...
                if (f.size() > 11 && f[6] == 0 && f[7] == 0 && f[8] == 2 && f[10] == 200 && f[11] == 0)
                    return true;
            }
            return false;
        },
        10s))
        << "the processor never got band 3 at 2 kHz";
}

// Store, by keys alone: Space on Store opens the list; Down moves to U02,
// then U03, which Orca reads, and nothing opens or is stored; Return
// chooses U03, and the name dialog says which preset it stores before the
// user types the name and presses Return for OK.
TEST_F(ScreenReaderTask, StoresClubIntoU03WithArrowKeysAndReturn)
{
    Connect();
    auto* store = Control<BitmapButton>("bStore");
    FocusAndHear(store, {store->accessibleName()});
    ValueListEditor* list = fmStorePreset->vledPresetName;
    int listed = -1;
    int chosen = -1;
    bool openedByAMove = false;
    size_t storedByAMove = 0;
    QString heardBeforeOk;
    Pilot user({
        {[] { return true; }, [] { X().Key(XK_space); }},
        // The list opens on its first row, U01.
        {[&] { return Mapped(fmStorePreset) && list->hasFocus() && list->currentRow() == 0; },
         [&] {
             listed = Orca().Said();
             X().Key(XK_Down);
         }},
        {[&] { return list->currentRow() == 1; }, [] { X().Key(XK_Down); }},
        {[&] { return list->currentRow() == 2 && Orca().FindFrom(listed, {QStringLiteral("U03")}) >= 0; },
         [&] {
             openedByAMove = fmStoreName->isVisible();
             storedByAMove = Requests(Unit(), QVT_STORE_PRESET).size();
             chosen = Orca().Said();
             X().Key(XK_Return);
         }},
        {[&] {
             return fmStoreName->isActiveWindow() && fmStoreName->edName->hasFocus()
                 && Orca().FindFrom(chosen, {QStringLiteral("U03")}) >= 0;
         },
         [&] {
             heardBeforeOk = Orca().SaidSince(chosen);
             X().Type(QStringLiteral("Club"));
         }},
        {[&] { return fmStoreName->edName->Text() == QStringLiteral("Club"); }, [] { X().Key(XK_Return); }},
    });
    const bool done = RunUntil([&] { return user.Done() && !Requests(Unit(), QVT_STORE_PRESET).empty() && ReadDone(); }, 60s);
    ASSERT_TRUE(done) << "the user got through " << user.StepsDone() << " steps; current row " << list->currentRow()
                      << "; heard: " << Orca().SaidSince(listed).toStdString();
    EXPECT_FALSE(openedByAMove) << "a move in the list opened the name dialog";
    EXPECT_EQ(storedByAMove, 0u) << "a move in the list stored a preset";
    EXPECT_TRUE(heardBeforeOk.contains(QStringLiteral("U03"))) << heardBeforeOk.toStdString();
    EXPECT_EQ(Requests(Unit(), QVT_STORE_PRESET), std::vector<Bytes>{Frame(CM_QVT_CMD(1, QVT_STORE_PRESET, 3))});
    const std::vector<Bytes> names = Requests(Unit(), QVT_PRESETNAME);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(Bytes(names[0].begin() + 6, names[0].begin() + 13), Bytes({'C', 'l', 'u', 'b', ' ', ' ', ' '}));
}

// The processor answers the identify request with its error reply: the
// message box comes up and Orca reads its text.
TEST_F(ScreenReaderTask, HearsTheTextOfAnErrorReply)
{
    AddUnit().SetReply({QVT_IDENTIFY, QVT_REPLY_ERROR, nullptr});
    const int mark = Orca().Said();
    Pilot user({
        {[&] { return Mapped(fmInformation) && Orca().FindFrom(mark, {Text("SID_INFO_ERROR_CMD")}) >= 0; },
         [] { X().Key(XK_Return); }},
    });
    StartConnect();
    const bool done = RunUntil([&] { return user.Done() && !fmInformation->isVisible(); }, 40s);
    ASSERT_TRUE(done) << "the user got through " << user.StepsDone() << " steps; heard: "
                      << Orca().SaidSince(mark).toStdString();
}

// One connection, from the scan to the end of the parameter read, sends a
// screen reader fewer than 100 events: names and texts that did not change
// are not sent again.
TEST_F(ScreenReaderTask, AConnectionSendsFewerThanAHundredEvents)
{
    AtSpiReader reader(X().Bus()->SessionAddress());
    ASSERT_TRUE(reader.Ready()) << reader.Error().toStdString();
    for (const char* kind : {"object:property-change", "object:state-changed", "object:children-changed",
             "object:text-changed", "object:text-caret-moved", "object:text-selection-changed",
             "object:selection-changed", "object:active-descendant-changed", "object:bounds-changed",
             "object:visible-data-changed", "window:activate", "window:deactivate"}) {
        reader.ListenFor(QString::fromLatin1(kind));
    }
    RunFor(500ms);
    const size_t before = reader.Events().size();
    AddUnit();
    StartConnect();
    ASSERT_TRUE(RunUntil(ReadDone, 30s)) << ScanState();
    const auto events = reader.Events();
    std::map<std::string, int> kinds;
    for (size_t i = before; i < events.size(); ++i)
        ++kinds[(events[i].member + u':' + events[i].detail).toStdString()];
    std::string counts;
    for (const auto& [kind, count] : kinds)
        counts += kind + " " + std::to_string(count) + "; ";
    RecordProperty("events", int(events.size() - before));
    EXPECT_LT(events.size() - before, 100u) << counts;
}

} // namespace
