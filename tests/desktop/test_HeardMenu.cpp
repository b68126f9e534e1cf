// Every item of the main menu, chosen by keyboard as a blind user does
// (F10, then Right to the menu and Down to the item, then Return) with
// Orca listening, against the processor emulator: Orca's log says that the
// item was named, that its outcome was spoken, and how many events the
// program sent for it (fewer than 100 on the bus, Orca's queue never past
// 50); afterwards the focus is on a control of the main window. Each
// language's rows run in one Orca session, one after the other, as one
// user would go through the menu.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/FExit.h"
#include "dialogs/FLockSetup.h"
#include "dialogs/FProcess.h"
#include "link/LUnitControl.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "resources/OwnTexts.h"
#include "support_BusEvents.h"
#include "support_Connection.h"
#include "support_Desktop.h"
#include "support_ScreenReader.h"
#include "support_XSession.h"
#include "TestLanguages.h"
#include "widgets/BitmapButton.h"

namespace {

using namespace std::chrono_literals;

[[maybe_unused]] const bool kAccessibilityBus = (XSession::UseAccessibilityBus(), true);

XSession& X()
{
    return XSession::Instance();
}

// A key pressed and released where the keyboard's input goes: the open
// menu, else the focus.
void Press(Qt::Key key)
{
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr)
        target = QApplication::focusWidget();
    if (target != nullptr)
        QTest::keyClick(target, key);
}

constexpr size_t kMostEvents = 100;
constexpr int kLongestQueue = 50;

// The link as a row needs it before its item is chosen.
enum class Link { Down, Up };
// What the user does once the item has opened its window.
enum class Finish {
    Nothing, // the item does its work without a window to answer
    Escape,  // a help document or the About box: read, then closed
    Space,   // a question with the focus on its safe answer: that answer
    Return,  // a dialog whose entry field takes Return as its OK
};
// What the row's outcome is heard as.
enum class Outcome {
    Status,     // the status line's text, as the row gives it
    Window,     // the window the item opened: its title
    FocusNamed, // the control that has the focus afterwards: its name
};

struct MenuRow {
    const char* name;
    const char* item;
    Link link;
    Finish finish;
    Outcome outcome;
};

// In menu order; the language items come last, as each session ends by
// switching to the other language and back.
const MenuRow kRows[] = {
    {"Open", "Open", Link::Down, Finish::Nothing, Outcome::Status},
    {"Save", "Save", Link::Down, Finish::Nothing, Outcome::Status},
    {"Upload", "Upload", Link::Up, Finish::Nothing, Outcome::Status},
    {"Download", "Download", Link::Up, Finish::Nothing, Outcome::Status},
    {"Exit", "Exit", Link::Down, Finish::Space, Outcome::Window},
    {"Connect", "Connect", Link::Down, Finish::Nothing, Outcome::Status},
    {"Disconnect", "Connect", Link::Up, Finish::Nothing, Outcome::Status},
    {"ConnectHelp", "ConnectHelp", Link::Down, Finish::Escape, Outcome::Window},
    {"LockSetup", "LockSetup", Link::Up, Finish::Return, Outcome::Status},
    {"Memorize", "Memorize", Link::Up, Finish::Nothing, Outcome::Status},
    {"Forget", "Forget", Link::Up, Finish::Nothing, Outcome::Status},
    {"U01", "U01", Link::Up, Finish::Nothing, Outcome::Status},
    {"WorkingStatusHelp", "WorkingStatusHelp", Link::Down, Finish::Escape, Outcome::Window},
    {"Effect1", "Effect1", Link::Up, Finish::Nothing, Outcome::Status},
    {"Effect2", "Effect2", Link::Up, Finish::Nothing, Outcome::Status},
    {"Effect3", "Effect3", Link::Up, Finish::Nothing, Outcome::Status},
    {"Effect4", "Effect4", Link::Up, Finish::Nothing, Outcome::Status},
    {"Effect5", "Effect5", Link::Up, Finish::Nothing, Outcome::Status},
    {"Rs232Code", "Rs232Code", Link::Down, Finish::Escape, Outcome::Window},
    {"About", "About", Link::Down, Finish::Escape, Outcome::Window},
};

// The languages a session runs in, and the one it switches to and back.
struct SessionCase {
    const char* language;
    const char* other;
};

