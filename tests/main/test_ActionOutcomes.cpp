// What a user hears at the end of each action that changes a file, the
// processor or the link, read as a screen reader reads the main window: its
// notification, the status line, says what happened and to what, in the
// interface language; and the main window is in front again with the focus
// on a control the user can act on. Each action runs as the user starts it
// (the File and Action menus, the unlock dialog of a locked processor),
// against the processor emulator over a pseudo-terminal; the file dialogs
// are answered from a table by a modal window of their own, which takes the
// focus from the main window as the real one does.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <vector>

#include "dialogs/FLockPassWord.h"
#include "dialogs/FLockSetup.h"
#include "dialogs/PasswordEdit.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "resources/OwnTexts.h"
#include "support_Connection.h"
#include "support_FileTransfers.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"

namespace {

using namespace std::chrono_literals;
using Dialog = TfmMain::TFileDialog;

// ---- What a screen reader gets ----

// The notification of the main window, through its accessibility tree.
QAccessibleInterface* Notification(QAccessibleInterface* node)
{
    if (node == nullptr)
        return nullptr;
    if (node->role() == QAccessible::Notification)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = Notification(node->child(i)))
            return found;
    }
    return nullptr;
}

QString StatusShown()
{
    QAccessibleInterface* note = Notification(QAccessible::queryAccessibleInterface(fmMain));
    return note != nullptr ? note->text(QAccessible::Name) : QString();
}

// Where the focus is as the window system and a screen reader see it.
std::string FocusDescription()
{
    const QWidget* active = QApplication::activeWindow();
    const QWidget* focus = QApplication::focusWidget();
    return std::string("active window ") + (active ? active->objectName().toStdString() : "none") + ", focus "
        + (focus ? focus->objectName().toStdString() + " (" + focus->metaObject()->className() + ")" : "none");
}

// The main window is the active window, and the focus is on one of its
// controls that takes keys.
bool FocusOnAMainWindowControl()
{
    const QWidget* focus = QApplication::focusWidget();
    return QApplication::activeWindow() == fmMain && focus != nullptr && focus != fmMain
        && fmMain->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled()
        && focus->focusPolicy() != Qt::NoFocus;
}

BSTM UnitFileWithNothingStored()
{
    const std::string magic = "**SorvantaV030**";
    BSTM file(magic.begin(), magic.end());
    file.insert(file.end(), 18, 0x30);
    for (int slot = 1; slot <= 17; ++slot) {
        file.insert(file.end(), 353, 0x64);
        file.insert(file.end(), {0x0D, 0x0A});
    }
    return file;
}

// ---- The actions ----

enum class Action { OpenPreset, SavePreset, Upload, Download, Lock, Unlock, Connect, Disconnect, Template, WorkingStatus };

struct Language {
    const char* name;
    const char* item;   // its item in the Language menu
    const char* table;  // its text table
};
const Language kLanguages[] = {
    {"English", "English", "English"},
    {"Simplified", "ChineseSimplified", "ChineseGB"},
    {"Traditional", "ChineseTraditional", "ChineseBIG5"},
};

struct ActionCase {
    const char* name;
    Action action;
};
const ActionCase kActions[] = {
    {"OpenPreset", Action::OpenPreset}, {"SavePreset", Action::SavePreset}, {"Upload", Action::Upload},
    {"Download", Action::Download},     {"Lock", Action::Lock},             {"Unlock", Action::Unlock},
    {"Connect", Action::Connect},       {"Disconnect", Action::Disconnect}, {"Template", Action::Template},
    {"WorkingStatus", Action::WorkingStatus},
};

void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(const Language& l, std::ostream* os)
{
    *os << l.name;
}

using Row = std::tuple<ActionCase, Language>;

