// Start-up and lifetime of the main window: title, caption, size, the page
// in front, the language at start, the splash screen, the windows' order,
// and the quit confirmation on closing.

#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include "dialogs/FExit.h"
#include "main/FMain.h"
#include "link/LUnitControl.h"
#include "main/ProjectForms.h"
#include "RecordingMain.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/SplashScreen.h"
#include "widgets/Timer.h"
#include "widgets/ValueBox.h"

namespace {

using StartupTest = MainWindowTest;

// Position of a widget in its parent's stacking order: the last child is in front.
int StackIndex(QWidget* w)
{
    return static_cast<int>(w->parentWidget()->children().indexOf(w));
}

TEST_F(StartupTest, TitleCaptionAndSize)
{
    EXPECT_EQ(Main()->windowTitle(), QStringLiteral("Brimwell Sorvanta Karaoke Editor V3.0M"));
    EXPECT_EQ(Main()->Width(), 1118);
    EXPECT_EQ(Main()->Height(), 700);
    EXPECT_TRUE(Main()->isVisible());
}

TEST_F(StartupTest, GainPageInFront)
{
    EXPECT_EQ(Main()->GetPage(), 7);
    auto* gainButton = Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenuGain"));
    ASSERT_NE(gainButton, nullptr);
    EXPECT_TRUE(gainButton->Down());
    for (const char* page : {"InA", "InB", "Out1", "Out2", "Out3", "Out4", "Out5"}) {
        auto* params = Main()->FindComponent<QWidget>(QStringLiteral("rzgParam") + QLatin1String(page));
        auto* curves = Main()->FindComponent<QWidget>(QStringLiteral("rzgFft") + QLatin1String(page));
        ASSERT_NE(params, nullptr) << page;
        ASSERT_NE(curves, nullptr) << page;
        EXPECT_GT(StackIndex(Main()->FindComponent<QWidget>(QStringLiteral("rzgParamGain"))), StackIndex(params)) << page;
        EXPECT_GT(StackIndex(Main()->FindComponent<QWidget>(QStringLiteral("rzgFftGain"))), StackIndex(curves)) << page;
        auto* button = Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + QLatin1String(page));
        ASSERT_NE(button, nullptr) << page;
        EXPECT_FALSE(button->Down()) << page;
    }
}

TEST_F(StartupTest, SimplifiedChineseIsCheckedAndShown)
{
    EXPECT_EQ(Main()->GetLanguage(), QStringLiteral("ChineseGB"));
    auto* simplified = Main()->FindComponent<QAction>(QStringLiteral("ChineseSimplified"));
    auto* traditional = Main()->FindComponent<QAction>(QStringLiteral("ChineseTraditional"));
    auto* english = Main()->FindComponent<QAction>(QStringLiteral("English"));
    ASSERT_TRUE(simplified && traditional && english);
    EXPECT_TRUE(simplified->isChecked());
    EXPECT_FALSE(traditional->isChecked());
    EXPECT_FALSE(english->isChecked());
    EXPECT_FALSE(traditional->isVisible());
    // The first showing relabelled the window from the Simplified Chinese table.
    auto* gain = Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenuGain"));
    EXPECT_EQ(gain->Caption(), Main()->GetLangText(QStringLiteral("SID_PANEL_GAIN")));
    EXPECT_NE(gain->Caption(), QStringLiteral("Gain"));
    auto* link = Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenuLink"));
    EXPECT_EQ(link->Caption(), QStringLiteral("未连机"));
}

TEST_F(StartupTest, SplashClosesAtFirstShowing)
{
    auto* splash = Main()->FindComponent<SplashScreen>(QStringLiteral("asScreen"));
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->Showing());
}

TEST_F(StartupTest, TimersAsTheWindowStarts)
{
    struct Case {
        const char* name;
        int interval;
        bool enabled;
    };
    const Case cases[] = {
        {"tmCheckLink", 1000, true},   {"tmDisconnect", 300, false},
        {"tmInLevelDet", 300, false},  {"tmUpload", 300, false},      {"tmLockPrompt", 100, false},
        {"tmProcessShow", 100, false}, {"tmComScan", 1, false},       {"tmEqCurve", 1, false},
        {"tmHpLpCurve", 1, false},     {"tmMouseEqCurve", 1, false},  {"tmLimitUp", 200, false},
        {"tmLimitDown", 200, false},   {"tmLimitUpBackup", 200, false}, {"tmLimitDownBackup", 200, false},
    };
    for (const Case& c : cases) {
        auto* timer = Main()->FindComponent<Timer>(QString::fromLatin1(c.name));
        ASSERT_NE(timer, nullptr) << c.name;
        EXPECT_EQ(timer->Interval(), c.interval) << c.name;
        EXPECT_EQ(timer->Enabled(), c.enabled) << c.name;
    }
}

