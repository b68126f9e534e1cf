#pragma once
// The response plot's geometry, apart from the widget that paints it: where
// a value lies in pixels, where the grid lines go, the cardinal spline
// through a curve's samples and the thinning of a polyline. Needs QtCore
// only, so it is tested without a QApplication.

#include <QPointF>

#include <span>
#include <utility>
#include <vector>

namespace PlotGeometry {

// Pixel coordinates are kept well inside the range that the rasteriser and
// an int hold; a response of −∞ dB or a NaN must not reach a conversion.
inline constexpr double CoordLimit = 1.0e6;
// Grid lines drawn on one axis at most: beyond this they lie closer than a
// pixel on any page, and the count may be as large as an int holds.
inline constexpr int MaxGridLines = 4096;

// A coordinate within ±CoordLimit; NaN becomes 0.
double ClampCoord(double v);
// The whole pixel of a coordinate, truncated towards 0 after the clamp.
int TruncPixel(double v);

// One axis's extents: linear from min to max, or logarithmic from logMin
// to logMax (log10 of min and max).
struct AxisExtents {
    double min = 0;
    double max = 0;
    double logMin = 0;
    double logMax = 0;
    bool log = false;
};

// How far `value` lies from the axis's low end, on an axis `pixels` long.
// On a log axis a value of 0 or less lies where a tenth of min would.
double AxisOffset(const AxisExtents& axis, double value, double pixels);

// An empty range widened so that a plot can divide by it: a decade up on a
// log axis, 1 up on a linear one.
void WidenEmptyRange(AxisExtents& axis);
// A log axis's extents made positive (max 10 when it is not; min `floor`
// times max when it is not) and its logMin and logMax worked out. A linear
// axis is left as it is.
void SettleLogExtents(AxisExtents& axis, double floor);

// `lines` values evenly between min and max, the ends left out.
std::vector<double> LinearGridValues(double min, double max, int lines);
// Every power of ten from floor(logMin) to ceil(logMax), each followed by
// `lines` values evenly spaced up to the next power: (value, power of ten).
// At most MaxGridLines decades' worth are started.
std::vector<std::pair<double, bool>> LogGridValues(double logMin, double logMax, int lines);

// Samples taken at x = 0, 1, 2 ... in pixels, on a page width × height that
// shows x from xMin to xMax and y from yMin (bottom) to yMax (top).
std::vector<QPointF> SamplePixels(std::span<const double> values, const AxisExtents& x, const AxisExtents& y,
                                  double width, double height);
// A cardinal spline of tension 0.5 through the points, as cubic Bézier
// segments flattened to within a fraction of a pixel: the segment from P1
// to P2 has the control points P1 + (P2 − P0) / 6 and P2 − (P3 − P1) / 6,
// the ends taking themselves as their missing neighbours.
std::vector<QPointF> FlattenCardinalSpline(std::span<const QPointF> points);
// Drops the points of a polyline that lie within a tenth of a pixel
// (measured vertically) of the line through their neighbours that are kept.
// Works along runs whose x grows; a step back in x starts a new run.
std::vector<QPointF> SimplifyPolyline(const std::vector<QPointF>& p);

} // namespace PlotGeometry
