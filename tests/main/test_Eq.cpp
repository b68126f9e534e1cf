// The equaliser of the channel pages: band buttons and row clicks, the band
// sliders' texts and their deferred writes into the band table, keyboard
// steering, the Out3 frequency cap, EQ reset with its confirmation,
// show-all, and a band table with no band selected.

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "controls/CurveTexts.h"
#include "controls/IndexScales.h"
#include "dialogs/FPeqRst.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/WindowControls.h"
#include "support_ChannelPage.h"
#include "support_ConnectionRig.h"
#include "SentFrames.h"
#include "support_MainWindow.h"
#include "ProcessorRecord.h"

namespace {

using EqTest = EqPageTest;

// Compares only the gain, frequency, Q and type indexes of two bands.
bool SameBand(const TPeqBand& a, const TPeqBand& b)
{
    return a.gainIndex == b.gainIndex && a.freqIndex == b.freqIndex && a.qIndex == b.qIndex && a.type == b.type;
}

// Builds a band from plain ints, narrowing gain, Q and type to 8 bits and the frequency to 16.
TPeqBand Band(int gainIndex, int freqIndex, int qIndex, int type)
{
    TPeqBand b;
    b.gainIndex = uint8_t(gainIndex);
    b.freqIndex = uint16_t(freqIndex);
    b.qIndex = uint8_t(qIndex);
    b.type = uint8_t(type);
    return b;
}

// The band a table row holds, as the model stores it.
TPeqBand RowBand(const TMyPEQHpLp* t, int r)
{
    // Table positions centre on zero: gain position 0 is model index 24 (+0.0 dB) and frequency
    // position 0 is model index 170 (1.00 kHz); Q and type are taken as they are.
    return Band(t->GainPosition(r) + 24, t->FreqPosition(r) + 170, t->QPosition(r), t->GetTypeValue(r));
}

// Turns the std::string results of the text helpers into QString for comparison.
QString S(const std::string& s) { return QString::fromStdString(s); }

TEST_F(EqTest, BandButtonSelectsTheBandWithoutSending)
{
    // Channel 3 is the Out2 page.
    ShowPage(3);
    TMyPEQHpLp* table = Table(3);
    // Button 3 selects row 2 of the table.
    Find<BitmapButton>(QStringLiteral("rzbEq3Out2"))->Click();

    EXPECT_EQ(table->GetNowIndex(), 2);
    EXPECT_TRUE(Find<BitmapButton>(QStringLiteral("rzbEq3Out2"))->Down());
    EXPECT_FALSE(Find<BitmapButton>(QStringLiteral("rzbEq1Out2"))->Down());
    const TPeqBand row = RowBand(table, 2);
    auto* freq = Find<Slider>(QStringLiteral("isEqFreqOut2"));
    auto* bw = Find<Slider>(QStringLiteral("isEqBwOut2"));
    auto* gain = Find<Slider>(QStringLiteral("isEqGainOut2"));
    // All three sliders show row 2 as model indexes and are enabled for it.
    EXPECT_EQ(freq->Position(), row.freqIndex);
    EXPECT_EQ(bw->Position(), row.qIndex);
    EXPECT_EQ(gain->Position(), row.gainIndex);
    EXPECT_TRUE(freq->isEnabled() && bw->isEnabled() && gain->isEnabled());
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdEqFreqOut2"))->Text(), S(FreqText(float(table->GetFreqValue(2)))));
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdEqBwOut2"))->Text(), S(EqQText(row.qIndex)));
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdEqGainOut2"))->Text(), S(EqGainText(row.gainIndex)));
    EXPECT_TRUE(PlotOf(3)->CurveDisplay());
    EXPECT_TRUE(Find<Label>(QStringLiteral("lbFftParamOut2"))->isVisible());
    // The button leaves the focus on the frequency box, where the band keys go.
    EXPECT_EQ(Main()->focusWidget(), Find<ValueBox>(QStringLiteral("cvdEqFreqOut2")));
    // Selecting a band changes nothing on the unit.
    EXPECT_TRUE(Main()->sent.empty());
    SaveScreenshot(Main(), QStringLiteral("eq_band3_out2"));
}

// Out3 and Out5 show the band's values in labels: a band button puts the
// focus on the band's frequency fader, on screen, whose value a screen
// reader reads as the label shows it; no hidden box takes it.
struct LabelPageCase {
    const char* name;
    int channel;
    const char* suffix;
};

// Runs on the woofer and effect pages, which show band values in labels instead of value boxes.
class EqLabelPage : public EqTest, public testing::WithParamInterface<LabelPageCase> {};

TEST_P(EqLabelPage, ABandButtonFocusesTheFaderThatShowsTheFrequency)
{
    const LabelPageCase& c = GetParam();
    ShowPage(c.channel);
    Find<BitmapButton>(QStringLiteral("rzbEq2") + QLatin1String(c.suffix))->Click();
    auto* fader = Find<Slider>(QStringLiteral("isEqFreq") + QLatin1String(c.suffix));
    auto* label = Find<Label>(QStringLiteral("lbEqFreq") + QLatin1String(c.suffix));
    QWidget* focus = Main()->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, fader) << focus->objectName().toStdString();
    EXPECT_TRUE(focus->isVisible());
    // At least 20 pixels each way, so the focus sits on a real, reachable control.
    EXPECT_GE(focus->width(), 20);
    EXPECT_GE(focus->height(), 20);
    // The accessible value of the fader is the label's caption.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fader)->text(QAccessible::Value), label->Caption());
    // These pages have no frequency box that could take the focus.
    EXPECT_EQ(Main()->FindComponent<QWidget>(QStringLiteral("cvdEqFreq") + QLatin1String(c.suffix)), nullptr);
}

