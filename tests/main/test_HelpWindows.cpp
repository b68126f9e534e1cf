// The help windows as the program makes them at start-up and opens them
// from its menus: where they open, and what their figures show of the
// program itself.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "dialogs/LinkDocFigures.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_MainWindow.h"
#include "TestLanguages.h"

namespace {

using HelpWindows = MainWindowTest;

// The connection help opens over the main window wherever that stands,
// not in the middle of the screen: the user comes to it from the window.
TEST_F(HelpWindows, ConnectionHelpOpensCentredOnTheMainWindow)
{
    const QRect screen = Main()->screen()->availableGeometry();
    Main()->move(screen.topLeft() + QPoint(20, 20));
    Settle();
    const QPoint mainCentre = Main()->frameGeometry().center();
    ASSERT_GT((mainCentre - screen.center()).manhattanLength(), 200) << "the test needs the window off the screen's centre";

    for (const TestLanguage& language : kTestLanguages) {
        SCOPED_TRACE(language.name);
        ChooseLanguage(language.menuItem);
        const char* window = language.englishHelp ? "fmLinkEnglish" : "fmLink";
        QWidget* shown = nullptr;
        QPoint centre;
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(shown)) {
                centre = dialog->frameGeometry().center();
                dialog->reject();
            }
        });
        Item("ConnectHelp")->trigger();
        Settle();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, ProjectWindow(QString::fromLatin1(window)));
        EXPECT_LE((centre - mainCentre).manhattanLength(), 2)
            << "centred at " << centre.x() << ',' << centre.y() << ", the main window at " << mainCentre.x() << ','
            << mainCentre.y();
    }
}

// The Connect menu figure of the connection help draws the program's own
// menu bar: the visible top-level menus in order, with the captions of the
// language, every one inside the drawn window, and the open Connect menu
// with the items the program shows before it is connected. A language that
// opens documents written in another draws that one's menu bar.
TEST_F(HelpWindows, ConnectMenuFigureDrawsTheProgramsMenuBar)
{
    for (const TestLanguage& language : kTestLanguages) {
        if (!language.helpInIt) {
            continue;
        }
        SCOPED_TRACE(language.name);
        ChooseLanguage(language.menuItem);
        const DocLanguage document = language.englishHelp ? DocLanguage::English : DocLanguage::Chinese;
        QStringList menus;
        for (QAction* a : Main()->menuBar()->actions()) {
            if (a->isVisible()) {
                menus << a->text();
            }
        }
        QStringList connectItems;
        const QMenu* link = Item("Link")->menu();
        ASSERT_NE(link, nullptr);
        for (QAction* a : link->actions()) {
            if (a->isVisible() && !a->isSeparator()) {
                connectItems << a->text();
            }
        }

        const LinkDocFigures::MenuBarPicture picture = LinkDocFigures::MenuBar(document);
        QStringList drawn;
        for (const auto& [caption, place] : picture.Menus) {
            drawn << caption;
            EXPECT_TRUE(picture.Bar.contains(place)) << qPrintable(caption) << " stands outside the menu bar";
            EXPECT_TRUE(picture.Window.contains(place)) << qPrintable(caption) << " stands outside the window";
        }
        const QString separator = QStringLiteral(" | ");
        EXPECT_EQ(drawn.join(separator).toStdString(), menus.join(separator).toStdString());
        EXPECT_EQ(picture.ConnectItems.join(separator).toStdString(), connectItems.join(separator).toStdString());
    }
}

} // namespace
