/*
 * Checks the input controls one at a time: when ComboBox, ValueBox and UpDown raise their change
 * events and what those events report, how ValueBox limits typing and reads a leading number, how
 * Label shows ampersands, how Timer starts and stops, and what ModalForm::ShowModal returns. Each
 * test calls TestApp() before making any widget. It then builds its controls on a parent QWidget
 * or on the stack and hooks lambdas to their events that count or log each call. Finally it drives
 * the controls by code or by simulated keys, wheel events and focus moves. Tests that send input
 * first assert ShowActive, so the window is shown and active before focus and key events reach the
 * control.
 */
#include "support_QtApp.h"
#include "widgets/ComboBox.h"
#include "widgets/Label.h"
#include "widgets/ModalForm.h"
#include "widgets/Timer.h"
#include "widgets/UpDown.h"
#include "widgets/ValueBox.h"

#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

TEST(ComboBox, ChangeFiresOnlyOnTheUsersChoice)
{
    TestApp();
    QWidget window;
    // The combo gets window as its parent, so window deletes it; no delete follows.
    auto* combo = new ComboBox(&window);
    combo->setGeometry(10, 10, 120, 24);
    int changes = 0;
    // Checks that the sender is the combo itself and counts calls. The count must stay 0 through
    // all the code-made changes below, so only user input may raise it.
    combo->OnChange = [&](QObject* s) {
        EXPECT_EQ(s, combo);
        ++changes;
    };
    combo->SetItems({"BW -6", "BL -6", "BW -12"});
    combo->SetItemIndex(1);
    combo->SetText("BW -12");
    combo->SetItemIndex(7); // out of range: no item
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(changes, 0);

    // Index 0 is set before the key press, so Key_Down moves one item to index 1 ("BL -6"), and
    // this single user choice brings the count to 1.
    combo->SetItemIndex(0);
    ASSERT_TRUE(ShowActive(&window));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->Text(), "BL -6");
}

TEST(ComboBox, HandledWheelLeavesTheItem)
{
    TestApp();
    QWidget window;
    auto* combo = new ComboBox(&window);
    combo->setGeometry(10, 10, 120, 24);
    combo->SetItems({" Peak ", " Low Shelf "});
    combo->SetItemIndex(0);
    int changes = 0;
    combo->OnChange = [&](QObject*) { ++changes; };
    // Marks every wheel step as handled; the item and the change count must then stay as they
    // were, so a handled wheel never reaches the combo's own scrolling.
    combo->OnMouseWheel = [](QObject*, int, bool& handled) { handled = true; };
    ASSERT_TRUE(ShowActive(&window));
    // One wheel notch (120 eighths of a degree, negative y) at a point inside the combo, given in
    // local and global coordinates.
    QWheelEvent wheel(QPointF(20, 10), combo->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(changes, 0);
}

TEST(ComboBox, TextWithNoItemShowsAsPlaceholder)
{
    TestApp();
    ComboBox combo;
    combo.SetItems({"BW -6", "LK -24"});
    combo.SetText("LK -24");
    EXPECT_EQ(combo.ItemIndex(), 1);
    // The index is cleared first, so the following SetText, whose text matches no item, leaves the
    // index at -1 while Text() still reads the text back.
    combo.SetItemIndex(-1);
    combo.SetText("free text");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "free text");
}

TEST(ValueBox, ChangeOnCodeAndTypingEnterAndExit)
{
    TestApp();
    QWidget window;
    auto* box = new ValueBox(&window);
    auto* other = new ValueBox(&window);
    box->setGeometry(10, 10, 100, 24);
    other->setGeometry(10, 40, 100, 24);
    std::vector<QString> log;
    // Logs the text as it is at each event, so every intermediate text shows in order.
    box->OnChange = [&](QObject*) { log.push_back("change " + box->Text()); };
    // Return is logged and key is then set to 0; no change entry follows "enter" in the expected
    // log.
    box->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return) {
            log.push_back("enter");
            key = 0;
        }
    };
    box->OnExit = [&](QObject*) { log.push_back("exit"); };
    // A SetText from code raises OnChange too, which gives the first log entry.
    box->SetText("1.00KHz");
    ASSERT_TRUE(ShowActive(&window));
    box->setFocus();
    // With all selected, "2" replaces "1.00KHz" and "k" is then appended: one change per key, "2"
    // and then "2k".
    box->selectAll();
    QTest::keyClicks(box, "2k");
    QTest::keyClick(box, Qt::Key_Return);
    // Moving the focus to the second box raises OnExit, the last log entry.
    other->setFocus();
    EXPECT_EQ(log, (std::vector<QString>{"change 1.00KHz", "change 2", "change 2k", "enter", "exit"}));
}

