// The program's windows under a window manager, as the user meets them.
// Each dialog belongs to the window it was opened from, so the window
// manager keeps it above that window, lists it in no taskbar and offers no
// minimise, nor any caption button that the dialog does not have; a modal
// dialog can never be left hidden while the main window it blocks stays on
// screen. Against the processor emulator at the line's real pace: storing
// and recalling a preset by mouse and by keyboard, the processor's error
// reply while a window that stays on top is up, and a link lost while the
// unlock dialog waits, each read through the window manager's eyes (its
// stacking, the input focus, the active window) and driven by the server's
// own mouse clicks and key presses.
// The main window shows its whole layout on a screen with room for it, at
// 1x and at 1.25x, and no key moves it.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/FInformation.h"
#include "dialogs/FLockPassWord.h"
#include "dialogs/FNetWorkScan.h"
#include "dialogs/FProcess.h"
#include "dialogs/FRecallPreset.h"
#include "dialogs/FStoreName.h"
#include "dialogs/FStorePreset.h"
#include "link/CM_QVT.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_Connection.h"
#include "support_Desktop.h"
#include "support_XSession.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/ModalForm.h"
#include "widgets/Timer.h"
#include "widgets/ValueBox.h"
#include "widgets/ValueListEditor.h"
#include "TestWindows.h"

namespace {

using namespace std::chrono_literals;
using Bytes = ProcessorEmulator::Bytes;

// Fields of _MOTIF_WM_HINTS: flags, functions, decorations.
constexpr uint32_t MwmHintsFunctions = 1u << 0;
constexpr uint32_t MwmHintsDecorations = 1u << 1;
constexpr uint32_t MwmFuncAll = 1u << 0;
constexpr uint32_t MwmFuncMinimize = 1u << 3;
constexpr uint32_t MwmFuncMaximize = 1u << 4;
constexpr uint32_t MwmFuncClose = 1u << 5;
constexpr uint32_t MwmDecorAll = 1u << 0;
constexpr uint32_t MwmDecorTitle = 1u << 3;
constexpr uint32_t MwmDecorMenu = 1u << 4;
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
// A scan sees only the ports of a folder of the test's own, none of the
// machine's.
class DesktopWindows : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string shown = ShowProjectWindowsWithoutScan();
        ASSERT_TRUE(shown.empty()) << shown;
        FPorts = std::make_unique<PortFolder>();
        ASSERT_FALSE(FPorts->Dev().empty());
        FPorts->UseForScan();
    }
    void TearDown() override
    {
        DestroyProjectForms();
        FPorts.reset();
    }

    std::unique_ptr<PortFolder> FPorts;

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

// The caption buttons and the close request as the tests' list of windows
// gives them (TestWindows.h): none, a close box, or a close box and a
// maximise box (the help documents, which are sizeable).
using Buttons = CaptionButtons;
using DialogCase = TestWindow;

class EveryDialog : public DesktopWindows, public testing::WithParamInterface<DialogCase> {};

