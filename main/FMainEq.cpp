// The parametric equaliser of the channel pages: band buttons, the band
// table's change path into the model, the three band sliders and their
// value texts, the keyboard steering of the selected band, EQ reset and the
// switch that shows every band's parameters.
//
// Every band edit reaches the model and the processor through one path, the
// band table's change event: the sliders and the keyboard write the table
// (through the deferred curve timer), never the model.

#include "main/FMain.h"

#include "controls/CurveTexts.h"
#include "controls/IndexScales.h"
#include "controls/Plot.h"
#include "dialogs/FPeqRst.h"
#include "link/CM_QVT.h"
#include "link/LUnitControl.h"
#include "main/ModelChannel.h"
#include "main/WindowControls.h"

static_assert(TfmMain::kChannelCount == kWindowChannels);

namespace {

QString Text(const std::string& s) { return QString::fromLatin1(s.c_str()); }

// Channels 4 (Out3) and 6 (Out5) show their band values in labels; the
// others in value boxes.
bool UsesEqLabels(int c) { return c == 4 || c == 6; }

void SetValueText(QObject* control, const QString& text)
{
    if (auto* box = dynamic_cast<ValueBox*>(control)) {
        box->SetText(text);
    } else if (auto* label = dynamic_cast<Label*>(control)) {
        label->SetCaption(text);
    }
}

} // namespace

TMyPEQHpLp* TfmMain::BandTable(int c) const
{
    if (!IsChannel(c)) {
        return nullptr;
    }
    return FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeq") + ChannelSuffix(c));
}

LMyFFTDraw* TfmMain::PlotControl(int c) const
{
    if (!IsChannel(c)) {
        return nullptr;
    }
    return FindComponent<LMyFFTDraw>(QStringLiteral("fftDraw") + ChannelSuffix(c));
}

// The table marks "no band" with a row number past its rows; that number is
// never handed on as a row.
int TfmMain::SelectedBand(int c) const
{
    const TMyPEQHpLp* table = BandTable(c);
    if (table == nullptr) {
        return -1;
    }
    const int row = table->GetNowIndex();
    return row >= 0 && row < table->GetChannelNumber() && row < EqBandCounts[std::size_t(c)] ? row : -1;
}

void TfmMain::UpdatePlotPage(int c)
{
    if (LMyFFTDraw* plot = PlotControl(c)) {
        plot->UpdateCurvePage();
    }
    DescribeCurve(c);
}

void TfmMain::ShowPlotHint(int c)
{
    if (auto* hint = FindComponent<Label>(QStringLiteral("lbFftParam") + ChannelSuffix(c))) {
        hint->setVisible(true);
    }
}

// The selected band's handle, its filled curve and the channel's sum.
void TfmMain::DrawSelectedBand(int c, int band, double gainDb, double q, int type)
{
    Plot* plot = FPlots[std::size_t(c)].get();
    plot->DrawFilterBlock(band, float(gainDb), BlockCircle);
    plot->ShowFilterCurve(type, band, float(gainDb), float(q), true);
    plot->DrawTotalCurve(c);
    UpdatePlotPage(c);
}

void TfmMain::ShowEqBand(int c, bool enabled, double frequencyHz, double gainDb, double q)
{
    if (FSendSuppressed || !IsChannel(c)) {
        return;
    }
    const QString x = ChannelSuffix(c);
    auto* freq = FindComponent<Slider>(QStringLiteral("isEqFreq") + x);
    auto* bw = FindComponent<Slider>(QStringLiteral("isEqBw") + x);
    auto* gain = FindComponent<Slider>(QStringLiteral("isEqGain") + x);
    const QString textPrefix = UsesEqLabels(c) ? QStringLiteral("lbEq") : QStringLiteral("cvdEq");
    QObject* freqText = FindComponent<QObject>(textPrefix + QStringLiteral("Freq") + x);
    QObject* bwText = FindComponent<QObject>(textPrefix + QStringLiteral("Bw") + x);
    QObject* gainText = FindComponent<QObject>(textPrefix + QStringLiteral("Gain") + x);
    if (!freq || !bw || !gain || !freqText || !bwText || !gainText) {
        return;
    }
    // The slider handlers ignore these moves.
    FSendSuppressed = true;
    freq->SetPosition(ValueOf(freq).Position(FreqToIndex(frequencyHz)));
    freq->setEnabled(enabled);
    SetValueText(freqText, Text(FreqText(float(frequencyHz))));
    gain->SetPosition(ValueOf(gain).Position(GainToIndex(float(gainDb))));
    gain->setEnabled(enabled);
    SetValueText(gainText, Text(EqGainText(ValueOf(gain).Value(gain->Position()))));
    bw->SetPosition(ValueOf(bw).Position(QToIndex(q)));
    bw->setEnabled(enabled);
    SetValueText(bwText, Text(EqQText(ValueOf(bw).Value(bw->Position()))));
    FSendSuppressed = false;
}

