// The cut filters of the channel pages: the low cut (high-pass) of InA, InB
// and Out3 with its bypass button, and the high cut (low-pass) of Out3.
// Slope and bypass changes redesign the curve at once; the frequency
// sliders store and send at once and leave the curve to the 1 ms timer.

#include "main/FMain.h"

#include "controls/CurveCutFilter.h"
#include "controls/CurveTexts.h"
#include "controls/IndexScales.h"
#include "controls/Plot.h"
#include "link/LUnitControl.h"
#include "link/ParamLayout.h"
#include "main/ModelChannel.h"
#include "main/WindowControls.h"

// Curve kinds of the cut-filter timer.
static constexpr int CurveHighCut = 0;
static constexpr int CurveLowCut = 1;
static constexpr int FirstCutSlot = PlotSlotLowCutTotal;

// The slope type that the controls of a filter give: 0 while the low cut's
// bypass button is down, else the slope list's item + 1 (0 with no item).
// -1 when a control of the filter is missing.
int TfmMain::CutSlopeType(int c, bool highCut) const
{
    if (!IsChannel(c)) {
        return -1;
    }
    const QString x = ChannelSuffix(c);
    auto* slope = FindComponent<ComboBox>((highCut ? QStringLiteral("rzcHighCutSlop") : QStringLiteral("rzcLowCutSlop")) + x);
    if (!slope) {
        return -1;
    }
    if (!highCut) {
        auto* bypass = FindComponent<BitmapButton>(QStringLiteral("rzbLowCutBypass") + x);
        if (!bypass) {
            return -1;
        }
        if (bypass->Down()) {
            return 0;
        }
    }
    return std::max(slope->ItemIndex(), -1) + 1;
}

// Stores and sends a cut filter that the user changed: the slope type and
// frequency index the controls give, except a field that still shows what
// the model holds, which goes out as held.
void TfmMain::StoreCutFilter(int c, bool highCut, int slopeType, int freqIndex)
{
    const ModelChannel mc = ModelChannelOf(c);
    const std::size_t slope = highCut ? ParamLayout::Out3HighCutSlope
                              : c == 0  ? ParamLayout::InALowCutSlope
                              : c == 1  ? ParamLayout::InBLowCutSlope
                                        : ParamLayout::Out3LowCutSlope;
    static_assert(ParamLayout::InALowCutFreq == ParamLayout::InALowCutSlope + 4
                  && ParamLayout::InBLowCutFreq == ParamLayout::InBLowCutSlope + 4
                  && ParamLayout::Out3LowCutFreq == ParamLayout::Out3LowCutSlope + 4
                  && ParamLayout::Out3HighCutFreq == ParamLayout::Out3HighCutSlope + 4);
    const int s = FUnit->Kept(slope, slopeType);
    const int f = FUnit->Kept(slope + 4, freqIndex);
    if (highCut) {
        FUnit->SetLowPass(mc.side, mc.channel, s, f);
    } else {
        FUnit->SetHighPass(mc.side, mc.channel, s, f);
    }
}

void TfmMain::CalcHpLpCurve(bool highPass, int slopeType, double frequencyHz, int firstSlot, int channel)
{
    if (channel < 0 || channel >= int(FPlots.size())) {
        return;
    }
    ::CalcHpLpCurve(*FPlots[std::size_t(channel)], highPass, slopeType, frequencyHz, firstSlot);
}

// A slope list or the bypass button of a low cut.
void TfmMain::rzcLowCutSlopInAChange(QObject* Sender)
{
    const int c = GetTag(Sender);
    if (!IsChannel(c)) {
        return;
    }
    auto* freq = FindComponent<Slider>(QStringLiteral("isLowCutFreq") + ChannelSuffix(c));
    const int s = CutSlopeType(c, false);
    if (!freq || s < 0) {
        return;
    }
    const int p = ValueOf(freq).Value(freq->Position());
    CalcHpLpCurve(true, s, IndexToFreq(p), FirstCutSlot, c);
    Plot* plot = FPlots[std::size_t(c)].get();
    plot->ShowFilterCurve(5, PlotSlotLowCutTotal, 0, 0, true);
    StoreCutFilter(c, false, s, p);
    plot->DrawTotalCurve(c);
    UpdatePlotPage(c);
}