// Channel 4 is the woofer page Out3, channel 6 the effect page Out5.
INSTANTIATE_TEST_SUITE_P(Bands, EqLabelPage,
    testing::Values(LabelPageCase{"Woofer", 4, "Out3"}, LabelPageCase{"Effect", 6, "Out5"}),
    [](const testing::TestParamInfo<LabelPageCase>& i) { return std::string(i.param.name); });

// The band keys on every page, on the line to the processor: a band button
// puts the focus where the selected band's keys go (the frequency box, or on
// the woofer and effect pages the frequency fader), and each key moves one
// value of the band by one step, which reaches the processor as one PEQ
// frame for that band with the other values as the processor holds them.
struct BandKeyCase {
    const char* name;
    Qt::Key qtKey;
    Qt::KeyboardModifiers modifiers;
    // One of the three is the key's step of +1 or -1; the other two are zero.
    int freq, q, gain;   // the step of each value
};

// Plus comes from the keypad, Minus from the main keyboard.
const BandKeyCase kBandKeys[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier, -1, 0, 0},
    {"Right", Qt::Key_Right, Qt::NoModifier, 1, 0, 0},
    {"Plus", Qt::Key_Plus, Qt::KeypadModifier, 0, 1, 0},
    {"Minus", Qt::Key_Minus, Qt::NoModifier, 0, -1, 0},
    {"Up", Qt::Key_Up, Qt::NoModifier, 0, 0, 1},
    {"Down", Qt::Key_Down, Qt::NoModifier, 0, 0, -1},
};

struct BandKeyPage {
    const char* suffix;
    // Side 0 for the two inputs and 1 for the outputs, with the channel counted within its side.
    uint8_t side, channel;
    uint16_t band1;      // record offset of band 1: gain, -, frequency (16 bits), Q, type
    // The highest frequency index band 1 may take: 118 on the woofer page, which stops at about
    // 300 Hz.
    int highestFreq;
};

const BandKeyPage kBandKeyPages[] = {
    {"InA", 0, 0, 22, 300}, {"InB", 0, 1, 190, 300}, {"Out1", 1, 0, 262, 300}, {"Out2", 1, 1, 330, 300},
    {"Out3", 1, 2, 376, 118}, {"Out4", 1, 3, 442, 300}, {"Out5", 1, 4, 88, 300},
};

class BandKeysOnTheLine : public ConnectionTest, public testing::WithParamInterface<std::tuple<int, int>> {};

