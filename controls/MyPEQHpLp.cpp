/*
 * Holds the values of up to fifteen equaliser bands and shows them as rows of edits, a type box
 * and a bypass button, making each row's controls only when a layout first shows it. Values come
 * in through the Set and Store methods, or from the user through the exit, Enter, type and bypass
 * handlers. Both paths store integer positions in the row, rewrite the row's texts from those
 * positions, and end in Change(), which raises OnChange. During an entry, EnteredValue() tells the
 * owner which typed value was confirmed. The table also names its controls for assistive
 * technology, as a grid of band rows and six columns.
 */
#include "controls/MyPEQHpLp.h"

#include "controls/IndexScales.h"
#include "controls/NumberText.h"
#include "widgets/AccessibleProperties.h"
#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Label.h"
#include "widgets/ValueBox.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Colours of the row numbers (0x00BBGGRR); rows 1 to 11 match the band
// handles on the response plot.
constexpr uint32_t RowNumberColors[TMyPEQHpLp::MaxRows] = {
    0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xFF0000, 0xF0CAA6, 0x800080,
    0x808000, 0x000080, 0xF0FBFF, 0x008080, 0x808080, 0xC0C0C0, 0x000000,
};

// Index 5 is the bypass button's caption; the first five fill each row's type box, and
// SetEqTypeString or SetBypassString replace them in FTypeNames.
const char* const BuiltInTypeNames[6] = {
    " Peak       ", " Low Shelf  ", " High Shelf ", " Low Cut    ", " High Cut   ", "   BYPASS   ",
};

// Stored positions count steps from the 1 kHz and 0 dB indexes, so these bounds are the index
// scale's limits shifted by that offset.
constexpr int FreqPositionMin = FreqIndexMin - FreqIndexOf1kHz;
constexpr int FreqPositionMax = FreqIndexMax - FreqIndexOf1kHz;
constexpr int GainPositionMin = GainIndexMin - GainIndexOf0dB;
constexpr int GainPositionMax = GainIndexMax - GainIndexOf0dB;
// Applied to every value edit as its maximum text length.
constexpr int MaxTypedLength = 7;

// v rounded to 3 significant digits, halves away from zero.
double RoundTo3Digits(double v)
{
    if (v == 0.0 || !std::isfinite(v)) {
        return v;
    }
    // The scale keeps three digits before the point. For 123.456, floor(log10) is 2, the scale is
    // 1 and the result 123; for 0.012345, floor is -2, the scale 10^4, and the result 0.0123.
    const double scale = std::pow(10.0, 2.0 - std::floor(std::log10(std::fabs(v))));
    return std::round(v * scale) / scale;
}

// Removes the last n characters once for every marker the text contains.
void DropForEachMarker(QString& s, std::initializer_list<const char*> markers, int n, bool* found = nullptr)
{
    for (const char* m : markers) {
        if (s.contains(QLatin1String(m))) {
            // The last n characters are chopped, wherever the marker stood. "12kHz" loses "Hz" on
            // the first pass and "k" on the second, which sets found.
            s.chop(n);
            if (found != nullptr) {
                *found = true;
            }
        }
    }
}

// Digits with at most one point; not empty and not a lone point.
bool IsUnsignedDecimal(const QString& s)
{
    if (s.isEmpty() || s == QLatin1String(".")) {
        return false;
    }
    int points = 0;
    for (QChar c : s) {
        if (c == u'.') {
            ++points;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    // "5." and ".5" pass; a sign or any other character fails, so negative frequencies and Q
    // values are refused here.
    return points <= 1;
}

// Only called on texts that IsUnsignedDecimal or the gain entry's plain
// decimal pattern accepted.
double ToDouble(const QString& s)
{
    const QByteArray latin = s.toLatin1();
    // A text the parser refuses gives 0, which the callers then handle as their zero case.
    return NumberText::Parse(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size()))).value_or(0.0);
}

} // namespace

TMyPEQHpLp::TMyPEQHpLp(QWidget* owner, int rows)
    : GroupBox(owner)
    , FChannelNumber(std::clamp(rows, 1, MaxRows))
    , FLabelColor(Qt::black)
    , FEditBackColor(Qt::white)
    , FBypassBackColor(Qt::white)
{
    // The size is taken from FLastWidth/FLastHeight before the first Layout, which records it
    // again.
    resize(FLastWidth, FLastHeight);
    const char* titles[6] = {"EQ", "Frequency", "Q", "Gain", "Type", "Bypass"};
    for (int i = 0; i < 6; ++i) {
        FTitles[i] = new Label(QString::fromLatin1(titles[i]), this);
        FTitles[i]->setAlignment(Qt::AlignCenter);
        FTitles[i]->SetFontColor(FLabelColor);
        FTitles[i]->hide();
    }
    for (int i = 0; i < 6; ++i) {
        FTypeNames[i] = QString::fromLatin1(BuiltInTypeNames[i]);
    }
    // The shown rows get their controls now, the others when first shown.
    Layout();
    FEditFontColor = FRows[0].freq->palette().color(QPalette::Text);
}