void TfmMain::rzbLowCutBypassInAClick(QObject* Sender)
{
    // The button has flipped its down state; the slope list keeps its item,
    // so releasing the button brings that slope back.
    rzcLowCutSlopInAChange(Sender);
}

void TfmMain::rzcHighCutSlopOut3Change(QObject* Sender)
{
    const int c = GetTag(Sender);
    if (!IsChannel(c)) {
        return;
    }
    auto* freq = FindComponent<Slider>(QStringLiteral("isHighCutFreq") + ChannelSuffix(c));
    const int s = CutSlopeType(c, true);
    if (!freq || s < 0) {
        return;
    }
    const int p = ValueOf(freq).Value(freq->Position());
    CalcHpLpCurve(false, s, IndexToFreq(p), FirstCutSlot, c);
    Plot* plot = FPlots[std::size_t(c)].get();
    plot->ShowFilterCurve(6, PlotSlotHighCutTotal, 0, 0, true);
    StoreCutFilter(c, true, s, p);
    plot->DrawTotalCurve(c);
    UpdatePlotPage(c);
}

// Writes the frequency text of a cut slider and hands on its channel and
// frequency index; false when sending is suppressed (a refresh writes the texts
// itself) or a control is missing.
static bool CutFrequencyText(const TfmMain& w, QObject* Sender, bool highCut, int& c, int& p)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (w.IsSendSuppressed() || !slider) {
        return false;
    }
    c = GetTag(slider);
    if (!IsChannel(c)) {
        return false;
    }
    auto* box = w.FindComponent<ValueBox>((highCut ? QStringLiteral("cvdHighCutFreq") : QStringLiteral("cvdLowCutFreq")) +
                                          TfmMain::ChannelSuffix(c));
    if (!box || !w.FindComponent<ComboBox>((highCut ? QStringLiteral("rzcHighCutSlop") : QStringLiteral("rzcLowCutSlop")) +
                                           TfmMain::ChannelSuffix(c))) {
        return false;
    }
    p = w.ValueOf(slider).Value(slider->Position());
    box->SetText(QString::fromLatin1(FreqIndexText(p).c_str()));
    return true;
}

void TfmMain::isLowCutFreqInAChange(QObject* Sender)
{
    int c = 0;
    int p = 0;
    if (!CutFrequencyText(*this, Sender, false, c, p)) {
        return;
    }
    const int s = CutSlopeType(c, false);
    if (s < 0) {
        return;
    }
    StoreCutFilter(c, false, s, p);
    FCurveChannel = c;
    FCurveFreq = IndexToFreq(p);
    FCurveSlope = s;
    FCurveKind = CurveLowCut;
    tmHpLpCurve->SetEnabled(true);
}

void TfmMain::isHighCutFreqOut3Change(QObject* Sender)
{
    int c = 0;
    int p = 0;
    if (!CutFrequencyText(*this, Sender, true, c, p)) {
        return;
    }
    const int s = CutSlopeType(c, true);
    StoreCutFilter(c, true, s, p);
    FCurveChannel = c;
    FCurveFreq = IndexToFreq(p);
    FCurveSlope = s;
    FCurveKind = CurveHighCut;
    tmHpLpCurve->SetEnabled(true);
}

void TfmMain::rzcLowCutSlopInAMouseWheel(QObject*, int, bool& Handled)
{
    // The input slope lists ignore the wheel.
    Handled = true;
}

// Published like the handler above, but no control is bound to them: the
// Out3 slope lists take the wheel as plain lists do.
void TfmMain::rzcLowCutSlopInBMouseWheel(QObject*, int, bool& Handled) { Handled = true; }

void TfmMain::rzcLowCutSlopOut3MouseWheel(QObject*, int, bool& Handled) { Handled = true; }

void TfmMain::rzcHighCutSlopOut3MouseWheel(QObject*, int, bool& Handled) { Handled = true; }