TEST_P(EveryDialog, BelongsToTheMainWindowAndAsksOnlyForItsOwnCaptionButtons)
{
    const DialogCase& c = GetParam();
    QWidget* dialog = ProjectWindow(QString::fromLatin1(c.name));
    ASSERT_NE(dialog, nullptr);
    uint32_t transientFor = 0;
    QStringList states;
    std::vector<uint32_t> motif;
    bool shownAfterRequest = false;
    WhileShownModally(dialog, [&] {
        transientFor = X().TransientFor(Id(dialog));
        states = X().AtomNames(Id(dialog), "_NET_WM_STATE");
        motif = X().Fields(Id(dialog), "_MOTIF_WM_HINTS");
        // Openbox draws a close box on every window whatever it asks for.
        X().RequestClose(Id(dialog));
        XSession::WaitUntil([&] { return X().WmState(Id(dialog)) != XSession::NormalState; }, 500);
        shownAfterRequest = X().WmState(Id(dialog)) == XSession::NormalState;
    });
    EXPECT_EQ(transientFor, Id(fmMain)) << "the window manager does not see the dialog as the main window's";
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.join(' ').toStdString();
    ASSERT_GE(motif.size(), 3u);
    // Without either field a window manager offers every function and
    // draws every decoration.
    ASSERT_TRUE(motif[0] & MwmHintsFunctions) << "all functions offered";
    ASSERT_TRUE(motif[0] & MwmHintsDecorations) << "all decorations asked for";
    const bool close = c.buttons != Buttons::None;
    const bool maximise = c.buttons == Buttons::CloseAndMaximise;
    EXPECT_EQ(motif[1] & (MwmFuncAll | MwmFuncMinimize), 0u) << "minimise offered";
    EXPECT_EQ((motif[1] & MwmFuncClose) != 0, close) << "close function";
    EXPECT_EQ((motif[1] & MwmFuncMaximize) != 0, maximise) << "maximise function";
    EXPECT_EQ(motif[2] & (MwmDecorAll | MwmDecorMinimize), 0u) << "a minimise button asked for";
    EXPECT_TRUE(motif[2] & MwmDecorTitle) << "no caption";
    EXPECT_EQ((motif[2] & MwmDecorMenu) != 0, close) << "window menu";
    EXPECT_EQ((motif[2] & MwmDecorMaximize) != 0, maximise) << "maximise button";
    EXPECT_EQ(shownAfterRequest, c.closeRequest == CloseRequest::Ignored) << "after the window manager's close request";
}

// Every window that the program shows besides the main window (the
// message list is never shown). The lists, the name dialog and the lock
// dialogs have no caption buttons, and a close request does what their
// Cancel does; the scan dialog, the progress window, the confirmations and
// the message box close only through their own buttons or code.
INSTANTIATE_TEST_SUITE_P(ProjectWindows, EveryDialog,
    testing::ValuesIn(TestWindowsOf({WindowKind::Dialog, WindowKind::Document})),
    [](const testing::TestParamInfo<DialogCase>& info) { return TestWindowName(info.param); });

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

// Qt's own message boxes come up as the program's dialogs do: each belongs
// to the window it comes from, and lists in no taskbar. The unlock
// dialog's message about a wrong password comes over the unlock dialog;
// the question before a file is replaced comes over the main window.
struct MessageBoxCase {
    const char* name;
    const char* owner;
};

void PrintTo(const MessageBoxCase& c, std::ostream* os)
{
    *os << c.name;
}

// Notes that the widget it watches has painted itself.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(bool& painted)
        : FPainted(painted)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            FPainted = true;
        return false;
    }

private:
    bool& FPainted;
};

