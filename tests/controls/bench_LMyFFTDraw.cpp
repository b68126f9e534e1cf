// Painting one channel plot (1075 × 231) offscreen: the grid, the labels,
// the antialiased summed curve, five band handles, two cut handles and the
// selected band's filled curve with its text.

#include "controls/LMyFFTDraw.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_LMyFFTDraw";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

double AxisOf(double hz)
{
    return 4096.0 * std::log10(hz) / std::log10(24000.0);
}

// A bell of `gain` dB around `hz`, in octaves of width `octaves`.
std::vector<double> Bell(double hz, double gain, double octaves)
{
    std::vector<double> r(4096);
    for (int i = 0; i < 4096; ++i) {
        const double f = std::pow(24000.0, i / 4096.0);
        const double d = std::log2(f / hz) / octaves;
        r[i] = gain / (1 + d * d * 4);
    }
    return r;
}

std::vector<double> LowCut(double hz)
{
    std::vector<double> r(4096);
    for (int i = 0; i < 4096; ++i) {
        const double f = std::pow(24000.0, i / 4096.0) / hz;
        r[i] = 10 * std::log10(std::pow(f, 8) / (1 + std::pow(f, 8)));
    }
    return r;
}

// A channel plot set up the way the main window shows it.
struct ChannelPlot {
    LMyFFTDraw plot;
    std::vector<double> total = std::vector<double>(4096, 0.0);
    std::vector<double> selected = Bell(1000, 6, 1);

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
        const TColor colours[] = {0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x00FF00};
        for (int n = 0; n < 5; ++n) {
            const auto b = Bell(freqs[n], gains[n], 1);
            for (int i = 0; i < 4096; ++i)
                total[i] += b[i];
            plot.DrawBlock(gains[n], AxisOf(freqs[n]), colours[n], n, false, 1);
            plot.SetBlockParameter(n, freqs[n], gains[n], 1.4, 1);
        }
        const auto cut = LowCut(30);
        for (int i = 0; i < 4096; ++i)
            total[i] += cut[i];
        plot.DrawBlock(0, AxisOf(30), 0xF0FBFF, 12, false, 3);
        plot.DrawBlock(0, AxisOf(18000), 0xF0CAA6, 13, false, 2);
        plot.DrawParam(0, 6, AxisOf(1000), 1000, 1.4, 0x00FFFF);
        plot.DrawCurveFill(0, selected.data(), 4096);
        plot.SetCurveDisplay(true);
        plot.FFTDraw(total.data(), 4096, 14, 0xF0CAA6, mpsLine);
    }
};

// The whole control painted into an image after its curves changed: every
// page, the summed curve, the handles and texts, and the selected band's
// fill worked out anew.
void BM_PaintChannelPlot(benchmark::State& state)
{
    App();
    ChannelPlot c;
    QImage image(c.plot.size(), QImage::Format_RGB32);
    c.plot.render(&image);
    const std::vector<double> selected[2] = {Bell(1000, 6, 1), Bell(1000, 4.5, 1)};
    std::vector<double> total[2] = {c.total, c.total};
    total[1][2805] += 0.5;
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        c.plot.DrawCurveFill(0, selected[k].data(), 4096);
        c.plot.FFTDraw(total[k].data(), 4096, 14, 0xF0CAA6, mpsLine);
        c.plot.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintChannelPlot)->Unit(benchmark::kMillisecond);

// One drag step as the main window makes it: a handle moves, the selected
// band's curve and the summed curve change, and the plot page is shown.
void BM_DragStep(benchmark::State& state)
{
    App();
    ChannelPlot c;
    QImage image(c.plot.size(), QImage::Format_RGB32);
    c.plot.render(&image);
    double gain = 6;
    for (auto _ : state) {
        gain = gain > 5 ? 4.5 : 6;
        c.selected[2805] = gain;
        c.plot.DrawBlock(gain, AxisOf(1000), 0xFF00FF, 2, false, 1);
        c.plot.DrawParam(0, gain, AxisOf(1000), 1000, 1.4, 0x00FFFF);
        c.plot.DrawCurveFill(0, c.selected.data(), 4096);
        c.plot.SetCurveDisplay(true);
        c.plot.FFTDraw(c.total.data(), 4096, 14, 0xF0CAA6, mpsLine);
        c.plot.UpdateCurvePage();
        benchmark::DoNotOptimize(c.plot.Canvas().constBits());
    }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// Reference: an image of the same size filled and copied once, the least
// that any paint of this control costs.
void BM_BareImageCopy(benchmark::State& state)
{
    App();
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

BENCHMARK_MAIN();