TMyPEQHpLp::~TMyPEQHpLp()
{
    // The row controls go after this object; a focus change while they are
    // torn down must not run the entry handlers.
    for (Row& row : FRows) {
        // MadeRow makes all six controls together, so a row with a number label has every control
        // the loop touches.
        if (!row.number) {
            continue;
        }
        for (ValueBox* e : {row.freq, row.q, row.gain}) {
            e->OnExit = nullptr;
            e->OnKeyDown = nullptr;
            e->OnMouseDown = nullptr;
        }
        row.type->OnChange = nullptr;
        row.type->OnMouseWheel = nullptr;
        row.bypass->OnClick = nullptr;
    }
    // The rows' controls go now, while the table is still whole: a screen
    // reader that asks the table about them while they go finds them there.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

TMyPEQHpLp::Row& TMyPEQHpLp::MadeRow(int r)
{
    Row& row = FRows[r];
    if (row.number) {
        return row;
    }
    // From here the row's controls are built from its stored fields. Values stored while the row
    // had no controls therefore show up now.
    row.number = new Label(QString::number(r + 1), this);
    QFont f = row.number->font();
    f.setPointSize(12);
    row.number->setFont(f);
    row.number->setAlignment(Qt::AlignCenter);
    row.number->SetFontColor(ColorFromTColor(RowNumberColors[r]));
    SetTag(row.number, r);

    // The assignments inside the initialiser store each new edit in the row while also collecting
    // it for the loop.
    ValueBox* edits[3] = {row.freq = new ValueBox(this), row.q = new ValueBox(this), row.gain = new ValueBox(this)};
    for (ValueBox* e : edits) {
        e->setAlignment(Qt::AlignCenter);
        e->SetMaxLength(MaxTypedLength);
        e->SetColor(FEditBackColor);
        SetTag(e, r);
        // Each lambda captures the row index, so handlers always act on the row that made them.
        e->OnMouseDown = [this, r](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
            EditMouseDown(r, b, s, x, y);
        };
    }
    row.freq->SetText(FrequencyText(FreqAtPosition(row.freqPos)));
    row.q->SetText(QText(QfactorAt(row.qPos)));
    row.gain->SetText(row.gainText);
    // An invalid colour means PaintRowFont was never called for this row, and the edits keep their
    // own colour.
    if (row.font.isValid()) {
        PaintRowFont(r, row.font);
    }
    row.freq->OnExit = [this, r](QObject*) { FrequencyExit(r); };
    row.q->OnExit = [this, r](QObject*) { QfactorExit(r); };
    row.gain->OnExit = [this, r](QObject*) { GainExit(r); };
    row.freq->OnKeyDown = [this, r](QObject*, int& key, Qt::KeyboardModifiers) { FrequencyKeyDown(r, key); };
    row.q->OnKeyDown = [this, r](QObject*, int& key, Qt::KeyboardModifiers) { QfactorKeyDown(r, key); };
    row.gain->OnKeyDown = [this, r](QObject*, int& key, Qt::KeyboardModifiers) { GainKeyDown(r, key); };

    row.type = new ComboBox(this);
    row.type->SetColor(FEditBackColor);
    SetTag(row.type, r);
    FillTypeBox(r);
    row.type->OnChange = [this, r](QObject*) { PeqTypeChange(r); };
    row.type->OnMouseWheel = [this](QObject* sender, int delta, bool& handled) {
        PeqTypeMouseWheel(sender, delta, handled);
    };

    row.bypass = new BitmapButton(this);
    // The button must exist before ShowBypass reads it; this paints it with the row's stored
    // bypass state.
    ShowBypass(r);
    row.bypass->SetFontColor(Qt::black);
    row.bypass->SetCaption(FTypeNames[5]);
    SetTag(row.bypass, r);
    row.bypass->OnClick = [this, r](QObject*) { ByPassClick(r); };
    // Hidden where a row beyond the row count waits.
    for (QWidget* w : std::initializer_list<QWidget*>{row.number, row.freq, row.q, row.gain, row.type, row.bypass}) {
        w->hide();
        w->move(w->x(), 10000);
    }
    // NameRow can now find the new controls through GridCell and name them.
    NameRow(r);
    return row;
}

// ---- Text formats -------------------------------------------------------

QString TMyPEQHpLp::FrequencyText(double hz)
{
    if (hz >= 1000.0) {
        // For example, 1500 Hz gives "1.50KHz" and 250 Hz gives "250.0Hz".
        return QString::asprintf("%4.2fKHz", hz / 1000.0);
    }
    return QString::asprintf("%4.1fHz", hz);
}

QString TMyPEQHpLp::QText(double q)
{
    return QString::asprintf("%.2f", RoundTo3Digits(q));
}

QString TMyPEQHpLp::GainText(double dB)
{
    if (dB == 0.0) {
        // The comparison is also true for -0.0, and assigning +0.0 removes the sign from the text.
        dB = 0.0; // no "-0"
    }
    // Half-decibel steps print exactly, for example 2.5 gives "2.5dB" and -3 gives "-3dB".
    return QString::number(dB, 'g', 15) + QStringLiteral("dB");
}

int TMyPEQHpLp::FreqPositionOf(double hz)
{
    // This gives the number of FreqStepRatio steps from 1 kHz. A negative or NaN frequency makes t
    // NaN and gives position 0.
    double t = std::log(hz * 0.001) / std::log(FreqStepRatio);
    if (std::isnan(t)) {
        return 0;
    }
    // Far outside the scale the text form is not needed: the result is bound.
    t = std::clamp(t, double(FreqPositionMin) - 10.0, double(FreqPositionMax) + 10.0);
    const std::string text = NumberText::Fixed(RoundTo3Digits(t), 2);
    const double written = NumberText::Parse(text).value_or(0.0);
    // The result is truncated toward zero and then pushed one step away from zero when the first
    // decimal is 6 to 9. Thus 2.57 gives 2, 2.63 gives 3, and -1.7 gives -2.
    int p = int(std::trunc(written));
    const std::size_t point = text.find('.');
    if (point != std::string::npos && point + 1 < text.size() && text[point + 1] >= '6' && text[point + 1] <= '9') {
        p += written < 0 ? -1 : 1;
    }
    return std::clamp(p, FreqPositionMin, FreqPositionMax);
}

// ---- Typed entries ------------------------------------------------------

TMyPEQHpLp::Entry TMyPEQHpLp::ParseFrequencyText(const QString& text)
{
    QString s = text;
    DropForEachMarker(s, {"HZ", "Hz", "hZ", "hz"}, 2);
    bool kHz = false;
    DropForEachMarker(s, {"k", "K"}, 1, &kHz);
    if (!IsUnsignedDecimal(s)) {
        return {};
    }
    const double value = ToDouble(s);
    // A zero frequency has no position, so it counts as no value.
    if (value == 0.0) {
        return {};
    }
    // FrequencyToIndex receives the value and whether a k marker was found. Subtracting
    // FreqIndexOf1kHz turns the index into the stored position.
    return {true, FrequencyToIndex(value, kHz) - FreqIndexOf1kHz};
}

TMyPEQHpLp::Entry TMyPEQHpLp::ParseQText(const QString& text)
{
    // A lone "0" is refused here; any other accepted text is held to the range before it is turned
    // into an index.
    if (!IsUnsignedDecimal(text) || text == QLatin1String("0")) {
        return {};
    }
    // Typed Q values are limited to the table's range, 0.4 to 128.
    return {true, BoundQIndex(QToIndex(std::clamp(ToDouble(text), QValueMin, QValueMax)))};
}

TMyPEQHpLp::Entry TMyPEQHpLp::ParseGainText(const QString& text)
{
    QString s = text;
    DropForEachMarker(s, {"DB", "Db", "dB", "db"}, 2);
    // Accepts an optional minus sign with digits, an optional fraction, or a leading point. "+3"
    // and "5." are no value.
    static const QRegularExpression plainDecimal(QStringLiteral("^-?(\\d+(\\.\\d+)?|\\.\\d+)$"));
    if (!plainDecimal.match(s).hasMatch()) {
        return {};
    }
    const double value = std::clamp(ToDouble(s), GainDbMin, GainDbMax);
    // The position counts half-decibel steps, truncated toward zero. 2.7 dB becomes 5 (2.5 dB) and
    // -3.7 dB becomes -7 (-3.5 dB).
    return {true, int(std::trunc(value * 2.0))};
}

// A value taken from what was typed is selected as the box now shows it,
// which a screen reader speaks (it would hear only that the typed text went)
// and which the next typing replaces; a text that was no value leaves the
// caret at its end.
void TMyPEQHpLp::ShowTaken(ValueBox* box, bool taken)
{
    if (taken && box->hasFocus()) {
        box->selectAll();
    } else if (!taken) {
        box->MoveCaretToEnd();
    }
}

namespace {

// Both the main Return key and the keypad Enter key confirm.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Leaving an edit confirms what the user typed into it; leaving one that
// was only passed through confirms nothing. The mark goes with the entry.
bool TakeTyped(ValueBox* box)
{
    const bool typed = box->isModified();
    box->setModified(false);
    return typed;
}

} // namespace

// An exit confirms only when the box's modified mark was set; otherwise the entry just rewrites
// the box from the stored value.
void TMyPEQHpLp::FrequencyExit(int r) { FrequencyEntry(r, TakeTyped(FRows[r].freq)); }
void TMyPEQHpLp::QfactorExit(int r) { QfactorEntry(r, TakeTyped(FRows[r].q)); }
void TMyPEQHpLp::GainExit(int r) { GainEntry(r, TakeTyped(FRows[r].gain)); }

void TMyPEQHpLp::FrequencyKeyDown(int r, int& key)
{
    if (IsEnter(key)) {
        // Zeroing the key stops the edit from handling it further. Clearing the modified mark
        // keeps the later exit from confirming the same entry again.
        key = 0;
        FRows[r].freq->setModified(false);
        // Enter confirms even when nothing was typed.
        FrequencyEntry(r, true);
    }
}

void TMyPEQHpLp::QfactorKeyDown(int r, int& key)
{
    if (IsEnter(key)) {
        key = 0;
        FRows[r].q->setModified(false);
        QfactorEntry(r, true);
    }
}

void TMyPEQHpLp::GainKeyDown(int r, int& key)
{
    if (IsEnter(key)) {
        key = 0;
        FRows[r].gain->setModified(false);
        GainEntry(r, true);
    }
}

void TMyPEQHpLp::EntryChange(Entered entered)
{
    // The outer value is saved and restored, so an entry raised from inside an OnChange handler
    // leaves the outer handler's EnteredValue intact.
    const Entered outer = FEntered;
    FEntered = entered;
    Change();
    FEntered = outer;
}

void TMyPEQHpLp::FrequencyEntry(int r, bool confirmed)
{
    Row& row = FRows[r];
    const Entry e = ParseFrequencyText(row.freq->Text());
    if (e.valid) {
        // An invalid text keeps the old position, and the next line puts that position's text back
        // in the box.
        row.freqPos = e.position;
    }
    row.freq->SetText(FrequencyText(IndexToFreq(row.freqPos + FreqIndexOf1kHz)));
    ShowTaken(row.freq, e.valid);
    // The row becomes current before Change, so the owner's handler sees it in GetNowIndex.
    MoveNowIndexTo(r);
    EntryChange(confirmed && e.valid ? Entered::Frequency : Entered::None);
}

void TMyPEQHpLp::QfactorEntry(int r, bool confirmed)
{
    Row& row = FRows[r];
    const Entry e = ParseQText(row.q->Text());
    if (e.valid) {
        row.qPos = e.position;
    }
    row.q->SetText(QText(QfactorAt(row.qPos)));
    ShowTaken(row.q, e.valid);
    MoveNowIndexTo(r);
    EntryChange(confirmed && e.valid ? Entered::Q : Entered::None);
}

void TMyPEQHpLp::GainEntry(int r, bool confirmed)
{
    Row& row = FRows[r];
    const Entry e = ParseGainText(row.gain->Text());
    if (e.valid) {
        row.gainPos = e.position;
    }
    // The stored gain text becomes the half-decibel form, replacing any exact value that StoreGain
    // showed.
    row.gainText = GainText(row.gainPos * 0.5);
    row.gain->SetText(row.gainText);
    ShowTaken(row.gain, e.valid);
    MoveNowIndexTo(r);
    EntryChange(confirmed && e.valid ? Entered::Gain : Entered::None);
}

void TMyPEQHpLp::EditMouseDown(int r, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // The row becomes current before the owner's mouse handler runs.
    MoveNowIndexTo(r);
    if (OnEditMouseDown) {
        OnEditMouseDown(this, button, shift, x, y);
    }
}

void TMyPEQHpLp::PeqTypeChange(int r)
{
    FRows[r].bandType = BoundEqType(FRows[r].type->ItemIndex());
    MoveNowIndexTo(r);
    Change();
}

// The owner decides whether the wheel may change a band's type.
void TMyPEQHpLp::PeqTypeMouseWheel(QObject* sender, int delta, bool& handled)
{
    if (OnPeqTypeMouseWheel) {
        OnPeqTypeMouseWheel(sender, delta, handled);
    }
}

void TMyPEQHpLp::ByPassClick(int r)
{
    // Bypass toggles only the row's flag. The button is repainted next, and Change reports it.
    FRows[r].FBypass = !FRows[r].FBypass;
    ShowBypass(r);
    MoveNowIndexTo(r);
    Change();
}

// The Bypass button's face shows whether its band is bypassed; a screen
// reader hears the same as the button's on/off state.
void TMyPEQHpLp::ShowBypass(int r)
{
    BitmapButton* button = FRows[r].bypass;
    button->SetColor(FRows[r].FBypass ? ColorFromTColor(BypassedColor) : FBypassBackColor);
    button->SetShownOn(FRows[r].FBypass);
}

void TMyPEQHpLp::MoveNowIndexTo(int r)
{
    // The previous row is kept so that SetNowIndex can later repaint it in the normal colour.
    FPrevIndex = FNowIndex;
    FNowIndex = r;
}

void TMyPEQHpLp::Change()
{
    // With no handler set, nothing happens, not even the bypass repaint below.
    if (!OnChange) {
        return;
    }
    // Only shown rows are repainted; Layout has made their controls, so every bypass pointer here
    // is set.
    for (int r = 0; r < FChannelNumber; ++r) {
        ShowBypass(r);
    }
    OnChange(this);
}

// ---- Values -------------------------------------------------------------

double TMyPEQHpLp::FreqAtPosition(int position)
{
    // Position 0 is 1000 Hz; each step multiplies by FreqStepRatio.
    return 1000.0 * std::pow(FreqStepRatio, position);
}

int TMyPEQHpLp::GainSteps(float dB)
{
    // The input is clamped to ±1000 dB so the int conversion stays in range, then truncated toward
    // zero: 3.7 dB gives 7.
    return int(std::trunc(double(std::clamp(dB, -1000.0f, 1000.0f)) * 2.0));
}

int TMyPEQHpLp::GainPositionOf(float dB)
{
    return std::clamp(GainSteps(dB), GainPositionMin, GainPositionMax);
}

int TMyPEQHpLp::QPositionOf(float qIndex)
{
    // The value is clamped before truncation so the int conversion stays in range; BoundQIndex
    // then holds the result to the Q scale.
    return BoundQIndex(int(std::trunc(std::clamp(qIndex, -1000.0f, 1000.0f))));
}

double TMyPEQHpLp::GetFreqValue(int r) const
{
    // A row outside 0..14 reads as position 0, so the getters give 1 kHz, 0 dB, the Q at index 0
    // and EqPeak.
    return FreqAtPosition(ValidRow(r) ? FRows[r].freqPos : 0);
}

double TMyPEQHpLp::GetGainValue(int r) const
{
    return ValidRow(r) ? FRows[r].gainPos * 0.5 : 0.0;
}

double TMyPEQHpLp::GetQValue(int r) const
{
    return QfactorAt(ValidRow(r) ? FRows[r].qPos : 0);
}

int TMyPEQHpLp::GetTypeValue(int r) const
{
    return ValidRow(r) ? FRows[r].bandType : int(EqPeak);
}

bool TMyPEQHpLp::GetBypassValue(int r) const
{
    return ValidRow(r) && FRows[r].FBypass;
}

int TMyPEQHpLp::FreqPosition(int r) const
{
    return ValidRow(r) ? FRows[r].freqPos : 0;
}

int TMyPEQHpLp::GainPosition(int r) const
{
    return ValidRow(r) ? FRows[r].gainPos : 0;
}

int TMyPEQHpLp::QPosition(int r) const
{
    return ValidRow(r) ? FRows[r].qPos : 0;
}

void TMyPEQHpLp::StoreFreq(int r, float hz)
{
    // No position stands for 0 Hz, a negative or an undefined frequency.
    if (!(hz > 0.0f) || !std::isfinite(hz)) {
        return;
    }
    Row& row = FRows[r];
    // When the row has no controls yet, only the position is stored; MadeRow shows it later.
    row.freqPos = FreqPositionOf(hz);
    if (row.freq) {
        row.freq->SetText(FrequencyText(FreqAtPosition(row.freqPos)));
    }
}

void TMyPEQHpLp::StoreGain(int r, float dB)
{
    if (!std::isfinite(dB)) {
        return;
    }
    Row& row = FRows[r];
    row.gainPos = GainPositionOf(dB);
    // The given value itself is shown, to single precision, when it lies
    // within the table's range.
    if (row.gainPos != GainSteps(dB)) {
        row.gainText = GainText(row.gainPos * 0.5);
    } else {
        // Seven significant digits keep a float such as 3.3f from printing as 3.2999999523162842.
        row.gainText = dB == 0.0f ? GainText(0.0) : QString::number(double(dB), 'g', 7) + QStringLiteral("dB");
    }
    if (row.gain) {
        row.gain->SetText(row.gainText);
    }
}

void TMyPEQHpLp::StoreQ(int r, float qIndex)
{
    if (!std::isfinite(qIndex)) {
        return;
    }
    Row& row = FRows[r];
    // The Q index is stored as given after bounding, not converted from a Q value.
    row.qPos = QPositionOf(qIndex);
    if (row.q) {
        row.q->SetText(QText(QfactorAt(row.qPos)));
    }
}

void TMyPEQHpLp::StoreType(int r, int type)
{
    Row& row = FRows[r];
    row.bandType = BoundEqType(type);
    if (row.type) {
        row.type->SetItemIndex(row.bandType);
    }
}

void TMyPEQHpLp::SetFreqValue(int r, float hz)
{
    if (!ValidRow(r)) {
        return;
    }
    StoreFreq(r, hz);
    Change();
}

void TMyPEQHpLp::SetGainValue(int r, float dB)
{
    if (!ValidRow(r)) {
        return;
    }
    StoreGain(r, dB);
    Change();
}

void TMyPEQHpLp::SetQValue(int r, float qIndex)
{
    if (!ValidRow(r)) {
        return;
    }
    StoreQ(r, qIndex);
    Change();
}

void TMyPEQHpLp::SetTypeValue(int r, int type)
{
    if (!ValidRow(r)) {
        return;
    }
    StoreType(r, type);
    Change();
}

void TMyPEQHpLp::SetBypassValue(int r, bool bypass)
{
    if (!ValidRow(r)) {
        return;
    }
    FRows[r].FBypass = bypass;
    Change();
}

void TMyPEQHpLp::SetEqParamValue(int r, float freqHz, float qIndex, float gainDb, int type, bool bypass)
{
    if (!ValidRow(r)) {
        return;
    }
    // All five values are stored first and Change runs once, so OnChange sees the whole band at
    // once.
    StoreFreq(r, freqHz);
    StoreGain(r, gainDb);
    StoreType(r, type);
    FRows[r].FBypass = bypass;
    StoreQ(r, qIndex);
    Change();
}

// ---- Current row and colours --------------------------------------------

void TMyPEQHpLp::PaintRowFont(int r, const QColor& color)
{
    if (!ValidRow(r)) {
        return;
    }
    Row& row = FRows[r];
    // The colour is kept even for a row without controls, so MadeRow applies it when the row is
    // made.
    row.font = color;
    // The three value edits are made together, so checking freq covers q and gain.
    if (row.freq) {
        row.freq->SetFontColor(color);
        row.q->SetFontColor(color);
        row.gain->SetFontColor(color);
    }
}

void TMyPEQHpLp::SetNowIndex(int row)
{
    const QColor highlight = ColorFromTColor(HighlightColor);
    if (row == -1) {
        // -1 removes the highlight from the current row but leaves FNowIndex as it is.
        PaintRowFont(FNowIndex, FEditFontColor);
        return;
    }
    // NoRow (15) passes this check. It becomes FNowIndex, but PaintRowFont refuses to paint it, so
    // no row is highlighted.
    if (row < 0 || row > NoRow) {
        return;
    }
    if (row != FNowIndex) {
        PaintRowFont(FNowIndex, FEditFontColor);
        FNowIndex = row;
        PaintRowFont(row, highlight);
    } else if (FPrevIndex != FNowIndex) {
        PaintRowFont(FPrevIndex, FEditFontColor);
        FPrevIndex = FNowIndex;
        PaintRowFont(FNowIndex, highlight);
    }
}

void TMyPEQHpLp::SetColor(int row, const QColor& fontColor)
{
    // Only shown rows take a colour here, unlike PaintRowFont, which accepts any row 0..14.
    if (row >= 0 && row < FChannelNumber) {
        PaintRowFont(row, fontColor);
    }
}

// ---- Texts and layout ---------------------------------------------------

void TMyPEQHpLp::SetEqTypeString(const QString& text, int i)
{
    if (i >= 0 && i < EqTypeCount) {
        // Names reach existing type boxes only through ChangeLanguage; new rows take them when
        // made.
        FTypeNames[i] = text;
    }
}

void TMyPEQHpLp::SetBypassString(const QString& text)
{
    FTypeNames[5] = text;
}

void TMyPEQHpLp::FillTypeBox(int r)
{
    ComboBox* box = FRows[r].type;
    box->SetItems({FTypeNames[0], FTypeNames[1], FTypeNames[2], FTypeNames[3], FTypeNames[4]});
    box->SetItemIndex(FRows[r].bandType);
}

void TMyPEQHpLp::ChangeLanguage()
{
    // Rows hidden just now are relabelled too: they show these texts when
    // the row count grows again.
    for (int r = 0; r < MaxRows; ++r) {
        if (FRows[r].type) {
            FillTypeBox(r);
            FRows[r].bypass->SetCaption(FTypeNames[5]);
        }
    }
}

void TMyPEQHpLp::SetChannelNumber(int count)
{
    // Below one row the layout would divide by zero.
    count = std::clamp(count, 1, MaxRows);
    if (count != FChannelNumber) {
        FChannelNumber = count;
        Layout();
    }
}

void TMyPEQHpLp::SetUpdownVisable(bool visible)
{
    if (visible != FUpdownVisable) {
        FUpdownVisable = visible;
        Layout();
    }
}

void TMyPEQHpLp::SetTitleVisable(bool visible)
{
    if (visible != FTitleVisable) {
        FTitleVisable = visible;
        Layout();
    }
}

void TMyPEQHpLp::SetTopBottomSpace(int space)
{
    // The new space takes effect at the next layout; this setter does not lay out itself.
    FTopBottomSpace = std::clamp(space, 0, 255);
}

void TMyPEQHpLp::SetLabelColor(const QColor& color)
{
    if (color == FLabelColor) {
        return;
    }
    FLabelColor = color;
    for (Label* l : FTitles) {
        l->SetFontColor(color);
    }
}

void TMyPEQHpLp::SetEditBackColor(const QColor& color)
{
    if (color == FEditBackColor) {
        return;
    }
    FEditBackColor = color;
    // Hidden rows too, so that a row shown again wears the table's colours.
    for (int r = 0; r < MaxRows; ++r) {
        if (!FRows[r].number) {
            continue;
        }
        FRows[r].freq->SetColor(color);
        FRows[r].q->SetColor(color);
        FRows[r].gain->SetColor(color);
        FRows[r].type->SetColor(color);
    }
}

void TMyPEQHpLp::SetBypassBackColor(const QColor& color)
{
    if (color == FBypassBackColor) {
        return;
    }
    FBypassBackColor = color;
    for (int r = 0; r < MaxRows; ++r) {
        if (FRows[r].number) {
            // ShowBypass keeps BypassedColor for bypassed rows, so only the others show the new
            // colour.
            ShowBypass(r);
        }
    }
}

void TMyPEQHpLp::resizeEvent(QResizeEvent* event)
{
    GroupBox::resizeEvent(event);
    // RePaint lays out only when the size differs from the last layout.
    RePaint();
}

void TMyPEQHpLp::RePaint()
{
    if (width() == FLastWidth && height() == FLastHeight) {
        return;
    }
    Layout();
}

void TMyPEQHpLp::Layout()
{
    FLastWidth = width();
    FLastHeight = height();
    const int titleHeight = FTitleVisable ? 13 : 0;
    // For the default 490×420 with space 15 and no titles, the row height is (420-15-0-16)/15 =
    // 25, the column width is (490-68)/5 = 84, the edit width is 84 (64 with updown), and the edit
    // height is clamped to 21.
    const int rowHeight = std::max(1, (height() - FTopBottomSpace - titleHeight - 16) / FChannelNumber);
    const int colWidth = std::max(16, (width() - 68) / 5);
    const int editWidth = FUpdownVisable ? std::max(1, colWidth - 20) : colWidth;
    const int editHeight = std::clamp(rowHeight, 12, 21);

    // The normal font colour, unless row 0 wears the highlight just now.
    const QColor first = MadeRow(0).freq->palette().color(QPalette::Text);
    if (first != ColorFromTColor(HighlightColor)) {
        FEditFontColor = first;
    }

    FTitles[0]->setGeometry(12, FTopBottomSpace, 20, rowHeight);
    for (int i = 1; i < 6; ++i) {
        FTitles[i]->setGeometry(8 * i + colWidth * (i - 1) + 33, FTopBottomSpace, std::max(1, colWidth - 15),
                                rowHeight);
    }
    for (Label* l : FTitles) {
        l->setVisible(FTitleVisable);
    }

    for (int r = 0; r < MaxRows; ++r) {
        // Rows beyond the count that were never made stay without controls. Made rows beyond the
        // count are hidden and moved out of view below.
        if (r >= FChannelNumber && !FRows[r].number) {
            continue;
        }
        Row& row = MadeRow(r);
        QWidget* controls[6] = {row.number, row.freq, row.q, row.gain, row.type, row.bypass};
        if (r >= FChannelNumber) {
            for (QWidget* w : controls) {
                w->hide();
                w->move(w->x(), 10000);
            }
            continue;
        }
        // With the defaults above, row 2's number label starts at 15+0+50+8 = 73, and its other
        // controls start one pixel higher, at 72.
        const int numberTop = FTopBottomSpace + titleHeight + rowHeight * r + 8;
        const int top = numberTop - 1;
        row.number->setGeometry(12, numberTop, 20, rowHeight);
        row.freq->setGeometry(40, top, editWidth, editHeight);
        row.q->setGeometry(colWidth + 48, top, editWidth, editHeight);
        row.gain->setGeometry(2 * colWidth + 56, top, editWidth, editHeight);
        row.type->setGeometry(3 * colWidth + 64, top, colWidth + 8, rowHeight);
        row.bypass->setGeometry(4 * colWidth + 78, top, std::max(1, colWidth - 14), editHeight);
        for (QWidget* w : controls) {
            w->show();
        }
    }
}

// ---- Row controls -------------------------------------------------------

ValueBox* TMyPEQHpLp::FrequencyEdit(int r) const
{
    // This is null for a row that has not been made yet.
    return ValidRow(r) ? FRows[r].freq : nullptr;
}

ValueBox* TMyPEQHpLp::QEdit(int r) const
{
    return ValidRow(r) ? FRows[r].q : nullptr;
}

ValueBox* TMyPEQHpLp::GainEdit(int r) const
{
    return ValidRow(r) ? FRows[r].gain : nullptr;
}

ComboBox* TMyPEQHpLp::TypeBox(int r) const
{
    return ValidRow(r) ? FRows[r].type : nullptr;
}

BitmapButton* TMyPEQHpLp::BypassButton(int r) const
{
    return ValidRow(r) ? FRows[r].bypass : nullptr;
}

Label* TMyPEQHpLp::NumberLabel(int r) const
{
    return ValidRow(r) ? FRows[r].number : nullptr;
}

// ---- The grid for assistive technology ---------------------------------

void TMyPEQHpLp::SetAccessibleTexts(const QString& owner, const QString& band, const QStringList& columns)
{
    FOwnerName = owner;
    FBandWord = band;
    // Extra column texts are ignored. With fewer texts, the remaining titles keep their captions.
    for (int c = 0; c < GridColumns && c < columns.size(); ++c) {
        FTitles[c]->SetCaption(columns[c]);
    }
    // Trimming drops the leading space when the owner text is empty.
    SetAccessibleName(this, QStringList{owner, FTitles[0]->Caption()}.join(u' ').trimmed());
    for (int r = 0; r < MaxRows; ++r) {
        // Every row is renamed, including unmade ones; NameRow skips their null cells, and MadeRow
        // names them when they are made.
        NameRow(r);
    }
}

void TMyPEQHpLp::SetRowHeader(int r, QWidget* header)
{
    if (ValidRow(r)) {
        FRows[r].header = header;
        NameRow(r);
    }
}

QWidget* TMyPEQHpLp::RowHeader(int r) const
{
    return ValidRow(r) ? FRows[r].header : nullptr;
}

QWidget* TMyPEQHpLp::GridCell(int r, int c) const
{
    if (!ValidRow(r)) {
        return nullptr;
    }
    const Row& row = FRows[r];
    // The header is a QPointer, so a header control that has been deleted reads as null here.
    QWidget* const cells[GridColumns] = {row.header, row.freq, row.q, row.gain, row.type, row.bypass};
    return c >= 0 && c < GridColumns ? cells[c] : nullptr;
}

Label* TMyPEQHpLp::ColumnTitle(int c) const
{
    return c >= 0 && c < GridColumns ? FTitles[c] : nullptr;
}

QString TMyPEQHpLp::RowName(int r) const
{
    // Rows are numbered from 1, so row 2 is named "Music band 3".
    return QStringList{FOwnerName, FBandWord, QString::number(r + 1)}.join(u' ').trimmed();
}

void TMyPEQHpLp::NameRow(int r)
{
    // The row header is the owner's control, which the owner names.
    const QString row = RowName(r);
    for (int c = 1; c < GridColumns; ++c) {
        // Null cells are skipped, so calling this on a row that has not been made does nothing.
        if (QWidget* cell = GridCell(r, c)) {
            SetAccessibleName(cell, row + u' ' + FTitles[c]->Caption());
        }
    }
}
