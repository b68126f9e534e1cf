/*
 * Exercises the band table control TMyPEQHpLp through its typed-text parsers and formatters, its
 * setters and bounds, simulated mouse, key and wheel events, its row layout and its accessibility
 * interfaces. A global environment installs the table's accessibility once, before any test runs.
 * TableWindow builds a table inside a parent window next to a second ValueBox that can take the
 * focus away, and it counts the OnChange and OnEditMouseDown callbacks the table raises. Tests
 * that commit an edit by leaving it first make that window active with ShowActive. The last test
 * saves a picture of a filled-in table under ScreenshotDir.
 */
#include "controls/IndexScales.h"
#include "controls/MyPEQHpLp.h"
#include "controls/MyPEQHpLpAccessible.h"
#include "widgets/Accessibility.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Label.h"
#include "widgets/ValueBox.h"
#include "TestApp.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// The band table's accessibility goes in before the first test, as the
// program installs it at start-up; the application and the widgets'
// accessibility are the test support's (TestApp.h).
class BandTableAccessibility : public testing::Environment {
public:
    // gtest calls this once before the first test, so every test, including the ones that query
    // accessible interfaces, sees the table's accessibility already installed.
    void SetUp() override
    {
        TestApp();
        InstallBandTableAccessibility();
    }
};
// AddGlobalTestEnvironment takes ownership of the environment. Keeping the returned pointer in a
// namespace-scope constant makes the registration run during static initialisation, which is why
// it is marked maybe_unused.
[[maybe_unused]] testing::Environment* const bandTableAccessibility =
    testing::AddGlobalTestEnvironment(new BandTableAccessibility);

// Sends the press and then the release with sendEvent, which delivers synchronously, so the widget
// has handled both before the function returns. The text is the character the key produces, and
// stays empty for keys such as Return.
void SendKey(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Qt's key codes for letters equal the upper-case character codes, so toUpper gives the key. The
// original character, for example the lower-case 'k' in "1k", goes in as the event text.
void TypeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        SendKey(w, c.toUpper().unicode(), QString(c));
    }
}

// The default point (5, 5) lies inside any of the table's controls. The global position comes from
// the same point, so press and release agree; the release reports no buttons held.
void Click(QWidget* w, QPoint at = {5, 5})
{
    const QPointF global = w->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Qt sends focus-in and focus-out only inside the active window, so a test that commits an edit by
// leaving it needs this first. Polls events in 20 ms slices for at most 30 seconds and returns
// whether activation happened, so the caller can ASSERT on it.
bool ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QElapsedTimer t;
    t.start();
    while (!window->isActiveWindow() && t.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return window->isActiveWindow();
}

// The environment variable wins when it is set; otherwise the path is taken relative to the test
// executable's directory.
QString ScreenshotDir()
{
    QString dir = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        // The test runs from <build>/tests/controls.
        dir = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../screenshots"));
    }
    return dir;
}

// A band table as a channel page sets it up, inside a window with one other
// control to take the focus; OnChange and OnEditMouseDown are counted.
struct TableWindow {
    // changes and mouseDownRows are declared before window, so they are destroyed after it and are
    // still alive while the window deletes the table and its callbacks.
    int changes = 0;
    std::vector<int> mouseDownRows;
    QWidget window;
    // The window owns the table as its Qt parent; this raw pointer is never deleted here.
    TMyPEQHpLp* table;
    // Members initialise in declaration order, so this is created after table. It gives Enter a
    // place to move the focus to, so that an edit loses the focus and commits its text.
    ValueBox* elsewhere = new ValueBox(&window);

    explicit TableWindow(int rows = 11)
        : table(new TMyPEQHpLp(&window, rows))
    {
        window.resize(560, 320);
        // As a window layout does: the margin is only stored, so it comes
        // before the size; the rows are laid out as the first paint does.
        table->SetTopBottomSpace(8);
        // Height 261 with the margin of 8 gives the row step the layout test expects: (261 − 8 −
        // 16) / 11 = 237 / 11 = 21 pixels in integer division.
        table->setGeometry(0, 0, 536, 261);
        table->RePaint();
        table->SetEditBackColor(Qt::white);
        table->SetBypassBackColor(ColorFromTColor(0xC0C0C0));
        elsewhere->setGeometry(0, 280, 100, 24);
        // Each callback checks that the sender is the table itself, so an event raised with a
        // child control as the sender fails the test.
        table->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, table);
            ++changes;
        };
        // Records GetNowIndex at the moment of the press, which shows whether the pressed row was
        // already current when the event was raised.
        table->OnEditMouseDown = [this](QObject* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            EXPECT_EQ(sender, table);
            mouseDownRows.push_back(table->GetNowIndex());
        };
    }

    // Types text into an edit and confirms it with Enter or by leaving it;
    // returns the number of change events that the entry raised.
    int Enter(ValueBox* edit, const QString& text, bool withEnterKey)
    {
        elsewhere->setFocus(); // takes whatever edit had the focus before
        // Counting starts after the first focus move, so an earlier edit that commits on losing
        // the focus is not charged to this entry.
        const int before = changes;
        edit->setFocus();
        // Selecting everything first makes the typed text replace the shown value instead of being
        // inserted into it.
        edit->selectAll();
        TypeText(edit, text);
        if (withEnterKey) {
            SendKey(edit, Qt::Key_Return);
        } else {
            // Leaving the edit is the second commit path: when withEnterKey is false, the change
            // comes from the focus-out.
            elsewhere->setFocus();
        }
        return changes - before;
    }
};

} // namespace