class MessageBox : public DesktopWindows, public testing::WithParamInterface<MessageBoxCase> {
protected:
    // Opens the case's message box as a user gets it.
    void Open(const MessageBoxCase& c)
    {
        if (std::string(c.name) == "WrongPassword") {
            // The processor's verdict on the password is "wrong".
            QTimer::singleShot(0, fmLockPassWord, [] {
                fmLockPassWord->btnOK->Click();
                fmLockPassWord->SetResult(0);
            });
            ShowModal(fmLockPassWord);
            return;
        }
        // The name chosen is cut to one whose file is there.
        ASSERT_TRUE(FFolder.isValid());
        QFile existing(FFolder.filePath(QStringLiteral("club.prs")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        const std::string chosen = QFile::encodeName(FFolder.filePath(QStringLiteral("club.old"))).toStdString();
        fmMain->SetFileDialogHook([chosen](TfmMain::TFileDialog) { return std::optional<std::string>(chosen); });
        fmMain->SaveClick(fmMain);
        fmMain->SetFileDialogHook({});
    }

    QTemporaryDir FFolder;
};

TEST_P(MessageBox, BelongsToTheWindowItComesFromAndListsInNoTaskbar)
{
    const MessageBoxCase& c = GetParam();
    QWidget* owner = ProjectWindow(QString::fromLatin1(c.owner));
    ASSERT_NE(owner, nullptr);
    bool seen = false;
    bool painted = false;
    uint32_t transientFor = 0;
    uint32_t ownerId = 0;
    QStringList states;
    // Read once the window manager shows the box; once the box has painted
    // itself, its picture is saved and it is closed as a user closes it.
    // The unlock dialog goes after its message.
    PaintSeen paint(painted);
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (seen) {
            if (box != nullptr && painted) {
                X().SaveScreenshot(QStringLiteral("desktop_message_box_%1").arg(QLatin1String(c.name)));
                box->reject();
            }
            if (fmLockPassWord->isVisible() && box == nullptr)
                fmLockPassWord->done(ModalForm::mrCancel);
            return;
        }
        if (box == nullptr || X().WmState(Id(box)) != XSession::NormalState)
            return;
        transientFor = X().TransientFor(Id(box));
        ownerId = Id(owner);
        states = X().AtomNames(Id(box), "_NET_WM_STATE");
        box->installEventFilter(&paint);
        box->update();
        seen = true;
    });
    watch.start();
    Open(c);
    EXPECT_TRUE(seen) << "the window manager never showed the message box";
    EXPECT_EQ(transientFor, ownerId) << "the window manager does not see the box as " << c.owner << "'s";
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(QtOwn, MessageBox,
    testing::Values(MessageBoxCase{"WrongPassword", "fmLockPassWord"}, MessageBoxCase{"ReplaceAFile", "fmMain"}),
    [](const testing::TestParamInfo<MessageBoxCase>& i) { return std::string(i.param.name); });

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

// ---- What a user does with the windows, against the processor emulator ----

bool Mapped(QWidget* window)
{
    return X().WmState(Id(window)) == XSession::NormalState;
}

// What the window manager shows at one moment: the editor's windows from
// bottom to top (the server has no other client), the window with the
// input focus and the one the window manager calls active, with the names
// the editor's windows had then.
struct Scene {
    std::vector<uint32_t> stacking;
    uint32_t focus = 0;
    uint32_t active = 0;
    std::map<uint32_t, std::string> names;

    static Scene Now()
    {
        Scene s{X().Stacking(), X().InputFocus(), X().ActiveWindow(), {}};
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->internalWinId() != 0)
                s.names[uint32_t(w->internalWinId())] = w->objectName().toStdString();
        }
        return s;
    }
    // The window's id then: Qt may give a hidden window a new one later.
    uint32_t IdOf(QWidget* window) const
    {
        for (const auto& [id, name] : names) {
            if (name == window->objectName().toStdString())
                return id;
        }
        return 0;
    }
    bool Shows(QWidget* window) const
    {
        return std::find(stacking.begin(), stacking.end(), IdOf(window)) != stacking.end();
    }
    bool OnTop(QWidget* window) const { return !stacking.empty() && stacking.back() == IdOf(window); }
    // Holds the input focus and is the active window: what a key reaches.
    bool Focused(QWidget* window) const { return focus == IdOf(window) && active == IdOf(window); }
    // Above `lower` in the stacking, both shown.
    bool Above(QWidget* upper, QWidget* lower) const
    {
        const auto u = std::find(stacking.begin(), stacking.end(), IdOf(upper));
        const auto l = std::find(stacking.begin(), stacking.end(), IdOf(lower));
        return u != stacking.end() && l != stacking.end() && u > l;
    }
    // The windows above `window` whose frames overlap its frame, read from
    // the screen: asked at once, while the scene is the screen's.
    std::vector<uint32_t> Covering(QWidget* window) const
    {
        std::vector<uint32_t> over;
        const auto at = std::find(stacking.begin(), stacking.end(), IdOf(window));
        const QRect frame = X().FrameOnScreen(IdOf(window));
        for (auto it = at == stacking.end() ? at : at + 1; it < stacking.end(); ++it) {
            if (X().FrameOnScreen(*it).intersects(frame))
                over.push_back(*it);
        }
        return over;
    }
    std::string Names(const std::vector<uint32_t>& windows) const
    {
        std::string list;
        for (uint32_t id : windows) {
            const auto named = names.find(id);
            list += (list.empty() ? "" : " < ") + (named != names.end() ? named->second : std::to_string(id));
        }
        return list.empty() ? "none" : list;
    }
};

