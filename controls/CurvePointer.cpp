#include "controls/CurvePointer.h"

#include "controls/IndexScales.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double AxisPoints = 4096.0;
constexpr double Nyquist = 24000.0;
constexpr float LowestDragFrequency = 19.7f;
constexpr float HighestDragFrequency = 20160.0f;

// Truncation toward zero that stays inside the int range, whatever the
// geometry gives (an empty plot page yields infinities).
int Trunc(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

bool Usable(const PlotAxes& a) { return a.W > 0 && a.H > 0 && a.XMax != a.XMin && a.YMax != a.YMin; }

int PageX(const PlotAxes& a, double xv, double scale) {
    return Trunc(a.W * (xv - a.XMin) / (a.XMax - a.XMin) * scale);
}

// The truncated depth that the hit tests compare with.
double DepthTrunc(const PlotAxes& a, int y) {
    return Trunc(static_cast<double>(y - a.Top) / a.H * (a.YMax - a.YMin)) + a.YMin;
}

// Vertical distance in whole dB between the pointer and a handle at depth
// handleDepth (a negated gain); a handle below 0 dB counts 1 dB lower.
int DepthDistance(double dt, double handleDepth) {
    const double d = handleDepth > 0 ? dt + 1 : dt;
    return Trunc(std::fabs(d - handleDepth));
}

}  // namespace

double PointerAxisX(const PlotAxes& a, int x) {
    return static_cast<double>(x - a.Left) / a.W * (a.XMax - a.XMin) + a.XMin;
}

double PointerDepth(const PlotAxes& a, int y) {
    return static_cast<double>(y - a.Top) / a.H * (a.YMax - a.YMin) + a.YMin;
}

int PickHandle(const PlotAxes& a, const PlotHandles& h, int x, int y, bool leftButton) {
    if (!Usable(a) || !leftButton) return -1;
    const int xpix = PageX(a, PointerAxisX(a, x), 1.0);
    const double dt = DepthTrunc(a, y);
    int picked = -1;
    for (int n = PlotHandleCount - 1; n >= 0; --n) {
        // Only bands 0..9 are tested in height.
        const int dy = n < 10 ? DepthDistance(dt, -h.BandGain[static_cast<std::size_t>(n)]) : 0;
        if (std::abs(xpix - h.X[static_cast<std::size_t>(n)]) < 5 && dy < 2) picked = n;
    }
    return picked;
}

bool HoverOverHandle(const PlotAxes& a, const PlotHandles& h, int x, int y, double scale) {
    if (!Usable(a)) return false;
    const int xs = PageX(a, PointerAxisX(a, x), scale);
    const double dt = DepthTrunc(a, y);
    for (int n = PlotHandleCount - 1; n >= 0; --n) {
        const int px = Trunc(h.X[static_cast<std::size_t>(n)] * scale);
        const double gn = n < PlotBandHandles ? -h.BandGain[static_cast<std::size_t>(n)] : 0.0;
        if (std::abs(xs - px) < 8 && DepthDistance(dt, gn) < 1) return true;
    }
    return false;
}

float DraggedFrequency(double xv) {
    const double raw = std::pow(10.0, std::log10(Nyquist) * xv / AxisPoints);
    const float f = IndexToFreq(FreqToIndex(raw));
    if (f < 19.6f) return LowestDragFrequency;
    if (f > HighestDragFrequency) return HighestDragFrequency;
    return f;
}

float DraggedGain(double depth, double bandGain) {
    if (std::isnan(depth)) depth = 0;
    if (bandGain < 0) depth += 1;
    depth = std::clamp(depth, GainDbMin, GainDbMax);
    // Adding 0 turns a negative zero (a pointer just above the 0 dB line)
    // into a plain 0 dB.
    return static_cast<float>(std::trunc(-2 * depth) * 0.5) + 0.0f;
}