// ---- Text formats and typed entries -----------------------------------------

TEST(BandTableText, Formats)
{
    // At 1000 Hz and above, frequencies show in kHz with two decimals; below that, in Hz with one
    // decimal. So 20158.7 becomes "20.16KHz" and 977.16 becomes "977.2Hz".
    EXPECT_EQ(TMyPEQHpLp::FrequencyText(1000.0), "1.00KHz");
    EXPECT_EQ(TMyPEQHpLp::FrequencyText(20158.7), "20.16KHz");
    EXPECT_EQ(TMyPEQHpLp::FrequencyText(977.16), "977.2Hz");
    EXPECT_EQ(TMyPEQHpLp::FrequencyText(19.686), "19.7Hz");
    // Q always shows two decimals, whatever the size of the value.
    EXPECT_EQ(TMyPEQHpLp::QText(0.4f), "0.40");
    EXPECT_EQ(TMyPEQHpLp::QText(1.26f), "1.26");
    EXPECT_EQ(TMyPEQHpLp::QText(12.7f), "12.70");
    EXPECT_EQ(TMyPEQHpLp::QText(128.0f), "128.00");
    // A whole gain shows no decimal and any other gain shows one. Negative zero must print as
    // "0dB", not "-0dB".
    EXPECT_EQ(TMyPEQHpLp::GainText(0.0), "0dB");
    EXPECT_EQ(TMyPEQHpLp::GainText(-3.5), "-3.5dB");
    EXPECT_EQ(TMyPEQHpLp::GainText(12.0), "12dB");
    EXPECT_EQ(TMyPEQHpLp::GainText(-0.0), "0dB");
}

