// The program's dialogs under a window manager: each belongs to the main
// window, so the window manager keeps it above that window, lists it in no
// taskbar and offers no minimise; a modal dialog can never be left hidden
// while the main window it blocks stays on screen. The main window shows
// its whole layout on a screen with room for it, at 1x and at 1.25x.

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_XSession.h"
#include "widgets/BitmapButton.h"
#include "widgets/ModalForm.h"
#include "widgets/Timer.h"
#include "widgets/ValueBox.h"

namespace {

// Fields of _MOTIF_WM_HINTS: flags, functions, decorations.
constexpr uint32_t MwmHintsFunctions = 1u << 0;
constexpr uint32_t MwmHintsDecorations = 1u << 1;
constexpr uint32_t MwmFuncAll = 1u << 0;
constexpr uint32_t MwmFuncMinimize = 1u << 3;
constexpr uint32_t MwmFuncMaximize = 1u << 4;
constexpr uint32_t MwmDecorAll = 1u << 0;
constexpr uint32_t MwmDecorMinimize = 1u << 5;
constexpr uint32_t MwmDecorMaximize = 1u << 6;

XSession& X()
{
    return XSession::Instance();
}

uint32_t Id(QWidget* window)
{
    return uint32_t(window->winId());
}

// The project windows as the program builds them, on the test's X server.
class DesktopWindows : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X().Ready()) << X().Error().toStdString();
        InitApplication();
        CreateProjectForms();
        ASSERT_NE(fmMain, nullptr);
        // No port scan: its modal dialog would hold up the test.
        fmMain->tmStartConnect->OnTimer = [](QObject* timer) { static_cast<Timer*>(timer)->SetEnabled(false); };
        ASSERT_TRUE(XSession::WaitUntil([] { return X().WmState(Id(fmMain)) == XSession::NormalState; }))
            << "the window manager never showed the main window";
    }
    void TearDown() override { DestroyProjectForms(); }

    // Opens a project window modally as the program does, runs `whileOpen`
    // once the window manager shows it, then closes it.
    static void WhileShownModally(QWidget* dialog, const std::function<void()>& whileOpen, QAction* opener = nullptr)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            if (XSession::WaitUntil([&] { return X().WmState(Id(dialog)) == XSession::NormalState; })) {
                whileOpen();
                ran = true;
            }
            static_cast<QDialog*>(dialog)->done(ModalForm::mrCancel);
        });
        if (opener != nullptr) {
            opener->trigger();
        } else {
            ShowModal(dialog);
        }
        EXPECT_TRUE(ran) << "the window manager never showed " << dialog->objectName().toStdString();
    }
};

struct DialogCase {
    const char* Name;
    bool Maximise; // the help documents are sizeable and may be maximised
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EveryDialog : public DesktopWindows, public testing::WithParamInterface<DialogCase> {};

TEST_P(EveryDialog, BelongsToTheMainWindowWithNoTaskbarEntryAndNoMinimise)
{
    const DialogCase& c = GetParam();
    QWidget* dialog = ProjectWindow(QString::fromLatin1(c.Name));
    ASSERT_NE(dialog, nullptr);
    uint32_t transientFor = 0;
    QStringList states;
    std::vector<uint32_t> motif;
    WhileShownModally(dialog, [&] {
        transientFor = X().TransientFor(Id(dialog));
        states = X().AtomNames(Id(dialog), "_NET_WM_STATE");
        motif = X().Fields(Id(dialog), "_MOTIF_WM_HINTS");
    });
    EXPECT_EQ(transientFor, Id(fmMain)) << "the window manager does not see the dialog as the main window's";
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.join(' ').toStdString();
    ASSERT_GE(motif.size(), 3u);
    // Without the functions field a window manager offers every function.
    ASSERT_TRUE(motif[0] & MwmHintsFunctions) << "all functions offered";
    EXPECT_EQ(motif[1] & (MwmFuncAll | MwmFuncMinimize), 0u) << "minimise offered";
    EXPECT_EQ((motif[1] & MwmFuncMaximize) != 0, c.Maximise);
    if (motif[0] & MwmHintsDecorations) {
        EXPECT_EQ(motif[2] & (MwmDecorAll | MwmDecorMinimize), 0u) << "a minimise button asked for";
        EXPECT_EQ((motif[2] & MwmDecorMaximize) != 0, c.Maximise);
    }
}

// Every window that the program shows besides the main window (the
// message list is never shown).
INSTANTIATE_TEST_SUITE_P(ProjectWindows, EveryDialog,
    testing::Values(DialogCase{"fmStorePreset", false}, DialogCase{"fmRecallPreset", false},
        DialogCase{"fmStoreName", false}, DialogCase{"fmNetwork", false}, DialogCase{"fmLockPassWord", false},
        DialogCase{"fmLockSetup", false}, DialogCase{"fmBlock", false}, DialogCase{"fmPeqRst", false},
        DialogCase{"fmComp", false}, DialogCase{"fmProcess", false}, DialogCase{"fmAbout", false},
        DialogCase{"fmFactory", false}, DialogCase{"fmBbe", false}, DialogCase{"fmExciter", false},
        DialogCase{"fmExit", false}, DialogCase{"fmBbeInformation", false}, DialogCase{"fmInformation", false},
        DialogCase{"fmIrCode", true}, DialogCase{"fmRs232CodeEnglish", true}, DialogCase{"fmLinkEnglish", true},
        DialogCase{"fmLink", true}, DialogCase{"fmRs232Code", true}, DialogCase{"fmWorkingStatusEnglish", true},
        DialogCase{"fmWorkingStatus", true}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.Name); });

