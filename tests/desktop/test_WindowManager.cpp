// The program's dialogs under a window manager: each belongs to the main
// window, so the window manager keeps it above that window, lists it in no
// taskbar and offers no minimise; a modal dialog can never be left hidden
// while the main window it blocks stays on screen.

#include <QAction>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_XSession.h"
#include "widgets/ModalForm.h"
#include "widgets/Timer.h"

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

} // namespace
