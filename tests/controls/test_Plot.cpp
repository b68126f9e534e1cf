/*
 * Checks the Plot module, which turns equaliser and cut-filter settings into decibel responses
 * over a fixed frequency axis and hands them to a canvas for drawing. RecordingCanvas stands in
 * for the plot control and logs every call with its arguments, so tests can check what was drawn
 * and in what order. PlotFilter is tested on its own through SetSectionParameter and Response,
 * while Plot holds 29 slots whose responses can be set, summed into total slots and drawn.
 * Responses are checked against known dB figures near 1 kHz, against an independent reference
 * computed from the same coefficients, and for refusing out-of-range slots and damaged values.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "controls/Plot.h"

namespace {

// Records what a Plot asks of its plot control.
struct CanvasCall {
    // What names the overridden method; the other fields hold that method's arguments, and
    // arguments it lacks stay zero.
    std::string What;
    int N = 0;  // block number, curve id or type
    double X = 0, Y = 0;
    TColor Colour = 0;
    // Shape also carries FFTDraw's plot style and SetBlockParameter's type, since each call has
    // only one such integer.
    int Shape = 0;
    double Freq = 0, Gain = 0, Q = 0;
    // Flag holds DrawBlock's hidden argument or SetCurveDisplay's on value.
    bool Flag = false;
    // Copies the array passed to FFTDraw or DrawCurveFill, so the test still holds it after the
    // call returns.
    std::vector<double> Values;
};

// Draws nothing; each override appends one CanvasCall, so Calls keeps the order and arguments of
// every request a Plot makes.
class RecordingCanvas : public PlotCanvas {
public:
    std::vector<CanvasCall> Calls;

    // The canvas passes y before x; storing them in named fields lets tests read X and Y without
    // minding that order.
    void DrawBlock(double y, double x, TColor colour, int n, bool hidden, int shape) override {
        Calls.push_back({"DrawBlock", n, x, y, colour, shape, 0, 0, 0, hidden, {}});
    }
    void SetBlockParameter(int n, double freq, double gain, double q, int type) override {
        Calls.push_back({"SetBlockParameter", n, 0, 0, 0, type, freq, gain, q, false, {}});
    }
    // Returns false for every call.
    bool FFTDraw(const double* values, int count, int id, TColor colour, TMyPlotStyle style) override {
        Calls.push_back({"FFTDraw", id, 0, 0, colour, style, 0, 0, 0, false, {values, values + count}});
        return false;
    }
    void DrawParam(int type, double gain, double x, float freq, double q, TColor colour) override {
        Calls.push_back({"DrawParam", type, x, 0, colour, 0, freq, gain, q, false, {}});
    }
    void DrawCurveFill(int type, const double* values, int count) override {
        Calls.push_back({"DrawCurveFill", type, 0, 0, 0, 0, 0, 0, 0, false, {values, values + count}});
    }
    void SetCurveDisplay(bool on) override {
        Calls.push_back({"SetCurveDisplay", 0, 0, 0, 0, 0, 0, 0, 0, on, {}});
    }
};

// Point 2805 lies just below 1000 Hz and 2806 just above it.
constexpr std::size_t At1kHzBelow = 2805;
// 1000 Hz maps to about 2805.3 on the axis, so its value lies between these two whole points.
constexpr std::size_t At1kHzAbove = 2806;

// Largest magnitude over all points; 0 means every point is exactly 0 dB.
double MaxAbs(const ResponseArray& r) {
    double m = 0;
    for (double v : r) m = std::max(m, std::fabs(v));
    return m;
}

// The response at 1000 Hz, read between its two neighbouring points.
double At1kHz(const ResponseArray& r) {
    // Linear interpolation: x is about 2805.3, so t is about 0.3 and the result is about 70% of
    // point 2805 plus 30% of point 2806.
    const double x = FrequencyToAxis(1000.0);
    const double t = x - static_cast<double>(At1kHzBelow);
    return r[At1kHzBelow] * (1 - t) + r[At1kHzAbove] * t;
}

// Uses a standalone PlotFilter with no Plot or canvas; note that SetSectionParameter takes gain,
// freq, q, type, not this helper's order.
ResponseArray ResponseOf(int type, double freq, double gain, double q, float c1 = 0, float c2 = 0) {
    PlotFilter f;
    f.SetSectionParameter(gain, freq, q, type, c1, c2);
    return f.Response();
}

}  // namespace

// Every slot of a fresh Plot holds a high shelf at 1000 Hz, 0 dB and Q 0.4, which must give an
// exactly zero response.
TEST(Plot, NewPlotHas29FlatSlots) {
    auto plot = std::make_unique<Plot>();
    EXPECT_EQ(plot->Count, 29);
    for (int s = 0; s < Plot::Count; ++s) {
        const PlotFilter* f = plot->Filter(s);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Type(), DesignHighShelf);
        EXPECT_EQ(f->Freq(), 1000.0);
        EXPECT_EQ(f->Gain(), 0.0);
        EXPECT_EQ(f->Q(), 0.4);
        EXPECT_EQ(MaxAbs(f->Response()), 0.0) << s;
    }
}

// Fixes the axis at three points: 1 Hz at 0, 1000 Hz at about 2805.3 and 23941 Hz at 4095.
TEST(Plot, ResponseAxisRunsFrom1HzToNyquist) {
    EXPECT_NEAR(FrequencyToAxis(1.0), 0.0, 1e-12);
    EXPECT_NEAR(FrequencyToAxis(1000.0), 2805.3, 0.05);
    EXPECT_NEAR(FrequencyToAxis(23941.0), 4095.0, 0.05);
}

// Zero gain must give exactly 0.0 at every point, not merely near it, for all three gain-bearing
// types and at both ends of the band and its middle.
TEST(Plot, EqualiserTypesAtZeroGainAreFlat) {
    for (int type : {DesignPeak, DesignLowShelf, DesignHighShelf}) {
        for (double freq : {20.0, 1000.0, 20000.0}) {
            EXPECT_EQ(MaxAbs(ResponseOf(type, freq, 0.0, 1.4)), 0.0) << type << " " << freq;
        }
    }
}

// At Q 0.4 a 6 dB shelf passes 3.96 dB at its design frequency and reaches the full 6 dB at the
// axis end it boosts, while high- and low-pass sit at -3.01 dB there and pass 0 dB at their open
// end, whatever gain is given.
TEST(Plot, ExamplesAtTheDesignFrequency) {
    struct Case {
        const char* what;
        int type;
        double gain;
        double q;
        double atDesign;  // dB at 1000 Hz
        std::size_t farPoint;
        double atFar;
    };
    const Case cases[] = {
        {"peak +6", DesignPeak, 6, 1.4, 6.0, 0, 0.0},
        {"peak -6", DesignPeak, -6, 1.4, -6.0, 4095, 0.0},
        {"low shelf +6", DesignLowShelf, 6, 0.4, 3.96, 0, 6.0},
        {"high shelf +6", DesignHighShelf, 6, 0.4, 3.96, 4095, 6.0},
        {"low shelf -6", DesignLowShelf, -6, 0.4, -3.96, 0, -6.0},
        {"high shelf -6", DesignHighShelf, -6, 0.4, -3.96, 4095, -6.0},
        {"high-pass", DesignHighPass, 0, 0.4, -3.01, 4095, 0.0},
        {"low-pass", DesignLowPass, 0, 0.4, -3.01, 0, 0.0},
        {"high-pass ignores gain", DesignHighPass, 9, 0.4, -3.01, 4095, 0.0},
        {"low-pass ignores gain", DesignLowPass, -9, 0.4, -3.01, 0, 0.0},
    };
    for (const Case& c : cases) {
        const ResponseArray r = ResponseOf(c.type, 1000.0, c.gain, c.q);
        EXPECT_NEAR(At1kHz(r), c.atDesign, 0.01) << c.what;
        EXPECT_NEAR(r[c.farPoint], c.atFar, 0.02) << c.what;
    }
}

// Each boost and cut pair at 0.5, 6 and 12 dB must mirror each other within 1e-9 at every point.
TEST(Plot, CutFormsAreTheExactInverseOfTheBoostForms) {
    // -0.5 dB already takes the cut form, with V = 10^(0.5/20).
    for (int type : {DesignPeak, DesignLowShelf, DesignHighShelf}) {
        for (double gain : {0.5, 6.0, 12.0}) {
            const ResponseArray boost = ResponseOf(type, 440.0, gain, 2.0);
            const ResponseArray cut = ResponseOf(type, 440.0, -gain, 2.0);
            for (std::size_t i = 0; i < ResponsePoints; ++i) {
                ASSERT_NEAR(cut[i], -boost[i], 1e-9) << type << " " << gain << " point " << i;
            }
        }
    }
    // Ties the cut form to a 48000 Hz rate: with K = tan(pi·1000/48000), about 0.0655, and V =
    // 10^(0.5/20), about 1.059, the a2 coefficient of a -0.5 dB peak must be (1 - V·K + K²)/(1 +
    // V·K + K²).
    DesignCoefficients c;
    DesignSection(DesignPeak, 1000, -0.5, 1, 0, 0, c);
    const double K = std::tan(M_PI * 1000 / 48000);
    const double V = std::pow(10.0, 0.5 / 20);
    EXPECT_NEAR(c.a2, (1 - V * K + K * K) / (1 + V * K + K * K), 1e-15);
}

namespace {

// Chains of sections as the cut-filter design builds them, summed into the
// total slot; checked at 1 kHz and about an octave below (point 2523).
struct CutSection {
    int type;  // high-pass type; the low-pass type is 3 lower
    // Shape coefficients passed through unchanged; c2 is nonzero only for the C2 types in the
    // table.
    float c1, c2;
};

struct CutChainCase {
    const char* slope;
    std::vector<CutSection> sections;
    double atCut;  // dB at points 2805 and 2806
    double tol;
    double octaveBelow;  // high-pass only; NaN when not checked
};

// NaN marks a chain with no octave check, since no real dB value equals it; the test tests it with
// isnan.
const double kUnchecked = std::numeric_limits<double>::quiet_NaN();

// The two LK chains put two equal sections at 1 kHz, each -3.01 dB there, so they sum to -6.02 dB;
// every other chain reaches -3.01 dB.
const CutChainCase kCutChains[] = {
    {"BW -6", {{DesignHighPass1, 1, 0}}, -3.01, 0.03, -7.0},
    {"BL -12", {{DesignHighPass2C2, 1.3617f, 0.618f}}, -3.01, 0.03, kUnchecked},
    {"BW -12", {{DesignHighPass2, 1.4142f, 0}}, -3.01, 0.03, kUnchecked},
    {"LK -12", {{DesignHighPass1, 1, 0}, {DesignHighPass1, 1, 0}}, -6.02, 0.03, kUnchecked},
    {"BW -18", {{DesignHighPass1, 1, 0}, {DesignHighPass2, 1, 0}}, -3.01, 0.03, kUnchecked},
    {"BL -18", {{DesignHighPass1, 0.756f, 0}, {DesignHighPass2C2, 0.9996f, 0.4772f}}, -3.01, 0.03, kUnchecked},
    {"BW -24", {{DesignHighPass2, 0.7654f, 0}, {DesignHighPass2, 1.8478f, 0}}, -3.01, 0.03, -24.2},
    {"BL -24",
     {{DesignHighPass2C2, 1.3397f, 0.4889f}, {DesignHighPass2C2, 0.7743f, 0.389f}},
     -3.01,
     0.03,
     -13.5},
    {"LK -24", {{DesignHighPass2, 1.4142f, 0}, {DesignHighPass2, 1.4142f, 0}}, -6.02, 0.03, -24.7},
};

// (high-pass, chain)
class PlotCutChain : public testing::TestWithParam<std::tuple<bool, CutChainCase>> {};

// Fills the five section slots from PlotSlotFirstSection, sets the unused ones flat, sums all five
// into a cut total and checks that total at the two points around 1 kHz.
TEST_P(PlotCutChain, CutFilterSectionsAt1kHz) {
    // highPass selects the table's type or the matching low-pass type, which is 3 lower.
    const auto& [highPass, c] = GetParam();
    auto plot = std::make_unique<Plot>();
    for (int k = 0; k < 5; ++k) {
        const int slot = PlotSlotFirstSection + k;
        if (k < static_cast<int>(c.sections.size())) {
            const CutSection& s = c.sections[static_cast<std::size_t>(k)];
            // Gain 0 and Q 0.05 are passed for every section; the shape comes from c1 and c2.
            ASSERT_TRUE(plot->SetSectionParameter(slot, 0, 1000, 0.05, highPass ? s.type : s.type - 3, s.c1, s.c2));
        } else {
            // Unused slots are set flat, so the sum holds only the chain's own sections.
            ASSERT_TRUE(plot->SetSectionParameter(slot, 0, 1000, 0.05, DesignFlat, 0, 0));
        }
    }
    // High-pass chains sum into the low-cut total and low-pass chains into the high-cut total.
    const int total = highPass ? PlotSlotLowCutTotal : PlotSlotHighCutTotal;
    ASSERT_TRUE(plot->SumResponses(total, PlotSlotFirstSection, 5));
    const ResponseArray& r = plot->Filter(total)->Response();
    const char* side = highPass ? " high-pass" : " low-pass";
    EXPECT_NEAR(r[At1kHzBelow], c.atCut, c.tol) << c.slope << side;
    EXPECT_NEAR(r[At1kHzAbove], c.atCut, c.tol) << c.slope << side;
    // Point 2523 lies about an octave below 1 kHz; there, for example, the BW -24 chain must read
    // -24.2 dB, within 0.1.
    if (highPass && !std::isnan(c.octaveBelow)) {
        EXPECT_NEAR(r[2523], c.octaveBelow, 0.1) << c.slope;
    }
}

// "BW -24" high-pass becomes BW24HighPass.
std::string CutChainName(const testing::TestParamInfo<std::tuple<bool, CutChainCase>>& info) {
    std::string name;
    // Keeps only letters and digits, since gtest names must be identifiers: spaces and minus signs
    // are dropped.
    for (const char* p = std::get<1>(info.param).slope; *p != 0; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name + (std::get<0>(info.param) ? "HighPass" : "LowPass");
}

// Every chain runs both ways: nine chains times two gives eighteen tests.
INSTANTIATE_TEST_SUITE_P(Slopes, PlotCutChain, testing::Combine(testing::Bool(), testing::ValuesIn(kCutChains)),
                         CutChainName);

struct ShippedCase {
    int type;
    double freq, gain, q;
    float c1, c2;
};

class PlotShippedResponse : public testing::TestWithParam<ShippedCase> {};

// The response PlotFilter computes must match ReferenceResponse, built from the same DesignSection
// coefficients, within 0.001 dB at every point.
TEST_P(PlotShippedResponse, AgreesWithTheReferenceForm) {
    const ShippedCase& c = GetParam();
    DesignCoefficients dc;
    // A type DesignSection cannot design stops the case before any comparison.
    ASSERT_TRUE(DesignSection(c.type, c.freq, c.gain, c.q, c.c1, c.c2, dc)) << c.type;
    ResponseArray reference;
    ReferenceResponse(dc, reference);
    const ResponseArray shipped = ResponseOf(c.type, c.freq, c.gain, c.q, c.c1, c.c2);
    for (std::size_t i = 0; i < ResponsePoints; ++i) {
        ASSERT_NEAR(shipped[i], reference[i], 0.001) << "type " << c.type << " at " << c.freq << " Hz, point " << i;
    }
}

// Type 7 at 19.686 Hz becomes Type7At19Hz.
std::string ShippedName(const testing::TestParamInfo<ShippedCase>& info) {
    // Frequency is truncated to whole hertz, so no two cases may share a type and a whole-hertz
    // frequency or their names would clash.
    return "Type" + std::to_string(info.param.type) + "At" + std::to_string(static_cast<int>(info.param.freq)) + "Hz";
}

// Covers both ends of the axis, Q 128 and Q 0.4, and -0.5 dB, the smallest cut, for every section
// type.
INSTANTIATE_TEST_SUITE_P(
    Sections, PlotShippedResponse,
    testing::Values(ShippedCase{DesignPeak, 1000, 6, 1.4, 0, 0}, ShippedCase{DesignPeak, 19.686, 12, 128, 0, 0},
                    ShippedCase{DesignPeak, 20158.7, -12, 0.4, 0, 0}, ShippedCase{DesignPeak, 250, -0.5, 5, 0, 0},
                    ShippedCase{DesignLowShelf, 100, 12, 0.4, 0, 0}, ShippedCase{DesignLowShelf, 15000, -12, 0.4, 0, 0},
                    ShippedCase{DesignHighShelf, 8000, 9, 0.4, 0, 0}, ShippedCase{DesignHighShelf, 30, -7.5, 0.4, 0, 0},
                    ShippedCase{DesignHighPass, 20, 0, 0.4, 0, 0}, ShippedCase{DesignHighPass, 20158.7, 0, 0.4, 0, 0},
                    ShippedCase{DesignLowPass, 19.686, 0, 0.4, 0, 0}, ShippedCase{DesignLowPass, 16000, 0, 0.4, 0, 0},
                    ShippedCase{DesignFlat, 1000, 0, 0.05, 0, 0}, ShippedCase{DesignLowPass1, 20, 0, 0.05, 1, 0},
                    ShippedCase{DesignLowPass1, 12000, 0, 0.05, 0.756f, 0},
                    ShippedCase{DesignLowPass2, 19.686, 0, 0.05, 0.7654f, 0},
                    ShippedCase{DesignLowPass2, 20158.7, 0, 0.05, 1.8478f, 0},
                    ShippedCase{DesignLowPass2C2, 50, 0, 0.05, 1.3397f, 0.4889f},
                    ShippedCase{DesignLowPass2C2, 18000, 0, 0.05, 0.7743f, 0.389f},
                    ShippedCase{DesignHighPass1, 19.686, 0, 0.05, 1, 0},
                    ShippedCase{DesignHighPass1, 20000, 0, 0.05, 0.756f, 0},
                    ShippedCase{DesignHighPass2, 19.686, 0, 0.05, 1.4142f, 0},
                    ShippedCase{DesignHighPass2, 20158.7, 0, 0.05, 0.7654f, 0},
                    ShippedCase{DesignHighPass2C2, 20, 0, 0.05, 1.3617f, 0.618f},
                    ShippedCase{DesignHighPass2C2, 20000, 0, 0.05, 0.9996f, 0.4772f}),
    ShippedName);

}  // namespace

// Each case must leave the response exactly flat, and CalculateCoefficients must report that
// nothing was designed.
TEST(Plot, UnknownTypesAndDamagedValuesGiveAFlatFiniteResponse) {
    struct Case {
        int type;
        double freq, gain, q;
        float c1;
        bool designed;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Types 0, 6, 17 and -1 are refused, and so are Q 0, c1 0 and a NaN or infinite gain, even on
    // a known type.
    const Case cases[] = {
        {0, 1000, 6, 1, 0, false},
        {6, 1000, 6, 1, 0, false},
        {17, 1000, 0, 1, 1, false},
        {-1, 1000, 0, 1, 1, false},
        {DesignPeak, 1000, 6, 0, 0, false},         // Q 0
        {DesignLowPass1, 1000, 0, 0.05, 0, false},  // c1 0
        {DesignPeak, 1000, nan, 1, 0, false},
        {DesignPeak, 1000, inf, 1, 0, false},
    };
    for (const Case& c : cases) {
        PlotFilter f;
        f.SetSectionParameter(c.gain, c.freq, c.q, c.type, c.c1, 0);
        DesignCoefficients dc;
        EXPECT_EQ(f.CalculateCoefficients(dc), c.designed) << c.type;
        EXPECT_EQ(MaxAbs(f.Response()), 0.0) << c.type;
    }
    // Frequencies beyond the axis are designed at its ends, never as NaN.
    for (double freq : {nan, -50.0, 0.0, 24000.0, 1e9, inf}) {
        const ResponseArray r = ResponseOf(DesignPeak, freq, 6, 1);
        for (double v : r) ASSERT_TRUE(std::isfinite(v)) << freq;
        EXPECT_TRUE(std::isfinite(FrequencyToAxis(freq))) << freq;
    }
}

TEST(Plot, OutOfRangeSlotsAreRefused) {
    // A canvas is attached so the test can prove that refused calls draw nothing.
    RecordingCanvas canvas;
    auto plot = std::make_unique<Plot>(&canvas);
    const ResponseArray ones = [] {
        ResponseArray a;
        a.fill(1.0);
        return a;
    }();
    // -1, 29, 1000 and the smallest int all lie outside slots 0 to 28; each accessor must return
    // null or false.
    for (int slot : {-1, 29, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(plot->Filter(slot), nullptr) << slot;
        EXPECT_FALSE(plot->SetParameter(slot, 6, 1000, 1, DesignPeak)) << slot;
        EXPECT_FALSE(plot->SetSectionParameter(slot, 0, 1000, 0.05, DesignHighPass1, 1, 0)) << slot;
        EXPECT_FALSE(plot->SetResponse(slot, ones)) << slot;
        EXPECT_FALSE(plot->DrawFilterBlock(slot, 0, BlockCircle)) << slot;
    }
    // The second argument is the slot, and 29 is one past the last.
    EXPECT_FALSE(plot->ShowFilterCurve(0, 29, 0, 1, true));
    EXPECT_FALSE(plot->SumResponses(12, 25, 5));  // runs past slot 28
    EXPECT_FALSE(plot->SumResponses(29, 15, 5));  // target outside
    EXPECT_FALSE(plot->SumResponses(17, 15, 5));  // target among the summed
    EXPECT_FALSE(plot->SumResponses(12, 15, 0));
    // A start or count so large that first plus count overflows int must be refused as well.
    EXPECT_FALSE(plot->SumResponses(12, std::numeric_limits<int>::max(), 2));
    EXPECT_FALSE(plot->SumResponses(12, 28, std::numeric_limits<int>::max()));
    // No refused call may reach the canvas or change any slot's response.
    EXPECT_TRUE(canvas.Calls.empty());
    for (int s = 0; s < Plot::Count; ++s) EXPECT_EQ(MaxAbs(plot->Filter(s)->Response()), 0.0) << s;
}

// Each DrawFilterBlock sends DrawBlock then SetBlockParameter, so four draws give eight calls with
// the DrawBlock calls at even indices.
TEST(Plot, FilterBlocksCarryTheSlotsColourPositionAndValues) {
    RecordingCanvas canvas;
    auto plot = std::make_unique<Plot>(&canvas);
    plot->SetParameter(3, 4.5, 1000, 2.5, DesignPeak);
    plot->SetSectionParameter(12, 0, 80, 0.05, DesignHighPass2, 1.4142f, 0);
    plot->SetSectionParameter(13, 0, 12000, 0.05, DesignLowPass2, 1.4142f, 0);
    ASSERT_TRUE(plot->DrawFilterBlock(3, 4.5f, BlockCircle));
    ASSERT_TRUE(plot->DrawFilterBlock(12, 0, BlockHighPass));
    ASSERT_TRUE(plot->DrawFilterBlock(13, 0, BlockLowPass));
    ASSERT_TRUE(plot->DrawFilterBlock(20, 0, BlockSquare));
    ASSERT_EQ(canvas.Calls.size(), 8u);
    const CanvasCall& band = canvas.Calls[0];
    EXPECT_EQ(band.What, "DrawBlock");
    EXPECT_EQ(band.N, 3);
    // X is 1000 Hz's axis position and Y the gain given to DrawFilterBlock.
    EXPECT_NEAR(band.X, 2805.3, 0.05);
    EXPECT_EQ(band.Y, 4.5);
    EXPECT_EQ(band.Colour, 0xFFFF00u);
    EXPECT_EQ(band.Shape, BlockCircle);
    EXPECT_FALSE(band.Flag);
    const CanvasCall& values = canvas.Calls[1];
    EXPECT_EQ(values.What, "SetBlockParameter");
    EXPECT_EQ(values.N, 3);
    EXPECT_EQ(values.Freq, 1000.0);
    EXPECT_EQ(values.Gain, 4.5);
    EXPECT_EQ(values.Q, 2.5);
    EXPECT_EQ(values.Shape, DesignPeak);  // the type
    EXPECT_EQ(canvas.Calls[2].Colour, 0xF0FBFFu);
    EXPECT_EQ(canvas.Calls[2].Shape, BlockHighPass);
    EXPECT_EQ(canvas.Calls[4].Colour, 0xF0CAA6u);
    EXPECT_EQ(canvas.Calls[4].Shape, BlockLowPass);
    EXPECT_EQ(canvas.Calls[6].Colour, 0xF0FBFFu);  // a spare slot, not past the table
    // BlockColor's table for slots 0 to 13; slots 10 to 12 share one colour, slot 13 another, and
    // -1 falls back to the colour of slots 10 to 12.
    const TColor expected[] = {0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xFF0000, 0xF0CAA6,
                               0x800080, 0x808000, 0x000080, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF, 0xF0CAA6};
    for (int s = 0; s < 14; ++s) EXPECT_EQ(BlockColor(s), expected[s]) << s;
    EXPECT_EQ(BlockColor(-1), 0xF0FBFFu);
    // CurveColor gives the same colour for every value from -1 to 11.
    for (int p = -1; p <= 11; ++p) EXPECT_EQ(CurveColor(p), 0xF0CAA6u);
}

// The sum slot must hold the sum of slots 0 to PlotSlotSum-1, drawn as a line; slot 20 lies beyond
// the summed range.
TEST(Plot, TotalCurveIsTheSumOfBandsAndCutTotals) {
    RecordingCanvas canvas;
    auto plot = std::make_unique<Plot>(&canvas);
    plot->SetParameter(0, 6, 1000, 1.4, DesignPeak);
    plot->SetParameter(5, -3, 100, 0.4, DesignLowShelf);
    plot->SetSectionParameter(12, 0, 80, 0.05, DesignHighPass2, 1.4142f, 0);
    plot->SetSectionParameter(13, 0, 12000, 0.05, DesignLowPass1, 1, 0);
    plot->SetParameter(14 + 6, 12, 1000, 1, DesignPeak);  // beyond 13: not in the sum
    plot->DrawTotalCurve(3);

    auto expectSum = [&](const char* when) {
        const ResponseArray& sum = plot->Filter(PlotSlotSum)->Response();
        for (std::size_t i = 0; i < ResponsePoints; ++i) {
            double s = 0;
            // Exact equality holds only if the sum adds the slots in this same order, since
            // floating-point addition depends on order.
            for (int k = 0; k < PlotSlotSum; ++k) s += plot->Filter(k)->Response()[i];
            ASSERT_EQ(sum[i], s) << when << " point " << i;
        }
        const CanvasCall& drawn = canvas.Calls.back();
        ASSERT_EQ(drawn.What, "FFTDraw");
        // The curve is drawn with id 14, though DrawTotalCurve was given 3.
        EXPECT_EQ(drawn.N, 14);
        EXPECT_EQ(drawn.Colour, 0xF0CAA6u);
        EXPECT_EQ(drawn.Shape, mpsLine);
        ASSERT_EQ(drawn.Values.size(), static_cast<std::size_t>(ResponsePoints));
        EXPECT_TRUE(std::equal(sum.begin(), sum.end(), drawn.Values.begin())) << when;
    };
    expectSum("first");
    // The +6 dB peak at 1000 Hz dominates there; the shelf at 100 Hz and the cuts at 80 and 12000
    // Hz add little.
    EXPECT_NEAR(plot->Filter(PlotSlotSum)->Response()[At1kHzBelow], 6.0, 0.02);

    // A band dragged, a cut total replaced by a sum, and the shown curve
    // overwritten from outside: each re-forms the sum at the next draw.
    plot->SetParameter(0, 3, 2000, 1.4, DesignPeak);
    plot->DrawTotalCurve(3);
    expectSum("after a band moved");
    ResponseArray minusOne;
    minusOne.fill(-1.0);
    // The low-cut total, now -1 everywhere, must show up in the next sum.
    plot->SetResponse(PlotSlotLowCutTotal, minusOne);
    plot->DrawTotalCurve(3);
    expectSum("after a total was replaced");
    // Overwriting the sum itself must not survive the next draw; it is formed again from the
    // slots.
    plot->SetResponse(PlotSlotSum, minusOne);
    plot->DrawTotalCurve(3);
    expectSum("after the sum was overwritten");
}

// Revision advances with each new design: identical values keep it, a changed Q advances it.
TEST(Plot, SettingTheSameValuesKeepsTheResponse) {
    auto plot = std::make_unique<Plot>();
    plot->SetParameter(2, 6, 1000, 1.4, DesignPeak);
    const std::uint64_t designed = plot->Filter(2)->Revision();
    plot->SetParameter(2, 6, 1000, 1.4, DesignPeak);
    EXPECT_EQ(plot->Filter(2)->Revision(), designed);
    plot->SetParameter(2, 6, 1000, 1.5, DesignPeak);
    EXPECT_NE(plot->Filter(2)->Revision(), designed);

    // After an outside write, the same values design the section again.
    ResponseArray zero{};
    // After an outside write the stored response no longer matches the values, so setting them
    // again must redesign, bringing 1 kHz back to 6 dB.
    plot->SetResponse(2, zero);
    plot->SetParameter(2, 6, 1000, 1.5, DesignPeak);
    EXPECT_NEAR(plot->Filter(2)->Response()[At1kHzBelow], 6.0, 0.02);

    // A section keeps c1 and c2 when only the plain values are set.
    PlotFilter f;
    f.SetSectionParameter(0, 1000, 0.05, DesignHighPass2C2, 1.3617f, 0.618f);
    // SetParameter takes no c1 or c2 and leaves the ones set before.
    f.SetParameter(0, 2000, 0.05, DesignHighPass2C2);
    EXPECT_EQ(f.Coef1(), 1.3617f);
    EXPECT_EQ(f.Coef2(), 0.618f);
    EXPECT_EQ(f.Freq(), 2000.0);
}

// Showing sends DrawParam, DrawCurveFill and SetCurveDisplay(true) in that order; hiding sends
// only SetCurveDisplay(false).
TEST(Plot, ShowFilterCurveSelectsAndHides) {
    RecordingCanvas canvas;
    auto plot = std::make_unique<Plot>(&canvas);
    plot->SetParameter(0, 6, 1000, 1.4, DesignPeak);
    ASSERT_TRUE(plot->ShowFilterCurve(0, -1, 6.0f, 1.4f, true));  // slot -1 is slot 0
    ASSERT_EQ(canvas.Calls.size(), 3u);
    const CanvasCall& param = canvas.Calls[0];
    EXPECT_EQ(param.What, "DrawParam");
    EXPECT_EQ(param.N, 0);
    EXPECT_EQ(param.Gain, 6.0);
    EXPECT_NEAR(param.X, 2805.3, 0.05);
    EXPECT_EQ(param.Freq, 1000.0);
    // Q arrives from a float 1.4f, so it is compared with a tolerance.
    EXPECT_NEAR(param.Q, 1.4, 1e-6);
    EXPECT_EQ(param.Colour, 0x00FFFFu);
    const CanvasCall& fill = canvas.Calls[1];
    EXPECT_EQ(fill.What, "DrawCurveFill");
    ASSERT_EQ(fill.Values.size(), static_cast<std::size_t>(ResponsePoints));
    // The fill carries slot 0's response.
    EXPECT_EQ(fill.Values[At1kHzBelow], plot->Filter(0)->Response()[At1kHzBelow]);
    EXPECT_EQ(canvas.Calls[2].What, "SetCurveDisplay");
    EXPECT_TRUE(canvas.Calls[2].Flag);

    canvas.Calls.clear();
    ASSERT_TRUE(plot->ShowFilterCurve(5, 13, 0, 0.05f, false));
    ASSERT_EQ(canvas.Calls.size(), 1u);
    EXPECT_EQ(canvas.Calls[0].What, "SetCurveDisplay");
    EXPECT_FALSE(canvas.Calls[0].Flag);
}
