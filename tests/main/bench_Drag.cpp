// One drag step of a band handle on a channel plot, from the mouse move to
// the repainted plot: the step's store and send, the deferred curve update
// (one band response and the summed curve) and the plot's paint. Printed
// beside the curve work done the literal way, point by point with its own
// trigonometry, which alone would take most of a step's budget.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "controls/IndexScales.h"
#include "controls/Plot.h"
#include "link/LUnitControl.h"
#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "main/WindowControls.h"

namespace {

constexpr double StepBudgetMs = 5.0;

struct DragScene {
    TfmMain* window = nullptr;
    LMyFFTDraw* plot = nullptr;
    QPoint from;
};

DragScene& Scene()
{
    static DragScene scene = [] {
        DragScene s;
        InitApplication();
        fmMain = s.window = new TfmMain;
        s.window->show();
        if (!QTest::qWaitForWindowExposed(s.window)) {
            std::abort();
        }
        s.window->FindComponent<BitmapButton>(QStringLiteral("rzbMenuInA"))->Click();
        s.plot = s.window->FindComponent<LMyFFTDraw>(QStringLiteral("fftDrawInA"));
        // The microphone's bands from the model, band 3 selected.
        auto* table = s.window->FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeqInA"));
        s.window->SetSendSuppressed(1);
        for (int b = 0; b < 11; ++b) {
            const TPeqBand band = s.window->GetUnit()->GetPeqBand(0, 0, unsigned(b));
            table->SetEqParamValue(b, IndexToFreq(band.freqIndex), band.qIndex, float(IndexToGain(band.gainIndex)),
                                   band.type, false);
        }
        s.window->SetSendSuppressed(0);
        s.window->FindComponent<BitmapButton>(QStringLiteral("rzbEq3InA"))->Click();
        s.window->UpdateEqCurve(s.plot);
        s.plot->repaint();
        s.from = QPoint(s.plot->GetPlotLeft(), s.plot->GetPlotTop()) + s.plot->GetBlockPos(2);
        return s;
    }();
    return scene;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The curve work of one drag step: the band's response, then the sum of
// the 14 slots; the literal way computes the response point by point with
// its own trigonometry, the shipped way from the tabulated grid.
double CurveMs(bool literal)
{
    DesignCoefficients c;
    DesignSection(DesignPeak, 2000.0, 6.0, 2.5, 0, 0, c);
    static ResponseArray band;
    static ResponseArray sum;
    static Plot plot;
    const auto start = std::chrono::steady_clock::now();
    if (literal) {
        ReferenceResponse(c, band);
    } else {
        FastResponse(c, band);
    }
    sum = band;
    for (int s = 1; s < PlotSlotSum; ++s) {
        const ResponseArray& r = plot.Filter(s)->Response();
        for (std::size_t i = 0; i < ResponsePoints; ++i) {
            sum[i] += r[i];
        }
    }
    benchmark::DoNotOptimize(sum.data());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_LiteralCurveOfOneStep(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(CurveMs(true) / 1000.0);
    }
}

void BM_ShippedCurveOfOneStep(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(CurveMs(false) / 1000.0);
    }
}

void BM_DragStep(benchmark::State& state)
{
    DragScene& s = Scene();
    // Where band 3's handle is now (an earlier run moved it).
    s.from = QPoint(s.plot->GetPlotLeft(), s.plot->GetPlotTop()) + s.plot->GetBlockPos(2);
    SendMouse(s.plot, QEvent::MouseButtonPress, s.from, Qt::LeftButton, Qt::LeftButton);
    if (s.window->GetDragHandle() != 2) {
        state.SkipWithError("the band handle was not picked up");
        return;
    }
    int k = 0;
    // The first steps fill caches (fonts, the fill's mask); they are not timed.
    for (; k < 5; ++k) {
        SendMouse(s.plot, QEvent::MouseMove, s.from + QPoint(k, 0), Qt::NoButton, Qt::LeftButton);
        s.window->tmMouseEqCurveTimer(s.window->tmMouseEqCurve);
        s.plot->repaint();
    }
    double total = 0;
    for (auto _ : state) {
        // Back and forth over a few pixels, so that every move is new.
        const QPoint to = s.from + QPoint(k % 20 - 10, k % 7 - 3);
        ++k;
        const auto start = std::chrono::steady_clock::now();
        SendMouse(s.plot, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        s.window->tmMouseEqCurveTimer(s.window->tmMouseEqCurve);
        s.plot->repaint();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    SendMouse(s.plot, QEvent::MouseButtonRelease, s.from, Qt::LeftButton, Qt::NoButton);

    double literal = 0;
    double shipped = 0;
    for (int i = 0; i < 20; ++i) {
        literal += CurveMs(true) / 20;
        shipped += CurveMs(false) / 20;
    }
    const double stepMs = total * 1000.0 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["step_ms"] = stepMs;
    state.counters["literal_curve_ms"] = literal;
    state.counters["shipped_curve_ms"] = shipped;
    if (stepMs > StepBudgetMs) {
        state.SkipWithError("a drag step takes longer than 5 ms");
    }
}

BENCHMARK(BM_LiteralCurveOfOneStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedCurveOfOneStep)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed count, so that the budget is judged on an average of many steps.
BENCHMARK(BM_DragStep)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Scene().window;
    fmMain = nullptr;
    return 0;
}