TEST(BandTableText, TypedEntries)
{
    enum Field { Freq, Q, Gain };
    struct Case {
        Field field;
        const char* text;
        bool valid;
        int position;
    };
    // Each case names the parser, the text, whether the text must be accepted and, only when it
    // is, the expected position. Gain counts in half-decibel steps: "3.7dB" is 7.4 steps,
    // truncated to 7; "-0.4" is −0.8, truncated to 0; "-.5db" is exactly −1. Frequencies beyond
    // the scale clamp: "25000" and "20k" give 130, and "19" gives −170.
    const Case cases[] = {
        // Frequency: position = index - 170.
        {Freq, "1k", true, 0},
        {Freq, "1.5KHz", true, 18},
        {Freq, "440Hz", true, -36},
        {Freq, "440hz", true, -36},
        {Freq, "25000", true, 130},
        {Freq, "20k", true, 130},
        {Freq, "19", true, -170},
        {Freq, "1000HZ", true, 0},
        {Freq, "0", false, 0},
        {Freq, "0.0", false, 0},
        {Freq, "00", false, 0},
        {Freq, "1.2.3", false, 0},
        {Freq, "abc", false, 0},
        {Freq, "", false, 0},
        {Freq, ".", false, 0},
        {Freq, "Hz", false, 0},
        {Freq, "-100", false, 0},
        // Q: the Q index.
        {Q, "200", true, 100},
        {Q, "0.3", true, 0},
        {Q, "0.0", true, 0},
        {Q, "1.3", true, 20},
        {Q, "1", true, 16},
        {Q, "128", true, 100},
        {Q, "0", false, 0},
        {Q, "", false, 0},
        {Q, ".", false, 0},
        {Q, "1..2", false, 0},
        {Q, "2Q", false, 0},
        // Gain: gain index - 24, truncated toward zero.
        {Gain, "3.7dB", true, 7},
        {Gain, "-20", true, -24},
        {Gain, "-3.2", true, -6},
        {Gain, ".2", true, 0},
        {Gain, "-0.4", true, 0},
        {Gain, "12DB", true, 24},
        {Gain, "-.5db", true, -1},
        {Gain, "1-2", false, 0},
        {Gain, "5.", false, 0},
        {Gain, "-", false, 0},
        {Gain, "", false, 0},
        {Gain, "--1", false, 0},
        {Gain, "1.2.3", false, 0},
        {Gain, "+3", false, 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // The field picks one of the three static parsers. Each returns an Entry holding a valid
        // flag and a position.
        const TMyPEQHpLp::Entry e = c.field == Freq ? TMyPEQHpLp::ParseFrequencyText(text)
                                    : c.field == Q  ? TMyPEQHpLp::ParseQText(text)
                                                    : TMyPEQHpLp::ParseGainText(text);
        // The case text is streamed into the failure message, so a failing case names itself.
        EXPECT_EQ(e.valid, c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(e.position, c.position) << c.text;
        }
    }
}

TEST(BandTableText, FrequencyPositionOfAValue)
{
    // Every grid frequency comes back to its own position.
    for (int i = FreqIndexMin; i <= FreqIndexMax; ++i) {
        // Across the whole grid, IndexToFreq and FreqPositionOf invert each other, offset by
        // FreqIndexOf1kHz.
        ASSERT_EQ(TMyPEQHpLp::FreqPositionOf(IndexToFreq(i)), i - FreqIndexOf1kHz) << i;
    }
    struct Case {
        double t; // the position as a real number
        int position;
    };
    // Rounded up from a first decimal of 6, away from zero.
    const Case cases[] = {{12.6, 13}, {12.5, 12}, {12.54, 12}, {-0.7, -1}, {-0.5, 0}, {-12.6, -13}, {0.0, 0}};
    for (const Case& c : cases) {
        // 1000·FreqStepRatio^t is the frequency t grid steps from 1 kHz, so these cases check how
        // fractional positions round: 12.5 and 12.54 stay at 12, 12.6 goes to 13, and −0.7 goes to
        // −1.
        EXPECT_EQ(TMyPEQHpLp::FreqPositionOf(1000.0 * std::pow(FreqStepRatio, c.t)), c.position) << c.t;
    }
    // Beyond the scale the position is bound to index 0..300.
    EXPECT_EQ(TMyPEQHpLp::FreqPositionOf(1.0e9), 130);
    EXPECT_EQ(TMyPEQHpLp::FreqPositionOf(1.0), -170);
}

// ---- Setters and bounds -----------------------------------------------------

TEST(BandTable, StartsAsBuilt)
{
    TableWindow w;
    // Every shown row starts at 1 kHz, Q 0.40, 0 dB, the EqLowShelf type, no bypass and five type
    // items. Each gain edit's tag equals its row number.
    for (int r = 0; r < 11; ++r) {
        EXPECT_EQ(w.table->FrequencyEdit(r)->Text(), "1.00KHz");
        EXPECT_EQ(w.table->QEdit(r)->Text(), "0.40");
        EXPECT_EQ(w.table->GainEdit(r)->Text(), "0dB");
        EXPECT_EQ(w.table->GetTypeValue(r), EqLowShelf);
        EXPECT_EQ(w.table->TypeBox(r)->Items().size(), 5);
        EXPECT_EQ(w.table->TypeBox(r)->itemText(0), " Peak       ");
        EXPECT_EQ(w.table->BypassButton(r)->Caption(), "   BYPASS   ");
        EXPECT_FALSE(w.table->GetBypassValue(r));
        EXPECT_EQ(GetTag(w.table->GainEdit(r)), r);
    }
    // The rows not shown have a new row's values and no controls yet.
    for (int r = 11; r < TMyPEQHpLp::MaxRows; ++r) {
        EXPECT_EQ(w.table->FrequencyEdit(r), nullptr);
        EXPECT_EQ(w.table->GetFreqValue(r), 1000.0);
        EXPECT_EQ(w.table->GetTypeValue(r), EqLowShelf);
        EXPECT_FALSE(w.table->GetBypassValue(r));
    }
    // Only the 11 shown rows own ValueBoxes, three each, so accessors for the later rows return
    // nullptr.
    EXPECT_EQ(w.table->findChildren<ValueBox*>().size(), 3 * 11);
    EXPECT_EQ(w.table->GetNowIndex(), 0);
    EXPECT_EQ(w.changes, 0);
}

TEST(BandTable, SetEqParamValueShowsEverythingWithOneChange)
{
    TableWindow w;
    // The Q argument is an index: 20.0f shows as "1.26", the same index that typed "1.3" parses
    // to. All five fields together raise a single change.
    w.table->SetEqParamValue(4, 1000.0f, 20.0f, -3.5f, 2, true);
    EXPECT_EQ(w.changes, 1);
    EXPECT_EQ(w.table->FrequencyEdit(4)->Text(), "1.00KHz");
    EXPECT_EQ(w.table->QEdit(4)->Text(), "1.26");
    EXPECT_EQ(w.table->GainEdit(4)->Text(), "-3.5dB");
    EXPECT_EQ(w.table->TypeBox(4)->Text(), " High Shelf ");
    EXPECT_DOUBLE_EQ(w.table->GetFreqValue(4), 1000.0);
    EXPECT_DOUBLE_EQ(w.table->GetGainValue(4), -3.5);
    EXPECT_FLOAT_EQ(float(w.table->GetQValue(4)), 1.26f);
    EXPECT_EQ(w.table->GetTypeValue(4), 2);
    EXPECT_TRUE(w.table->GetBypassValue(4));
    EXPECT_FALSE(w.table->GetBypassValue(3));
    // Setters leave the current row alone.
    EXPECT_EQ(w.table->GetNowIndex(), 0);
}

TEST(BandTable, SettersRaiseChangeEachAndKeepTheValuesInRange)
{
    TableWindow w;
    // 300.8 Hz sits at grid index 118, which is position 118 − 170 = −52.
    w.table->SetFreqValue(1, 300.8f);
    EXPECT_EQ(w.table->FreqPosition(1), 118 - 170);
    EXPECT_EQ(w.table->FrequencyEdit(1)->Text(), "300.8Hz");
    w.table->SetGainValue(1, 3.7f); // stored 3.5 dB, the given value shown
    // 3.7 dB is 7.4 half-dB steps, truncated to 7.
    EXPECT_EQ(w.table->GainPosition(1), 7);
    EXPECT_EQ(w.table->GainEdit(1)->Text(), "3.7dB");
    // The Q argument is an index, and 16.9 is truncated to 16.
    w.table->SetQValue(1, 16.9f);
    EXPECT_EQ(w.table->QPosition(1), 16);
    w.table->SetTypeValue(1, 0);
    w.table->SetBypassValue(1, true);
    // Each of the five separate setters raised its own change.
    EXPECT_EQ(w.changes, 5);

    // Indexes from a damaged preset are bound before any table lookup.
    struct Case {
        float qIndex;
        float gainDb;
        int type;
        float hz;
        int q;
        int gain;
        int typeAfter;
        int freq;
    };
    // Q indexes clamp to 0..100, gains to ±24 half-dB steps, types to 0..4 and frequency positions
    // to −170..130. The third case shows that ±1e30 is clamped the same way.
    const Case cases[] = {
        {250.0f, 40.0f, 9, 1.0e7f, 100, 24, 4, 130},
        {-3.0f, -40.0f, -2, 5.0f, 0, -24, 0, -170},
        {1.0e30f, -1.0e30f, 1000, 1.0e30f, 100, -24, 4, 130},
    };
    for (const Case& c : cases) {
        w.table->SetEqParamValue(2, c.hz, c.qIndex, c.gainDb, c.type, false);
        EXPECT_EQ(w.table->QPosition(2), c.q);
        EXPECT_EQ(w.table->GainPosition(2), c.gain);
        EXPECT_EQ(w.table->GetTypeValue(2), c.typeAfter);
        EXPECT_EQ(w.table->TypeBox(2)->ItemIndex(), c.typeAfter);
        EXPECT_EQ(w.table->FreqPosition(2), c.freq);
        // A clamped gain's edit shows the stored value, so 40 dB shows as GainText(24 × 0.5),
        // which is "12dB".
        EXPECT_EQ(w.table->GainEdit(2)->Text(), TMyPEQHpLp::GainText(c.gain * 0.5));
    }
    // A frequency that no position stands for leaves the row as it was.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 130 is the position the last case left. Zero, negative and NaN frequencies must keep it.
    for (float hz : {0.0f, -50.0f, nan}) {
        w.table->SetFreqValue(2, hz);
        EXPECT_EQ(w.table->FreqPosition(2), 130);
    }
    w.table->SetQValue(2, nan);
    w.table->SetGainValue(2, nan);
    // A NaN Q or gain likewise keeps the last case's 100 and −24.
    EXPECT_EQ(w.table->QPosition(2), 100);
    EXPECT_EQ(w.table->GainPosition(2), -24);
}

TEST(BandTable, RowsOutsideTheTableAreRefused)
{
    TableWindow w;
    // Row 0 gets distinct values and the counter is reset, so any effect of a refused row on it,
    // or any change event, would show.
    w.table->SetEqParamValue(0, 2000.0f, 30.0f, 6.0f, 0, true);
    w.changes = 0;
    // Rows 15 and 16 lie past the last row, as do the negative and huge indexes. Every setter must
    // refuse them.
    for (int r : {-1, 15, 16, 1000, std::numeric_limits<int>::min()}) {
        w.table->SetFreqValue(r, 500.0f);
        w.table->SetGainValue(r, 3.0f);
        w.table->SetQValue(r, 10.0f);
        w.table->SetTypeValue(r, 3);
        w.table->SetBypassValue(r, true);
        w.table->SetEqParamValue(r, 500.0f, 10.0f, 3.0f, 3, true);
        w.table->SetColor(r, Qt::red);
        // Getters for a refused row return a new row's values: 1 kHz, 0 dB, Q 0.4, type 0 and no
        // bypass.
        EXPECT_DOUBLE_EQ(w.table->GetFreqValue(r), 1000.0);
        EXPECT_DOUBLE_EQ(w.table->GetGainValue(r), 0.0);
        EXPECT_FLOAT_EQ(float(w.table->GetQValue(r)), 0.4f);
        EXPECT_EQ(w.table->GetTypeValue(r), 0);
        EXPECT_FALSE(w.table->GetBypassValue(r));
        EXPECT_EQ(w.table->FrequencyEdit(r), nullptr);
    }
    EXPECT_EQ(w.changes, 0);
    // Row 0 still holds 6 dB, which is 12 half-dB steps.
    EXPECT_EQ(w.table->GainPosition(0), 12);

    // "No row" (15) can be current; clearing its highlight touches no row.
    w.table->SetNowIndex(15);
    EXPECT_EQ(w.table->GetNowIndex(), 15);
    // −1 and 99 do not become the current row; −1 still clears the highlight, as the next test
    // shows.
    w.table->SetNowIndex(-1);
    w.table->SetNowIndex(99);
    EXPECT_EQ(w.table->GetNowIndex(), 15);
    w.table->SetNowIndex(0);
    EXPECT_EQ(w.table->GetNowIndex(), 0);
}

TEST(BandTable, HighlightFollowsSetNowIndex)
{
    TableWindow w;
    // HighlightColor is a TColor value, converted so it can be compared with the palette's text
    // colour.
    const QColor green = ColorFromTColor(TMyPEQHpLp::HighlightColor);
    auto colour = [&](int r) { return w.table->FrequencyEdit(r)->palette().color(QPalette::Text); };
    // Row 5 is not highlighted yet, so its text colour is the reference for "normal".
    const QColor normal = colour(5);
    w.table->SetNowIndex(3);
    EXPECT_EQ(colour(3), green);
    EXPECT_EQ(w.table->GainEdit(3)->palette().color(QPalette::Text), green);
    w.table->SetNowIndex(5);
    EXPECT_EQ(colour(3), normal);
    EXPECT_EQ(colour(5), green);
    // −1 removes the highlight but keeps row 5 current. No highlight change raises OnChange.
    w.table->SetNowIndex(-1);
    EXPECT_EQ(colour(5), normal);
    EXPECT_EQ(w.table->GetNowIndex(), 5);
    EXPECT_EQ(w.changes, 0);
}

// ---- Mouse and keyboard -----------------------------------------------------

TEST(BandTableEditing, TypedValuesAreTakenOnEnterAndOnLeaving)
{
    TableWindow w;
    // Commits made by leaving an edit need focus events, hence the active window.
    ASSERT_TRUE(ShowActive(&w.window));

    // "440Hz" parses to position −36, and the edit then shows that grid point's frequency, 435.3
    // Hz, not the text typed. The entry also makes row 2 current.
    EXPECT_EQ(w.Enter(w.table->FrequencyEdit(2), "440Hz", true), 1);
    EXPECT_EQ(w.table->FrequencyEdit(2)->Text(), "435.3Hz");
    EXPECT_EQ(w.table->FreqPosition(2), -36);
    EXPECT_EQ(w.table->GetNowIndex(), 2);

    // This entry commits by leaving the edit. 200 is above the top Q, so it shows as 128.00 at
    // index 100.
    EXPECT_EQ(w.Enter(w.table->QEdit(6), "200", false), 1);
    EXPECT_EQ(w.table->QEdit(6)->Text(), "128.00");
    EXPECT_EQ(w.table->QPosition(6), 100);
    EXPECT_EQ(w.table->GetNowIndex(), 6);

    // 3.7 dB truncates to 7 half-dB steps. A typed entry then shows the stored 3.5 dB, whereas
    // SetGainValue showed the value as given.
    w.Enter(w.table->GainEdit(6), "3.7dB", true);
    EXPECT_EQ(w.table->GainEdit(6)->Text(), "3.5dB");
    EXPECT_DOUBLE_EQ(w.table->GetGainValue(6), 3.5);

    // Nine characters typed: only seven are taken.
    w.Enter(w.table->FrequencyEdit(7), "123456789", true);
    EXPECT_EQ(w.table->FreqPosition(7), 130); // 1234567 Hz, held at 20.16 kHz
    EXPECT_EQ(w.table->FrequencyEdit(7)->Text(), "20.16KHz");
}

TEST(BandTableEditing, InvalidTextShowsTheStoredValueAndStillRaisesChange)
{
    TableWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    // Row 1 is set to position 18 ("1.52KHz"), Q index 20 ("1.26") and −6 dB, which is −12 steps.
    w.table->SetEqParamValue(1, 1515.7f, 20.0f, -6.0f, 0, false);
    w.changes = 0;
    struct Case {
        ValueBox* edit;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {w.table->FrequencyEdit(1), "abc", "1.52KHz"},
        {w.table->FrequencyEdit(1), "0", "1.52KHz"},
        {w.table->QEdit(1), "1.2.3", "1.26"},
        {w.table->GainEdit(1), "5.", "-6dB"},
        {w.table->GainEdit(1), "1-2", "-6dB"},
    };
    for (const Case& c : cases) {
        // A refused entry still raises exactly one change. It puts back the stored text and leaves
        // the cursor at its end.
        EXPECT_EQ(w.Enter(c.edit, QString::fromLatin1(c.typed), true), 1) << c.typed;
        EXPECT_EQ(c.edit->Text(), c.shown) << c.typed;
        EXPECT_EQ(c.edit->cursorPosition(), c.edit->Text().size()) << c.typed;
    }
    // After all the refused entries, the stored positions are still those set at the start.
    EXPECT_EQ(w.table->FreqPosition(1), 18);
    EXPECT_EQ(w.table->QPosition(1), 20);
    EXPECT_EQ(w.table->GainPosition(1), -12);
}

TEST(BandTableEditing, PressOnAnEditMakesTheRowCurrentBeforeTheEvent)
{
    TableWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    const QColor normal = w.table->GainEdit(3)->palette().color(QPalette::Text);
    Click(w.table->GainEdit(3));
    // The callback saw GetNowIndex already at 3, so the row becomes current before OnEditMouseDown
    // is raised.
    ASSERT_EQ(w.mouseDownRows, std::vector<int>{3});
    // The highlight waits for the owner's SetNowIndex.
    EXPECT_EQ(w.table->GainEdit(3)->palette().color(QPalette::Text), normal);
    w.table->SetNowIndex(3);
    EXPECT_EQ(w.table->GainEdit(3)->palette().color(QPalette::Text), ColorFromTColor(TMyPEQHpLp::HighlightColor));
    // Neither the press nor SetNowIndex raises OnChange.
    EXPECT_EQ(w.changes, 0);
}

TEST(BandTableEditing, BypassClickTogglesItsOwnRow)
{
    TableWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    BitmapButton* b = w.table->BypassButton(5);
    // The click on row 5's button toggles row 5's flag and makes row 5 current, raising one
    // change.
    Click(b);
    EXPECT_TRUE(w.table->GetBypassValue(5));
    EXPECT_FALSE(w.table->GetBypassValue(0)); // whichever row is current
    EXPECT_EQ(w.table->GetNowIndex(), 5);
    EXPECT_EQ(w.changes, 1);
    Click(b);
    EXPECT_FALSE(w.table->GetBypassValue(5));
    EXPECT_EQ(w.changes, 2);
    // Every change leaves the bypass buttons showing their rows' flags.
    Click(w.table->BypassButton(2));
    w.table->SetBypassValue(6, true);
    // The table is rendered into an image. Each button face is sampled 4 pixels inside its left
    // edge, at its vertical middle.
    const QImage img = w.table->grab().toImage();
    auto faceOf = [&](int r) {
        const QRect g = w.table->BypassButton(r)->geometry();
        return img.pixelColor(g.left() + 4, g.center().y());
    };
    // A bypassed button is reddish, the others silver.
    EXPECT_GT(faceOf(2).red(), faceOf(2).blue() + 40);
    EXPECT_GT(faceOf(6).red(), faceOf(6).blue() + 40);
    EXPECT_LT(std::abs(faceOf(5).red() - faceOf(5).blue()), 20);
}

TEST(BandTableEditing, TypeBoxChangesOnlyByTheUsersChoiceAndTheWheelCanBeRefused)
{
    TableWindow w;
    ASSERT_TRUE(ShowActive(&w.window));
    ComboBox* box = w.table->TypeBox(4);
    // The counter is reset after the focus move, so any commit caused by leaving an earlier edit
    // is not counted.
    box->setFocus(); // the edit that had the focus takes its text on leaving
    w.changes = 0;
    // Down arrow moves the selection one item, from EqLowShelf to EqHighShelf. It counts as the
    // user's choice and makes row 4 current.
    SendKey(box, Qt::Key_Down);
    EXPECT_EQ(w.table->GetTypeValue(4), EqHighShelf);
    EXPECT_EQ(w.table->GetNowIndex(), 4);
    EXPECT_EQ(w.changes, 1);

    QObject* wheelSender = nullptr;
    // The handler marks the wheel event handled, so the box must keep its item.
    w.table->OnPeqTypeMouseWheel = [&](QObject* sender, int, bool& handled) {
        wheelSender = sender;
        handled = true;
    };
    // One wheel notch downward (angle delta −120), sent straight to the box.
    QWheelEvent wheel(QPointF(10, 5), box->mapToGlobal(QPointF(10, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(wheelSender, box);
    // The wheel was refused, so the type and the change count are unchanged.
    EXPECT_EQ(w.table->GetTypeValue(4), EqHighShelf);
    EXPECT_EQ(w.changes, 1);
}

// ---- Layout and language ----------------------------------------------------

TEST(BandTableLayout, ChannelPageGeometry)
{
    // The layout comes from TableWindow: margin 8, height 261, 11 rows.
    TableWindow w;
    Label* number = w.table->NumberLabel(0);
    EXPECT_EQ(number->geometry().top(), 16);
    EXPECT_EQ(number->geometry().left(), 12);
    EXPECT_EQ(w.table->FrequencyEdit(0)->geometry().topLeft(), QPoint(40, 15));
    EXPECT_EQ(w.table->FrequencyEdit(0)->width(), 93);
    EXPECT_EQ(w.table->QEdit(0)->x(), 141);
    EXPECT_EQ(w.table->GainEdit(0)->x(), 242);
    EXPECT_EQ(w.table->TypeBox(0)->x(), 343);
    EXPECT_EQ(w.table->TypeBox(0)->width(), 101);
    EXPECT_EQ(w.table->BypassButton(0)->x(), 450);
    EXPECT_EQ(w.table->BypassButton(0)->width(), 79);
    // The row step with 11 rows is 237 / 11 = 21.
    EXPECT_EQ(w.table->FrequencyEdit(1)->y(), 15 + 21);
    for (int r = 0; r < 11; ++r) {
        EXPECT_TRUE(w.table->GainEdit(r)->isVisibleTo(w.table)) << r;
    }
    // Fewer rows: the rest are hidden, and the row height grows.
    w.table->SetChannelNumber(5);
    EXPECT_FALSE(w.table->FrequencyEdit(5)->isVisibleTo(w.table));
    // With 5 rows the step grows to 237 / 5 = 47, and rows from 5 on are hidden.
    EXPECT_EQ(w.table->FrequencyEdit(1)->y(), 15 + (261 - 8 - 16) / 5);
    // No rows at all is taken as one row.
    w.table->SetChannelNumber(0);
    // 0 is taken as 1, and 40 is capped at 15.
    EXPECT_EQ(w.table->GetChannelNumber(), 1);
    w.table->SetChannelNumber(40);
    EXPECT_EQ(w.table->GetChannelNumber(), 15);
}

TEST(BandTableLayout, ResizeAndLanguageKeepEveryType)
{
    TableWindow w;
    for (int r = 0; r < 11; ++r) {
        // The types cycle 0..4 over the rows, so a rebuild of the items that lost a row's
        // selection would show.
        w.table->SetTypeValue(r, r % 5);
    }
    w.table->resize(700, 300);
    // These calls only store the strings; the items stay in English through the resize and
    // RePaint.
    w.table->SetEqTypeString("峰值", 0);
    w.table->SetEqTypeString("低架", 1);
    w.table->SetBypassString("旁路");
    // Stored texts show at the next change of language, not at a layout.
    w.table->resize(640, 280);
    w.table->RePaint();
    EXPECT_EQ(w.table->TypeBox(0)->itemText(0), " Peak       ");
    // ChangeLanguage replaces the item texts and captions, and every row keeps its type.
    w.table->ChangeLanguage();
    for (int r = 0; r < 11; ++r) {
        EXPECT_EQ(w.table->GetTypeValue(r), r % 5) << r;
        EXPECT_EQ(w.table->BypassButton(r)->Caption(), "旁路");
    }
    EXPECT_EQ(w.table->TypeBox(0)->itemText(0), "峰值");
    // Type indexes 5 and −1 are outside the five items and are ignored; the bypass caption stays
    // as set.
    w.table->SetEqTypeString("ignored", 5);
    w.table->SetEqTypeString("ignored", -1);
    w.table->ChangeLanguage();
    EXPECT_EQ(w.table->BypassButton(0)->Caption(), "旁路");
}

// Only the layout makes a row's controls, for the rows it shows; a row set
// while not shown keeps every value itself (the type and bypass too, and
// the gain as given) and its controls show them once the row is shown, in
// the table's current texts and colours.
TEST(BandTableLayout, RowsGetTheirControlsOnlyWhenShown)
{
    // Only 5 rows are shown, so row 8 has no controls yet.
    TableWindow w(5);
    // Row 8 is set and made current while hidden, so the table itself must hold its frequency, Q
    // index, gain, type and bypass.
    w.table->SetEqParamValue(8, 440.0f, 20.0f, 3.7f, EqHighCut, true);
    w.table->SetNowIndex(8);
    EXPECT_EQ(w.table->FrequencyEdit(8), nullptr);
    EXPECT_EQ(w.table->TypeBox(8), nullptr);
    EXPECT_EQ(w.table->GetTypeValue(8), EqHighCut);
    EXPECT_TRUE(w.table->GetBypassValue(8));
    EXPECT_EQ(w.table->findChildren<ValueBox*>().size(), 3 * 5);
    // The texts and the edit colour change while rows 5 to 8 are hidden, so their new controls
    // must pick up the current ones.
    w.table->SetEqTypeString("峰值", 0);
    w.table->SetBypassString("旁路");
    w.table->ChangeLanguage();
    w.table->SetEditBackColor(Qt::yellow);
    // Showing 9 rows creates controls for rows 5 to 8.
    w.table->SetChannelNumber(9);
    for (int r = 5; r < 9; ++r) {
        SCOPED_TRACE(r);
        ASSERT_NE(w.table->GainEdit(r), nullptr);
        EXPECT_TRUE(w.table->GainEdit(r)->isVisibleTo(w.table));
        EXPECT_EQ(w.table->GainEdit(r)->palette().color(QPalette::Base), QColor(Qt::yellow));
        EXPECT_EQ(w.table->TypeBox(r)->itemText(0), "峰值");
        EXPECT_EQ(w.table->BypassButton(r)->Caption(), "旁路");
        EXPECT_EQ(GetTag(w.table->TypeBox(r)), r);
        EXPECT_EQ(w.table->NumberLabel(r)->text(), QString::number(r + 1));
    }
    // The hidden row's stored values appear once it has controls: the frequency at its grid point,
    // and the gain as given, 3.7 dB.
    EXPECT_EQ(w.table->FrequencyEdit(8)->Text(), "445.4Hz");
    EXPECT_EQ(w.table->QEdit(8)->Text(), "1.26");
    EXPECT_EQ(w.table->GainEdit(8)->Text(), "3.7dB");
    EXPECT_EQ(w.table->TypeBox(8)->ItemIndex(), EqHighCut);
    EXPECT_EQ(w.table->GetTypeValue(8), EqHighCut);
    // Row 8 became current while hidden, and its edits show the highlight once they exist.
    EXPECT_EQ(w.table->GainEdit(8)->palette().color(QPalette::Text), ColorFromTColor(TMyPEQHpLp::HighlightColor));
    EXPECT_EQ(w.table->FrequencyEdit(6)->Text(), "1.00KHz");
    EXPECT_EQ(w.table->GetTypeValue(6), EqLowShelf);
    EXPECT_EQ(w.table->TypeBox(6)->ItemIndex(), EqLowShelf);
    // Row 9 is still past the shown rows, so it has no controls.
    EXPECT_EQ(w.table->FrequencyEdit(9), nullptr);
    EXPECT_EQ(w.table->findChildren<ValueBox*>().size(), 3 * 9);
}

// A screen reader reads the table as a grid of its shown rows: each row
// headed by its band button, each column by its title, each control named
// by its band and column.
TEST(BandTableLayout, IsALabelledGridOfItsShownRows)
{
    TableWindow w(7);
    for (int r = 0; r < 7; ++r) {
        // Each row gets a band button as its row header, parented to the table.
        auto* button = new BitmapButton(w.table);
        button->SetGroupIndex(2);
        w.table->SetRowHeader(r, button);
    }
    // The arguments are the name prefix, the row word and six column titles; the first title names
    // the whole grid.
    w.table->SetAccessibleTexts(QStringLiteral("Music"), QStringLiteral("band"),
                                {"PEQ", "Frequency", "Q", "Gain", "Type", "Bypass"});
    // The headers are the owner's: the table leaves their names alone, and
    // the owner names them as the rows.
    EXPECT_EQ(w.table->RowHeader(0)->accessibleName(), QString());
    // The headers are named here as the owner would name them, from RowName.
    for (int r = 0; r < 7; ++r) {
        w.table->RowHeader(r)->setAccessibleName(w.table->RowName(r));
    }
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w.table);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    // The grid's name is the prefix plus the first title.
    EXPECT_EQ(grid->text(QAccessible::Name), "Music PEQ");
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 7);
    ASSERT_EQ(table->columnCount(), 6);
    EXPECT_EQ(table->columnDescription(1), "Frequency");
    // Row names count from 1, so row 2 reads "Music band 3".
    EXPECT_EQ(table->rowDescription(2), "Music band 3");
    EXPECT_EQ(table->cellAt(7, 1), nullptr) << "no row beyond the band count";
    // Column 0 names only the band; every other column appends its title after a space.
    const char* columns[] = {"", " Frequency", " Q", " Gain", " Type", " Bypass"};
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            QAccessibleInterface* cell = table->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Music band %1").arg(r + 1) + columns[c]);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), r);
            EXPECT_EQ(place->columnIndex(), c);
            EXPECT_EQ(place->table(), grid);
            // Only columns 1 to 5 report header cells: one column header carrying the title, and
            // the row's header button.
            if (c > 0) {
                ASSERT_EQ(place->columnHeaderCells().size(), 1);
                EXPECT_EQ(place->columnHeaderCells().first()->text(QAccessible::Name), QString(columns[c]).trimmed());
                ASSERT_EQ(place->rowHeaderCells().size(), 1);
                EXPECT_EQ(place->rowHeaderCells().first()->object(), w.table->RowHeader(r));
            }
        }
    }
    // The names follow the texts, as after a change of language.
    w.table->SetAccessibleTexts(QStringLiteral("音乐"), QStringLiteral("频段"), {"均衡", "频率", "Q", "增益", "类型", "旁通"});
    EXPECT_EQ(table->cellAt(2, 3)->text(QAccessible::Name), "音乐 频段 3 增益");
    EXPECT_EQ(grid->text(QAccessible::Name), "音乐 均衡");
}

