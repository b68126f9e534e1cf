/*
 * Maps plot values to pixels and turns a curve's samples into a short polyline. SamplePixels
 * places each sample, FlattenCardinalSpline bends cubic segments through the points, and
 * SimplifyPolyline drops points that a straight run already passes within a tenth of a pixel.
 * AxisOffset and SamplePixels divide by an axis's range, so WidenEmptyRange must have made it
 * non-empty first. A log axis also needs SettleLogExtents to fill logMin and logMax before
 * AxisOffset reads them.
 */
#include "controls/PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PlotGeometry {

double ClampCoord(double v)
{
    // NaN fails every comparison, so std::clamp would hand it back unchanged; it is caught first
    // and becomes 0.
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, -CoordLimit, CoordLimit);
}

int TruncPixel(double v)
{
    // Casting a double outside int's range is undefined. After the clamp the value lies within
    // ±1e6, and the cast truncates towards zero, so −3.7 gives −3.
    return static_cast<int>(ClampCoord(v));
}

double AxisOffset(const AxisExtents& axis, double value, double pixels)
{
    if (axis.log) {
        // A value of 0 or less has no logarithm. It is drawn a decade below min: with min 10
        // (logMin 1) it lands at log10(1) = 0, left of the axis start.
        const double v = value > 0 ? std::log10(value) : std::log10(0.1 * axis.min);
        return pixels * (v - axis.logMin) / (axis.logMax - axis.logMin);
    }
    // A plain proportion: min 0, max 20, value 5 on 400 pixels gives 100.
    return pixels * (value - axis.min) / (axis.max - axis.min);
}

void WidenEmptyRange(AxisExtents& axis)
{
    // With min = max = 5, a linear axis becomes 5..6 and a log axis becomes 5..50.
    if (axis.max == axis.min)
        axis.max = axis.log ? axis.min * 10 : axis.max + 1;
}

void SettleLogExtents(AxisExtents& axis, double floor)
{
    if (!axis.log)
        return;
    // Max is settled before min, because min is derived from it: floor 0.001 with max 10 gives min
    // 0.01.
    if (axis.max <= 0)
        axis.max = 10;
    if (axis.min <= 0)
        axis.min = floor * axis.max;
    axis.logMax = std::log10(axis.max);
    axis.logMin = std::log10(axis.min);
}

std::vector<double> LinearGridValues(double min, double max, int lines)
{
    std::vector<double> values;
    lines = std::min(lines, MaxGridLines);
    // There are lines + 1 intervals, so the ends are left out. Min 0, max 10 and 4 lines give step
    // 2 and the values 2, 4, 6, 8. A count of 0 or less yields nothing.
    const double step = (max - min) / (lines + 1);
    for (int k = 1; k <= lines; ++k)
        values.push_back(min + k * step);
    return values;
}

std::vector<std::pair<double, bool>> LogGridValues(double logMin, double logMax, int lines)
{
    std::vector<std::pair<double, bool>> values;
    // Floor and ceil widen to whole decades. logMin 0.3 and logMax 2.5 start decades at 1, 10, 100
    // and 1000; with one line each, 1 is followed by 5.5.
    const int first = static_cast<int>(std::floor(logMin));
    const int last = static_cast<int>(std::ceil(logMax));
    lines = std::min(lines, MaxGridLines);
    // No decade starts once MaxGridLines entries exist, but a decade already begun still adds all
    // its lines.
    for (int i = first; i <= last && values.size() < MaxGridLines; ++i) {
        const double base = std::pow(10.0, i);
        const double next = std::pow(10.0, i + 1);
        values.emplace_back(base, true);
        for (int k = 1; k <= lines; ++k)
            values.emplace_back(base + k * (next - base) / (lines + 1), false);
    }
    return values;
}

