// What is not on screen takes no input: on every page, the keyboard and the
// wheel reach only the controls of the page in front and of the window's
// frame, so no key changes (and sends) a value the user cannot see.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "main/FMain.h"
#include "support_ChannelPage.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"

namespace {

// One page under test: name gives the test's name and its printed form, and page is the page index
// the window uses, kGainPage or a channel number.
struct PageCase {
    const char* name;
    int page;
};

// GoogleTest calls this to print the parameter, so a failure names the page instead of dumping the
// struct's bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class KeyboardSafetyTest : public EqPageTest, public testing::WithParamInterface<PageCase> {
protected:
    static QString PageSuffix(int page)
    {
        // Gives the suffix that the page's object names end with, such as "Gain" for the gain
        // page.
        return page == TfmMain::kGainPage ? QStringLiteral("Gain") : TfmMain::ChannelSuffix(page);
    }

    // The page whose group holds the widget, or "" for the window's frame.
    static QString PageOf(const QWidget* w)
    {
        // Walks up the parents, so the nearest enclosing rzgFft or rzgParam group decides the
        // page, and a widget with neither above it belongs to the frame.
        for (; w != nullptr; w = w->parentWidget()) {
            const QString name = w->objectName();
            for (const char* prefix : {"rzgFft", "rzgParam"}) {
                if (name.startsWith(QLatin1String(prefix))) {
                    // Keeps what follows the prefix, e.g. "rzgParamOut1" gives "Out1".
                    return name.mid(int(qstrlen(prefix)));
                }
            }
        }
        return {};
    }

    static std::string Describe(const QWidget* w)
    {
        return w == nullptr ? std::string("(none)")
                            : (w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                                         : w->objectName().toStdString()) +
                                  " on page \"" + PageOf(w).toStdString() + "\"";
    }

    bool OnPageOrFrame(const QWidget* w, int page) const
    {
        const QString p = PageOf(w);
        // An empty page means the frame, whose controls are reachable from every page.
        return p.isEmpty() || p == PageSuffix(page);
    }

    // A wheel turn as the window system delivers it: to the window, which
    // hands it to the control under the pointer.
    void WheelAt(const QPoint& windowPos, int delta)
    {
        // Sending to the QWindow instead of the widget lets Qt pick the receiver under the
        // pointer, so a hidden control reached by position shows up here.
        QWindow* window = Main()->windowHandle();
        const QPointF global = window->mapToGlobal(windowPos);
        // A delta of 120 is one wheel notch.
        QWheelEvent wheel(windowPos, global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
    }
};

TEST_P(KeyboardSafetyTest, KeysAndWheelReachOnlyThePageInFrontAndTheFrame)
{
    const int page = GetParam().page;
    // Clicking the page's menu button brings that page in front.
    Find<BitmapButton>(QStringLiteral("rzbMenu") + PageSuffix(page))->Click();
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    // The Tab walk starts on a frame button, so no page control holds focus before the walk.
    auto* start = Find<BitmapButton>(QStringLiteral("rzbMenuGain"));
    start->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), start);
    // Clears the recorded commands, so any growth of sent below comes from these keys.
    ClearSent();

    const Qt::Key keys[] = {Qt::Key_PageUp, Qt::Key_Up,   Qt::Key_Right, Qt::Key_Home,
                            Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Left, Qt::Key_End};
    std::vector<QWidget*> reached;
    int pageControls = 0;
    // The walk stops once Tab returns to a widget already reached, which closes the focus chain;
    // 1000 steps bound a chain that never repeats.
    for (int step = 0; step < 1000; ++step) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (std::find(reached.begin(), reached.end(), w) != reached.end()) {
            break;
        }
        reached.push_back(w);
        ASSERT_TRUE(OnPageOrFrame(w, page) && w->isVisible()) << "Tab reached " << Describe(w);
        if (!PageOf(w).isEmpty()) {
            ++pageControls;
        }
        // Both directions and both ends are pressed, so a control already at one limit still
        // moves.
        for (Qt::Key key : keys) {
            const std::size_t before = Main()->sent.size();
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target, key);
            EXPECT_TRUE(Main()->sent.size() == before || OnPageOrFrame(target, page))
                << "a key on " << Describe(target) << " sent a command";
        }
    }
    // Without these checks, a Tab walk that reaches no page control would pass unnoticed.
    EXPECT_GT(pageControls, 0) << "Tab reaches the controls of the page in front";
    EXPECT_FALSE(Main()->sent.empty()) << "keys change the controls of the page in front";

    // The wheel over every control of every page, those behind included,
    // reaches only what is in front.
    for (QWidget* w : Main()->findChildren<QWidget*>()) {
        // Frame controls are skipped, and so are controls that take no focus.
        if (PageOf(w).isEmpty() || w->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        // childAt finds the widget actually on top at a control's centre, which differs from the
        // control itself when its page is behind.
        const QPoint at = w->mapTo(Main(), w->rect().center());
        QWidget* under = Main()->childAt(at);
        const std::size_t before = Main()->sent.size();
        // One notch up, then two down, so the value moves even when it starts at a limit.
        WheelAt(at, 120);
        WheelAt(at, -240);
        // under is null when no child lies at that point, and then any command sent fails the
        // check.
        EXPECT_TRUE(Main()->sent.size() == before || (under != nullptr && OnPageOrFrame(under, page)))
            << "the wheel over " << Describe(w) << " sent a command through " << Describe(under);
    }
}

// The lambda names each instance after its PageCase, e.g.
// EveryPage/KeyboardSafetyTest.KeysAndWheelReachOnlyThePageInFrontAndTheFrame/Music.
INSTANTIATE_TEST_SUITE_P(EveryPage, KeyboardSafetyTest,
                         testing::Values(PageCase{"Gain", TfmMain::kGainPage}, PageCase{"Music", 1},
                                         PageCase{"Mic", 0}, PageCase{"Effect", 6}, PageCase{"Main", 2},
                                         PageCase{"Centre", 3}, PageCase{"Subwoofer", 4}, PageCase{"Aux", 5}),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