void TfmMain::FocusEqFreqBox(int c)
{
    if (!IsChannel(c)) {
        return;
    }
    // The box that shows the band's frequency, or where a label shows it
    // (Out3, Out5), the frequency's fader, which a screen reader reads.
    if (auto* box = FindComponent<ValueBox>(QStringLiteral("cvdEqFreq") + ChannelSuffix(c))) {
        box->setFocus(Qt::OtherFocusReason);
    } else if (auto* fader = FindComponent<Slider>(QStringLiteral("isEqFreq") + ChannelSuffix(c))) {
        fader->setFocus(Qt::OtherFocusReason);
    }
}

void TfmMain::rzbEq1InAClick(QObject* Sender)
{
    auto* button = dynamic_cast<BitmapButton*>(Sender);
    if (!button) {
        return;
    }
    const int c = button->GroupIndex() - 1;
    const int b = GetTag(button);
    TMyPEQHpLp* table = BandTable(c);
    if (!table || b < 0 || b >= EqBandCounts[std::size_t(c)]) {
        return;
    }
    const double f = table->GetFreqValue(b);
    const double g = table->GetGainValue(b);
    const double q = table->GetQValue(b);
    const int t = table->GetTypeValue(b);
    table->SetNowIndex(b);
    ShowEqBand(c, true, f, g, q);
    DrawSelectedBand(c, b, g, q, t);
    ShowPlotHint(c);
    FocusEqFreqBox(c);
}

void TfmMain::peqPeqInAEditMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    auto* table = dynamic_cast<TMyPEQHpLp*>(Sender);
    if (!table) {
        return;
    }
    const int c = GetTag(table);
    const int b = SelectedBand(c);
    if (b < 0 || BandTable(c) != table) {
        return;
    }
    auto* button = FindComponent<BitmapButton>(QStringLiteral("rzbEq%1").arg(b + 1) + ChannelSuffix(c));
    if (!button) {
        return;
    }
    button->SetDown(true);
    const double f = table->GetFreqValue(b);
    const double g = table->GetGainValue(b);
    const double q = table->GetQValue(b);
    const int t = table->GetTypeValue(b);
    table->SetNowIndex(b);
    ShowEqBand(c, true, f, g, q);
    DrawSelectedBand(c, b, g, q, t);
    ShowPlotHint(c);
}

void TfmMain::peqPeqInAChange(QObject* Sender)
{
    // A handle dragged on a plot stores and sends the band itself.
    if (FDragHandle != -1) {
        return;
    }
    auto* table = dynamic_cast<TMyPEQHpLp*>(Sender);
    if (!table) {
        return;
    }
    const int c = GetTag(table);
    if (BandTable(c) != table) {
        return;
    }
    const int b = SelectedBand(c);
    if (b < 0) {
        return;
    }
    const QString x = ChannelSuffix(c);
    LMyFFTDraw* plot = PlotControl(c);
    auto* button = FindComponent<BitmapButton>(QStringLiteral("rzbEq%1").arg(b + 1) + x);
    auto* hint = FindComponent<Label>(QStringLiteral("lbFftParam") + x);
    if (!plot || !button || !hint) {
        return;
    }
    table->SetNowIndex(b);

    double f = table->GetFreqValue(b);
    // The subwoofer's bands end at 300.8 Hz; capping the row raises this
    // handler once more with the capped value.
    constexpr float Out3HighestBand = 300.8f;
    if (c == 4 && f > double(Out3HighestBand)) {
        table->SetFreqValue(b, Out3HighestBand);
        f = Out3HighestBand;
    }
    const double g = table->GetGainValue(b);
    const double q = table->GetQValue(b);
    const int t = table->GetTypeValue(b);
    const bool bypass = table->GetBypassValue(b);

    TPeqBand band;
    band.gainIndex = uint8_t(BoundGainIndex(GainToIndex(float(g))));
    band.freqIndex = uint16_t(BoundFreqIndex(FreqToIndex(f)));
    band.qIndex = uint8_t(BoundQIndex(QToIndex(q)));
    band.type = uint8_t(BoundEqType(t));
    const ModelChannel mc = ModelChannelOf(c);
    // The fields the user left alone go out as the processor holds them; a
    // value the user typed and confirmed goes out as the table holds it,
    // also where the processor holds one beyond the end that the box shows.
    const TPeqBand shown = band;
    band = FUnit->Kept(mc.side, mc.channel, unsigned(b), band);
    switch (table->EnteredValue()) {
    case TMyPEQHpLp::Entered::None: break;
    case TMyPEQHpLp::Entered::Frequency: band.freqIndex = shown.freqIndex; break;
    case TMyPEQHpLp::Entered::Q: band.qIndex = shown.qIndex; break;
    case TMyPEQHpLp::Entered::Gain: band.gainIndex = shown.gainIndex; break;
    }
    FUnit->SetPeqBand(mc.side, mc.channel, unsigned(b), band, bypass ? 1 : 0);

    button->SetDown(true);
    Plot* calc = FPlots[std::size_t(c)].get();
    if (bypass) {
        calc->SetParameter(b, 0, f, q, DesignFlat);
    } else {
        calc->SetParameter(b, g, f, q, t + 1);
    }
    DrawSelectedBand(c, b, g, q, t);
    if (!FSendSuppressed) {
        ShowEqBand(c, true, f, g, q);
    }
}