class ActionOutcome : public FileTransferTest, public testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        FileTransferTest::SetUp();
        answers->onAsk = [](Dialog) { PassThroughAFileDialog(); };
    }

    QString Own(const char* key) const
    {
        return OwnText(QString::fromLatin1(std::get<Language>(GetParam()).table), key);
    }

    // Connects to a processor with U02 stored (locked when asked), in the
    // row's language.
    ProcessorEmulator& Connect(bool locked)
    {
        ProcessorEmulator& unit = AddEmulator("ttyUSB0");
        unit.UpdateState([&](ProcessorState& s) {
            s.presets[1] = ProcessorState::DeviceImage{};
            s.presets[1][0] = 0xFF;
            s.lockEngaged = locked ? 1 : 0;
        });
        return unit;
    }

    void Trigger(const char* item)
    {
        QTimer::singleShot(0, fmMain, [this, item] { Item(item)->trigger(); });
    }

    // Runs the row's action as the user does; returns the text it should
    // end with, or an empty text when it did not get through.
    QString Run(Action action)
    {
        switch (action) {
        case Action::OpenPreset: {
            BSTM image = fmMain->GetUnit()->PackImage();
            image.insert(image.end(), {0x0D, 0x0A});
            WriteBytes(Path("club.prs"), image);
            answers->Answer(Dialog::odOpenPreset, PathStd("club.prs"));
            Trigger("Open");
            if (!RunUntil([&] { return answers->Asked(Dialog::odOpenPreset) == 1 && !StatusShown().isEmpty(); }))
                return {};
            return Own("done.presetLoaded").arg(QStringLiteral("club.prs"));
        }
        case Action::SavePreset:
            answers->Answer(Dialog::sdSavePreset, PathStd("club"));
            Trigger("Save");
            if (!RunUntil([&] { return QFile::exists(Path("club.prs")) && !StatusShown().isEmpty(); }))
                return {};
            return Own("done.presetSaved").arg(QStringLiteral("club.prs"), QDir::toNativeSeparators(dir.path()));
        case Action::Upload:
            Connect(false);
            if (!ConnectAndRead())
                return {};
            answers->Answer(Dialog::sdSaveUnit, PathStd("club"));
            Trigger("Upload");
            if (!RunUntil([&] { return QFile::exists(Path("club.unt")) && !StatusShown().isEmpty(); }))
                return {};
            return Own("done.unitSaved").arg(QStringLiteral("club.unt"), QDir::toNativeSeparators(dir.path()));
        case Action::Download:
            Connect(false);
            if (!ConnectAndRead())
                return {};
            WriteBytes(Path("club.unt"), UnitFileWithNothingStored());
            answers->Answer(Dialog::odOpenUnit, PathStd("club.unt"));
            Trigger("Download");
            if (!RunUntil([&] { return fmMain->GetLink() == nullptr && !StatusShown().isEmpty(); }))
                return {};
            return Own("done.unitSent").arg(QStringLiteral("club.unt"));
        case Action::Lock: {
            Connect(false);
            if (!ConnectAndRead())
                return {};
            Pilot user({{[] { return fmLockSetup->isVisible(); },
                         [] { QTest::keyClick(fmLockSetup->edName, Qt::Key_Return); }}});
            Trigger("LockSetup");
            if (!RunUntil([&] { return user.Done() && fmMain->GetLink() == nullptr && !StatusShown().isEmpty(); }))
                return {};
            return Own("done.locked");
        }
        case Action::Unlock: {
            Connect(true);
            Pilot user({{[] { return fmLockPassWord->isVisible(); },
                         [] {
                             QTest::keyClicks(fmLockPassWord->edName, QStringLiteral("1234"));
                             QTest::keyClick(fmLockPassWord->edName, Qt::Key_Return);
                         }}});
            StartConnect();
            if (!RunUntil([&] { return user.Done() && ReadDone() && !StatusShown().isEmpty(); })) {
                FWhy = "typed " + std::to_string(user.Done()) + ", read " + std::to_string(ReadDone())
                    + ", unlock dialog up " + std::to_string(fmLockPassWord->isVisible()) + ", " + FocusDescription();
                return {};
            }
            return Own("done.unlocked");
        }
        case Action::Connect:
            Connect(false);
            Trigger("Connect");
            if (!RunUntil([&] { return ReadDone() && !StatusShown().isEmpty(); }))
                return {};
            return Own("done.linked");
        case Action::Disconnect:
            Connect(false);
            if (!ConnectAndRead())
                return {};
            Trigger("Connect");
            if (!RunUntil([&] { return fmMain->GetLink() == nullptr && StatusShown() == Own("done.unlinked"); }))
                return {};
            return Own("done.unlinked");
        case Action::Template: {
            Connect(false);
            if (!ConnectAndRead())
                return {};
            const QString item = Item("Effect2")->text().remove(u'&');
            Trigger("Effect2");
            if (!RunUntil([&] { return StatusShown().contains(item); }))
                return {};
            return Own("done.template").arg(item);
        }
        case Action::WorkingStatus: {
            Connect(false);
            if (!ConnectAndRead())
                return {};
            // The status as the working-status line shows it.
            const QString status = fmMain->GetLangText(QStringLiteral("SID_WORK_STATUS")) + QStringLiteral(" : ")
                + fmMain->GetLangText(QStringLiteral("SID_FORGET"));
            Trigger("Forget");
            if (!RunUntil([&] { return StatusShown() == status; }))
                return {};
            return status;
        }
        }
        return {};
    }

    // Where an action that did not get through stopped.
    std::string FWhy;
};