std::ostream& operator<<(std::ostream& os, const Scene& s)
{
    return os << "stacking " << s.Names(s.stacking) << ", focus " << s.Names({s.focus}) << ", active "
              << s.Names({s.active});
}

// A point of a control on the screen, where the window manager put its
// window.
QPoint OnScreen(QWidget* control, QPoint at)
{
    QWidget* window = control->window();
    return X().ClientOrigin(Id(window)) + control->mapTo(window, at);
}

// Clicks the middle of a control as a user does: the server gives the
// click to whatever window is on top at that point.
void ClickOn(QWidget* control)
{
    X().Click(OnScreen(control, control->rect().center()));
}

void ClickRow(PresetList* list, int row)
{
    ValueListEditor* grid = list->vledPresetName;
    X().Click(OnScreen(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center()));
}

QWidget* Control(const char* name)
{
    return fmMain->FindComponent<QWidget>(QString::fromLatin1(name));
}

// Keys of X (keysymdef.h).
constexpr uint32_t XK_Tab = 0xff09;
constexpr uint32_t XK_Return = 0xff0d;
constexpr uint32_t XK_Down = 0xff54;
constexpr uint32_t XK_space = 0x20;


// A unit download shows the progress window without modality, on top of
// the other windows; a dialog that the user opens meanwhile from the main
// window comes above it, with the input focus.
TEST_F(DesktopWindows, ADialogOpenedWhileTheProgressWindowStaysOnTopComesAboveIt)
{
    fmProcess->show();
    ASSERT_TRUE(XSession::WaitUntil([] { return Mapped(fmProcess); })) << "the progress window never came";
    QWidget* about = ProjectWindow(QStringLiteral("fmAbout"));
    Scene opened;
    WhileShownModally(
        about,
        [&] {
            XSession::WaitUntil([&] { return Scene::Now().Focused(about); }, 2000);
            opened = Scene::Now();
        },
        fmMain->FindComponent<QAction>(QStringLiteral("About")));
    fmProcess->Close();
    EXPECT_TRUE(opened.Above(about, fmProcess)) << opened;
    EXPECT_TRUE(opened.Focused(about)) << opened;
}

// The project windows on the test's server, with one processor emulator at
// 960 bytes per second in the test's port folder.
class UserTask : public DesktopWindows {
protected:
    void SetUp() override
    {
        DesktopWindows::SetUp();
        if (HasFatalFailure())
            return;
        FUnit = &FPorts->AddEmulator("ttyUSB0");
        FUnit->SetPaced(true);
    }
    void TearDown() override
    {
        // The link closes while the emulator still answers.
        if (fmMain != nullptr)
            fmMain->Disconnect();
        RunFor(20ms);
        DesktopWindows::TearDown();
    }

    ProcessorEmulator& Unit() { return *FUnit; }
    // Plays the user's steps from the connection on; true once every step
    // has acted and `done` holds.
    static bool Play(Pilot& user, const std::function<bool()>& done, std::chrono::milliseconds timeout = 30s)
    {
        StartConnect();
        return RunUntil([&] { return user.Done() && done(); }, timeout);
    }

private:
    ProcessorEmulator* FUnit = nullptr;
};

