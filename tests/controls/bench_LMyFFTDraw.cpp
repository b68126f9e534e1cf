// Painting one channel plot (1075 × 231) offscreen: the grid, the labels,
// the antialiased summed curve, five band handles, two cut handles and the
// selected band's filled curve with its text.

#include "controls/LMyFFTDraw.h"
#include "controls/Plot.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

// A channel plot set up the way the main window shows it, drawn by its
// response calculator: five bands, a 24 dB/octave low cut, the summed curve
// and the selected band (band 3) filled.
struct ChannelPlot {
    LMyFFTDraw plot;
    Plot calc{&plot};

    ChannelPlot()
    {
        plot.resize(1075, 231);
        plot.SetXAutoScale(false);
        plot.SetYAutoScale(false);
        QFont tahoma("Tahoma");
        tahoma.setPixelSize(11);
        plot.SetAxisLabelFont({tahoma, QColor(180, 180, 180)});
        const double freqs[] = {63, 250, 1000, 3500, 10000};
        const double gains[] = {4.5, -4, 6, -6, 3};
        for (int n = 0; n < 5; ++n) {
            calc.SetParameter(n, gains[n], freqs[n], 1.4, n == 4 ? DesignHighShelf : DesignPeak);
            calc.DrawFilterBlock(n, static_cast<float>(gains[n]), BlockCircle);
        }
        const float root2 = 1.4142135f;
        calc.SetParameter(PlotSlotLowCutTotal, 0, 30, 0.7, DesignFlat);
        calc.SetSectionParameter(15, 0, 30, 0.7, DesignHighPass2, root2, 0);
        calc.SetSectionParameter(16, 0, 30, 0.7, DesignHighPass2, root2, 0);
        calc.SumResponses(PlotSlotLowCutTotal, 15, 2);
        calc.DrawFilterBlock(PlotSlotLowCutTotal, 0, BlockHighPass);
        calc.ShowFilterCurve(0, 2, 6, 1.4f, true);
        calc.DrawTotalCurve(2);
    }

    std::vector<double> Curve(int slot) const
    {
        const auto& r = calc.Filter(slot)->Response();
        return std::vector<double>(r.begin(), r.end());
    }
};

// Seconds per iteration of the plain QPainter reference, for the ratio that
// the control's paint prints.
double PlainSeconds = 0;

double SecondsPerIteration(std::chrono::steady_clock::time_point start, const benchmark::State& state)
{
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    return state.iterations() ? d.count() / state.iterations() : 0;
}

// Reference: the same curves drawn the plain QPainter way on an image of the
// plot page's size: the summed curve as one 4096-point path at width 2 and
// the selected band as one cardinal-spline path of 4096 points, outlined and
// filled once (the control shows its fill three times over).
void BM_PlainQPainterCurves(benchmark::State& state)
{
    ChannelPlot c;
    const auto total = c.Curve(PlotSlotSum);
    const auto selected = c.Curve(2);
    const double w = 1023, h = 205;
    auto at = [&](int i, double db) {
        return QPointF(w * (i - 1030) / 3100, h - h * (db + 18) / 36);
    };
    QPainterPath curve;
    curve.moveTo(at(0, total[0]));
    for (int i = 1; i < 4096; ++i)
        curve.lineTo(at(i, total[i]));
    QPainterPath fill;
    fill.moveTo(at(0, selected[0]));
    for (int i = 0; i + 1 < 4096; ++i) {
        const QPointF p0 = at(std::max(i - 1, 0), selected[std::max(i - 1, 0)]);
        const QPointF p1 = at(i, selected[i]), p2 = at(i + 1, selected[i + 1]);
        const QPointF p3 = at(std::min(i + 2, 4095), selected[std::min(i + 2, 4095)]);
        fill.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    fill.lineTo(w * (10 - 1030) / 3100, h / 2);
    fill.lineTo(w * (20000 - 1030) / 3100, h / 2);
    fill.setFillRule(Qt::OddEvenFill);
    const QColor grey(128, 128, 128, 30);
    QImage image(1023, 205, QImage::Format_RGB32);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.strokePath(curve, QPen(QColor(0xA6, 0xCA, 0xF0), 2));
        p.strokePath(fill, QPen(grey, 1.0));
        p.fillPath(fill, grey);
        benchmark::DoNotOptimize(image.constBits());
    }
    PlainSeconds = SecondsPerIteration(start, state);
}
BENCHMARK(BM_PlainQPainterCurves)->Unit(benchmark::kMillisecond);

// The whole control painted into an image after its curves changed: every
// page, the summed curve, the handles and texts, and the selected band's
// fill worked out anew.
void BM_PaintChannelPlot(benchmark::State& state)
{
    ChannelPlot c;
    // With an argument of 1, every band writes its parameter text as well.
    c.plot.SetParameterDisplay(state.range(0) != 0);
    QImage image(c.plot.size(), QImage::Format_RGB32);
    c.plot.render(&image);
    // Two states of band 3 to alternate between, so that every paint works
    // out its curves anew.
    std::vector<double> selected[2], total[2];
    for (int k = 0; k < 2; ++k) {
        c.calc.SetParameter(2, k ? 4.5 : 6, 1000, 1.4, DesignPeak);
        c.calc.DrawTotalCurve(2);
        selected[k] = c.Curve(2);
        total[k] = c.Curve(PlotSlotSum);
    }
    int k = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        k ^= 1;
        c.plot.DrawCurveFill(0, selected[k].data(), 4096);
        c.plot.FFTDraw(total[k].data(), 4096, PlotCurveId, 0xF0CAA6, mpsLine);
        c.plot.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    const double own = SecondsPerIteration(start, state);
    if (PlainSeconds > 0 && own > 0 && state.range(0) == 0)
        state.counters["plain_qpainter_over_this"] = PlainSeconds / own;
}
BENCHMARK(BM_PaintChannelPlot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One drag step as the main window makes it, the calculator's share
// included: band 3 moves, its curve and the sum are re-formed, the handle,
// text and fill are drawn and the plot page is shown.
void BM_DragStep(benchmark::State& state)
{
    ChannelPlot c;
    QImage image(c.plot.size(), QImage::Format_RGB32);
    c.plot.render(&image);
    float gain = 6;
    for (auto _ : state) {
        gain = gain > 5 ? 4.5f : 6;
        c.calc.SetParameter(2, gain, 1000, 1.4, DesignPeak);
        c.calc.DrawFilterBlock(2, gain, BlockCircle);
        c.calc.ShowFilterCurve(0, 2, gain, 1.4f, true);
        c.calc.DrawTotalCurve(2);
        c.plot.UpdateCurvePage();
        benchmark::DoNotOptimize(c.plot.Canvas().constBits());
    }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// Reference: an image of the same size filled and copied once, the least
// that any paint of this control costs.
void BM_BareImageCopy(benchmark::State& state)
{
    QImage page(1075, 231, QImage::Format_RGB32);
    QImage image(1075, 231, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::black);
        QPainter p(&image);
        p.drawImage(0, 0, page);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BareImageCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application ends before the process does, with every control of
    // the benchmarks gone.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