TEST(ValueBox, MaxLengthLimitsTypingOnly)
{
    TestApp();
    QWidget window;
    auto* box = new ValueBox(&window);
    box->SetMaxLength(5);
    box->SetText("  +0.0dB"); // longer texts from code stay whole
    EXPECT_EQ(box->Text(), "  +0.0dB");
    ASSERT_TRUE(ShowActive(&window));
    box->setFocus();
    box->selectAll();
    // Against a limit of 5, the typed "-12.50" keeps its first five characters, "-12.5"; the sixth
    // key is refused.
    QTest::keyClicks(box, "-12.50");
    EXPECT_EQ(box->Text(), "-12.5");
}

// A text set by code may be longer than the typing limit ("20.16KHz" is
// 8 characters against 7); typing never makes it longer than the limit,
// while deleting and then typing up to the limit still work.
struct LengthCase {
    const char* name;
    // edit acts on the focused box with its caret at the end; result is the text expected
    // afterwards.
    std::function<void(ValueBox*)> edit;
    const char* result;
};

// gtest prints a parameter through PrintTo, so a failure shows the case's name instead of its raw
// bytes.
void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypingLimit : public testing::TestWithParam<LengthCase> {};

TEST_P(TypingLimit, HoldsWhateverTheStartingText)
{
    TestApp();
    QWidget window;
    auto* box = new ValueBox(&window);
    box->SetMaxLength(7);
    box->SetText(QStringLiteral("20.16KHz"));
    ASSERT_EQ(box->Text(), QStringLiteral("20.16KHz"));
    ASSERT_TRUE(ShowActive(&window));
    box->setFocus();
    // Every edit starts from the caret at the end; for example, two Backspaces then remove "Hz".
    box->MoveCaretToEnd();
    GetParam().edit(box);
    EXPECT_EQ(box->Text(), QString::fromLatin1(GetParam().result));
}

// The last argument names each instance after its name field, for example
// ValueBox/TypingLimit.TypedAtTheEnd; these names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    ValueBox, TypingLimit,
    testing::Values(
        LengthCase{"TypedAtTheEnd", [](ValueBox* b) { QTest::keyClicks(b, "12345"); }, "20.16KHz"},
        LengthCase{"TypedAtTheStart",
                   [](ValueBox* b) {
                       // The text already has 8 characters against a limit of 7, so a key typed at
                       // the start is refused, just as one typed at the end.
                       b->home(false);
                       QTest::keyClicks(b, "9");
                   },
                   "20.16KHz"},
        LengthCase{"OneCharacterReplaced",
                   [](ValueBox* b) {
                       // Replacing one selected character would keep 8 characters, and the
                       // expected text shows that this key is refused too.
                       b->setSelection(0, 1);
                       QTest::keyClicks(b, "3");
                   },
                   "20.16KHz"},
        LengthCase{"DeletedThenTypedUpToTheLimit",
                   [](ValueBox* b) {
                       // Two Backspaces leave "20.16K" (6 characters), so only "a" of "abc" fits
                       // the limit of 7, giving "20.16Ka".
                       QTest::keyClick(b, Qt::Key_Backspace);
                       QTest::keyClick(b, Qt::Key_Backspace);
                       QTest::keyClicks(b, "abc");
                   },
                   "20.16Ka"},
        LengthCase{"AllReplaced",
                   [](ValueBox* b) {
                       // With all selected, typing starts from empty and stops at seven
                       // characters: "1234567".
                       b->selectAll();
                       QTest::keyClicks(b, "1234567890");
                   },
                   "1234567"}),
    [](const testing::TestParamInfo<LengthCase>& i) { return std::string(i.param.name); });