TEST_F(StartupTest, WindowsAreCreatedMainFirstAndDialogsHidden)
{
    EXPECT_EQ(ProjectWindow(QStringLiteral("fmMain")), Main());
    ASSERT_NE(fmExit, nullptr);
    EXPECT_EQ(ProjectWindow(QStringLiteral("fmExit")), fmExit);
    EXPECT_FALSE(fmExit->isVisible());
    EXPECT_EQ(ProjectWindow(QStringLiteral("fmNoSuchWindow")), nullptr);
}

// Creating the window arms the first connection attempt; the message loop
// has not run yet.
TEST(MainWindowCreation, ArmsTheStartConnectTimer)
{
    TestApp();
    TfmMain window;
    EXPECT_TRUE(window.tmStartConnect->Enabled());
    EXPECT_EQ(window.tmStartConnect->Interval(), 300);
    EXPECT_TRUE(window.tmCheckLink->Enabled());
}

// One control of each kind of page that is not in front at start: the
// microphone page's level, the first output's band table, the effect page's
// echo delay.
const char* const kChannelPageControls[] = {"isGainInA", "peqPeqOut1", "isEchoDelay"};

// Records, at the first paint of the main window, which channel-page
// controls exist then. findChild builds nothing: it sees the widget tree as
// it is.
class FirstPaintProbe : public QObject {
public:
    bool painted = false;
    QStringList existing;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !painted && fmMain && widget && widget->window() == fmMain) {
            painted = true;
            for (const char* name : kChannelPageControls) {
                if (fmMain->findChild<QWidget*>(QLatin1String(name))) {
                    existing << QLatin1String(name);
                }
            }
        }
        return false;
    }
};