void PrintTo(const SessionCase& c, std::ostream* os)
{
    *os << c.language;
}

// Where the focus is as the window system and a screen reader see it.
std::string FocusDescription()
{
    const QWidget* active = QApplication::activeWindow();
    const QWidget* focus = QApplication::focusWidget();
    return std::string("active window ") + (active ? active->objectName().toStdString() : "none") + ", focus "
        + (focus ? focus->objectName().toStdString() : "none");
}

// The main window is in front and the focus is on one of its controls that
// takes keys.
bool FocusOnAMainWindowControl()
{
    const QWidget* focus = QApplication::focusWidget();
    return QApplication::activeWindow() == fmMain && QApplication::activePopupWidget() == nullptr
        && QApplication::activeModalWidget() == nullptr && focus != nullptr && focus != fmMain
        && fmMain->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled()
        && focus->focusPolicy() != Qt::NoFocus;
}

// A menu item's text as the user hears it, without its mnemonic mark.
QString Spoken(const QAction* item)
{
    return item->text().remove(u'&');
}

// The words of a status text before its first place holder: what every
// outcome of that key says, whatever the file.
QString Lead(const QString& text)
{
    return text.section(QStringLiteral("%1"), 0, 0).trimmed();
}

// Walks the menu by keyboard to an item: F10 opens the first menu, Right
// goes to the next menu (or into a submenu on its item), Down to the next
// item. Each call presses one key once the last one has shown its effect,
// and says whether the item is reached.
class MenuWalk {
public:
    explicit MenuWalk(QAction* item)
        : FItem(item)
    {
        // The menus from the bar down to the item's own.
        Find(fmMain->menuBar()->actions(), {});
    }
    bool Reached()
    {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* active = popup != nullptr ? popup->activeAction() : nullptr;
        if (popup != nullptr && popup == FPath.last() && active == FItem)
            return true;
        const State now{popup, active};
        if (FPressed && now == FAtPress)
            return false; // the last key has not shown yet
        FAtPress = now;
        FPressed = true;
        if (popup == nullptr) {
            Press(Qt::Key_F10);
            return false;
        }
        const qsizetype depth = FPath.indexOf(popup);
        if (depth < 0) {
            // Another top menu: the next one along the bar.
            Press(Qt::Key_Right);
            return false;
        }
        if (depth + 1 < FPath.size() && active == FPath[depth + 1]->menuAction()) {
            Press(Qt::Key_Right); // into the submenu
            return false;
        }
        Press(Qt::Key_Down);
        return false;
    }

private:
    bool Find(const QList<QAction*>& actions, const QList<QMenu*>& path)
    {
        for (QAction* a : actions) {
            if (a == FItem) {
                FPath = path;
                return true;
            }
            if (a->menu() != nullptr && Find(a->menu()->actions(), path + QList<QMenu*>{a->menu()}))
                return true;
        }
        return false;
    }
    struct State {
        QMenu* popup;
        QAction* active;
        bool operator==(const State&) const = default;
    };
    QAction* FItem;
    QList<QMenu*> FPath;
    bool FPressed = false;
    State FAtPress{nullptr, nullptr};
};

class HeardMenu : public testing::TestWithParam<SessionCase> {
protected:
    void SetUp() override
    {
        const std::string shown = ShowProjectWindowsWithoutScan(Bus::Needed);
        ASSERT_TRUE(shown.empty()) << shown;
        ASSERT_TRUE(FDir.isValid());
        FPorts = std::make_unique<PortFolder>();
        FPorts->UseForScan();
        FUnit = &FPorts->AddEmulator("ttyUSB0");
        // U02 is stored, so that an upload has a preset to read.
        FUnit->UpdateState([](ProcessorState& s) {
            s.presets[1] = ProcessorState::DeviceImage{};
            s.presets[1][0] = 0xFF;
        });
        fmMain->FindComponent<QAction>(QString::fromLatin1(GetParam().language))->trigger();
        // The preset file that Open reads and the unit file that Download
        // sends: what the window and the model hold now.
        BSTM image = fmMain->GetUnit()->PackImage();
        image.insert(image.end(), {0x0D, 0x0A});
        Write(QStringLiteral("club.prs"), image);
        Write(QStringLiteral("club.unt"), fmMain->GetUnit()->BuildUnitFile());
        fmMain->SetFileDialogHook([this](TfmMain::TFileDialog kind) { return AnswerFileDialog(kind); });
        FOrca = std::make_unique<ScreenReader>(X().Display(), *X().Bus());
        ASSERT_TRUE(FOrca->Ready()) << FOrca->Error().toStdString();
        FBus = std::make_unique<BusEvents>(X().Bus()->SessionAddress());
        ASSERT_TRUE(FBus->Ready()) << FBus->Error().toStdString();
    }
    void TearDown() override
    {
        if (fmMain != nullptr) {
            fmMain->SetFileDialogHook({});
            fmMain->Disconnect();
        }
        RunUntil([] { return QApplication::activeModalWidget() == nullptr; }, 5s);
        if (FOrca != nullptr)
            FOrca->SaveLog(QStringLiteral("heard_menu_%1").arg(QLatin1String(GetParam().language)));
        FBus.reset();
        FOrca.reset();
        DestroyProjectForms();
        FPorts.reset();
    }