// A band's Bypass button shows its state only by its face; a screen reader
// hears it as a switch that is on while the band is bypassed, however the
// state was set.
TEST(BandTableLayout, BypassButtonsSayWhetherTheirBandIsBypassed)
{
    TableWindow w(3);
    // Row 0 is bypassed through the setter before any interface is fetched.
    w.table->SetEqParamValue(0, 1000.0f, 30.0f, 0.0f, 0, true);
    for (int r = 0; r < 3; ++r) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w.table->BypassButton(r));
        ASSERT_NE(i, nullptr);
        // Every Bypass button reports as a checkable check box, and only row 0's is checked.
        EXPECT_EQ(i->role(), QAccessible::CheckBox) << r;
        EXPECT_TRUE(i->state().checkable) << r;
        EXPECT_EQ(bool(i->state().checked), r == 0) << r;
    }
    // This interface is fetched before the click, to show that its state follows later changes.
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(w.table->BypassButton(1));
    Click(w.table->BypassButton(1));
    EXPECT_TRUE(w.table->GetBypassValue(1));
    EXPECT_TRUE(second->state().checked);
    w.table->SetBypassValue(1, false);
    EXPECT_FALSE(second->state().checked);
    // The screen reader's toggle is a click.
    ASSERT_NE(second->actionInterface(), nullptr);
    // The toggle action acts as a click: it sets the row's bypass, and the reported state follows.
    second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(w.table->GetBypassValue(1));
    EXPECT_TRUE(second->state().checked);
}

