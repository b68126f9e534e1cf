// The main menu and the page buttons: hidden items, page switching, the
// working-status and language items, and the items that lead elsewhere.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <string_view>

#include "controls/Plot.h"
#include "dialogs/FExit.h"
#include "link/LUnitControl.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_MainWindow.h"
#include "TestLanguages.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"

namespace {

class MenusTest : public MainWindowTest {
protected:
    QAction* Item(const char* name) const
    {
        QAction* a = Main()->FindComponent<QAction>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    BitmapButton* Button(const char* name) const
    {
        auto* b = Main()->FindComponent<BitmapButton>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QString Caption(const char* name) const
    {
        QObject* o = Main()->FindComponent(QString::fromLatin1(name));
        if (auto* b = dynamic_cast<BitmapButton*>(o)) {
            return b->Caption();
        }
        if (auto* l = dynamic_cast<Label*>(o)) {
            return l->Caption();
        }
        if (auto* a = dynamic_cast<QAction*>(o)) {
            return a->text();
        }
        ADD_FAILURE() << "no caption for " << name;
        return {};
    }
    int StackIndex(const char* name) const
    {
        QWidget* w = Main()->FindComponent<QWidget>(QString::fromLatin1(name));
        return static_cast<int>(w->parentWidget()->children().indexOf(w));
    }
    bool InFront(const char* name, const char* group) const
    {
        for (const char* page : {"Gain", "InA", "InB", "Out1", "Out2", "Out3", "Out4", "Out5"}) {
            const std::string other = std::string(group) + page;
            if (other != name && StackIndex(other.c_str()) > StackIndex(name)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(MenusTest, HiddenItemsAreHidden)
{
    for (const char* name : {"FactoryDefault", "InfraredCode", "Block", "MemoShow"}) {
        EXPECT_FALSE(Item(name)->isVisible()) << name;
    }
    for (const char* name : {"File", "Open", "Save", "Upload", "Download", "Exit", "Link", "Connect", "ConnectHelp",
                             "Action", "LockSetup", "WorkingStatus", "Memorize", "Forget", "U01", "WorkingStatusHelp",
                             "Template", "Effect1", "Effect5", "LanguageSel", "Help",
                             "Rs232Code", "About"}) {
        EXPECT_TRUE(Item(name)->isVisible()) << name;
    }
    EXPECT_EQ(Item("MemoShow")->text(), QStringLiteral("Memo Show"));
    // The separators before the factory reset and before the diagram are hidden too.
    for (const char* menu : {"File", "Help"}) {
        int hidden = 0;
        for (QAction* a : Item(menu)->menu()->actions()) {
            hidden += a->isSeparator() && !a->isVisible();
        }
        EXPECT_EQ(hidden, 1) << menu;
    }
    EXPECT_EQ(GetTag(Item("U01")), 2);
    EXPECT_EQ(GetTag(Item("Effect4")), 3);
    EXPECT_EQ(GetTag(Item("English")), 2);
    // The language items, in the list's order: the start language checked,
    // Traditional Chinese hidden.
    QStringList items;
    for (const TestLanguage& language : kTestLanguages) {
        QAction* item = Item(language.menuItem);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isVisible(), language.shownInMenu) << language.menuItem;
        EXPECT_EQ(GetTag(item), language.tag) << language.menuItem;
        EXPECT_EQ(item->isChecked(), language.tag == 0) << language.menuItem;
        items << QString::fromLatin1(language.menuItem);
    }
    QStringList inMenu;
    for (QAction* a : Item("LanguageSel")->menu()->actions()) {
        inMenu << a->objectName();
    }
    EXPECT_EQ(inMenu, items);
}

// At start the gain page is in front: its button is down with a lime
// caption, every other page button up with a white one.
TEST_F(MenusTest, GainPageButtonIsLimeAtStart)
{
    EXPECT_EQ(Main()->GetPage(), 7);
    for (const char* name : {"rzbMenuInA", "rzbMenuInB", "rzbMenuOut1", "rzbMenuOut2", "rzbMenuOut3", "rzbMenuOut4",
                             "rzbMenuOut5"}) {
        EXPECT_FALSE(Button(name)->Down()) << name;
        EXPECT_EQ(Button(name)->FontColor(), QColor(255, 255, 255)) << name;
    }
    EXPECT_TRUE(Button("rzbMenuGain")->Down());
    EXPECT_EQ(Button("rzbMenuGain")->FontColor(), QColor(0, 255, 0));
    SaveScreenshot(Main(), QStringLiteral("start_gain_page_button_lime"));
}

TEST_F(MenusTest, PageButtonsBringTheirPageToTheFront)
{
    struct Case {
        const char* button;
        int page;
        const char* curves;
        const char* params;
    };
    const Case cases[] = {
        {"rzbMenuInB", 1, "rzgFftInB", "rzgParamInB"},   {"rzbMenuInA", 0, "rzgFftInA", "rzgParamInA"},
        {"rzbMenuOut5", 6, "rzgFftOut5", "rzgParamOut5"}, {"rzbMenuOut1", 2, "rzgFftOut1", "rzgParamOut1"},
        {"rzbMenuOut2", 3, "rzgFftOut2", "rzgParamOut2"}, {"rzbMenuOut3", 4, "rzgFftOut3", "rzgParamOut3"},
        {"rzbMenuOut4", 5, "rzgFftOut4", "rzgParamOut4"}, {"rzbMenuGain", 7, "rzgFftGain", "rzgParamGain"},
    };
    const char* previous = "rzbMenuGain";
    for (const Case& c : cases) {
        if (c.page == 7) {
            Button("rzbMenuInA")->Click();
            previous = "rzbMenuInA";
        }
        Button(c.button)->Click();
        EXPECT_EQ(Main()->GetPage(), c.page) << c.button;
        EXPECT_TRUE(InFront(c.curves, "rzgFft")) << c.button;
        EXPECT_TRUE(InFront(c.params, "rzgParam")) << c.button;
        EXPECT_TRUE(Button(c.button)->Down()) << c.button;
        EXPECT_EQ(Button(c.button)->FontColor(), QColor(0, 255, 0)) << c.button;
        EXPECT_EQ(Button(previous)->FontColor(), QColor(255, 255, 255)) << c.button;
        EXPECT_FALSE(Button(previous)->Down()) << c.button;
        previous = c.button;
    }
    // The pages behind are hidden, so that they take no keys.
    for (const char* g : {"rzgParamInA", "rzgParamOut3", "rzgFftOut1"}) {
        EXPECT_FALSE(Main()->FindComponent<QWidget>(QString::fromLatin1(g))->isVisible()) << g;
    }
    EXPECT_TRUE(Main()->FindComponent<QWidget>(QStringLiteral("rzgParamGain"))->isVisible());
}

TEST_F(MenusTest, ButtonOfThePageInFrontChangesNothing)
{
    Button("rzbMenuOut2")->Click();
    const QColor marker(1, 2, 3);
    Button("rzbMenuOut2")->SetFontColor(marker);
    Button("rzbMenuOut2")->Click();
    EXPECT_EQ(Main()->GetPage(), 3);
    EXPECT_EQ(Button("rzbMenuOut2")->FontColor(), marker);
}

TEST_F(MenusTest, GainPageTakesTheEqualiserSumsWhenShown)
{
    Button("rzbMenuInA")->Click();
    Plot* mic = Main()->GetPlot(0);
    Plot* micOnGainPage = Main()->GetPlot(7);
    // Start-up drew the microphone's curves from the model and copied their sum.
    const auto atStart = micOnGainPage->Filter(0)->Response();
    EXPECT_EQ(atStart, mic->Filter(PlotSlotSum)->Response());
    mic->SetParameter(0, 6.0, 1000.0, 1.0, DesignPeak);
    mic->DrawTotalCurve(0);
    const double peak = mic->Filter(PlotSlotSum)->Response()[2805];
    ASSERT_GT(peak, atStart[2805] + 5.0);
    EXPECT_EQ(micOnGainPage->Filter(0)->Response(), atStart) << "other pages leave the gain curves alone";
    Button("rzbMenuOut1")->Click();
    EXPECT_EQ(micOnGainPage->Filter(0)->Response(), atStart);
    Button("rzbMenuGain")->Click();
    EXPECT_DOUBLE_EQ(micOnGainPage->Filter(0)->Response()[2805], peak);
    EXPECT_EQ(micOnGainPage->Filter(0)->Response(), mic->Filter(PlotSlotSum)->Response());
}

TEST_F(MenusTest, WorkingStatusItemsCarryOneCheckMark)
{
    EXPECT_TRUE(Item("Memorize")->isChecked());
    Item("Forget")->trigger();
    EXPECT_FALSE(Item("Memorize")->isChecked());
    EXPECT_TRUE(Item("Forget")->isChecked());
    EXPECT_FALSE(Item("U01")->isChecked());
    Item("Forget")->trigger();
    EXPECT_TRUE(Item("Forget")->isChecked());
    Item("U01")->trigger();
    EXPECT_FALSE(Item("Forget")->isChecked());
    EXPECT_TRUE(Item("U01")->isChecked());
}

TEST_F(MenusTest, EnglishAndBack)
{
    Item("English")->trigger();
    EXPECT_EQ(Main()->GetLanguage(), QStringLiteral("English"));
    EXPECT_TRUE(Item("English")->isChecked());
    EXPECT_FALSE(Item("ChineseSimplified")->isChecked());
    EXPECT_EQ(Caption("LanguageSel"), QStringLiteral("语言"));
    EXPECT_EQ(Caption("ChineseSimplified"), QStringLiteral("中文"));
    EXPECT_EQ(Caption("English"), QStringLiteral("English"));
    EXPECT_EQ(Caption("rzbMenuGain"), QStringLiteral("Gain"));
    EXPECT_EQ(Caption("rzbMenuLink"), QStringLiteral("UnLink"));
    EXPECT_EQ(Caption("Connect"), QStringLiteral("Connect"));
    EXPECT_EQ(Caption("File"), QStringLiteral("File"));
    EXPECT_EQ(Caption("lbFftChannelOut5"), QStringLiteral("Echo"));
    EXPECT_EQ(Caption("lbGainBackupOut1"), QStringLiteral("LR"));
    EXPECT_EQ(Caption("lbAllMute"), QStringLiteral("Mic&&Music"));
    EXPECT_EQ(Main()->FindComponent<Label>(QStringLiteral("lbAllMute"))->text(), QStringLiteral("Mic&Music"));
    EXPECT_EQ(Caption("lbWorkingStatus"), QStringLiteral("Working Status : Memorize"));
    EXPECT_EQ(Item("Forget")->statusTip(),
              QStringLiteral("All the parameters will be return to the values which were saved in the preset."));

    Item("ChineseSimplified")->trigger();
    EXPECT_EQ(Main()->GetLanguage(), QStringLiteral("ChineseGB"));
    EXPECT_EQ(Caption("LanguageSel"), QStringLiteral("Language"));
    EXPECT_EQ(Caption("rzbMenuLink"), QStringLiteral("未连机"));
    EXPECT_NE(Caption("rzbMenuGain"), QStringLiteral("Gain"));
}

TEST_F(MenusTest, ChoosingTheCheckedLanguageDoesNotRelabel)
{
    Item("English")->trigger();
    Button("rzbMenuGain")->SetCaption(QStringLiteral("marker"));
    Item("English")->trigger();
    EXPECT_EQ(Caption("rzbMenuGain"), QStringLiteral("marker"));
    EXPECT_TRUE(Item("English")->isChecked());
}

TEST_F(MenusTest, TwoStateButtonsTakeTheKeyOfTheirState)
{
    Item("English")->trigger();
    EXPECT_EQ(Caption("rzbGateInA"), QStringLiteral("OFF"));
    EXPECT_EQ(Caption("rzbInvInA"), QStringLiteral("Normal"));
    EXPECT_EQ(Caption("rzbBalEffOut3"), QStringLiteral("Eff Off"));
    EXPECT_EQ(Caption("rzbEchoMode"), QStringLiteral("Mono"));
    EXPECT_EQ(Caption("lbEchoDelay"), QStringLiteral("Delay"));
    Button("rzbGateInA")->SetDown(true);
    Button("rzbInvInA")->SetDown(true);
    Button("rzbBalEffOut3")->SetDown(true);
    Button("rzbEchoMode")->SetDown(true);
    Main()->ChangeLanguage();
    EXPECT_EQ(Caption("rzbGateInA"), QStringLiteral("ON"));
    EXPECT_EQ(Caption("rzbInvInA"), QStringLiteral("Inverse"));
    EXPECT_EQ(Caption("rzbBalEffOut3"), QStringLiteral("Eff On"));
    EXPECT_EQ(Caption("rzbEchoMode"), QStringLiteral("Stereo"));
    EXPECT_EQ(Caption("lbEchoDelay"), QStringLiteral("LDelay"));
    EXPECT_EQ(Caption("lbEchoRepeat"), QStringLiteral("LRepeat"));
}

TEST_F(MenusTest, WorkingStatusLabelFollowsTheModel)
{
    Item("English")->trigger();
    Main()->GetUnit()->SetWorkStatus(2);
    Main()->ChangeLanguage();
    EXPECT_EQ(Caption("lbWorkingStatus"), QStringLiteral("Working Status : U01"));
    Main()->GetUnit()->SetWorkStatus(7);
    Main()->ChangeLanguage();
    EXPECT_EQ(Caption("lbWorkingStatus"), QStringLiteral("Working Status : U01")) << "another status leaves it";
}

TEST_F(MenusTest, ConnectClicksTheLinkButton)
{
    int clicks = 0;
    Button("rzbMenuLink")->OnClick = [&clicks](QObject*) { ++clicks; };
    Item("Connect")->trigger();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenusTest, ExitShowsTheConfirmationModally)
{
    bool shownModal = false;
    QTimer::singleShot(0, [&shownModal] {
        shownModal = fmExit->isVisible() && fmExit->isModal();
        fmExit->btnExitClick(nullptr);
    });
    Item("Exit")->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(fmExit->isVisible());
    EXPECT_TRUE(Main()->isVisible());
}

// The window that an item opens modally, closed again at once; null when
// the item opened none.
QWidget* ModalWindowOf(QAction* item)
{
    QWidget* shown = nullptr;
    QTimer::singleShot(0, [&shown] {
        shown = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(shown)) {
            dialog->reject();
        }
    });
    item->trigger();
    QCoreApplication::processEvents();
    return shown;
}

// Every item of the main menu and what it does without a processor: the
// window it opens modally (a help document's Chinese and English twin), or
// nothing here, for the reason given.
struct MenuItemCase {
    const char* item;
    const char* window;        // in a language that opens the Chinese help
    const char* englishWindow; // in one that opens the English help
};
const MenuItemCase kWindowItems[] = {
    {"Upload", "fmInformation", "fmInformation"}, // asks to connect first
    {"Download", "fmInformation", "fmInformation"},
    {"FactoryDefault", "fmInformation", "fmInformation"},
    {"Exit", "fmExit", "fmExit"},
    {"ConnectHelp", "fmLink", "fmLinkEnglish"},
    {"LockSetup", "fmLockSetup", "fmLockSetup"},
    {"WorkingStatusHelp", "fmWorkingStatus", "fmWorkingStatusEnglish"},
    {"InfraredCode", "fmIrCode", "fmIrCode"},
    {"Rs232Code", "fmRs232Code", "fmRs232CodeEnglish"},
    {"Block", "fmBlock", "fmBlock"},
    {"About", "fmAbout", "fmAbout"},
};
// Items that open no window of their own: the file dialogs (FileItemsWithoutAProcessor),
// the port scan (the connection tests), the working status and templates
// (sent to the processor), the language items, and the message list's item,
// which does nothing.
const char* const kOtherItems[] = {"Open", "Save", "Connect", "Memorize", "Forget", "U01", "Effect1", "Effect2",
                                   "Effect3", "Effect4", "Effect5", "MemoShow"};

// The menu's items that act (no submenu, no separator), in menu order.
QStringList ActingItems(const QList<QAction*>& actions)
{
    QStringList items;
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            continue;
        }
        if (a->menu() != nullptr) {
            items << ActingItems(a->menu()->actions());
        } else {
            items << a->objectName();
        }
    }
    return items;
}

// The tables above name every item of the menu, so that a new item is
// swept too.
TEST_F(MenusTest, EveryItemIsSwept)
{
    QStringList known;
    for (const MenuItemCase& c : kWindowItems) {
        known << QString::fromLatin1(c.item);
    }
    for (const char* item : kOtherItems) {
        known << QString::fromLatin1(item);
    }
    for (const TestLanguage& language : kTestLanguages) {
        known << QString::fromLatin1(language.menuItem);
    }
    for (const QString& item : ActingItems(Main()->menuBar()->actions())) {
        EXPECT_TRUE(known.contains(item)) << qPrintable(item) << " is in no table of this test";
    }
}

// Every item that opens a window opens it in every language, the help
// documents following the language's rule: only English opens the English
// twins, Traditional Chinese the Chinese ones. An item whose window is
// missing from the program's registration fails here.
TEST_F(MenusTest, EveryItemOpensItsWindowInEveryLanguage)
{
    for (const TestLanguage& language : kTestLanguages) {
        Item(language.menuItem)->trigger();
        for (const MenuItemCase& c : kWindowItems) {
            const char* window = language.englishHelp ? c.englishWindow : c.window;
            QWidget* expected = ProjectWindow(QString::fromLatin1(window));
            ASSERT_NE(expected, nullptr) << window << " is not registered";
            EXPECT_EQ(ModalWindowOf(Item(c.item)), expected) << language.name << ' ' << c.item;
            EXPECT_FALSE(expected->isVisible()) << window;
        }
    }
}

// Items whose windows are built later do nothing without their window;
// nothing needs a processor.
TEST_F(MenusTest, ItemsWithoutTheirWindowDoNothing)
{
    for (const char* name : {"MemoShow", "Effect2"}) {
        if (QWidget* opened = ModalWindowOf(Item(name))) {
            ADD_FAILURE() << name << " opened " << qPrintable(opened->objectName());
        }
    }
    EXPECT_TRUE(Main()->isVisible());
}

// The store and recall buttons open their preset lists modally, with or
// without a processor.
TEST_F(MenusTest, StoreAndRecallButtonsOpenTheirListsModally)
{
    for (const char* name : {"bStore", "bRecall"}) {
        QWidget* shown = nullptr;
        QTimer::singleShot(0, [&shown] {
            shown = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->reject();
        });
        Button(name)->Click();
        QCoreApplication::processEvents();
        const char* window = name == std::string_view("bStore") ? "fmStorePreset" : "fmRecallPreset";
        ASSERT_NE(ProjectWindow(QString::fromLatin1(window)), nullptr);
        EXPECT_EQ(shown, ProjectWindow(QString::fromLatin1(window))) << name;
        EXPECT_FALSE(shown != nullptr && shown->isVisible()) << name;
    }
    EXPECT_TRUE(Main()->isVisible());
}

// The file items without a processor: Open and Save ask for their file
// (and are cancelled here); Upload and Download ask to connect first.
TEST_F(MenusTest, FileItemsWithoutAProcessor)
{
    std::vector<TfmMain::TFileDialog> asked;
    Main()->SetFileDialogHook([&asked](TfmMain::TFileDialog kind) -> std::optional<std::string> {
        asked.push_back(kind);
        return std::nullopt;
    });
    for (const char* name : {"Open", "Save"}) {
        if (QWidget* opened = ModalWindowOf(Item(name))) {
            ADD_FAILURE() << name << " opened " << qPrintable(opened->objectName());
        }
    }
    EXPECT_EQ(asked, (std::vector{TfmMain::TFileDialog::odOpenPreset, TfmMain::TFileDialog::sdSavePreset}));
    QWidget* box = ProjectWindow(QStringLiteral("fmInformation"));
    for (const char* name : {"Upload", "Download"}) {
        EXPECT_EQ(ModalWindowOf(Item(name)), box) << name;
        const auto* label = box->findChild<Label*>(QStringLiteral("lbMessage"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), Main()->GetLangText(QStringLiteral("SID_INFO_CON_FIRST"))) << name;
    }
    EXPECT_EQ(asked.size(), 2u);
    Main()->SetFileDialogHook(nullptr);
}

// Without a processor the factory reset asks to connect first, in the
// message box.
TEST_F(MenusTest, FactoryDefaultWithoutAConnectionAsksToConnectFirst)
{
    QWidget* shown = nullptr;
    QString message;
    QTimer::singleShot(0, [&shown, &message] {
        shown = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QDialog*>(shown)) {
            if (auto* label = box->findChild<Label*>(QStringLiteral("lbMessage"))) {
                message = label->Caption();
            }
            box->reject();
        }
    });
    Item("FactoryDefault")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, ProjectWindow(QStringLiteral("fmInformation")));
    EXPECT_EQ(message, Main()->GetLangText(QStringLiteral("SID_INFO_CON_FIRST")));
}

// F10 opens the menu bar's first menu from the keyboard, as on other Linux
// desktops; the menus keep their texts, with no accelerators.
TEST_F(MenusTest, F10OpensTheFirstMenu)
{
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Main();
    QTest::keyClick(focus, Qt::Key_F10);
    Settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu open after F10";
    EXPECT_EQ(menu->menuAction(), Item("File"));
    QTest::keyClick(menu, Qt::Key_Escape);
    Settle();
    for (QAction* a : Main()->menuBar()->findChildren<QAction*>()) {
        EXPECT_FALSE(a->text().contains(QLatin1Char('&'))) << a->text().toStdString();
    }
}

} // namespace