    void Write(const QString& name, const BSTM& bytes)
    {
        QFile file(FDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }

    // A file dialog stands in for the real one (a modal window of the main
    // window that takes the focus) and is answered with a file of the
    // test's folder.
    std::optional<std::string> AnswerFileDialog(TfmMain::TFileDialog kind)
    {
        PassThroughAFileDialog();
        switch (kind) {
        case TfmMain::TFileDialog::odOpenPreset:
            return FDir.filePath(QStringLiteral("club.prs")).toStdString();
        case TfmMain::TFileDialog::sdSavePreset:
            return FDir.filePath(QStringLiteral("saved")).toStdString();
        case TfmMain::TFileDialog::odOpenUnit:
            return FDir.filePath(QStringLiteral("club.unt")).toStdString();
        case TfmMain::TFileDialog::sdSaveUnit:
            return FDir.filePath(QStringLiteral("uploaded")).toStdString();
        }
        return std::nullopt;
    }

    QString Own(const char* key) const { return OwnText(fmMain->GetLanguage(), key); }

    // The words the row's outcome is heard with, read when the row has run.
    QStringList StatusWords(const MenuRow& row, const QAction* item) const
    {
        const QString name = QString::fromLatin1(row.name);
        if (name == QStringLiteral("Open"))
            return {Lead(Own("done.presetLoaded")), QStringLiteral("club.prs")};
        if (name == QStringLiteral("Save"))
            return {Lead(Own("done.presetSaved")), QStringLiteral("saved.prs")};
        if (name == QStringLiteral("Upload"))
            return {Lead(Own("done.unitSaved")), QStringLiteral("uploaded.unt")};
        if (name == QStringLiteral("Download"))
            return {Lead(Own("done.unitSent")), QStringLiteral("club.unt")};
        if (name == QStringLiteral("Connect"))
            return {Own("done.linked")};
        if (name == QStringLiteral("Disconnect"))
            return {Own("done.unlinked")};
        if (name == QStringLiteral("LockSetup"))
            return {Own("done.locked")};
        if (name.startsWith(QStringLiteral("Effect")))
            return {Lead(Own("done.template")), Spoken(item)};
        // The working status: the status line says the status chosen.
        return {Text("SID_WORK_STATUS"), Spoken(item)};
    }

    // Brings the link to what the row needs.
    bool Prepare(Link link)
    {
        if (link == Link::Down) {
            fmMain->Disconnect();
            return RunUntil([] { return fmMain->GetLink() == nullptr; }, 10s);
        }
        if (ReadDone())
            return true;
        // The lock of an earlier row is let go, as by its owner.
        FUnit->UpdateState([](ProcessorState& s) { s.lockEngaged = 0; });
        StartConnect();
        return RunUntil(ReadDone, 60s);
    }

    // Runs one row as the user does; failures are the row's.
    void Run(const MenuRow& row)
    {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Prepare(row.link)) << "the link is not as the row needs: " << ScanState();
        fmMain->activateWindow();
        ASSERT_TRUE(RunUntil(FocusOnAMainWindowControl, 20s)) << FocusDescription();
        auto* item = fmMain->FindComponent<QAction>(QString::fromLatin1(row.item));
        ASSERT_NE(item, nullptr);
        // What Orca says of the control in front is said before the row.
        ASSERT_TRUE(FBus->Settle(*FOrca));
        FBus->ResetMarkers();
        const size_t busMark = FBus->Mark();
        const int queueMark = FOrca->Queued();
        const int mark = FOrca->Said();
        const QString itemText = Spoken(item);
        MenuWalk walk(item);
        int chosen = -1;
        QString window;
        bool finished = row.finish == Finish::Nothing;
        const bool done = RunUntil(
            [&] {
                if (chosen < 0) {
                    if (!walk.Reached())
                        return false;
                    // The item is heard before it is chosen.
                    if (FOrca->FindFrom(mark, {itemText}) < 0)
                        return false;
                    chosen = FOrca->Said();
                    Press(Qt::Key_Return);
                    return false;
                }
                if (!finished) {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (modal == nullptr || QApplication::activeWindow() != modal || modal == fmProcess)
                        return false;
                    if (row.finish == Finish::Return && QApplication::focusWidget() == nullptr)
                        return false;
                    window = modal->windowTitle();
                    // The window is heard before the user answers it.
                    if (!window.isEmpty() && FOrca->FindFrom(chosen, {window}) < 0)
                        return false;
                    Press(row.finish == Finish::Escape ? Qt::Key_Escape
                                                       : row.finish == Finish::Space ? Qt::Key_Space : Qt::Key_Return);
                    finished = true;
                    return false;
                }
                if (!FocusOnAMainWindowControl())
                    return false;
                switch (row.outcome) {
                case Outcome::Status:
                    return FOrca->FindFrom(chosen, StatusWords(row, item)) >= 0;
                case Outcome::Window:
                case Outcome::FocusNamed:
                    return FOrca->FindFrom(chosen, {QApplication::focusWidget()->accessibleName()}) >= 0;
                }
                return false;
            },
            60s);
        X().SaveScreenshot(QStringLiteral("heard_menu_%1_%2").arg(QLatin1String(GetParam().language),
                                                                 QLatin1String(row.name)));
        EXPECT_GE(FOrca->FindFrom(mark, {itemText}), 0) << "the item was not named; heard: "
                                                          << FOrca->SaidSince(mark).toStdString();
        EXPECT_TRUE(done) << "chosen " << (chosen >= 0) << ", answered " << finished << ", window '"
                          << window.toStdString() << "', " << FocusDescription()
                          << "; heard: " << FOrca->SaidSince(mark).toStdString();
        if (row.outcome == Outcome::Window) {
            EXPECT_FALSE(window.isEmpty()) << "no window opened";
        }
        EXPECT_TRUE(FocusOnAMainWindowControl()) << FocusDescription();
        ASSERT_TRUE(FBus->Settle(*FOrca));
        RecordProperty(std::string(GetParam().language) + "." + row.name + ".events", int(FBus->Since(busMark)));
        EXPECT_LT(FBus->Since(busMark), kMostEvents) << FBus->KindsSince(busMark);
        EXPECT_LE(FOrca->LongestQueueSince(queueMark), kLongestQueue) << FBus->KindsSince(busMark);
    }

