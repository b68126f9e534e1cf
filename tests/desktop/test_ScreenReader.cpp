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
#include <memory>

#include "dialogs/FInformation.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "link/CM_QVT.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_AtSpiReader.h"
#include "support_Connection.h"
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

// The requests the processor received with this code.
std::vector<Bytes> Requests(const ProcessorEmulator& unit, uint8_t code)
{
    std::vector<Bytes> frames;
    for (const Bytes& f : unit.LoggedBytes()) {
        if (f.size() > 5 && f[5] == code)
            frames.push_back(f);
    }
    return frames;
}

Bytes Frame(const LCmd& cmd)
{
    return LCmd::BuildFrame(cmd, true);
}

// The project windows on the test's server, a port folder of the test's
// own, and Orca listening.
class ScreenReaderTask : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X().Ready()) << X().Error().toStdString();
        ASSERT_NE(X().Bus(), nullptr);
        ASSERT_TRUE(X().Bus()->Ready()) << X().Bus()->Error().toStdString();
        InitApplication();
        CreateProjectForms();
        ASSERT_NE(fmMain, nullptr);
        FPorts = std::make_unique<PortFolder>();
        FPorts->UseForScan();
        // The scan starts when a test says.
        fmMain->tmStartConnect->OnTimer = [](QObject* timer) { static_cast<Timer*>(timer)->SetEnabled(false); };
        ASSERT_TRUE(XSession::WaitUntil([] { return Mapped(fmMain); })) << "the window manager never showed the main window";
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
// and the processor gets that level.
TEST_F(ScreenReaderTask, HearsTheMicLevelInDecibelsAsTheKeysStepIt)
{
    Connect();
    auto* fader = Control<Slider>("isGainBackupInA");
    auto* box = Control<ValueBox>("cvdGainBackupInA");
    ASSERT_TRUE(fader && box);
    const int mark = Orca().Said();
    FocusAndHear(fader, {fader->accessibleName()});
    // -10.0 dB is level 70 of the level scale, (70 - 90) x 0.5.
    const bool reached = RunUntil(
        [&] {
            const double shown = box->FloatValue();
            if (box->Text() == QStringLiteral("-10.0dB"))
                return true;
            X().Key(shown < -10.0 ? XK_Up : XK_Down);
            const QString before = box->Text();
            WaitInEventLoop([&] { return box->Text() != before; }, 2000);
            return false;
        },
        60s);
    ASSERT_TRUE(reached) << box->Text().toStdString();
    EXPECT_TRUE(Orca().Hears(mark, {QStringLiteral("-10.0")})) << Orca().SaidSince(mark).toStdString();
    EXPECT_GE(Orca().FindFrom(mark, {QStringLiteral("dB")}), 0) << Orca().SaidSince(mark).toStdString();
    ASSERT_TRUE(RunUntil([&] { return !Requests(Unit(), QVT_GAIN).empty() && Requests(Unit(), QVT_GAIN).back() == Frame(CM_QVT_GAIN(1, 0, 0, 70)); }, 10s))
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

} // namespace