// A taskbar's minimise request for a modal dialog either is refused or
// takes the main window with it, and activating the main window brings
// both back with the dialog above it.
TEST_F(DesktopWindows, AModalDialogIsNeverLeftHiddenBehindTheBlockedMainWindow)
{
    QWidget* dialog = ProjectWindow(QStringLiteral("fmExit"));
    ASSERT_NE(dialog, nullptr);
    QAction* exitItem = fmMain->FindComponent<QAction>(QStringLiteral("Exit"));
    ASSERT_NE(exitItem, nullptr);
    uint32_t mainAfterIconify = 0;
    uint32_t dialogAfterIconify = 0;
    uint32_t mainRestored = 0;
    uint32_t dialogRestored = 0;
    std::vector<uint32_t> stacking;
    uint32_t dialogId = 0;
    WhileShownModally(
        dialog,
        [&] {
            X().RequestIconify(Id(dialog));
            XSession::WaitUntil(
                [&] {
                    return X().WmState(Id(dialog)) != XSession::NormalState
                        || X().WmState(Id(fmMain)) != XSession::NormalState;
                },
                1000);
            mainAfterIconify = X().WmState(Id(fmMain));
            dialogAfterIconify = X().WmState(Id(dialog));
            X().RequestActivate(Id(fmMain));
            XSession::WaitUntil([&] {
                return X().WmState(Id(fmMain)) == XSession::NormalState
                    && X().WmState(Id(dialog)) == XSession::NormalState;
            });
            mainRestored = X().WmState(Id(fmMain));
            dialogRestored = X().WmState(Id(dialog));
            stacking = X().Stacking();
            dialogId = Id(dialog);
        },
        exitItem);
    EXPECT_FALSE(mainAfterIconify == XSession::NormalState && dialogAfterIconify != XSession::NormalState)
        << "the dialog went away while the main window it blocks stayed";
    EXPECT_EQ(mainRestored, XSession::NormalState);
    EXPECT_EQ(dialogRestored, XSession::NormalState);
    const auto mainAt = std::find(stacking.begin(), stacking.end(), Id(fmMain));
    const auto dialogAt = std::find(stacking.begin(), stacking.end(), dialogId);
    ASSERT_NE(mainAt, stacking.end());
    ASSERT_NE(dialogAt, stacking.end());
    EXPECT_GT(dialogAt, mainAt) << "the dialog is below the main window it blocks";
}

// What the screen shows of the window's page buttons, saved under the
// build folder as `name`.
QImage PageBar(const QRect& onScreen, const QRect& frame, const QString& name)
{
    const QString dir = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir)) {
        X().ScreenImage(frame).save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    return X().ScreenImage(onScreen);
}

// On the 1920 x 1080 screen of the tests' server, which has room for the
// whole layout at 1x and at 1.25x (ctest runs this at both), the main window
// shows its whole layout from its top left corner under the menu bar, and
// no key moves it: the Up and Down keys that step a band's gain in the
// band's frequency box are taken by the box, and a key that no control
// takes finds nothing to scroll.
TEST_F(DesktopWindows, OnARoomyScreenNoKeyScrollsTheWindow)
{
    const QString scale = QString::number(fmMain->devicePixelRatioF());
    auto* page = fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbMenuInA"));
    auto* band = fmMain->FindComponent<BitmapButton>(QStringLiteral("rzbEq4InA"));
    auto* box = fmMain->FindComponent<ValueBox>(QStringLiteral("cvdEqFreqInA"));
    auto* bar = fmMain->FindComponent<QWidget>(QStringLiteral("rzgFunction"));
    auto* scroll = fmMain->findChild<QScrollArea*>(QStringLiteral("FormScroll"));
    ASSERT_TRUE(page && band && box && bar && scroll);
    QTest::mouseClick(page, Qt::LeftButton);
    QTest::mouseClick(band, Qt::LeftButton);
    ASSERT_TRUE(XSession::WaitUntil([&] { return box->hasFocus(); })) << "the band's frequency box took no focus";

    const QRect frame = X().FrameOnScreen(Id(fmMain));
    ASSERT_TRUE(QRect(0, 0, 1920, 1080).contains(frame)) << "the window does not fit on the screen";
    const qreal ratio = fmMain->devicePixelRatioF();
    const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)) * ratio, bar->size() * ratio);
    const QImage before = PageBar(barOnScreen, frame, QStringLiteral("main_band_keys_before_%1x").arg(scale));
    ASSERT_FALSE(before.isNull());
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(box, key);
        }
    }
    // A key that no control takes goes to the window, which has nothing to
    // scroll.
    QTest::keyClick(box, Qt::Key_PageDown);
    XSession::WaitUntil([] { return false; }, 300);
    const QImage after = PageBar(barOnScreen, frame, QStringLiteral("main_band_keys_after_%1x").arg(scale));

    EXPECT_TRUE(before == after) << "the page buttons moved on the screen";
    const QWidget* view = scroll->viewport();
    EXPECT_EQ(scroll->widget()->mapTo(view, QPoint(0, 0)), QPoint(0, 0)) << "the layout is scrolled";
    EXPECT_EQ(view->mapTo(fmMain, QPoint(0, 0)), QPoint(0, fmMain->menuBar()->height()));
    // The page buttons, the page area and the preset bar: the whole layout.
    for (const char* name : {"rzbMenuGain", "rzbMenuInB", "rzbMenuInA", "rzbMenuOut5", "rzbMenuOut1", "rzbMenuOut2",
             "rzbMenuOut3", "rzbMenuOut4", "rzbMenuLink", "rzgMain", "rzgPreset"}) {
        auto* control = fmMain->FindComponent<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(view->rect().contains(QRect(control->mapTo(view, QPoint(0, 0)), control->size())))
            << name << " is cut off";
    }
}

} // namespace