// The lists and the name dialog are down, and so is every window of the
// operation: the main window is the one the user is in.
bool BackInTheMainWindow()
{
    const Scene scene = Scene::Now();
    return scene.stacking == std::vector<uint32_t>{Id(fmMain)} && scene.Focused(fmMain);
}

// What the name dialog shows, for the message of a failed wait.
std::string NameDialogText()
{
    return "'" + fmStoreName->lTitle->Caption().toStdString() + fmStoreName->edName->Text().toStdString() + "'";
}

// The name dialog is up for that preset, with the input focus.
bool NameDialogFor(const char* preset)
{
    return Mapped(fmStoreName) && fmStoreName->lTitle->Caption() == QLatin1String(preset) + QStringLiteral(" : ")
        && Scene::Now().Focused(fmStoreName);
}

// Store: the list opens over the main window; a click on a row opens the
// name dialog above the list with the input focus, and the typed name goes
// into it. Cancel leaves the list open and usable for another row; OK
// stores the parameters under that preset with the typed name.
TEST_F(UserTask, StoreByMouseNamesThePresetInTheNameDialogAboveTheList)
{
    Scene named;
    Scene cancelled;
    Pilot user({
        {ReadDone, [] { ClickOn(Control("bStore")); }},
        {[] { return Mapped(fmStorePreset) && Scene::Now().Focused(fmStorePreset); },
         [] { ClickRow(fmStorePreset, 3); }},
        {[] { return NameDialogFor("U04"); }, [] { X().Type(QStringLiteral("Rock")); }},
        {[] { return fmStoreName->edName->Text() == QStringLiteral("Rock"); },
         [&] {
             named = Scene::Now();
             X().SaveScreenshot(QStringLiteral("desktop_store_name_dialog"));
             ClickOn(fmStoreName->bnCancel);
         }},
        {Steady([] { return !Mapped(fmStoreName); }, 300ms),
         [&] {
             cancelled = Scene::Now();
             ClickRow(fmStorePreset, 4);
         }},
        {[] { return NameDialogFor("U05"); }, [] { X().Type(QStringLiteral("Jazz")); }},
        {[] { return fmStoreName->edName->Text() == QStringLiteral("Jazz"); }, [] { ClickOn(fmStoreName->btnOK); }},
    });
    const Bytes store = Frame(CM_QVT_CMD(1, QVT_STORE_PRESET, 5));
    ASSERT_TRUE(Play(user, [&] {
        return !Requests(Unit(), QVT_STORE_PRESET).empty() && BackInTheMainWindow() && ReadDone();
    })) << "the user got through " << user.StepsDone() << " steps; " << Scene::Now() << "; name dialog "
         << NameDialogText();
    X().SaveScreenshot(QStringLiteral("desktop_store_done"));

    EXPECT_TRUE(named.Above(fmStoreName, fmStorePreset) && named.Above(fmStorePreset, fmMain)) << named;
    EXPECT_TRUE(named.Focused(fmStoreName)) << named;
    EXPECT_TRUE(cancelled.OnTop(fmStorePreset) && cancelled.Focused(fmStorePreset)) << cancelled;
    EXPECT_EQ(Requests(Unit(), QVT_STORE_PRESET), std::vector<Bytes>{store});
    const std::vector<Bytes> names = Requests(Unit(), QVT_PRESETNAME);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(Bytes(names[0].begin() + 6, names[0].begin() + 13), Bytes({'J', 'a', 'z', 'z', ' ', ' ', ' '}));
    EXPECT_EQ(fmStorePreset->PresetName(4), QByteArray("Jazz   "));
    // The processor's name of the preset, as the connection read it.
    EXPECT_EQ(fmStorePreset->PresetName(3), QByteArray("USER04 ")) << "the cancelled row was renamed";
}

// Recall, once by mouse and once by keyboard alone: the chosen preset is
// recalled and read back, and the user ends in the main window.
struct RecallCase {
    const char* name;
    bool keyboard;
    int row;        // recall list row clicked: 0 F01, n Unn
    uint8_t preset; // what goes to the processor
    const char* shown;
};

