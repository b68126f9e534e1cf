// The three confirmations and the message box as a user meets them: only
// their own buttons close them, and the message box's text reads on its
// background as the confirmations' questions do.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>

#include "dialogs/FInformation.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "support_MainWindow.h"
#include "TestLanguages.h"
#include "widgets/BitmapButton.h"
#include "widgets/Component.h"
#include "widgets/Label.h"
#include "widgets/ModalForm.h"

namespace {

// Relative luminance and contrast ratio of two colours, as used to judge
// whether text reads on its background (4.5 and more reads easily).
double Luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text of a label as drawn in its window: the commonest colour of its
// area is the background, the colour that stands out most from it the ink.
struct Ink {
    QRgb background = 0;
    QRgb text = 0;
};

Ink InkOf(const QImage& window, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[window.pixel(x, y)];
        }
    }
    Ink ink;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            ink.background = colour;
        }
    }
    double best = 0;
    for (const auto& [colour, count] : counts) {
        const double c = Contrast(colour, ink.background);
        if (c > best) {
            best = c;
            ink.text = colour;
        }
    }
    return ink;
}

class MessageWindows : public MainWindowTest {
protected:
    QString Text(const char* key) const { return Main()->GetLangText(QString::fromLatin1(key)); }

    static QImage Picture(QWidget* window)
    {
        window->show();
        Settle();
        QImage picture = window->grab().toImage();
        window->hide();
        return picture;
    }
    static QRect AreaOf(QWidget* window, const char* label)
    {
        const auto* l = FindComponent<Label>(window, QString::fromLatin1(label));
        EXPECT_NE(l, nullptr) << label;
        return l == nullptr ? QRect() : QRect(l->mapTo(window, QPoint(0, 0)), l->size());
    }
};

// The message box carries every error the program reports: its message is
// light text on the same dark background as the confirmations' questions.
TEST_F(MessageWindows, MessageBoxTextReadsLikeTheConfirmations)
{
    for (const char* language : TestLanguageItems()) {
        SCOPED_TRACE(language);
        ChooseLanguage(language);
        fmInformation->lbMessage->SetCaption(Text("SID_INFO_ERROR_VERSION"));
        QWidget* box = ProjectWindow(QStringLiteral("fmInformation"));
        QWidget* confirmation = ProjectWindow(QStringLiteral("fmExit"));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(confirmation, nullptr);
        const QImage boxPicture = Picture(box);
        const QImage confirmationPicture = Picture(confirmation);

        const Ink message = InkOf(boxPicture, AreaOf(box, "lbMessage"));
        const Ink question = InkOf(confirmationPicture, AreaOf(confirmation, "lbExit"));
        EXPECT_GE(Contrast(message.text, message.background), 4.5)
            << std::hex << "text " << message.text << " on " << message.background;
        EXPECT_GT(Luminance(message.text), Luminance(message.background)) << "light text on a dark fill";
        EXPECT_EQ(message.background, question.background) << "the same fill as the confirmations";
        EXPECT_EQ(boxPicture.pixel(2, 2), confirmationPicture.pixel(2, 2)) << "the same window colour";
    }
}

// Each window, the button that ends it as Cancel (or OK in the message box).
struct ButtonOnlyCase {
    const char* window;
    const char* button;
};

void PrintTo(const ButtonOnlyCase& c, std::ostream* os)
{
    *os << c.window << ' ' << c.button;
}

class ClosedOnlyByButtons : public MessageWindows, public testing::WithParamInterface<ButtonOnlyCase> {};

