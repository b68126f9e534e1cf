// The response plot's geometry without any widget or QApplication: pixel
// mapping of the extents, grid positions, the spline through the curve's
// samples and the polyline thinning.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "controls/PlotGeometry.h"

namespace {

using PlotGeometry::AxisExtents;

// Infinity and NaN feed the clamp, mapping and sample cases below.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Names each instantiated test from its case's name, so every name must be unique and a valid
// identifier.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// ---- Coordinates kept within what a pixel conversion holds ----

struct ClampCase {
    const char* name;
    double value;
    double clamped;
    int pixel;
};

class PlotClamp : public testing::TestWithParam<ClampCase> {};

// ClampCoord keeps values within ±1e6 and turns NaN into 0; TruncPixel truncates towards zero
// within the same limits, so -3.7 gives -3 and 2e9 gives 1000000.
TEST_P(PlotClamp, KeepsCoordinatesConvertible)
{
    const ClampCase& c = GetParam();
    EXPECT_EQ(PlotGeometry::ClampCoord(c.value), c.clamped);
    EXPECT_EQ(PlotGeometry::TruncPixel(c.value), c.pixel);
}

INSTANTIATE_TEST_SUITE_P(Values, PlotClamp,
                         testing::Values(ClampCase{"Inside", 3.7, 3.7, 3}, ClampCase{"NegativeTruncatesUp", -3.7, -3.7, -3},
                                         ClampCase{"NaNIsZero", kNaN, 0.0, 0},
                                         ClampCase{"FarAbove", 2.0e9, 1.0e6, 1000000},
                                         ClampCase{"MinusInfinity", -kInf, -1.0e6, -1000000}),
                         CaseName<ClampCase>);

// ---- Pixel mapping of an axis ----

struct OffsetCase {
    const char* name;
    AxisExtents axis;
    double value;
    double pixels;
    double offset;
};

class PlotAxisOffset : public testing::TestWithParam<OffsetCase> {};

TEST_P(PlotAxisOffset, PlacesTheValue)
{
    const OffsetCase& c = GetParam();
    // EXPECT_DOUBLE_EQ allows a few units in the last place, not an absolute tolerance.
    EXPECT_DOUBLE_EQ(PlotGeometry::AxisOffset(c.axis, c.value, c.pixels), c.offset);
}

// Fields in order: min, max, logMin, logMax, log; kLog spans 1 to 100 with logarithms 0 and 2.
const AxisExtents kLinear{0, 10, 0, 0, false};
const AxisExtents kDb{-18, 18, 0, 0, false};
const AxisExtents kLog{1, 100, 0, 2, true};

// On kLog, 10 is log 1 of a 0 to 2 span, so it lands at 100 of 200 pixels; 0 and -3 both land at
// -100, the position of 0.1.
INSTANTIATE_TEST_SUITE_P(
    Axes, PlotAxisOffset,
    testing::Values(OffsetCase{"LinearLowEnd", kLinear, 0, 100, 0}, OffsetCase{"LinearHighEnd", kLinear, 10, 100, 100},
                    OffsetCase{"LinearBetween", kLinear, 2.5, 100, 25},
                    OffsetCase{"LinearBelowTheRange", kLinear, -5, 100, -50},
                    OffsetCase{"DecibelsZeroInTheMiddle", kDb, 0, 300, 150},
                    OffsetCase{"LogOneDecadeUp", kLog, 10, 200, 100}, OffsetCase{"LogHighEnd", kLog, 100, 200, 200},
                    OffsetCase{"LogZeroLiesAtATenthOfMin", kLog, 0, 200, -100},
                    OffsetCase{"LogNegativeLiesAtATenthOfMin", kLog, -3, 200, -100}),
    CaseName<OffsetCase>);

// ---- Extents a plot can divide by ----

struct ExtentsCase {
    const char* name;
    AxisExtents in;
    double floor;
    AxisExtents out;
};

class PlotExtents : public testing::TestWithParam<ExtentsCase> {};

TEST_P(PlotExtents, WidenedAndSettled)
{
    const ExtentsCase& c = GetParam();
    AxisExtents a = c.in;
    PlotGeometry::WidenEmptyRange(a);
    // Widening runs first, so an empty log range has its decade added before its logarithms are
    // taken.
    PlotGeometry::SettleLogExtents(a, c.floor);
    EXPECT_DOUBLE_EQ(a.min, c.out.min);
    EXPECT_DOUBLE_EQ(a.max, c.out.max);
    EXPECT_DOUBLE_EQ(a.logMin, c.out.logMin);
    EXPECT_DOUBLE_EQ(a.logMax, c.out.logMax);
    EXPECT_EQ(a.log, c.out.log);
}

// For a log axis starting at 0 the floor sets the minimum from the maximum: 1000 times 0.01 gives
// 10; a non-positive maximum resets the axis to 1 to 10.
INSTANTIATE_TEST_SUITE_P(
    Extents, PlotExtents,
    testing::Values(
        ExtentsCase{"LinearRangeKept", {-18, 18, 0, 0, false}, 0.1, {-18, 18, 0, 0, false}},
        ExtentsCase{"LinearEmptyRangeGrowsByOne", {5, 5, 7, 7, false}, 0.1, {5, 6, 7, 7, false}},
        ExtentsCase{"LogRangeGetsItsLogarithms", {10, 1000, 0, 0, true}, 0.1, {10, 1000, 1, 3, true}},
        ExtentsCase{"LogEmptyRangeGrowsByADecade", {10, 10, 0, 0, true}, 0.1, {10, 100, 1, 2, true}},
        ExtentsCase{"LogMaxNotPositiveBecomesTen", {-4, -1, 0, 0, true}, 0.1, {1, 10, 0, 1, true}},
        ExtentsCase{"LogMinNotPositiveTakesTheFloor", {0, 1000, 0, 0, true}, 0.01, {10, 1000, 1, 3, true}}),
    CaseName<ExtentsCase>);

// ---- Grid positions ----

TEST(PlotGrid, LinearLinesLieEvenlyBetweenTheEnds)
{
    // Eleven lines between -18 and 18 cut the span into twelve steps of 3, so they run from -15 to
    // 15 and leave out both ends.
    const std::vector<double> v = PlotGeometry::LinearGridValues(-18, 18, 11);
    ASSERT_EQ(v.size(), 11u);
    for (std::size_t k = 0; k < v.size(); ++k)
        EXPECT_DOUBLE_EQ(v[k], -15.0 + 3.0 * double(k));
    EXPECT_TRUE(PlotGeometry::LinearGridValues(0, 1, 0).empty());
}

TEST(PlotGrid, LogLinesStartEveryDecadeThroughTheOneAboveTheTop)
{
    const auto v = PlotGeometry::LogGridValues(1.0, 2.3, 1);
    const std::vector<std::pair<double, bool>> expected{{10, true},    {55, false},  {100, true},
                                                        {550, false},  {1000, true}, {5500, false}};
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t k = 0; k < v.size(); ++k) {
        EXPECT_DOUBLE_EQ(v[k].first, expected[k].first) << k;
        EXPECT_EQ(v[k].second, expected[k].second) << k;
    }
}

