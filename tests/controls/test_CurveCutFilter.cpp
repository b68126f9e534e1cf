/*
 * Checks how CalcHpLpCurve turns a cut slope type and frequency into plot slots: the slope type
 * picks a design row, the row writes up to five section slots from slot 15, and the high-pass or
 * low-pass total slot gets a design type and, for most types, the sum of the section responses.
 * BlockRecorder stands in for the plot control and records each handle the design places, so tests
 * can check which total slot got a handle and where. Plots built without a canvas test only the
 * slot contents. The last tests cover design rows of out-of-range types, levels around the cut
 * frequency, two designs sharing one set of section slots, and the range of accepted first slots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "controls/CurveCutFilter.h"
#include "controls/Plot.h"

namespace {

// Keeps the blocks a design places.
class BlockRecorder : public PlotCanvas {
public:
    struct Block {
        int n;
        double x, y;
        int shape;
    };
    std::vector<Block> Blocks;

    // The canvas receives y before x; the record stores them as x then y, so the tests read
    // Blocks[i].x as the axis position.
    void DrawBlock(double y, double x, TColor, int n, bool, int shape) override { Blocks.push_back({n, x, y, shape}); }
    void SetBlockParameter(int, double, double, double, int) override {}
    bool FFTDraw(const double*, int, int, TColor, TMyPlotStyle) override { return false; }
    void DrawParam(int, double, double, float, double, TColor) override {}
    void DrawCurveFill(int, const double*, int) override {}
    void SetCurveDisplay(bool) override {}
};

// The first slot handed to CalcHpLpCurve; the designs use it and the next seven slots (12 to 19),
// with both totals and the sections at fixed offsets from it.
constexpr int FirstSlot = 12;
constexpr int HighPassTotal = 12;
constexpr int LowPassTotal = 13;
constexpr int FirstSection = 15;

// Largest magnitude over every point; 0.0 means the whole response lies exactly on 0 dB.
double MaxAbs(const ResponseArray& r) {
    double m = 0;
    for (double v : r) m = std::max(m, std::fabs(v));
    return m;
}

const ResponseArray& ResponseOf(const Plot& plot, int slot) { return plot.Filter(slot)->Response(); }

// One section as the design leaves it: design type and coefficients.
struct Sec {
    int type;
    float c1;
    float c2;
};
constexpr Sec Flat{DesignFlat, 0, 0};
// -1 is not a design type: it marks a section the slope must leave as the test's DesignPeak
// marker.
constexpr Sec Untouched{-1, 0, 0};

}  // namespace

TEST(CurveCutFilter, DesignRowsOfEverySlopeType) {
    // Indexed by slope type: slope type 3 uses design row 2 and slope type 5 uses design row 10.
    const int rows[] = {0, 1, 9, 2, 10, 17, 3, 11, 4, 12, 18};
    for (int s = 0; s < CutSlopeTypeCount; ++s) EXPECT_EQ(CutDesignRow(s), rows[s]) << s;
    // Only the low byte of a stored slope type counts.
    EXPECT_EQ(CutDesignRow(0x103), 2);
    EXPECT_EQ(CutDesignRow(0x7FFFFF0A), 18);
}

namespace {

// A processor image can hold any byte; none of these may reach past the
// table, and each draws the filter flat with its handle in place.
class CutFilterOutsideTheTable : public testing::TestWithParam<int> {};

// Each value must give row 0, a flat total slot 12 and exactly one handle, placed on slot 12.
TEST_P(CutFilterOutsideTheTable, SlopeTypesWithoutADesignRowDrawAsBypass) {
    const int s = GetParam();
    EXPECT_EQ(CutDesignRow(s), 0) << s;
    BlockRecorder canvas;
    Plot plot(&canvas);
    ASSERT_TRUE(CalcHpLpCurve(plot, true, s, 250.0, FirstSlot));
    EXPECT_EQ(plot.Filter(HighPassTotal)->Type(), DesignFlat) << s;
    EXPECT_EQ(MaxAbs(ResponseOf(plot, HighPassTotal)), 0.0) << s;
    ASSERT_EQ(canvas.Blocks.size(), 1u);
    EXPECT_EQ(canvas.Blocks[0].n, HighPassTotal);
}

// -1 becomes Minus1.
std::string SlopeTypeName(const testing::TestParamInfo<int>& info) {
    // Widened to long long so the negation of -0x7FFFFFFF - 1 fits, giving "Minus2147483648".
    const long long v = info.param;
    return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v);
}

INSTANTIATE_TEST_SUITE_P(SlopeTypes, CutFilterOutsideTheTable,
                         testing::Values(11, 12, 200, 255, -1, 0x7FFFFFFF, -0x7FFFFFFF - 1), SlopeTypeName);

struct SlopeCase {
    int slope;
    Sec sections[5];
    Sec total;  // high-pass types; the low-pass types are 3 lower
    bool summed;
};

// Slopes 0 and 1 write no section and are not summed, so only their total is checked; slopes 5 and
// 10 leave section 4 as it was.
const SlopeCase kSlopes[] = {
    {0, {Untouched, Untouched, Untouched, Untouched, Untouched}, {10, 0, 0}, false},
    {1, {Untouched, Untouched, Untouched, Untouched, Untouched}, {14, 1, 0}, false},
    {2, {{14, 1, 0}, Flat, Flat, Flat, Flat}, {14, 1, 0}, true},
    {3, {Flat, {15, 1.4142f, 0}, Flat, Flat, Flat}, {15, 1.4142f, 0}, true},
    {4, {Flat, {16, 1.3617f, 0.618f}, Flat, Flat, Flat}, {16, 1.3617f, 0.618f}, true},
    {5, {{14, 1, 0}, {14, 1, 0}, Flat, Flat, Untouched}, {14, 1, 0}, true},
    {6, {{14, 1, 0}, {15, 1, 0}, Flat, Flat, Flat}, {15, 1, 0}, true},
    {7, {{14, 0.756f, 0}, {16, 0.9996f, 0.4772f}, Flat, Flat, Flat}, {16, 0.9996f, 0.4772f}, true},
    {8, {Flat, {15, 0.7654f, 0}, {15, 1.8478f, 0}, Flat, Flat}, {15, 1.8478f, 0}, true},
    {9, {Flat, {16, 1.3397f, 0.4889f}, {16, 0.7743f, 0.389f}, Flat, Flat}, {16, 0.7743f, 0.389f}, true},
    {10, {{15, 1.4142f, 0}, {15, 1.4142f, 0}, Flat, Flat, Untouched}, {15, 1.4142f, 0}, true},
};

// (high-pass, slope type)
class CutFilterSlope : public testing::TestWithParam<std::tuple<bool, SlopeCase>> {};

TEST_P(CutFilterSlope, SectionsAndTotalOfEverySlopeType) {
    const auto& [highPass, c] = GetParam();
    constexpr double Cut = 315.0;
    Plot plot;
    // Mark the section slots, to see which ones the design writes.
    for (int k = 0; k < 5; ++k) plot.SetSectionParameter(FirstSection + k, 0, 77.0, 0.3, DesignPeak, 9, 9);
    ASSERT_TRUE(CalcHpLpCurve(plot, highPass, c.slope, Cut, FirstSlot));
    // A low-pass design type is the high-pass type minus 3: high-pass type 16 becomes 13 for the
    // low-pass.
    const int shift = highPass ? 0 : 3;
    for (int k = 0; k < 5; ++k) {
        const PlotFilter* f = plot.Filter(FirstSection + k);
        const Sec& want = c.sections[k];
        if (want.type == -1) {
            EXPECT_EQ(f->Type(), DesignPeak) << "section " << k << " was written";
            continue;
        }
        const bool flat = want.type == DesignFlat;
        EXPECT_EQ(f->Type(), flat ? DesignFlat : want.type - shift) << "section " << k;
        EXPECT_EQ(f->Coef1(), want.c1) << "section " << k;
        EXPECT_EQ(f->Coef2(), want.c2) << "section " << k;
        // Flat sections are set to 1000 Hz; designed sections take the cut frequency.
        EXPECT_EQ(f->Freq(), flat ? 1000.0 : Cut) << "section " << k;
        EXPECT_EQ(f->Q(), 0.05) << "section " << k;
    }
    const PlotFilter* total = plot.Filter(highPass ? HighPassTotal : LowPassTotal);
    EXPECT_EQ(total->Type(), c.total.type == DesignFlat ? DesignFlat : c.total.type - shift);
    EXPECT_EQ(total->Coef1(), c.total.c1);
    EXPECT_EQ(total->Coef2(), c.total.c2);
    EXPECT_EQ(total->Freq(), Cut);
    if (c.summed) {
        // Every 97th point is compared; ASSERT stops this case at the first point where the total
        // differs from the section sum.
        for (std::size_t i = 0; i < ResponsePoints; i += 97) {
            double sum = 0;
            for (int k = 0; k < 5; ++k) sum += ResponseOf(plot, FirstSection + k)[i];
            ASSERT_DOUBLE_EQ(total->Response()[i], sum) << "point " << i;
        }
    }
}

// Slope type 3 of the high-pass becomes Slope3HighPass.
std::string SlopeName(const testing::TestParamInfo<std::tuple<bool, SlopeCase>>& info) {
    return "Slope" + std::to_string(std::get<1>(info.param).slope) + (std::get<0>(info.param) ? "HighPass" : "LowPass");
}

// Both directions times the eleven slope cases give 22 runs.
INSTANTIATE_TEST_SUITE_P(Slopes, CutFilterSlope, testing::Combine(testing::Bool(), testing::ValuesIn(kSlopes)),
                         SlopeName);

}  // namespace

TEST(CurveCutFilter, BypassIsFlatWithItsHandleAtTheCutFrequency) {
    for (bool highPass : {true, false}) {
        BlockRecorder canvas;
        Plot plot(&canvas);
        ASSERT_TRUE(CalcHpLpCurve(plot, highPass, 0, 120.0, FirstSlot));
        EXPECT_EQ(MaxAbs(ResponseOf(plot, highPass ? HighPassTotal : LowPassTotal)), 0.0);
        ASSERT_EQ(canvas.Blocks.size(), 1u);
        EXPECT_EQ(canvas.Blocks[0].n, highPass ? HighPassTotal : LowPassTotal);
        EXPECT_EQ(canvas.Blocks[0].shape, highPass ? BlockHighPass : BlockLowPass);
        EXPECT_EQ(canvas.Blocks[0].y, 0.0);
        // The handle sits at 0 dB and at the axis position of the cut frequency.
        EXPECT_NEAR(canvas.Blocks[0].x, FrequencyToAxis(120.0), 1e-9);
    }
}

TEST(CurveCutFilter, FirstOrderButterworthAndBesselAreTheSame) {
    for (bool highPass : {true, false}) {
        Plot a;
        Plot b;
        // Slope 1 sets the total directly, while slope 2 sums one identical section into it, so
        // both paths must give the same curve.
        CalcHpLpCurve(a, highPass, 1, 800.0, FirstSlot);
        CalcHpLpCurve(b, highPass, 2, 800.0, FirstSlot);
        const int total = highPass ? HighPassTotal : LowPassTotal;
        for (std::size_t i = 0; i < ResponsePoints; ++i) {
            ASSERT_NEAR(ResponseOf(a, total)[i], ResponseOf(b, total)[i], 1e-9) << i;
        }
    }
}

TEST(CurveCutFilter, LevelsAtAndBelowTheCutFrequency) {
    // At 1 kHz every Butterworth and Bessel design is 3 dB down and the
    // Linkwitz-Riley designs 6 dB down, high-pass and low-pass alike.
    for (bool highPass : {true, false}) {
        for (int s = 1; s <= 10; ++s) {
            Plot plot;
            CalcHpLpCurve(plot, highPass, s, 1000.0, FirstSlot);
            const ResponseArray& r = ResponseOf(plot, highPass ? HighPassTotal : LowPassTotal);
            // Slopes 5 and 10 must lie between -6.05 and -5.99 dB; the others between -3.04 and
            // -2.98 dB.
            const bool lr = s == 5 || s == 10;
            for (std::size_t i : {2805u, 2806u}) {
                EXPECT_GT(r[i], lr ? -6.05 : -3.04) << "slope " << s << " point " << i << " hp " << highPass;
                EXPECT_LT(r[i], lr ? -5.99 : -2.98) << "slope " << s << " point " << i << " hp " << highPass;
            }
        }
    }
    // About one octave lower, the high-pass slopes part.
    const struct {
        int slope;
        double dB;
    } octave[] = {{8, -24.2}, {10, -24.7}, {9, -13.5}, {1, -7.0}};
    for (const auto& c : octave) {
        Plot plot;
        // At point 2523 each high-pass slope must match its level to within 0.1 dB.
        CalcHpLpCurve(plot, true, c.slope, 1000.0, FirstSlot);
        EXPECT_NEAR(ResponseOf(plot, HighPassTotal)[2523], c.dB, 0.1) << "slope " << c.slope;
    }
}

TEST(CurveCutFilter, HighAndLowCutShareTheSectionSlots) {
    Plot plot;
    CalcHpLpCurve(plot, true, 8, 60.0, FirstSlot);
    // Copied by value so the comparison below sees whether the low-pass design changed slot 12.
    const ResponseArray highPassSum = ResponseOf(plot, HighPassTotal);
    CalcHpLpCurve(plot, false, 9, 300.0, FirstSlot);
    // The sections now belong to the low-pass design ...
    EXPECT_EQ(plot.Filter(FirstSection + 1)->Type(), DesignLowPass2C2);
    EXPECT_EQ(plot.Filter(FirstSection + 2)->Type(), DesignLowPass2C2);
    // ... while the high-pass total keeps its own sum.
    EXPECT_EQ(ResponseOf(plot, HighPassTotal), highPassSum);
    // At 30 Hz, half the 60 Hz cut, the slope 8 high-pass is already more than 20 dB down.
    EXPECT_LT(highPassSum[static_cast<std::size_t>(FrequencyToAxis(30.0))], -20.0);
    plot.DrawTotalCurve(4);
    const ResponseArray& sum = ResponseOf(plot, PlotSlotSum);
    const std::size_t mid = static_cast<std::size_t>(FrequencyToAxis(130.0));
    // On a plot with no bands set, the sum at 130 Hz is just the two totals added.
    EXPECT_NEAR(sum[mid], highPassSum[mid] + ResponseOf(plot, LowPassTotal)[mid], 1e-9);
}

TEST(CurveCutFilter, SlotsOutsideThePlotAreRefused) {
    Plot plot;
    // The first slot plus 7 must be a slot of the plot: Count - 8 reaches the last slot, Count - 7
    // one past it.
    EXPECT_FALSE(CalcHpLpCurve(plot, true, 8, 100.0, -1));
    EXPECT_FALSE(CalcHpLpCurve(plot, true, 8, 100.0, Plot::Count - 7));
    EXPECT_TRUE(CalcHpLpCurve(plot, true, 8, 100.0, Plot::Count - 8));
}