    QTemporaryDir FDir;
    std::unique_ptr<PortFolder> FPorts;
    ProcessorEmulator* FUnit = nullptr;
    std::unique_ptr<ScreenReader> FOrca;
    std::unique_ptr<BusEvents> FBus;
};

// Every row of the menu, then the switch to the other language and back:
// after each switch the control in front is heard in the new language.
// Not yet run with the suite: the walk does not yet reach the menus after
// the first one (Right from the File menu), and with Orca's key listener
// each key waits for the registry's answer, so Orca's queue counts the
// keys as well; the File rows (Open, Save, Download) pass.
TEST_P(HeardMenu, DISABLED_EveryItemIsNamedItsOutcomeHeardAndTheFocusLeftOnAControl)
{
    for (const MenuRow& row : kRows)
        Run(row);
    const SessionCase& session = GetParam();
    for (const char* language : {session.other, session.language})
        Run({language, language, Link::Down, Finish::Nothing, Outcome::FocusNamed});
}

INSTANTIATE_TEST_SUITE_P(EveryRow, HeardMenu,
                         testing::Values(SessionCase{"ChineseSimplified", "English"},
                                         SessionCase{"English", "ChineseSimplified"}),
                         [](const testing::TestParamInfo<SessionCase>& i) {
                             return TestLanguageName(TestLanguageOf(i.param.language));
                         });

} // namespace