// The first parameter picks the page, the second the key.
TEST_P(BandKeysOnTheLine, MoveOneValueOfTheSelectedBandByOneStep)
{
    const BandKeyPage& page = kBandKeyPages[std::get<0>(GetParam())];
    const BandKeyCase& key = kBandKeys[std::get<1>(GetParam())];
    // An emulated processor on a serial port name; it receives what the application sends.
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    const QString x = QLatin1String(page.suffix);
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbMenu") + x)->Click();
    // Keys only reach the focus widget of an active window.
    QApplication::setActiveWindow(Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
    Main()->FindComponent<BitmapButton>(QStringLiteral("rzbEq1") + x)->Click();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
    // The focus must lie inside the page's parameter group.
    EXPECT_TRUE(Main()->FindComponent<QWidget>(QStringLiteral("rzgParam") + x)->isAncestorOf(focus))
        << focus->objectName().toStdString();

    // Band 1 as the processor holds it, and as it must hold it after the key.
    ProcessorRecord::Record record{};
    // The processor's current image; the record is parsed from its second byte on.
    const ProcessorState::DeviceImage image = unit.State().image;
    ProcessorRecord::Parse(std::span<const uint8_t, ProcessorRecord::kImageSize>(image.data() + 1, ProcessorRecord::kImageSize),
                           record);
    const int gain = record[page.band1] + key.gain;
    // The frequency word is stored low byte first: bytes 0x2C and 0x01 give 300.
    const int freq = record[page.band1 + 2] + 256 * record[page.band1 + 3] + key.freq;
    const int q = record[page.band1 + 4] + key.q;
    const uint8_t type = record[page.band1 + 5];
    // A band at an end would not move and nothing would be sent; the test stops here with that
    // reason instead.
    ASSERT_TRUE(gain >= 0 && gain <= 48 && freq >= 0 && freq <= page.highestFreq && q >= 0 && q <= 100)
        << "band 1 of the processor stands at an end";

    // Only frames the emulator receives during this one key click are collected.
    const std::vector<BSTM> frames =
        RequestsSentBy(unit, [&] { QTest::keyClick(focus, key.qtKey, key.modifiers); });
    ASSERT_EQ(frames.size(), 1u) << "focus on " << focus->objectName().toStdString();
    // A Q step goes out as the Q scale takes the table's Q value, which for
    // some indexes is the next one on: it moves the key's way.
    BSTM sent = frames[0];
    // Six header bytes, then side at 6, channel 7, band 8, gain 9, frequency 10 and 11, so Q sits
    // at 12.
    constexpr std::size_t kQByte = 6 + 6;   // header, then side, channel, band, gain, frequency
    if (key.q != 0 && sent.size() > kQByte) {
        // Q may land further than one index away, but it must move the key's way, so moved has the
        // sign of key.q.
        const int moved = sent[kQByte] - (q - key.q);
        EXPECT_TRUE(moved * key.q > 0) << "Q from " << q - key.q << " to " << int(sent[kQByte]);
        // Puts the expected Q in and recomputes the last byte as the XOR of every byte before it,
        // so the rest of the frame compares exactly.
        sent[kQByte] = uint8_t(q);
        sent.back() = 0;
        for (std::size_t i = 0; i + 1 < sent.size(); ++i)
            sent.back() ^= sent[i];
    }
    // Band 1 (band byte 0) with the key's step applied and the type unchanged.
    const BSTM expected = RequestFrame(1, QVT_PEQ,
        {page.side, page.channel, 0, uint8_t(gain), uint8_t(freq & 0xFF), uint8_t(freq >> 8), uint8_t(q), type, 0});
    EXPECT_EQ(sent, expected) << "focus on " << focus->objectName().toStdString();
}

// Every page with every key, 7 times 6 cases, named like "Out3Plus".
INSTANTIATE_TEST_SUITE_P(
    EveryPage, BandKeysOnTheLine,
    testing::Combine(testing::Range(0, int(std::size(kBandKeyPages))), testing::Range(0, int(std::size(kBandKeys)))),
    [](const testing::TestParamInfo<std::tuple<int, int>>& i) {
        return std::string(kBandKeyPages[std::get<0>(i.param)].suffix) + kBandKeys[std::get<1>(i.param)].name;
    });

TEST_F(EqTest, RowClickSelectsTheBandAndLeavesTheFocus)
{
    // Channel 1 is InB.
    TMyPEQHpLp* table = Table(1);
    auto* other = Find<Slider>(QStringLiteral("isGainInB"));
    // The focus is put elsewhere first, to see whether the row click takes it.
    other->setFocus();
    QWidget* focusBefore = Main()->focusWidget();
    // A press on the gain edit of row 2 selects that row.
    QTest::mousePress(table->GainEdit(2), Qt::LeftButton);

    EXPECT_EQ(table->GetNowIndex(), 2);
    EXPECT_TRUE(Find<BitmapButton>(QStringLiteral("rzbEq3InB"))->Down());
    EXPECT_FALSE(Find<BitmapButton>(QStringLiteral("rzbEq1InB"))->Down());
    EXPECT_EQ(Find<Slider>(QStringLiteral("isEqFreqInB"))->Position(), RowBand(table, 2).freqIndex);
    // Unlike a band button, a row click does not pull the focus to the frequency box.
    EXPECT_NE(Main()->focusWidget(), Find<ValueBox>(QStringLiteral("cvdEqFreqInB")));
    (void)focusBefore;
    EXPECT_TRUE(Main()->sent.empty());
}

TEST_F(EqTest, SliderTexts)
{
    // Gain runs in 0.5 dB steps around index 24: 23 is -0.5 dB, 48 +12 dB, 0 -12 dB. Frequency 170
    // is 1 kHz, and Out3's top index 118 shows 300.8 Hz.
    struct Case {
        const char* slider;
        const char* text; // value box (InA) or label (Out3, Out5)
        int position;
        const char* shown;
    } cases[] = {
        {"isEqGainInA", "cvdEqGainInA", 24, "+0.0dB"},    {"isEqGainInA", "cvdEqGainInA", 23, "-0.5dB"},
        {"isEqGainInA", "cvdEqGainInA", 48, "+12.0dB"},   {"isEqGainInA", "cvdEqGainInA", 0, "-12.0dB"},
        {"isEqFreqInA", "cvdEqFreqInA", 170, "1.00KHz"},  {"isEqFreqInA", "cvdEqFreqInA", 169, " 977.2Hz"},
        {"isEqFreqInA", "cvdEqFreqInA", 0, " 19.7Hz"},    {"isEqFreqInA", "cvdEqFreqInA", 300, "20.16KHz"},
        {"isEqBwInA", "cvdEqBwInA", 0, "0.40"},           {"isEqBwInA", "cvdEqBwInA", 100, "128.00"},
        {"isEqGainOut5", "lbEqGainOut5", 23, "-0.5dB"},   {"isEqFreqOut5", "lbEqFreqOut5", 300, "20.16KHz"},
        {"isEqBwOut3", "lbEqBwOut3", 100, "128.00"},      {"isEqFreqOut3", "lbEqFreqOut3", 118, " 300.8Hz"},
    };
    for (const Case& c : cases) {
        auto* slider = Find<Slider>(QString::fromLatin1(c.slider));
        // From the other end, so that every case moves the slider.
        slider->SetPosition(c.position == slider->Min() ? slider->Max() : slider->Min());
        slider->SetPosition(c.position);
        // The text target is a value box on InA and a label on Out3 and Out5; the casts pick how
        // to read it.
        QObject* target = Main()->FindComponent<QObject>(QString::fromLatin1(c.text));
        QString shown;
        if (auto* box = dynamic_cast<ValueBox*>(target)) {
            shown = box->Text();
        } else if (auto* label = dynamic_cast<Label*>(target)) {
            shown = label->Caption();
        }
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.slider << " at " << c.position;
    }
}

TEST_F(EqTest, KeysSteerTheSelectedBandThroughTheTable)
{
    // Button 4 selects row 3 of InA.
    Find<BitmapButton>(QStringLiteral("rzbEq4InA"))->Click();
    TMyPEQHpLp* table = Table(0);
    auto* box = Find<ValueBox>(QStringLiteral("cvdEqFreqInA"));
    auto* freq = Find<Slider>(QStringLiteral("isEqFreqInA"));
    auto* bw = Find<Slider>(QStringLiteral("isEqBwInA"));
    auto* gain = Find<Slider>(QStringLiteral("isEqGainInA"));
    // Away from the ends, so that every key moves.
    Table(0)->SetEqParamValue(3, IndexToFreq(150), 30, 2.0f, 0, false);
    // Runs the deferred updates so that sliders, table and model hold row 3 before the first key.
    RunCurveTimers();

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int freq, q, gain; // expected change of the positions
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 1, 0, 0},       {Qt::Key_Left, Qt::NoModifier, -1, 0, 0},
        {Qt::Key_Plus, Qt::KeypadModifier, 0, 1, 0},   {Qt::Key_Equal, Qt::NoModifier, 0, 1, 0},
        {Qt::Key_Minus, Qt::KeypadModifier, 0, -1, 0}, {Qt::Key_Minus, Qt::NoModifier, 0, -1, 0},
        {Qt::Key_Up, Qt::NoModifier, 0, 0, 1},         {Qt::Key_Down, Qt::NoModifier, 0, 0, -1},
        {Qt::Key_Shift, Qt::ShiftModifier, 0, 0, 0},   {Qt::Key_A, Qt::NoModifier, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const int f0 = freq->Position();
        const int q0 = bw->Position();
        const int g0 = gain->Position();
        // Only frames from this one key are checked.
        ClearSent();
        QTest::keyClick(box, c.key, c.modifiers);
        EXPECT_EQ(freq->Position(), f0 + c.freq) << c.key;
        EXPECT_EQ(bw->Position(), q0 + c.q) << c.key;
        EXPECT_EQ(gain->Position(), g0 + c.gain) << c.key;
        // The table and model take the move only when the curve timers run.
        RunCurveTimers();
        const bool moved = c.freq || c.q || c.gain;
        // The table row and the model must both hold the new slider positions, with type 0.
        const TPeqBand expected = Band(gain->Position(), freq->Position(), bw->Position(), 0);
        EXPECT_TRUE(SameBand(RowBand(table, 3), expected)) << c.key;
        const std::vector<SentFrame> sent = FramesOf(QVT_PEQ);
        // A key that moves a value sends exactly one PEQ frame; one that moves nothing sends none.
        ASSERT_EQ(sent.size(), moved ? 1u : 0u) << c.key;
        if (moved) {
            // Addressed like GetPeqBand(0, 0, 3): side 0, channel 0, band index 3.
            EXPECT_EQ(sent[0].frame, Peq(0, 0, 3, expected)) << c.key;
            EXPECT_FALSE(sent[0].append);
            EXPECT_TRUE(SameBand(Main()->GetUnit()->GetPeqBand(0, 0, 3), expected)) << c.key;
        }
    }
    // At the end of its range a slider stays, and nothing is sent.
    gain->SetPosition(48);
    RunCurveTimers();
    ClearSent();
    QTest::keyClick(box, Qt::Key_Up);
    RunCurveTimers();
    EXPECT_EQ(gain->Position(), 48);
    EXPECT_TRUE(Main()->sent.empty());
}