void PrintTo(const RecallCase& c, std::ostream* os)
{
    *os << c.name;
}

class Recall : public UserTask, public testing::WithParamInterface<RecallCase> {};

TEST_P(Recall, LoadsTheChosenPresetFromTheNameDialogAboveTheList)
{
    const RecallCase& c = GetParam();
    QWidget* recall = Control("bRecall");
    int tabs = 0;
    QWidget* tabbedFrom = nullptr;
    Scene chosen;
    std::vector<Pilot::Step> steps;
    if (c.keyboard) {
        // Tab through the main window to the Recall button; Space presses
        // it, Down moves from the list's first row (F01) to the next one,
        // Return chooses that row, which opens the name dialog, and Return
        // there is OK.
        steps = {
            {[&] {
                 if (recall->hasFocus())
                     return true;
                 // One Tab at a time: the next once the last has moved the
                 // focus.
                 QWidget* focus = fmMain->focusWidget();
                 if ((tabs == 0 || focus != tabbedFrom) && ReadDone() && Scene::Now().Focused(fmMain) && tabs < 300) {
                     tabbedFrom = focus;
                     ++tabs;
                     X().Key(XK_Tab);
                 }
                 return false;
             },
             [] { X().Key(XK_space); }},
            {[] { return Mapped(fmRecallPreset) && Scene::Now().Focused(fmRecallPreset); },
             [] { X().Key(XK_Down); }},
            {[&] { return fmRecallPreset->vledPresetName->currentRow() == c.row; }, [] { X().Key(XK_Return); }},
        };
    } else {
        steps = {
            {ReadDone, [=] { ClickOn(recall); }},
            {[] { return Mapped(fmRecallPreset) && Scene::Now().Focused(fmRecallPreset); },
             [&] { ClickRow(fmRecallPreset, c.row); }},
        };
    }
    steps.push_back({[&] { return NameDialogFor(c.shown); },
                     [&] {
                         chosen = Scene::Now();
                         X().SaveScreenshot(QStringLiteral("desktop_recall_%1").arg(QLatin1String(c.name)));
                         if (c.keyboard)
                             X().Key(XK_Return);
                         else
                             ClickOn(fmStoreName->btnOK);
                     }});
    Pilot user(steps);
    ASSERT_TRUE(Play(user, [&] {
        return !Requests(Unit(), QVT_RECALL_PRESET).empty() && BackInTheMainWindow() && ReadDone();
    })) << "the user got through " << user.StepsDone() << " steps (" << tabs << " tabs); " << Scene::Now()
         << "; name dialog " << NameDialogText();

    EXPECT_TRUE(chosen.Above(fmStoreName, fmRecallPreset) && chosen.Above(fmRecallPreset, fmMain)) << chosen;
    EXPECT_EQ(Requests(Unit(), QVT_RECALL_PRESET), std::vector<Bytes>{Frame(CM_QVT_CMD(1, QVT_RECALL_PRESET, c.preset))});
    EXPECT_EQ(fmMain->FindComponent<Label>(QStringLiteral("lbPstNum"))->Caption(), QLatin1String(c.shown));
}

INSTANTIATE_TEST_SUITE_P(PresetList, Recall,
    testing::Values(RecallCase{"ByMouse", false, 3, 3, "U03"}, RecallCase{"ByKeyboardOnly", true, 1, 1, "U01"}),
    [](const testing::TestParamInfo<RecallCase>& i) { return std::string(i.param.name); });

