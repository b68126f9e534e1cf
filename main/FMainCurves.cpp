// The response plots of the channel pages: picking, dragging and releasing
// band and cut-filter handles with the mouse, the hover cursor, the three
// 1 ms curve timers, and the recalculation of a channel's equaliser and cut
// filter curves from the band table and the model.
//
// A drag step stores the new value in the controls and the model and sends
// it at once (not appended, so a drag leaves one waiting frame per band in
// the link's queue); the 4096-point curve work waits for the timer.

#include "main/FMain.h"

#include <QCursor>

#include "controls/CurveCutFilter.h"
#include "controls/CurvePointer.h"
#include "controls/CurveTexts.h"
#include "controls/IndexScales.h"
#include "controls/Plot.h"
#include "link/LUnitControl.h"
#include "main/ModelChannel.h"
#include "main/PlotMouseFilter.h"
#include "main/WindowControls.h"

int LastPlotMouseX = 0;
int LastPlotMouseY = 0;

namespace {

constexpr int FirstCutSlot = PlotSlotLowCutTotal;
constexpr float Out3HighestBand = 300.8f;
constexpr float Out3HighestCut = 500.0f;
// The value box of a cut filter while its handle is dragged.
const QColor DraggedCutColor(0x00, 0x80, 0x00);

// The pointer mapping takes the page's top 3 pixels above where the page
// starts, so that a handle is reached from the middle of its marker.
constexpr int PointerTopBias = 3;

PlotAxes AxesOf(const LMyFFTDraw& plot)
{
    PlotAxes a;
    a.W = plot.GetPlotWidth();
    a.H = plot.GetPlotHeight();
    a.XMin = plot.XMin();
    a.XMax = plot.XMax();
    a.YMin = plot.YMin();
    a.YMax = plot.YMax();
    a.Left = plot.GetPlotLeft();
    a.Top = plot.GetPlotTop() - PointerTopBias;
    return a;
}

PlotHandles HandlesOf(const LMyFFTDraw& plot, const TMyPEQHpLp& table)
{
    PlotHandles h;
    for (int n = 0; n < PlotHandleCount; ++n) {
        h.X[std::size_t(n)] = plot.GetBlockPos(n).x();
    }
    for (int n = 0; n < PlotBandHandles; ++n) {
        h.BandGain[std::size_t(n)] = table.GetGainValue(n);
    }
    return h;
}

} // namespace

void TfmMain::BindPlotMouse(const QStringList& plots)
{
    FPlotMouse = std::make_unique<PlotMouseFilter>();
    FPlotMouse->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        fftDrawInAMouseDown(s, b, k, x, y);
    };
    FPlotMouse->OnMouseMove = [this](QObject* s, Qt::MouseButtons b, Qt::KeyboardModifiers k, int x, int y) {
        fftDrawInAMouseMove(s, b, k, x, y);
    };
    FPlotMouse->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
        fftDrawInAMouseUp(s, b, k, x, y);
    };
    FPlotMouse->OnCaptureLost = [this](QObject* s) { fftDrawCaptureLost(s); };
    for (const QString& name : plots) {
        auto* plot = FindComponent<LMyFFTDraw>(name);
        if (!plot) {
            qFatal("binding: no plot control %s", qPrintable(name));
        }
        FPlotMouse->Watch(plot);
    }
}

void TfmMain::fftDrawInAMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    FDragHandle = -1;
    auto* plot = dynamic_cast<LMyFFTDraw*>(Sender);
    if (!plot) {
        return;
    }
    const TMyPEQHpLp* table = BandTable(GetTag(plot));
    if (!table) {
        return;
    }
    FDragHandle = PickHandle(AxesOf(*plot), HandlesOf(*plot, *table), X, Y, Button == Qt::LeftButton);
}