TEST(PlotGrid, AnyLineCountStaysBounded)
{
    // A billion requested lines is capped at MaxGridLines.
    EXPECT_EQ(PlotGeometry::LinearGridValues(0, 1, 1'000'000'000).size(), std::size_t(PlotGeometry::MaxGridLines));
    // One decade with its lines, then no further decade is started.
    EXPECT_EQ(PlotGeometry::LogGridValues(0, 10, 1'000'000'000).size(), std::size_t(PlotGeometry::MaxGridLines) + 1);
}

// ---- Samples to pixels ----

TEST(PlotSamples, SamplesMapOntoThePage)
{
    const std::vector<double> values{-18, 0, 18, kNaN, -kInf};
    // x runs over 0 to 2 across 200 pixels by sample index, and y is flipped so -18 dB lands at
    // the bottom, 100.
    const auto px = PlotGeometry::SamplePixels(values, {0, 2, 0, 0, false}, {-18, 18, 0, 0, false}, 200, 100);
    ASSERT_EQ(px.size(), 5u);
    EXPECT_EQ(px[0], QPointF(0, 100));
    EXPECT_EQ(px[1], QPointF(100, 50));
    EXPECT_EQ(px[2], QPointF(200, 0));
    // Off the page and unusable values stay convertible.
    EXPECT_EQ(px[3], QPointF(300, 0));
    EXPECT_EQ(px[4], QPointF(400, PlotGeometry::CoordLimit));
}

// ---- The spline through the samples ----

struct SplineCase {
    const char* name;
    std::vector<QPointF> points;
    std::size_t flattened; // points in the flattened curve
};

class PlotSpline : public testing::TestWithParam<SplineCase> {};

// Every input point must appear exactly, in order, in the flattened curve.
TEST_P(PlotSpline, PassesThroughEveryPointInOrder)
{
    const SplineCase& c = GetParam();
    const std::vector<QPointF> flat = PlotGeometry::FlattenCardinalSpline(c.points);
    EXPECT_EQ(flat.size(), c.flattened);
    std::size_t at = 0;
    for (const QPointF& p : c.points) {
        while (at < flat.size() && flat[at] != p)
            ++at;
        EXPECT_LT(at, flat.size()) << "point (" << p.x() << ", " << p.y() << ") missing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, PlotSpline,
    testing::Values(SplineCase{"NoPoints", {}, 0}, SplineCase{"OnePoint", {{3, 4}}, 1},
                    // Hulls shorter than 4 pixels are drawn as their chords.
                    SplineCase{"CloseSamplesAreTheirChords", {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 4},
                    // A hull of 60 pixels is cut into 30 steps.
                    SplineCase{"TwoFarPointsAreCutIntoSteps", {{0, 0}, {60, 0}}, 31},
                    // Hulls of 100 pixels and more are cut into 64 steps.
                    SplineCase{"LongSegmentsAreCutIntoAtMost64Steps", {{0, 0}, {300, 0}, {600, 300}}, 129}),
    CaseName<SplineCase>);

TEST(PlotSpline, ControlPointsFollowTheNeighbours)
{
    // On a straight run the curve stays on the line; between two points it
    // bends towards the neighbours' direction.
    const std::vector<QPointF> line{{0, 0}, {30, 30}, {60, 60}, {90, 90}};
    for (const QPointF& p : PlotGeometry::FlattenCardinalSpline(line))
        EXPECT_NEAR(p.x(), p.y(), 1e-9);
    const std::vector<QPointF> corner{{0, 0}, {60, 0}, {60, 60}};
    bool above = false;
    for (const QPointF& p : PlotGeometry::FlattenCardinalSpline(corner))
        above = above || (p.x() < 60 && p.y() < -0.5);
    EXPECT_TRUE(above) << "the first segment overshoots away from the corner";
}

// ---- Polyline thinning ----

std::vector<QPointF> Line(int count, double slope)
{
    // count points on a line through the origin with x = i and y = slope·i.
    std::vector<QPointF> p;
    for (int i = 0; i < count; ++i)
        p.emplace_back(i, slope * i);
    return p;
}

std::vector<QPointF> Join(std::vector<QPointF> a, const std::vector<QPointF>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ThinCase {
    const char* name;
    std::vector<QPointF> in;
    std::vector<QPointF> out;
};

class PlotThinning : public testing::TestWithParam<ThinCase> {};

TEST_P(PlotThinning, KeepsOnlyThePointsThatShow)
{
    const ThinCase& c = GetParam();
    EXPECT_EQ(PlotGeometry::SimplifyPolyline(c.in), c.out);
}

// Points within a tenth of a pixel of the current run's line are dropped; a corner or a step back
// in x ends the run and is kept.
INSTANTIATE_TEST_SUITE_P(
    Polylines, PlotThinning,
    testing::Values(
        ThinCase{"TwoPointsStay", {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
        ThinCase{"StraightLineKeepsItsEnds", Line(100, 0.5), {{0, 0}, {99, 49.5}}},
        ThinCase{"WobbleWithinATenthIsDropped", {{0, 0}, {1, 0.05}, {2, -0.05}, {3, 0.05}, {4, 0}}, {{0, 0}, {4, 0}}},
        ThinCase{"WobbleBeyondATenthIsKept", {{0, 0}, {1, 0.3}, {2, 0}}, {{0, 0}, {1, 0.3}, {2, 0}}},
        ThinCase{"CornerIsKept", Join(Line(10, 1), {{10, 8}, {11, 7}, {12, 6}}), {{0, 0}, {9, 9}, {12, 6}}},
        ThinCase{"StepBackStartsANewRun", {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {2, 0}, {3, 0}},
                 {{0, 0}, {2, 0}, {1, 0}, {3, 0}}}),
    CaseName<ThinCase>);

} // namespace