// The processor answers a request of the connection with its error reply
// while a window that stays on top is up: the scan dialog (identify) or the
// progress window (a parameter block). The message box comes up as the
// topmost window with the input focus, nothing of the editor covers it,
// Return closes it, and the user ends in a window that takes input.
struct ErrorCase {
    const char* name;
    uint8_t request;
    const char* upBefore; // the window that stays on top and is up first
    bool endsInScanDialog;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ErrorReply : public UserTask, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorReply, ShowsTheMessageBoxOnTopAndEndsWhereTheUserCanAct)
{
    const ErrorCase& c = GetParam();
    QWidget* first = ProjectWindow(QString::fromLatin1(c.upBefore));
    Unit().SetReply({c.request, QVT_REPLY_ERROR, nullptr});
    Scene atBox;
    std::string covering;
    Scene after;
    const auto ended = [&] {
        const Scene scene = Scene::Now();
        if (!c.endsInScanDialog)
            return BackInTheMainWindow();
        return ScanDialogShows("SID_LINK_BROKEN") && fmNetwork->btnOK->isEnabled() && scene.OnTop(fmNetwork)
            && scene.Focused(fmNetwork);
    };
    Pilot user({
        {[&] { return Mapped(first); }, [] {}},
        // Read first, as a user does: long enough for any timer of the
        // sequence to have come due.
        {Steady([] { return Mapped(fmInformation); }, 400ms),
         [&] {
             atBox = Scene::Now();
             covering = atBox.Names(atBox.Covering(fmInformation));
             X().SaveScreenshot(QStringLiteral("desktop_error_reply_%1").arg(QLatin1String(c.name)));
             X().Key(XK_Return);
         }},
        {Steady(ended, 300ms), [&] { after = Scene::Now(); }},
    });
    const bool done = Play(user, [] { return true; }, 60s);
    X().SaveScreenshot(QStringLiteral("desktop_error_reply_%1_after").arg(QLatin1String(c.name)));
    ASSERT_TRUE(done) << "the user got through " << user.StepsDone() << " steps; " << Scene::Now();
    EXPECT_TRUE(atBox.OnTop(fmInformation)) << atBox;
    EXPECT_EQ(covering, "none") << "the windows over the message box";
    EXPECT_TRUE(atBox.Focused(fmInformation)) << atBox;
    EXPECT_FALSE(after.Shows(fmInformation)) << after;
    EXPECT_FALSE(after.Shows(fmProcess)) << after;
}

INSTANTIATE_TEST_SUITE_P(Connect, ErrorReply,
    testing::Values(ErrorCase{"ToTheIdentify", QVT_IDENTIFY, "fmNetwork", true},
        ErrorCase{"ToAParameterBlock", QVT_READ_PARAM_BLOCK, "fmProcess", false}),
    [](const testing::TestParamInfo<ErrorCase>& i) { return std::string(i.param.name); });

// The link goes while the unlock dialog waits for the password: the dialog
// closes, and the scan dialog, on top with the input focus, says that the
// link is broken.
TEST_F(UserTask, ALostLinkClosesTheUnlockDialogAndTheScanDialogSaysSo)
{
    Unit().UpdateState([](ProcessorState& s) { s.lockEngaged = 1; });
    Scene unlocking;
    Scene after;
    Pilot user({
        {[] { return Mapped(fmLockPassWord) && Scene::Now().Focused(fmLockPassWord); },
         [&] {
             unlocking = Scene::Now();
             Unit().HangUp();
         }},
        {Steady([] { return ScanDialogShows("SID_LINK_BROKEN") && Mapped(fmNetwork); }, 300ms),
         [&] {
             after = Scene::Now();
             X().SaveScreenshot(QStringLiteral("desktop_link_lost_while_unlocking"));
         }},
    });
    ASSERT_TRUE(Play(user, [] { return true; }, 60s))
        << "the user got through " << user.StepsDone() << " steps; " << Scene::Now() << "; " << ScanState();
    EXPECT_FALSE(after.Shows(fmLockPassWord)) << after;
    EXPECT_TRUE(after.OnTop(fmNetwork) && after.Focused(fmNetwork)) << after;
    EXPECT_FALSE(fmMain->IsConnected());
}

} // namespace