void TfmMain::peqPeqInAPeqTypeMouseWheel(QObject*, int, bool& Handled)
{
    // The wheel never changes a band's type.
    Handled = true;
}

namespace {

enum class EqSlider { Freq, Bw, Gain };

// Writes the value text of a band slider's position and hands on its
// channel and the index it stands for; false while sending is suppressed (the window is
// moving the slider itself) or when a control is missing.
bool EqSliderText(const TfmMain& w, QObject* Sender, EqSlider which, int& c, int& p)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (w.IsSendSuppressed() || !slider) {
        return false;
    }
    c = GetTag(slider);
    if (!IsChannel(c)) {
        return false;
    }
    p = w.ValueOf(slider).Value(slider->Position());
    const QString x = TfmMain::ChannelSuffix(c);
    const QString prefix = UsesEqLabels(c) ? QStringLiteral("lbEq") : QStringLiteral("cvdEq");
    QString text;
    QString name;
    switch (which) {
    case EqSlider::Freq:
        name = prefix + QStringLiteral("Freq") + x;
        text = Text(FreqIndexText(p));
        break;
    case EqSlider::Bw:
        name = prefix + QStringLiteral("Bw") + x;
        text = Text(EqQText(p));
        break;
    case EqSlider::Gain:
        name = prefix + QStringLiteral("Gain") + x;
        text = Text(EqGainText(p));
        break;
    }
    QObject* target = w.FindComponent<QObject>(name);
    if (!target || !w.FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeq") + x)) {
        return false;
    }
    SetValueText(target, text);
    return true;
}

} // namespace

// The three band sliders only write their text and leave a pending update;
// the 1 ms timer writes the last one into the band table.
void TfmMain::isEqFreqInAChange(QObject* Sender)
{
    int c = 0;
    int p = 0;
    if (EqSliderText(*this, Sender, EqSlider::Freq, c, p)) {
        FCurveKind = 0;
        FCurveFreq = IndexToFreq(p);
        FCurveChannel = c;
        tmEqCurve->SetEnabled(true);
    }
}

void TfmMain::isEqBwInAChange(QObject* Sender)
{
    int c = 0;
    int p = 0;
    if (EqSliderText(*this, Sender, EqSlider::Bw, c, p)) {
        FCurveKind = 1;
        FCurveQ = float(p); // a Q index
        FCurveChannel = c;
        tmEqCurve->SetEnabled(true);
    }
}

void TfmMain::isEqGainInAChange(QObject* Sender)
{
    int c = 0;
    int p = 0;
    if (EqSliderText(*this, Sender, EqSlider::Gain, c, p)) {
        FCurveKind = 2;
        FCurveGain = float(IndexToGain(p));
        FCurveChannel = c;
        tmEqCurve->SetEnabled(true);
    }
}

void TfmMain::cvdEqFreqInAKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers)
{
    const int c = GetTag(Sender);
    if (!IsChannel(c)) {
        return;
    }
    const QString x = ChannelSuffix(c);
    auto* freq = FindComponent<Slider>(QStringLiteral("isEqFreq") + x);
    auto* bw = FindComponent<Slider>(QStringLiteral("isEqBw") + x);
    auto* gain = FindComponent<Slider>(QStringLiteral("isEqGain") + x);
    if (!freq || !bw || !gain || !BandTable(c)) {
        return;
    }
    // A slider clamps at its ends; a move runs its change handler.
    switch (Key) {
    case Qt::Key_Left:
        freq->SetPosition(freq->Position() - 1);
        break;
    case Qt::Key_Right:
        freq->SetPosition(freq->Position() + 1);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        bw->SetPosition(bw->Position() + 1);
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        bw->SetPosition(bw->Position() - 1);
        break;
    case Qt::Key_Up:
        gain->SetPosition(gain->Position() + 1);
        break;
    case Qt::Key_Down:
        gain->SetPosition(gain->Position() - 1);
        break;
    default:
        return;
    }
    // The key is the box's: it goes no further, so that it never also
    // scrolls the window the box is in.
    Key = 0;
}

