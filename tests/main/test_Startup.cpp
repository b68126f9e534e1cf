// Start-up and lifetime of the main window: title, caption, size, the page
// in front, the language at start, the splash screen, the windows' order,
// and the quit confirmation on closing.

#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include <map>

#include "controls/TPlotList.h"
#include "dialogs/FExit.h"
#include "dialogs/ProjectDialogs.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/SplashScreen.h"
#include "widgets/Timer.h"
#include "TestWindows.h"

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

// The program registers every window once, in the order of the tests' list
// of windows (the main window first): a window left out of the
// registration, or registered twice, fails here, and every test that walks
// the tests' list walks all the windows the program makes. Each registered
// window exists after start-up and only its dialogs are hidden.
TEST_F(StartupTest, EveryWindowIsRegisteredOnceInTheTestsList)
{
    QStringList registered{QStringLiteral("fmMain")};
    for (const DialogForm& dialog : ProjectDialogs()) {
        registered << QString::fromLatin1(dialog.name);
    }
    QStringList expected;
    for (const TestWindow& window : kTestWindows) {
        expected << QString::fromLatin1(window.name);
    }
    EXPECT_EQ(registered.join(u' ').toStdString(), expected.join(u' ').toStdString());
    for (const TestWindow& window : kTestWindows) {
        QWidget* w = ProjectWindow(QString::fromLatin1(window.name));
        ASSERT_NE(w, nullptr) << window.name;
        EXPECT_EQ(w->isVisible(), window.kind == WindowKind::Main) << window.name;
        EXPECT_TRUE(w->isWindow()) << window.name;
    }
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

// The curves each plot control has taken, by the control's list of plots.
// A control keeps no count of its own: this executable is linked with the
// one call through which a control stores a curve, TPlotList::AddOrReplace,
// wrapped (CMakeLists.txt), and the wrapper counts.
std::map<const TPlotList*, int>& CurvesTaken()
{
    static std::map<const TPlotList*, int> taken;
    return taken;
}

} // namespace

// TPlotList::AddOrReplace by its linker name.
extern "C" bool __real__ZN9TPlotList12AddOrReplaceEPKdS1_iij12TMyPlotStyle(
    TPlotList* list, const double* x, const double* y, int count, int id, TColor colour, TMyPlotStyle style);

extern "C" bool __wrap__ZN9TPlotList12AddOrReplaceEPKdS1_iij12TMyPlotStyle(
    TPlotList* list, const double* x, const double* y, int count, int id, TColor colour, TMyPlotStyle style)
{
    ++CurvesTaken()[list];
    return __real__ZN9TPlotList12AddOrReplaceEPKdS1_iij12TMyPlotStyle(list, x, y, count, id, colour, style);
}

namespace {

// Creating the window draws the sum curve of every channel plot and the
// copy on each gain-page plot once; so does every later whole-window
// refresh.
TEST(MainWindowCreation, DrawsEachCurveOnce)
{
    TestApp();
    CurvesTaken().clear();
    TfmMain window;
    const auto everyPlotTook = [](int curves) {
        std::string counts;
        bool each = CurvesTaken().size() == 10;
        for (const auto& [list, taken] : CurvesTaken()) {
            each = each && taken == curves;
            counts += " " + std::to_string(taken);
        }
        return each ? testing::AssertionSuccess() : testing::AssertionFailure() << "curves per plot:" << counts;
    };
    EXPECT_TRUE(everyPlotTook(1));
    window.UpdateAll(window.GetUnit());
    EXPECT_TRUE(everyPlotTook(2));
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