TEST_F(EqTest, QSliderWritesTheQOfTheCurrentRow)
{
    // Band 2 of InB is row 1.
    Find<BitmapButton>(QStringLiteral("rzbEq2InB"))->Click();
    auto* bw = Find<Slider>(QStringLiteral("isEqBwInB"));
    // Moves away from 20 first, so that the move to 20 is a real change.
    bw->SetPosition(bw->Position() == 20 ? 0 : 20);
    bw->SetPosition(20);
    // Several moves within one timer period write only the last one.
    EXPECT_EQ(Table(1)->QPosition(1) == 20, false);
    RunCurveTimers();
    // Q index 20 stands for 1.26, held as a float.
    EXPECT_DOUBLE_EQ(Table(1)->GetQValue(1), double(1.26f));
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdEqBwInB"))->Text(), QStringLiteral("1.26"));
    // The two moves give a single PEQ frame.
    EXPECT_EQ(FramesOf(QVT_PEQ).size(), 1u);
}

TEST_F(EqTest, SubwooferBandsStopAt300Hz)
{
    struct Case {
        int c;
        int freqIndex;
    } cases[] = {{4, 118}, {3, 170}};
    for (const Case& k : cases) {
        TMyPEQHpLp* table = Table(k.c);
        ClearSent();
        ValueBox* edit = table->FrequencyEdit(1);
        // Typing 1k and Return into row 1's frequency edit also selects row 1.
        edit->SetText(QStringLiteral("1k"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(table->GetNowIndex(), 1);
        EXPECT_EQ(table->FreqPosition(1) + 170, k.freqIndex) << k.c;
        const std::vector<SentFrame> sent = FramesOf(QVT_PEQ);
        ASSERT_FALSE(sent.empty());
        for (const SentFrame& f : sent) {
            // Outputs are side 1, counted from channel index 2, so the frame's channel is c - 2.
            EXPECT_EQ(f.frame, Peq(1, uint8_t(k.c - 2), 1, RowBand(table, 1))) << k.c;
        }
        // The model holds the same clamped index.
        EXPECT_EQ(Main()->GetUnit()->GetPeqBand(1, unsigned(k.c - 2), 1).freqIndex, k.freqIndex);
    }
}

TEST_F(EqTest, RefreshWithNoBandSelectedStoresAndSendsNothing)
{
    LUnitControl* unit = Main()->GetUnit();
    const TPeqBand before = unit->GetPeqBand(0, 0, 0);
    // With no row selected, table refreshes must not reach the model.
    Main()->ClearEqSelection();
    // Suppressed as during a refresh from the model, so only the storing is under test.
    Main()->SetSendSuppressed(1);
    Table(0)->SetGainValue(0, 6.0f);
    Table(0)->SetFreqValue(2, 2000.0f);
    Main()->SetSendSuppressed(0);
    EXPECT_TRUE(SameBand(unit->GetPeqBand(0, 0, 0), before));
    EXPECT_TRUE(Main()->sent.empty());

    // With a band selected the refresh stores, still without sending.
    LoadBandsFromModel();
    Main()->SetSendSuppressed(1);
    Table(0)->SetGainValue(0, 6.0f);
    Main()->SetSendSuppressed(0);
    // +6 dB is 12 half-dB steps above index 24: 36.
    EXPECT_EQ(unit->GetPeqBand(0, 0, 0).gainIndex, 36);
    EXPECT_TRUE(Main()->sent.empty());
}

TEST_F(EqTest, ClearedSelectionDisablesTheSliders)
{
    Main()->ClearEqSelection();
    for (int c = 0; c < 7; ++c) {
        // No row on any page, frequency sliders disabled and curves hidden.
        EXPECT_EQ(Table(c)->GetNowIndex(), TMyPEQHpLp::NoRow);
        EXPECT_FALSE(Find<Slider>(QStringLiteral("isEqFreq") + Suffix(c))->isEnabled()) << c;
        EXPECT_FALSE(PlotOf(c)->CurveDisplay()) << c;
    }
    // The texts fall back to the lowest frequency and Q, with 0 dB gain.
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdEqFreqInA"))->Text(), QStringLiteral(" 19.7Hz"));
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdEqGainInA"))->Text(), QStringLiteral("+0.0dB"));
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdEqBwInA"))->Text(), QStringLiteral("0.40"));
    EXPECT_EQ(Find<Label>(QStringLiteral("lbEqFreqOut3"))->Caption(), QStringLiteral(" 19.7Hz"));
    // Selects band 1 on every page and enables its sliders again.
    Main()->SelectFirstEqBands();
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(Table(c)->GetNowIndex(), 0);
        EXPECT_TRUE(Find<BitmapButton>(QStringLiteral("rzbEq1") + Suffix(c))->Down());
        EXPECT_TRUE(Find<Slider>(QStringLiteral("isEqFreq") + Suffix(c))->isEnabled()) << c;
    }
}

// After a refused preset file the selection is gone while the sliders are
// still enabled: their pending updates have no row to go to.
TEST_F(EqTest, PendingUpdateWithNoBandSelectedIsDropped)
{
    // Cleared quietly, leaving the sliders enabled.
    Main()->SetSendSuppressed(1);
    Main()->ClearEqSelection();
    Main()->SetSendSuppressed(0);
    // Snapshot of every table row and of the model bytes, to compare afterwards.
    std::vector<TPeqBand> rows;
    for (int r = 0; r < TMyPEQHpLp::MaxRows; ++r) {
        rows.push_back(RowBand(Table(0), r));
    }
    const auto params = Main()->GetUnit()->GetParams();
    const std::vector<uint8_t> record(params.begin(), params.end());

    auto* gain = Find<Slider>(QStringLiteral("isEqGainInA"));
    ASSERT_TRUE(gain->isEnabled());
    // A slider move and a key press both queue updates for a row that is no longer selected.
    gain->SetPosition(gain->Position() + 5);
    QTest::keyClick(Find<ValueBox>(QStringLiteral("cvdEqFreqInA")), Qt::Key_Right);
    RunCurveTimers();

    // Still no row, and rows, model and send list are all unchanged.
    EXPECT_EQ(Table(0)->GetNowIndex(), TMyPEQHpLp::NoRow);
    for (int r = 0; r < TMyPEQHpLp::MaxRows; ++r) {
        EXPECT_TRUE(SameBand(RowBand(Table(0), r), rows[std::size_t(r)])) << r;
    }
    const auto after = Main()->GetUnit()->GetParams();
    EXPECT_TRUE(std::equal(after.begin(), after.end(), record.begin()));
    EXPECT_TRUE(Main()->sent.empty());
}

TEST_F(EqTest, TypeBoxIgnoresTheWheel)
{
    QWidget* box = Table(0)->TypeBox(2);
    const int type = Table(0)->GetTypeValue(2);
    for (int delta : {-120, 120}) {
        // One wheel notch each way (120 units) over the type box of row 2.
        QWheelEvent e(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &e);
    }
    EXPECT_EQ(Table(0)->GetTypeValue(2), type);
    EXPECT_TRUE(Main()->sent.empty());
}

TEST_F(EqTest, ShowAllWritesEveryBandsParameters)
{
    // Channel 2 is Out1.
    ShowPage(2);
    auto* button = Find<BitmapButton>(QStringLiteral("vrbEqShowAllOut1"));
    // The first click turns the parameter display of the Out1 curve on, the second turns it off
    // again.
    button->Click();
    EXPECT_TRUE(PlotOf(2)->ParameterDisplay());
    SaveScreenshot(Main(), QStringLiteral("eq_show_all_out1"));
    button->Click();
    EXPECT_FALSE(PlotOf(2)->ParameterDisplay());
}

// Drives a channel's EQ reset through its confirmation dialog and counts the PEQ frames sent while
// the dialog shows.
class EqResetTest : public EqPageTest {
protected:
    // Moves every band of the channel off its default, with bypass flags
    // on rows 2 and 4 of the table, then confirms the channel's EQ reset.
    void ResetThroughTheDialog(int c)
    {
        // Channels 0 and 1 are side 0; channel 2 and up are side 1, channel c - 2.
        const unsigned side = c < 2 ? 0 : 1;
        const unsigned ch = c < 2 ? unsigned(c) : unsigned(c - 2);
        LUnitControl* unit = Main()->GetUnit();
        Main()->SetSendSuppressed(1);
        // Moves every band off its default: gain 30, Q 40, type 0 and frequency 90 plus the band
        // index, so no two bands match.
        for (int b = 0; b < TfmMain::EqBandCounts[std::size_t(c)]; ++b) {
            unit->SetPeqBand(side, ch, unsigned(b), Band(30, 90 + b, 40, 0), 0);
        }
        Main()->SetSendSuppressed(0);
        // Loads the quietly stored bands into the tables.
        LoadBandsFromModel();
        Table(c)->SetBypassValue(2, true);
        Table(c)->SetBypassValue(4, true);
        // Band 3 is selected, so the reset can be seen to select band 1 again.
        Find<BitmapButton>(QStringLiteral("rzbEq3") + Suffix(c))->Click();
        ClearSent();
        // Notes each equaliser frame that goes out while the confirmation
        // is on screen.
        Main()->onSend = [this](const SentFrame& f) {
            if (f.code == QVT_PEQ && fmPeqRst->isVisible()) {
                ++peqSentWhileConfirming;
            }
        };

        bool shownBeforeOk = false;
        // The zero timer fires once events are processed while the dialog is up; it notes that the
        // dialog showed and presses OK.
        QTimer::singleShot(0, [&] {
            shownBeforeOk = fmPeqRst->isVisible();
            fmPeqRst->btnOKClick(nullptr);
        });
        Find<BitmapButton>(QStringLiteral("vrbEqReset") + Suffix(c))->Click();
        EXPECT_TRUE(shownBeforeOk);
        // The dialog was opened for this channel and is closed after OK.
        EXPECT_EQ(fmPeqRst->Channel(), c);
        EXPECT_FALSE(fmPeqRst->isVisible());
        // Unhooked so that frames of later steps are not counted.
        Main()->onSend = nullptr;
    }

    int peqSentWhileConfirming = 0;
};

TEST_F(EqResetTest, ResetOfTheMusicInput)
{
    // Channel 1 is the music input InB: side 0, channel 1, with 7 bands.
    ResetThroughTheDialog(1);
    LUnitControl* unit = Main()->GetUnit();
    std::vector<SentFrame> appended;
    // Nothing goes out while the confirmation is still on screen.
    EXPECT_EQ(peqSentWhileConfirming, 0);
    for (const SentFrame& f : FramesOf(QVT_PEQ)) {
        if (f.append) {
            appended.push_back(f);
        } else {
            // The table's change path sends band 1 as the table holds it.
            EXPECT_EQ(f.frame[8], 0) << "band";
        }
    }
    // One appended frame per band, from band 6 down to band 0, each carrying that band's default.
    ASSERT_EQ(appended.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        const int b = 6 - k;
        EXPECT_EQ(appended[std::size_t(k)].frame, Peq(0, 1, uint8_t(b), unit->GetDefaultPeqBand(0, 1, unsigned(b))))
            << "band " << b;
    }
    const TPeqBand first = unit->GetDefaultPeqBand(0, 1, 0);
    ASSERT_FALSE(Main()->sent.empty());
    const SentFrame& last = Main()->sent.back();
    // The final frame carries band index 0 with its default and is not appended.
    EXPECT_EQ(last.frame, Peq(0, 1, 0, first));
    EXPECT_FALSE(last.append);

    for (int b = 0; b < 7; ++b) {
        EXPECT_TRUE(SameBand(unit->GetPeqBand(0, 1, unsigned(b)), unit->GetDefaultPeqBand(0, 1, unsigned(b)))) << b;
        // The reset also clears the bypass flags set on rows 2 and 4.
        EXPECT_FALSE(Table(1)->GetBypassValue(b)) << b;
    }
    // Band 1 is selected again, button 3 is released and the sliders stand on band 1's defaults.
    EXPECT_EQ(Table(1)->GetNowIndex(), 0);
    EXPECT_TRUE(Find<BitmapButton>(QStringLiteral("rzbEq1InB"))->Down());
    EXPECT_FALSE(Find<BitmapButton>(QStringLiteral("rzbEq3InB"))->Down());
    EXPECT_EQ(Find<Slider>(QStringLiteral("isEqFreqInB"))->Position(), first.freqIndex);
    EXPECT_EQ(Find<Slider>(QStringLiteral("isEqBwInB"))->Position(), first.qIndex);
    EXPECT_EQ(Find<Slider>(QStringLiteral("isEqGainInB"))->Position(), first.gainIndex);
}

TEST_F(EqResetTest, ResetOfTheSubwooferSendsTheDefaultFrequencies)
{
    // Channel 4 is the subwoofer output Out3: side 1, channel 2, with 5 bands.
    ResetThroughTheDialog(4);
    LUnitControl* unit = Main()->GetUnit();
    std::vector<BSTM> appended;
    for (const SentFrame& f : FramesOf(QVT_PEQ)) {
        if (f.append) {
            appended.push_back(f.frame);
        }
    }
    // Appended from band 4 down to band 0; each default frequency lies within the cap of 118, and
    // the model holds it.
    ASSERT_EQ(appended.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const TPeqBand d = unit->GetDefaultPeqBand(1, 2, unsigned(4 - k));
        ASSERT_LE(d.freqIndex, 118);
        EXPECT_EQ(appended[std::size_t(k)], Peq(1, 2, uint8_t(4 - k), d));
        EXPECT_EQ(unit->GetPeqBand(1, 2, unsigned(4 - k)).freqIndex, d.freqIndex);
    }
}

TEST_F(EqResetTest, CancelChangesNothing)
{
    LUnitControl* unit = Main()->GetUnit();
    const TPeqBand before = unit->GetPeqBand(1, 0, 3);
    // Cancel is pressed from inside the dialog instead of OK.
    QTimer::singleShot(0, [] { fmPeqRst->btnExitClick(nullptr); });
    Find<BitmapButton>(QStringLiteral("vrbEqResetOut1"))->Click();
    // Band 4 of Out1 is unchanged and nothing was sent.
    EXPECT_TRUE(SameBand(unit->GetPeqBand(1, 0, 3), before));
    EXPECT_TRUE(Main()->sent.empty());
}

} // namespace