// Start-up paints the main window with its frame and the gain page, then
// builds the other pages, then the dialogs.
TEST(FirstPaint, ComesBeforeTheChannelPagesAndTheDialogs)
{
    TestApp();
    InitApplication();
    FirstPaintProbe probe;
    qApp->installEventFilter(&probe);
    CreateProjectForms();
    qApp->removeEventFilter(&probe);
    ASSERT_NE(fmMain, nullptr);
    fmMain->tmStartConnect->SetEnabled(false);

    EXPECT_TRUE(probe.painted);
    EXPECT_TRUE(probe.existing.isEmpty()) << qPrintable(probe.existing.join(QLatin1Char(' ')));
    EXPECT_TRUE(fmMain->ChannelPagesBuilt());
    for (const char* name : kChannelPageControls) {
        EXPECT_NE(fmMain->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    }
    EXPECT_NE(fmExit, nullptr);
    DestroyProjectForms();
}

// What the first paint shows is what the finished window shows: the gain
// page does not change when the other pages are built and loaded.
TEST(FirstPaint, LooksAsTheFinishedWindow)
{
    TestApp();
    InitApplication();
    TfmMain window;
    window.tmStartConnect->SetEnabled(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(window.ChannelPagesBuilt());
    const QImage first = window.grab().toImage();
    window.BuildChannelPages();
    QCoreApplication::processEvents();
    const QImage finished = window.grab().toImage();
    SaveScreenshot(&window, QStringLiteral("first_paint_gain_page"));
    EXPECT_TRUE(first == finished);
}

// Before the pages exist, the gain page loads its copies and curves from the
// model; with values other than the layout's, they still show what the
// built pages give them.
TEST(FirstPaint, GainPageBeforeThePagesMatchesItAfter)
{
    TestApp();
    InitApplication();
    RecordingMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(window.ChannelPagesBuilt());
    LUnitControl* unit = window.GetUnit();
    unit->SetGain(0, 0, 100);      // microphone +5 dB
    unit->SetGain(1, 3, 40);       // fourth output
    unit->SetLimit(0, 1, 40);      // music limiter
    unit->SetLimit(0, 6, 80);      // effect limiter
    unit->SetEffectGain(60);
    unit->SetMusicInput(3);        // AUX
    TPeqBand band;
    band.freqIndex = 200;
    band.gainIndex = 40;           // +8 dB
    band.qIndex = 30;
    band.type = 0;
    unit->SetPeqBand(0, 0, 2, band, 0); // a microphone band
    window.UpdateAll(unit);
    ASSERT_FALSE(window.ChannelPagesBuilt());
    const QImage before = window.grab().toImage();
    window.BuildChannelPages();
    QCoreApplication::processEvents();
    EXPECT_TRUE(before == window.grab().toImage());
    auto* effect = window.FindComponent<ValueBox>(QStringLiteral("cvdGainBackupOut5"));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Text(), QStringLiteral("60"));
}

// Code that asks for a channel-page control before the pages are built gets
// it built, bound and loaded from the model; building sends nothing, since
// the window's own refresh already sent the working status.
TEST(ChannelPages, ALookupBuildsBindsAndLoadsThemWithoutSending)
{
    TestApp();
    InitApplication();
    RecordingMain window;
    ASSERT_FALSE(window.ChannelPagesBuilt());
    window.sent.clear();

    auto* level = window.FindComponent<Slider>(QStringLiteral("isGainInB"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(window.ChannelPagesBuilt());
    EXPECT_TRUE(window.sent.empty());
    // Loaded: the slider stands at the model's level (0 = the minimum).
    EXPECT_EQ(level->Position(), level->Min());
    // Bound: moving it stores the level and moves the gain page's twin.
    auto* twin = window.FindComponent<Slider>(QStringLiteral("isGainBackupInB"));
    ASSERT_NE(twin, nullptr);
    level->SetPosition(level->Min() + 40);
    EXPECT_EQ(twin->Position(), level->Min() + 40);
    EXPECT_FALSE(window.sent.empty());
    // Labelled in the language of the window.
    auto* invert = window.FindComponent<BitmapButton>(QStringLiteral("rzbInvInA"));
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(invert->Caption(), window.GetLangText(QStringLiteral("SID_MIC_INV_OFF")));
}

// A key pressed on a gain-page fader before the pages are built moves the
// fader, its channel-page twin and the level: the pages are built before the
// key reaches the fader, so their first load cannot undo the step.
TEST(ChannelPages, InputBeforeTheyAreBuiltIsKept)
{
    TestApp();
    InitApplication();
    RecordingMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(window.ChannelPagesBuilt());
    auto* fader = window.findChild<Slider*>(QStringLiteral("isGainBackupInA"));
    ASSERT_NE(fader, nullptr);
    const int start = fader->Position();
    fader->setFocus();
    QTest::keyClick(fader, Qt::Key_Up);
    EXPECT_TRUE(window.ChannelPagesBuilt());
    EXPECT_EQ(fader->Position(), start + 1);
    auto* twin = window.FindComponent<Slider>(QStringLiteral("isGainInA"));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->Position(), start + 1);
}

// A page switch before the pages are built shows the page with its controls.
TEST(ChannelPages, ASwitchToAPageShowsItsControls)
{
    TestApp();
    InitApplication();
    TfmMain window;
    window.tmStartConnect->SetEnabled(false);
    ASSERT_FALSE(window.ChannelPagesBuilt());
    window.rzbMenuInAClick(window.findChild<BitmapButton*>(QStringLiteral("rzbMenuOut2")));
    EXPECT_EQ(window.GetPage(), 3);
    auto* table = window.findChild<QWidget*>(QStringLiteral("peqPeqOut2"));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisibleTo(&window));
}

TEST(MetresPerDelaySample, IsTheDistanceOfOneSampleAt344MetresPerSecond)
{
    EXPECT_DOUBLE_EQ(MetresPerDelaySample, 344.0 / 48000.0);
    EXPECT_EQ(QString::asprintf("%4.2f", 4800 * MetresPerDelaySample), QStringLiteral("34.40"));
}

// Closing with the close box asks first; the window stays until OK.
TEST_F(StartupTest, CloseAsksAndOnlyOkCloses)
{
    EXPECT_FALSE(Main()->close());
    EXPECT_TRUE(Main()->isVisible());
    EXPECT_TRUE(fmExit->isVisible());
    EXPECT_EQ(Main()->GetExitConfirmed(), 0);

    // A second request shows the same confirmation and changes nothing else.
    EXPECT_FALSE(Main()->close());
    EXPECT_TRUE(Main()->isVisible());

    auto* cancel = fmExit->findChild<BitmapButton*>(QStringLiteral("btnCancel"));
    ASSERT_NE(cancel, nullptr);
    cancel->Click();
    EXPECT_FALSE(fmExit->isVisible());
    EXPECT_TRUE(Main()->isVisible());
    EXPECT_EQ(Main()->GetExitConfirmed(), 0);

    EXPECT_FALSE(Main()->close());
    auto* ok = fmExit->findChild<BitmapButton*>(QStringLiteral("btnOK"));
    ASSERT_NE(ok, nullptr);
    ok->Click();
    EXPECT_EQ(Main()->GetExitConfirmed(), 1);
    EXPECT_FALSE(Main()->isVisible());
}

TEST_F(StartupTest, ExitDialogTakesItsTextsWhenShown)
{
    fmExit->show();
    auto* question = fmExit->findChild<Label*>(QStringLiteral("lbExit"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Caption(), Main()->GetLangText(QStringLiteral("SID_EXIT_QUIT")));
    EXPECT_EQ(fmExit->windowTitle(), Main()->GetLangText(QStringLiteral("SID_EXIT")));
    fmExit->hide();
}

} // namespace