std::vector<QPointF> SamplePixels(std::span<const double> values, const AxisExtents& x, const AxisExtents& y,
                                  double width, double height)
{
    // Rows grow downwards, so y is flipped. With height 100 and y from −20 to 0, the value −20
    // lands at row 100 and 0 at row 0.
    const double xs = width / (x.max - x.min);
    const double ys = height / (y.max - y.min);
    std::vector<QPointF> pts(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        pts[i] = QPointF(ClampCoord(xs * (double(i) - x.min)), ClampCoord(height - ys * (values[i] - y.min)));
    return pts;
}

std::vector<QPointF> FlattenCardinalSpline(std::span<const QPointF> pts)
{
    std::vector<QPointF> flat;
    if (pts.empty())
        return flat;
    const std::size_t count = pts.size();
    flat.reserve(count + 64);
    flat.push_back(pts[0]);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // At the ends the missing neighbour is the end point itself: p0 = p1 on the first segment
        // and p3 = p2 on the last.
        const QPointF& p0 = pts[i > 0 ? i - 1 : 0];
        const QPointF& p1 = pts[i];
        const QPointF& p2 = pts[i + 1];
        const QPointF& p3 = pts[i + 2 < count ? i + 2 : count - 1];
        const QPointF c1 = p1 + (p2 - p0) / 6.0;
        const QPointF c2 = p2 - (p3 - p1) / 6.0;
        // The curve keeps within the hull of its control points; a short
        // hull is as good as its chord.
        const QPointF d1 = c1 - p1, d2 = c2 - c1, d3 = p2 - c2;
        const double hull = d1.manhattanLength() + d2.manhattanLength() + d3.manhattanLength();
        // There is about one step per two pixels of hull, capped at 64. A hull of 30 gives 14
        // inner points; a hull under 4 gives none, leaving the chord.
        const int steps = std::min(64, static_cast<int>(hull / 2.0));
        for (int k = 1; k < steps; ++k) {
            const double t = double(k) / steps, u = 1 - t;
            flat.push_back(u * u * u * p1 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p2);
        }
        // Each segment ends exactly on p2, which the next segment starts from.
        flat.push_back(p2);
    }
    return flat;
}

std::vector<QPointF> SimplifyPolyline(const std::vector<QPointF>& p)
{
    constexpr double tol = 0.1;
    std::vector<QPointF> out;
    if (p.size() <= 2)
        return p;
    out.reserve(p.size() / 4 + 8);
    size_t a = 0;
    out.push_back(p[0]);
    // lo and hi bound the slopes from anchor a whose line passes within tol of every point since
    // a. Both start unbounded.
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    for (size_t k = 1; k < p.size(); ++k) {
        const double dx = p[k].x() - p[a].x();
        const bool forward = p[k].x() > p[k - 1].x();
        const double slope = dx > 0 ? (p[k].y() - p[a].y()) / dx : 0;
        // The run breaks when x steps back or stalls, or when p[k] falls outside the slope window.
        // For example, anchor (0,0) with (1,0) and (2,0.05) gives the window −0.025..0.075; (3,1)
        // has slope 0.33, so (2,0.05) is kept as the new anchor and (1,0) is dropped.
        if (!forward || dx <= 0 || slope < lo || slope > hi) {
            if (k - 1 != a) {
                out.push_back(p[k - 1]);
                a = k - 1;
            }
            lo = -std::numeric_limits<double>::infinity();
            hi = std::numeric_limits<double>::infinity();
            if (!(p[k].x() > p[a].x())) {
                // Not on a forward run: keep the point as it is.
                out.push_back(p[k]);
                a = k;
                continue;
            }
        }
        const double ddx = p[k].x() - p[a].x();
        // Each point narrows the window to the slopes that reach within tol of it.
        lo = std::max(lo, (p[k].y() - tol - p[a].y()) / ddx);
        hi = std::min(hi, (p[k].y() + tol - p[a].y()) / ddx);
    }
    // The last point is always kept unless it is already the anchor.
    if (a != p.size() - 1)
        out.push_back(p.back());
    return out;
}

} // namespace PlotGeometry