void TfmMain::cvdEqFreqInAExit(QObject*) {}

void TfmMain::ClearEqSelection()
{
    const int released = ReleaseEqSelections();
    for (int c = 0; c < released; ++c) {
        FPlots[std::size_t(c)]->DrawTotalCurve(c);
        UpdatePlotPage(c);
    }
}

int TfmMain::ReleaseEqSelections(bool keepBandSliders)
{
    for (int c = 0; c < TfmMain::kChannelCount; ++c) {
        TMyPEQHpLp* table = BandTable(c);
        if (!table) {
            return c;
        }
        const int b = std::max(SelectedBand(c), 0);
        if (!FindComponent<BitmapButton>(QStringLiteral("rzbEq%1").arg(b + 1) + ChannelSuffix(c))) {
            return c;
        }
        if (!keepBandSliders) {
            ShowEqBand(c, false, 19.7, 0, 0.4);
        }
        table->SetNowIndex(TMyPEQHpLp::NoRow);
        table->SetNowIndex(-1);
        FPlots[std::size_t(c)]->ShowFilterCurve(EqLowShelf, 0, 0, 0.4f, false);
    }
    return 7;
}

void TfmMain::SelectFirstEqBands()
{
    for (int c = 0; c < TfmMain::kChannelCount; ++c) {
        TMyPEQHpLp* table = BandTable(c);
        auto* hint = FindComponent<Label>(QStringLiteral("lbFftParam") + ChannelSuffix(c));
        auto* button = FindComponent<BitmapButton>(QStringLiteral("rzbEq1") + ChannelSuffix(c));
        if (!table || !hint || !button) {
            return;
        }
        button->SetDown(true);
        const double f = table->GetFreqValue(0);
        const double g = table->GetGainValue(0);
        const double q = table->GetQValue(0);
        const int t = table->GetTypeValue(0);
        table->SetNowIndex(0);
        ShowEqBand(c, true, f, g, q);
        DrawSelectedBand(c, 0, g, q, t);
    }
}

void TfmMain::ResetEq(int c)
{
    TMyPEQHpLp* table = BandTable(c);
    if (!table) {
        return;
    }
    table->SetNowIndex(0);
    const ModelChannel mc = ModelChannelOf(c);
    Plot* plot = FPlots[std::size_t(c)].get();
    for (int b = EqBandCounts[std::size_t(c)] - 1; b >= 0; --b) {
        const TPeqBand d = FUnit->GetDefaultPeqBand(mc.side, mc.channel, unsigned(b));
        // Sent whether or not sending is suppressed, appended so that no
        // band of the reset is lost in the queue.
        SendCommand(CM_QVT_PEQ(GetDeviceAddress(), uint8_t(mc.side), uint8_t(mc.channel), uint8_t(b), d, 0), true,
                    true);
        const bool suppressed = FSendSuppressed;
        FSendSuppressed = true; // stored only: the frame above carries it
        FUnit->SetPeqBand(mc.side, mc.channel, unsigned(b), d, 0);
        FSendSuppressed = suppressed;

        const float f = IndexToFreq(BoundFreqIndex(d.freqIndex));
        const float g = float(IndexToGain(BoundGainIndex(d.gainIndex)));
        const float q = QfactorAt(d.qIndex);
        const int t = BoundEqType(d.type);
        // Raises the table's change event, which stores and sends band 1
        // (the current row) as the table holds it at this moment.
        table->SetEqParamValue(b, f, float(d.qIndex), g, t, false);
        plot->SetParameter(b, g, f, q, t + 1);
        plot->DrawFilterBlock(b, g, BlockCircle);
    }
}

void TfmMain::vrbEqResetInAClick(QObject* Sender)
{
    if (!fmPeqRst) {
        return;
    }
    fmPeqRst->SetChannel(GetTag(Sender));
    fmPeqRst->ShowModal();
}

void TfmMain::vrbEqShowAllInAClick(QObject* Sender)
{
    const int c = GetTag(Sender);
    LMyFFTDraw* plot = PlotControl(c);
    auto* group = IsChannel(c) ? FindComponent<QWidget>(QStringLiteral("rzgFft") + ChannelSuffix(c)) : nullptr;
    if (!plot || !group) {
        return;
    }
    plot->SetParameterDisplay(TfmMain::IsDown(Sender));
    group->repaint();
}