// Shown modally as the program shows them, Escape and the window system's
// close request leave the window up; its own button then ends it.
TEST_P(ClosedOnlyByButtons, EscapeAndTheCloseBoxDoNothing)
{
    auto* form = dynamic_cast<ModalForm*>(ProjectWindow(QString::fromLatin1(GetParam().window)));
    ASSERT_NE(form, nullptr);
    auto* button = FindComponent<BitmapButton>(form, QString::fromLatin1(GetParam().button));
    ASSERT_NE(button, nullptr);

    QWidget* shown = nullptr;
    bool upAfterEscape = false;
    bool upAfterCloseRequest = false;
    QTimer::singleShot(0, form, [&] {
        shown = QApplication::activeModalWidget();
        QWidget* focus = form->focusWidget() != nullptr ? form->focusWidget() : form;
        QTest::keyClick(focus, Qt::Key_Escape);
        Settle();
        upAfterEscape = form->isVisible();
        RequestCloseFromWindowSystem(form);
        Settle();
        upAfterCloseRequest = form->isVisible();
        button->Click();
    });
    const int result = ShowModal(form);

    EXPECT_EQ(shown, form);
    EXPECT_TRUE(upAfterEscape) << "Escape closed the window";
    EXPECT_TRUE(upAfterCloseRequest) << "the close box closed the window";
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(result, QLatin1String(GetParam().button) == QLatin1String("btnOK") ? ModalForm::mrOk : ModalForm::mrCancel);
    EXPECT_EQ(Main()->GetExitConfirmed(), 0) << "nothing lets the program end";
    EXPECT_TRUE(Main()->isVisible());
}

const ButtonOnlyCase kButtonOnlyCases[] = {
    {"fmExit", "btnCancel"},
    {"fmPeqRst", "btnCancel"},
    {"fmFactory", "bnCancel"},
    {"fmInformation", "btnOK"},
};

INSTANTIATE_TEST_SUITE_P(Windows, ClosedOnlyByButtons, testing::ValuesIn(kButtonOnlyCases),
    [](const testing::TestParamInfo<ButtonOnlyCase>& info) { return std::string(info.param.window); });

// While the quit confirmation is up after a close request of the main
// window, Escape and the close box leave both windows up and the program
// running; Cancel then keeps it running.
TEST_F(MessageWindows, QuitConfirmationAfterTheMainWindowsCloseBox)
{
    QWidget* exit = ProjectWindow(QStringLiteral("fmExit"));
    ASSERT_NE(exit, nullptr);
    RequestCloseFromWindowSystem(Main());
    Settle();
    ASSERT_TRUE(exit->isVisible());
    QTest::keyClick(exit, Qt::Key_Escape);
    RequestCloseFromWindowSystem(exit);
    Settle();
    EXPECT_TRUE(exit->isVisible());
    EXPECT_TRUE(Main()->isVisible());
    FindComponent<BitmapButton>(exit, QStringLiteral("btnCancel"))->Click();
    Settle();
    EXPECT_FALSE(exit->isVisible());
    EXPECT_TRUE(Main()->isVisible());
    EXPECT_EQ(Main()->GetExitConfirmed(), 0);
}

// The windows that only inform: Enter presses their OK, wherever the focus
// is in them.
class EnterPressesOk : public MessageWindows, public testing::WithParamInterface<const char*> {};

