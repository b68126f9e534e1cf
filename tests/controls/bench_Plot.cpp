// Speed of the response calculator: one plot computed the slow reference
// way and the shipped way, all ten plots of the main window, and one drag
// step.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "controls/Plot.h"

namespace {

// Keeps what a plot control keeps: copies of the curves it is handed.
class CopyingCanvas : public PlotCanvas {
public:
    void DrawBlock(double, double, TColor, int, bool, int) override {}
    void SetBlockParameter(int, double, double, double, int) override {}
    bool FFTDraw(const double* values, int count, int, TColor, TMyPlotStyle) override {
        Curve.assign(values, values + count);
        return true;
    }
    void DrawParam(int, double, double, float, double, TColor) override {}
    void DrawCurveFill(int, const double* values, int count) override { Fill.assign(values, values + count); }
    void SetCurveDisplay(bool) override {}

    std::vector<double> Curve;
    std::vector<double> Fill;
};

struct SlotValues {
    double gain, freq, q;
    int type;
    float c1, c2;
};

// Every slot in use: twelve bands of every equaliser type, the two cut
// totals, the sum, five cut sections and nine more sections.
std::array<SlotValues, Plot::Count> EverySlot(double shift) {
    std::array<SlotValues, Plot::Count> v{};
    const int bandTypes[] = {DesignPeak, DesignLowShelf, DesignHighShelf, DesignHighPass, DesignLowPass};
    for (int s = 0; s < PlotBandSlots; ++s) {
        v[static_cast<std::size_t>(s)] = {
            (s % 2 ? -6.0 : 6.0) + shift, 40.0 * (s + 1) * (s + 1), 0.4 + s, bandTypes[s % 5], 0, 0};
    }
    v[PlotSlotLowCutTotal] = {0, 80 + shift, 0.05, DesignHighPass2, 1.8478f, 0};
    v[PlotSlotHighCutTotal] = {0, 12000 + shift, 0.05, DesignLowPass2C2, 0.7743f, 0.389f};
    v[PlotSlotSum] = {0, 1000, 0.05, DesignFlat, 0, 0};
    const SlotValues sections[] = {
        {0, 80 + shift, 0.05, DesignHighPass1, 0.756f, 0},
        {0, 80 + shift, 0.05, DesignHighPass2C2, 0.9996f, 0.4772f},
        {0, 80 + shift, 0.05, DesignHighPass2, 1.4142f, 0},
        {0, 12000 + shift, 0.05, DesignLowPass1, 1, 0},
        {0, 12000 + shift, 0.05, DesignLowPass2, 0.7654f, 0},
    };
    for (int k = 0; k < Plot::Count - PlotSlotFirstSection; ++k) {
        v[static_cast<std::size_t>(PlotSlotFirstSection + k)] = sections[k % 5];
    }
    return v;
}

// One plot the way the design is written down: each slot designed and
// evaluated point by point with its own trigonometry, then slots 0..13 summed.
void LiteralPlot(const std::array<SlotValues, Plot::Count>& values, std::vector<ResponseArray>& slots) {
    for (int s = 0; s < Plot::Count; ++s) {
        if (s == PlotSlotSum) continue;
        const SlotValues& v = values[static_cast<std::size_t>(s)];
        DesignCoefficients c;
        DesignSection(v.type, v.freq, v.gain, v.q, v.c1, v.c2, c);
        ReferenceResponse(c, slots[static_cast<std::size_t>(s)]);
    }
    ResponseArray& sum = slots[PlotSlotSum];
    sum.fill(0.0);
    for (int s = 0; s < PlotSlotSum; ++s) {
        const ResponseArray& r = slots[static_cast<std::size_t>(s)];
        for (std::size_t i = 0; i < ResponsePoints; ++i) sum[i] += r[i];
    }
}

// The same plot through Plot: every slot redesigned, the sum re-formed and
// handed to the control.
void ShippedPlot(const std::array<SlotValues, Plot::Count>& values, Plot& plot) {
    for (int s = 0; s < Plot::Count; ++s) {
        if (s == PlotSlotSum) continue;
        const SlotValues& v = values[static_cast<std::size_t>(s)];
        PlotFilter* f = plot.Filter(s);
        f->SetSectionParameter(v.gain, v.freq, v.q, v.type, v.c1, v.c2);
        f->CalculateResponse();
    }
    plot.DrawTotalCurve(0);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_OnePlotLiteral(benchmark::State& state) {
    const auto values = EverySlot(0);
    std::vector<ResponseArray> slots(Plot::Count);
    for (auto _ : state) {
        LiteralPlot(values, slots);
        benchmark::DoNotOptimize(slots[PlotSlotSum].data());
    }
}
BENCHMARK(BM_OnePlotLiteral)->Unit(benchmark::kMillisecond);

void BM_OnePlotShipped(benchmark::State& state) {
    const auto values = EverySlot(0);
    CopyingCanvas canvas;
    auto plot = std::make_unique<Plot>(&canvas);
    for (auto _ : state) {
        ShippedPlot(values, *plot);
        benchmark::DoNotOptimize(canvas.Curve.data());
    }
}
BENCHMARK(BM_OnePlotShipped)->Unit(benchmark::kMillisecond);

// Both forms in the same run, timed side by side; the ratio is the speed-up
// of the shipped form.
void BM_OnePlotLiteralVsShipped(benchmark::State& state) {
    const auto values = EverySlot(0);
    std::vector<ResponseArray> slots(Plot::Count);
    CopyingCanvas canvas;
    auto plot = std::make_unique<Plot>(&canvas);
    double literal = 0;
    double shipped = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        LiteralPlot(values, slots);
        benchmark::DoNotOptimize(slots[PlotSlotSum].data());
        const auto t1 = std::chrono::steady_clock::now();
        ShippedPlot(values, *plot);
        benchmark::DoNotOptimize(canvas.Curve.data());
        const auto t2 = std::chrono::steady_clock::now();
        literal += Seconds(t1 - t0);
        shipped += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["literal_ms"] = literal / n * 1e3;
    state.counters["shipped_ms"] = shipped / n * 1e3;
    state.counters["speedup"] = literal / shipped;
}
BENCHMARK(BM_OnePlotLiteralVsShipped)->Unit(benchmark::kMillisecond);

// The main window's ten plots, each with twelve bands and a low-cut and a
// high-cut design of five sections each, all changed, then summed and shown.
void BM_TenPlotsRecalculated(benchmark::State& state) {
    std::vector<std::unique_ptr<CopyingCanvas>> canvases;
    std::vector<std::unique_ptr<Plot>> plots;
    for (int p = 0; p < 10; ++p) {
        canvases.push_back(std::make_unique<CopyingCanvas>());
        plots.push_back(std::make_unique<Plot>(canvases.back().get()));
    }
    double shift = 0;
    for (auto _ : state) {
        shift = shift == 0 ? 0.5 : 0;  // new values every time, so every slot is redesigned
        const auto values = EverySlot(shift);
        for (int p = 0; p < 10; ++p) {
            Plot& plot = *plots[static_cast<std::size_t>(p)];
            for (int s = 0; s < PlotBandSlots; ++s) {
                const SlotValues& v = values[static_cast<std::size_t>(s)];
                plot.SetParameter(s, v.gain, v.freq, v.q, v.type);
                plot.DrawFilterBlock(s, static_cast<float>(v.gain), BlockCircle);
            }
            for (int total : {PlotSlotLowCutTotal, PlotSlotHighCutTotal}) {
                for (int k = 0; k < 5; ++k) {
                    const SlotValues& v = values[static_cast<std::size_t>(PlotSlotFirstSection + k)];
                    plot.SetSectionParameter(PlotSlotFirstSection + k, 0, v.freq, 0.05, v.type, v.c1, v.c2);
                }
                const SlotValues& t = values[static_cast<std::size_t>(total)];
                plot.SetSectionParameter(total, 0, t.freq, 0.05, t.type, t.c1, t.c2);
                plot.SumResponses(total, PlotSlotFirstSection, 5);
                plot.DrawFilterBlock(total, 0, total == PlotSlotLowCutTotal ? BlockHighPass : BlockLowPass);
            }
            plot.DrawTotalCurve(p);
        }
        benchmark::DoNotOptimize(canvases.back()->Curve.data());
    }
    state.counters["limit_ms"] = 10;
}
BENCHMARK(BM_TenPlotsRecalculated)->Unit(benchmark::kMillisecond);

// The whole-window refresh sets every band again with the values it already
// has: nothing is redesigned and no sum is re-formed.
void BM_TenPlotsRefreshedUnchanged(benchmark::State& state) {
    std::vector<std::unique_ptr<CopyingCanvas>> canvases;
    std::vector<std::unique_ptr<Plot>> plots;
    const auto values = EverySlot(0);
    for (int p = 0; p < 10; ++p) {
        canvases.push_back(std::make_unique<CopyingCanvas>());
        plots.push_back(std::make_unique<Plot>(canvases.back().get()));
    }
    for (auto _ : state) {
        for (int p = 0; p < 10; ++p) {
            Plot& plot = *plots[static_cast<std::size_t>(p)];
            for (int s = 0; s < PlotBandSlots; ++s) {
                const SlotValues& v = values[static_cast<std::size_t>(s)];
                plot.SetParameter(s, v.gain, v.freq, v.q, v.type);
            }
            plot.DrawTotalCurve(p);
        }
        benchmark::DoNotOptimize(canvases.back()->Curve.data());
    }
}
BENCHMARK(BM_TenPlotsRefreshedUnchanged)->Unit(benchmark::kMicrosecond);

// One drag step: one band moved, its section redesigned, the sum re-formed
// and handed to the control with the band's filled curve.
void BM_DragStep(benchmark::State& state) {
    CopyingCanvas canvas;
    auto plot = std::make_unique<Plot>(&canvas);
    ShippedPlot(EverySlot(0), *plot);
    double freq = 1000;
    for (auto _ : state) {
        freq = freq == 1000 ? 1023.37 : 1000;
        plot->SetParameter(3, 6, freq, 1.4, DesignPeak);
        plot->DrawFilterBlock(3, 6, BlockCircle);
        plot->DrawTotalCurve(0);
        plot->ShowFilterCurve(0, 3, 6, 1.4f, true);
        benchmark::DoNotOptimize(canvas.Curve.data());
    }
    state.counters["limit_ms"] = 0.2;
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