TEST(BandTableLayout, Screenshot)
{
    TableWindow w;
    w.window.resize(536, 261);
    w.table->SetColor(QColor(0x1C, 0x22, 0x2C));
    // Rows 0 to 3 and 10 get varied frequencies, types and gains, one of them bypassed, and row 1
    // is highlighted, so the picture shows each kind of cell.
    w.table->SetEqParamValue(0, 31.5f, 16.0f, 3.0f, 1, false);
    w.table->SetEqParamValue(1, 125.0f, 20.0f, -4.5f, 0, false);
    w.table->SetEqParamValue(2, 1000.0f, 30.0f, 6.0f, 0, true);
    w.table->SetEqParamValue(3, 8000.0f, 10.0f, -12.0f, 2, false);
    w.table->SetEqParamValue(10, 20000.0f, 100.0f, 12.0f, 4, false);
    w.table->SetNowIndex(1);
    w.table->SetEqTypeString("峰值滤波", 0);
    w.table->ChangeLanguage();
    // mkpath creates the directory and any missing parents, and returns true if it already exists.
    ASSERT_TRUE(QDir().mkpath(ScreenshotDir()));
    const QString path = ScreenshotDir() + QStringLiteral("/band_table.png");
    // grab renders the window without it ever being shown, and save picks the PNG format from the
    // file suffix.
    ASSERT_TRUE(w.window.grab().save(path));
}