TEST(ValueBox, LeadingNumber)
{
    TestApp();
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Leading spaces, a plus sign and a missing integer part are all read. Text with no leading
    // digits, including an empty string or a lone "-", gives false and 0.0.
    const Case cases[] = {
        {"-3.5dB", true, -3.5}, {" 19.7Hz", true, 19.7}, {"+12", true, 12.0}, {".5", true, 0.5},
        {"abc", false, 0.0},    {"", false, 0.0},        {"-", false, 0.0},
    };
    ValueBox box;
    for (const Case& c : cases) {
        box.SetText(c.text);
        // ok starts as the opposite of the expected flag, so the check proves that FloatValue
        // writes it rather than leaving it unchanged.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(box.FloatValue(&ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(UpDown, ChangingExComesBeforeEveryMoveAndMayRefuse)
{
    TestApp();
    UpDown ud;
    ud.SetRange(-120, 0);
    std::vector<int> seen;
    bool allow = true;
    // Records each proposed position and refuses the move whenever allow is false.
    ud.OnChangingEx = [&](QObject*, bool& allowChange, int newValue, int) {
        seen.push_back(newValue);
        EXPECT_NE(ud.Position(), newValue); // raised before the move
        allowChange = allow;
    };
    ud.SetPosition(-1);
    ud.SetPosition(-1);   // no move, no event
    ud.SetPosition(-500); // held at the minimum
    ud.Step(+1);
    allow = false;
    ud.Step(+1);
    // Trace: -1 is proposed; the repeated -1 is no move and raises nothing; -500 is held to -120
    // before the event; Step(+1) proposes -119 and is allowed; the next step proposes -118 and is
    // refused, so the position stays at -119.
    EXPECT_EQ(seen, (std::vector<int>{-1, -120, -119, -118}));
    EXPECT_EQ(ud.Position(), -119);
}

TEST(Label, DoubleAmpersandShowsOnce)
{
    TestApp();
    Label label;
    // The caption is kept as given, while the shown text turns "&&" into one "&". ShownText also
    // drops a lone "&", as in "&File".
    label.SetCaption("Mic&&Music");
    EXPECT_EQ(label.text(), "Mic&Music");
    EXPECT_EQ(label.Caption(), "Mic&&Music");
    EXPECT_EQ(Label::ShownText("&File"), "File");
}

TEST(Timer, EnabledStartsOnceAndTicksUntilSwitchedOff)
{
    TestApp();
    // No parent and, as the comment below implies, a 5-millisecond interval.
    Timer timer(nullptr, 5);
    int ticks = 0;
    timer.OnTimer = [&](QObject* s) {
        EXPECT_EQ(s, &timer);
        // The timer is switched off from inside its third tick, which must stop all further ticks.
        if (++ticks == 3) {
            timer.SetEnabled(false);
        }
    };
    timer.SetEnabled(true);
    // A second SetEnabled(true) must not start a second run; the final count of 3 shows that only
    // one ran.
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    // Waits for the ticks rather than for a fixed time, so a loaded machine
    // cannot make the count short; then checks that no fourth tick follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 30000));
    // A precise timer of ours due six intervals on fires after every tick
    // that a timer still running would have had by then.
    QObject guard;
    bool later = false;
    QTimer::singleShot(30, Qt::PreciseTimer, &guard, [&later] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&later] { return later; }, 30000));
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.Enabled());
}

namespace {
// Counts each FormShow call, so the test can check that each ShowModal shows the form once.
class CountingForm : public ModalForm {
public:
    int shows = 0;

protected:
    void FormShow() override { ++shows; }
};
} // namespace

TEST(ModalForm, ShowModalReturnsTheResultOfTheButtonOrCancel)
{
    TestApp();
    CountingForm form;
    // Queued with zero delay, the result is set only after ShowModal's loop is running; ShowModal
    // then returns mrOk.
    QTimer::singleShot(0, &form, [&] { form.SetModalResult(ModalForm::mrOk); });
    EXPECT_EQ(form.ShowModal(), ModalForm::mrOk);
    // Closing the form without setting a result ends ShowModal with mrCancel.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), ModalForm::mrCancel);
    EXPECT_EQ(form.shows, 2);
    EXPECT_FALSE(form.isVisible());
}