// The action ends with one notification that says what it did, and the
// user is back in the main window on a control.
TEST_P(ActionOutcome, EndsWithOneWordHeardAndTheFocusOnAControl)
{
    const auto& [action, language] = GetParam();
    ChooseLanguage(language.item);
    fmMain->activateWindow();
    ASSERT_TRUE(RunUntil([] { return QApplication::activeWindow() == fmMain; }));

    const QString expected = Run(action.action);
    ASSERT_FALSE(expected.isEmpty()) << "the action did not get through; " << FWhy << "; " << ScanState()
                                     << "; status " << StatusShown().toStdString();
    EXPECT_EQ(StatusShown(), expected);
    // For a person: the status line under the working status, as shown.
    SaveScreenshot(fmMain, QStringLiteral("outcome_%1%2").arg(QLatin1String(action.name), QLatin1String(language.name)));
    RunUntil(FocusOnAMainWindowControl, 10s);
    EXPECT_TRUE(FocusOnAMainWindowControl()) << FocusDescription();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ActionOutcome,
                         testing::Combine(testing::ValuesIn(kActions), testing::ValuesIn(kLanguages)),
                         [](const testing::TestParamInfo<Row>& i) {
                             return std::string(std::get<ActionCase>(i.param).name)
                                 + std::get<Language>(i.param).name;
                         });

} // namespace

namespace {

// ---- Every modal window of the main window ----

// Closes the modal window in front as its cancel or OK does.
void CloseModalWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        QMetaObject::invokeMethod(modal, "reject");
}

struct ModalCase {
    const char* name;
    const char* item;    // the menu item that opens it, or
    const char* button;  // the button of the window
    bool connected;
};
const ModalCase kModalWindows[] = {
    {"About", "About", nullptr, false},
    {"ConnectHelp", "ConnectHelp", nullptr, false},
    {"Rs232Code", "Rs232Code", nullptr, false},
    {"WorkingStatusHelp", "WorkingStatusHelp", nullptr, false},
    {"Exit", "Exit", nullptr, false},
    {"MessageBox", "Upload", nullptr, false},
    {"LockSetup", "LockSetup", nullptr, true},
    {"Store", nullptr, "bStore", true},
    {"Recall", nullptr, "bRecall", true},
};

void PrintTo(const ModalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModalWindow : public FileTransferTest, public testing::WithParamInterface<ModalCase> {};

// The window opens over the main window, which has lost the focus to it;
// once it is closed the main window is in front again with the focus on a
// control.
TEST_P(ModalWindow, GivesTheFocusBackToAControlOfTheMainWindow)
{
    const ModalCase& c = GetParam();
    if (c.connected) {
        AddEmulator("ttyUSB0");
        ASSERT_TRUE(ConnectAndRead()) << ScanState();
    }
    fmMain->activateWindow();
    ASSERT_TRUE(RunUntil([] { return QApplication::activeWindow() == fmMain; }));
    QString opened;
    Pilot user({{[&] {
                     QWidget* modal = QApplication::activeModalWidget();
                     return modal != nullptr && modal->isVisible() && QApplication::activeWindow() == modal;
                 },
                 [&] {
                     opened = QApplication::activeModalWidget()->objectName();
                     CloseModalWindow();
                 }}});
    QTimer::singleShot(0, fmMain, [&] {
        if (c.item != nullptr)
            Item(c.item)->trigger();
        else
            fmMain->FindComponent<BitmapButton>(QString::fromLatin1(c.button))->Click();
    });
    ASSERT_TRUE(RunUntil([&] { return user.Done() && QApplication::activeModalWidget() == nullptr; }))
        << FocusDescription();
    EXPECT_FALSE(opened.isEmpty());
    RunUntil(FocusOnAMainWindowControl, 10s);
    EXPECT_TRUE(FocusOnAMainWindowControl()) << opened.toStdString() << ": " << FocusDescription();
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ModalWindow, testing::ValuesIn(kModalWindows),
                         [](const testing::TestParamInfo<ModalCase>& i) { return std::string(i.param.name); });

} // namespace