TEST_P(EnterPressesOk, EnterClosesTheWindowWithOk)
{
    auto* form = dynamic_cast<ModalForm*>(ProjectWindow(QString::fromLatin1(GetParam())));
    ASSERT_NE(form, nullptr);
    auto* ok = FindComponent<BitmapButton>(form, QStringLiteral("btnOK"));
    ASSERT_NE(ok, nullptr);
    for (const bool onTheWindow : {false, true}) {
        SCOPED_TRACE(onTheWindow ? "Enter on the window" : "Enter on the focused control");
        bool closedByEnter = false;
        QTimer::singleShot(0, form, [&] {
            QWidget* focus = form->focusWidget();
            QTest::keyClick(onTheWindow || focus == nullptr ? form : focus, Qt::Key_Return);
            Settle();
            closedByEnter = !form->isVisible();
            if (!closedByEnter) {
                ok->Click();
            }
        });
        const int result = ShowModal(form);
        EXPECT_TRUE(closedByEnter);
        EXPECT_EQ(result, ModalForm::mrOk);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EnterPressesOk, testing::Values("fmInformation", "fmAbout", "fmBbeInformation"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The confirmations of a destructive action: they open with the focus on
// Cancel, no button is pressed by Enter on the window (no default button),
// and Enter or Space press the button that has the focus.
struct ConfirmationCase {
    const char* window;
    const char* cancel;
};

void PrintTo(const ConfirmationCase& c, std::ostream* os) { *os << c.window; }

class ConfirmationKeys : public MessageWindows, public testing::WithParamInterface<ConfirmationCase> {};

TEST_P(ConfirmationKeys, EnterAndSpacePressTheFocusedButtonAndNothingIsDefault)
{
    auto* form = dynamic_cast<ModalForm*>(ProjectWindow(QString::fromLatin1(GetParam().window)));
    ASSERT_NE(form, nullptr);
    auto* cancel = FindComponent<BitmapButton>(form, QString::fromLatin1(GetParam().cancel));
    ASSERT_NE(cancel, nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        QWidget* focusAtShow = nullptr;
        bool upAfterEnterOnTheWindow = false;
        bool closedByKey = false;
        QTimer::singleShot(0, form, [&] {
            focusAtShow = form->focusWidget();
            QTest::keyClick(form, Qt::Key_Return);
            Settle();
            upAfterEnterOnTheWindow = form->isVisible();
            QTest::keyClick(form->focusWidget() != nullptr ? form->focusWidget() : form, key);
            Settle();
            closedByKey = !form->isVisible();
            if (!closedByKey) {
                cancel->Click();
            }
        });
        ShowModal(form);
        EXPECT_EQ(focusAtShow, cancel) << "the focus starts on Cancel";
        EXPECT_TRUE(upAfterEnterOnTheWindow) << "Enter on the window pressed a default button";
        EXPECT_TRUE(closedByKey) << "the key did not press the focused Cancel";
        EXPECT_EQ(Main()->GetExitConfirmed(), 0);
        EXPECT_TRUE(Main()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ConfirmationKeys,
    testing::Values(ConfirmationCase{"fmExit", "btnCancel"}, ConfirmationCase{"fmPeqRst", "btnCancel"},
                    ConfirmationCase{"fmFactory", "bnCancel"}),
    [](const testing::TestParamInfo<ConfirmationCase>& info) { return std::string(info.param.window); });

// Tab moves to OK, and Enter then confirms: the keys press what has the
// focus, and the focus is back on Cancel the next time the window opens.
TEST_F(MessageWindows, EnterOnTheFocusedOkConfirmsAndTheNextShowingStartsOnCancel)
{
    auto* form = dynamic_cast<ModalForm*>(ProjectWindow(QStringLiteral("fmPeqRst")));
    ASSERT_NE(form, nullptr);
    auto* ok = FindComponent<BitmapButton>(form, QStringLiteral("btnOK"));
    auto* cancel = FindComponent<BitmapButton>(form, QStringLiteral("btnCancel"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    QWidget* focusAfterTab = nullptr;
    QTimer::singleShot(0, form, [&] {
        QTest::keyClick(form->focusWidget() != nullptr ? form->focusWidget() : form, Qt::Key_Tab);
        focusAfterTab = form->focusWidget();
        QTest::keyClick(focusAfterTab != nullptr ? focusAfterTab : form, Qt::Key_Return);
        Settle();
        if (form->isVisible()) {
            cancel->Click();
        }
    });
    EXPECT_EQ(ShowModal(form), ModalForm::mrOk);
    EXPECT_EQ(focusAfterTab, ok);

    QWidget* focusAtShow = nullptr;
    QTimer::singleShot(0, form, [&] {
        focusAtShow = form->focusWidget();
        cancel->Click();
    });
    ShowModal(form);
    EXPECT_EQ(focusAtShow, cancel);
}

} // namespace