void TfmMain::fftDrawInAMouseMove(QObject* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers, int X, int Y)
{
    // A release that never reached the plot (a dialog took the mouse) ends
    // the drag here, before it could run on without a button held.
    if (FDragHandle != -1 && !(Buttons & Qt::LeftButton)) {
        EndPlotDrag(GetTag(Sender));
    }
    if (X == LastPlotMouseX && Y == LastPlotMouseY) {
        return;
    }
    LastPlotMouseX = X;
    LastPlotMouseY = Y;
    const int dpi = FScreenDpiX > 0 ? FScreenDpiX : logicalDpiX();
    const double scale = dpi == 96 ? 1.5 : 1.0;

    auto* plot = dynamic_cast<LMyFFTDraw*>(Sender);
    if (!plot) {
        return;
    }
    const int c = GetTag(plot);
    TMyPEQHpLp* table = BandTable(c);
    if (!table) {
        return;
    }
    const PlotAxes axes = AxesOf(*plot);
    if (FDragHandle == -1) {
        const bool reach = HoverOverHandle(axes, HandlesOf(*plot, *table), X, Y, scale);
        plot->setCursor(reach ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }

    const int h = FDragHandle;
    float f = DraggedFrequency(PointerAxisX(axes, X));
    const QString x = ChannelSuffix(c);
    const ModelChannel mc = ModelChannelOf(c);

    if (h < PlotHandleLowCut) {
        const float gain = DraggedGain(PointerDepth(axes, Y), table->GetGainValue(h));
        auto* button = FindComponent<BitmapButton>(QStringLiteral("rzbEq%1").arg(h + 1) + x);
        if (!button || !FindComponent<Label>(QStringLiteral("lbFftParam") + x)) {
            return;
        }
        if (c == 4 && f > Out3HighestBand) {
            f = Out3HighestBand;
        }
        const double q = table->GetQValue(h);
        const int t = table->GetTypeValue(h);
        // The change handler of the table stands aside while a handle is
        // dragged; this step stores and sends the band itself.
        table->SetFreqValue(h, f);
        table->SetGainValue(h, gain);
        button->SetDown(true);
        const bool bypass = table->GetBypassValue(h);
        tmMouseEqCurve->SetEnabled(true);
        FCurveChannel = c;
        FCurveFreq = f;
        FCurveGain = gain;
        FCurveQ = float(q);
        FCurveType = t;
        FCurveBand = h;
        FCurveBypass = bypass ? 1 : 0;

        TPeqBand band;
        band.gainIndex = uint8_t(BoundGainIndex(GainToIndex(gain)));
        band.freqIndex = uint16_t(BoundFreqIndex(FreqToIndex(f)));
        band.qIndex = uint8_t(BoundQIndex(QToIndex(q)));
        band.type = uint8_t(BoundEqType(t));
        table->SetNowIndex(h);
        band = FUnit->Kept(mc.side, mc.channel, unsigned(h), band);
        FUnit->SetPeqBand(mc.side, mc.channel, unsigned(h), band, bypass ? 1 : 0);
        return;
    }

    if (h != PlotHandleLowCut && h != PlotHandleHighCut) {
        return;
    }
    if (c == 4 && f > Out3HighestCut) {
        f = Out3HighestCut;
    }
    ValueBox* box = nullptr;
    if (h == PlotHandleLowCut) {
        box = FindComponent<ValueBox>(QStringLiteral("cvdLowCutFreq") + x);
        auto* bypass = FindComponent<BitmapButton>(QStringLiteral("rzbLowCutBypass") + x);
        auto* slope = FindComponent<ComboBox>(QStringLiteral("rzcLowCutSlop") + x);
        auto* slider = FindComponent<Slider>(QStringLiteral("isLowCutFreq") + x);
        if (!box || !bypass || !slope || !slider) {
            return;
        }
        box->SetText(QString::fromLatin1(FreqText(f).c_str()));
        // A new position runs the slider's own handler: text, store, send.
        slider->SetPosition(ValueOf(slider).Position(FreqToIndex(f)));
        const int s = CutSlopeType(c, false);
        tmHpLpCurve->SetEnabled(true);
        FCurveChannel = c;
        FCurveFreq = f;
        FCurveSlope = s;
        FCurveKind = 1;
        const int m = int(FUnit->GetHighPass(mc.side, mc.channel).slopeType);
        FUnit->SetHighPass(mc.side, mc.channel, m, ValueOf(slider).Value(slider->Position()));
    } else {
        box = FindComponent<ValueBox>(QStringLiteral("cvdHighCutFreq") + x);
        auto* slope = FindComponent<ComboBox>(QStringLiteral("rzcHighCutSlop") + x);
        auto* slider = FindComponent<Slider>(QStringLiteral("isHighCutFreq") + x);
        if (!box || !slope || !slider) {
            return;
        }
        slider->SetPosition(ValueOf(slider).Position(FreqToIndex(f)));
        const int s = CutSlopeType(c, true);
        tmHpLpCurve->SetEnabled(true);
        FCurveChannel = c;
        FCurveFreq = f;
        FCurveSlope = s;
        FCurveKind = 0;
        const int m = int(FUnit->GetLowPass(mc.side, mc.channel).slopeType);
        FUnit->SetLowPass(mc.side, mc.channel, m, ValueOf(slider).Value(slider->Position()));
    }
    // The selected band gives up its highlight and button; it stays the
    // table's current row.
    const int r = SelectedBand(c);
    if (r >= 0) {
        if (auto* button = FindComponent<BitmapButton>(QStringLiteral("rzbEq%1").arg(r + 1) + x)) {
            table->SetNowIndex(-1);
            button->SetDown(false);
        }
    }
    box->SetFontColor(DraggedCutColor);
}

void TfmMain::EndPlotDrag(int c)
{
    if (c == 0 || c == 1 || c == 4) {
        if (auto* box = FindComponent<ValueBox>(QStringLiteral("cvdLowCutFreq") + ChannelSuffix(c))) {
            box->SetFontColor(Qt::black);
        }
    }
    if (c == 4) {
        if (auto* box = FindComponent<ValueBox>(QStringLiteral("cvdHighCutFreqOut3"))) {
            box->SetFontColor(Qt::black);
        }
    }
    FDragHandle = -1;
}

void TfmMain::fftDrawInAMouseUp(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (!dynamic_cast<LMyFFTDraw*>(Sender)) {
        return;
    }
    EndPlotDrag(GetTag(Sender));
}

void TfmMain::fftDrawCaptureLost(QObject* Sender)
{
    if (FDragHandle != -1 && dynamic_cast<LMyFFTDraw*>(Sender)) {
        EndPlotDrag(GetTag(Sender));
    }
}

void TfmMain::tmMouseEqCurveTimer(QObject*)
{
    tmMouseEqCurve->SetEnabled(false);
    const int c = FCurveChannel;
    const int b = FCurveBand;
    if (!IsChannel(c) || b < 0 || b >= PlotBandSlots) {
        return;
    }
    ShowEqBand(c, true, FCurveFreq, FCurveGain, FCurveQ);
    FocusEqFreqBox(c);
    Plot* plot = FPlots[std::size_t(c)].get();
    if (FCurveBypass) {
        plot->SetParameter(b, 0, FCurveFreq, FCurveQ, DesignFlat);
    } else {
        plot->SetParameter(b, FCurveGain, FCurveFreq, FCurveQ, FCurveType + 1);
    }
    plot->DrawFilterBlock(b, FCurveGain, BlockCircle);
    plot->ShowFilterCurve(FCurveType, b, FCurveGain, FCurveQ, true);
    plot->DrawTotalCurve(c);
    if (auto* hint = FindComponent<Label>(QStringLiteral("lbFftParam") + ChannelSuffix(c))) {
        hint->setVisible(true);
        UpdatePlotPage(c);
    }
}

void TfmMain::tmHpLpCurveTimer(QObject*)
{
    tmHpLpCurve->SetEnabled(false);
    const int c = FCurveChannel;
    if (!IsChannel(c)) {
        return;
    }
    CalcHpLpCurve(FCurveKind != 0, FCurveSlope, FCurveFreq, FirstCutSlot, c);
    Plot* plot = FPlots[std::size_t(c)].get();
    if (FCurveKind == 1) {
        plot->ShowFilterCurve(5, PlotSlotLowCutTotal, 0, 0, true);
    } else if (FCurveKind == 0) {
        plot->ShowFilterCurve(6, PlotSlotHighCutTotal, 0, 0, true);
    }
    plot->DrawTotalCurve(c);
    UpdatePlotPage(c);
}

void TfmMain::tmEqCurveTimer(QObject*)
{
    tmEqCurve->SetEnabled(false);
    TMyPEQHpLp* table = BandTable(FCurveChannel);
    if (!table) {
        return;
    }
    // With no band selected the pending update has no row to go to.
    const int r = SelectedBand(FCurveChannel);
    if (r < 0) {
        return;
    }
    switch (FCurveKind) {
    case 0:
        table->SetFreqValue(r, FCurveFreq);
        break;
    case 1:
        table->SetQValue(r, FCurveQ);
        break;
    case 2:
        table->SetGainValue(r, FCurveGain);
        break;
    default:
        break;
    }
}

void TfmMain::UpdateEqCurve(QObject* plotControl)
{
    auto* control = dynamic_cast<LMyFFTDraw*>(plotControl);
    if (!control) {
        return;
    }
    const int c = GetTag(control);
    if (LoadEqBands(c)) {
        FPlots[std::size_t(c)]->DrawTotalCurve(c);
    }
}

bool TfmMain::LoadEqBands(int c)
{
    TMyPEQHpLp* table = BandTable(c);
    if (!table) {
        return false;
    }
    Plot* plot = FPlots[std::size_t(c)].get();
    const int rows = std::min(table->GetChannelNumber(), PlotBandSlots);
    for (int r = 0; r < rows; ++r) {
        const double f = table->GetFreqValue(r);
        const double g = table->GetGainValue(r);
        const double q = table->GetQValue(r);
        if (table->GetBypassValue(r)) {
            plot->SetParameter(r, 0, f, q, DesignFlat);
        } else {
            plot->SetParameter(r, g, f, q, table->GetTypeValue(r) + 1);
        }
        // The handle stays at the band's gain also while it is bypassed.
        plot->DrawFilterBlock(r, float(g), BlockCircle);
    }
    return true;
}

// The cut filter of a plot's channel from the model.
void TfmMain::UpdateCutCurve(QObject* plotControl, bool highPass)
{
    auto* control = dynamic_cast<LMyFFTDraw*>(plotControl);
    if (!control) {
        return;
    }
    const int c = GetTag(control);
    if (!IsChannel(c)) {
        return;
    }
    LoadCutFilter(c, highPass);
    FPlots[std::size_t(c)]->DrawTotalCurve(c);
}

void TfmMain::LoadCutFilter(int c, bool highPass)
{
    const ModelChannel mc = ModelChannelOf(c);
    // The curve is drawn as the controls show the filter: a slope or an
    // index beyond its control's range at the range's end.
    const LUnitControl shown = FUnit->AsShown();
    const TCutFilter cut = highPass ? shown.GetHighPass(mc.side, mc.channel) : shown.GetLowPass(mc.side, mc.channel);
    const float f = IndexToFreq(BoundFreqIndex(int(cut.freqIndex & 0xFFFF)));
    CalcHpLpCurve(highPass, int(cut.slopeType), f, FirstCutSlot, c);
}

void TfmMain::UpdateHpCurve(QObject* plotControl) { UpdateCutCurve(plotControl, true); }

void TfmMain::UpdateLpCurve(QObject* plotControl) { UpdateCutCurve(plotControl, false); }

void TfmMain::RedrawChannelCurves(std::initializer_list<int> channels)
{
    // The bands and cut filters go into the calculators first; selecting
    // band 1 then draws each channel's sum once.
    for (int c : channels) {
        if (!PlotControl(c)) {
            continue;
        }
        LoadEqBands(c);
        // The inputs and the subwoofer carry a low cut, the subwoofer also a high cut.
        if (c == 0 || c == 1 || c == 4) {
            LoadCutFilter(c, true);
        }
        if (c == 4) {
            LoadCutFilter(c, false);
        }
    }
    SelectFirstEqBands();
    for (int c : channels) {
        if (!IsChannel(c)) {
            continue;
        }
        if (auto* group = FindComponent<QWidget>(QStringLiteral("rzgFft") + ChannelSuffix(c))) {
            group->update();
        }
    }
    MirrorGainCurves();
}
