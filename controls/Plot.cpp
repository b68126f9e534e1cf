/*
 * Designs each plot slot's second-order section from its parameters, turns it into a dB response
 * over the 4096-point log axis, and sums band responses into the curve the canvas draws.
 * PlotFilter keeps one slot's parameters and response and bumps a revision whenever the response
 * changes. Plot owns the 29 slots, and FormSum compares the revisions of slots 0..14 with those
 * recorded at the last sum, so the total is rebuilt only after a change. Responses come from a
 * sine/cosine grid tabulated on first use, and any failed design collapses to a flat 0 dB section.
 */
#include "controls/Plot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace {

constexpr double SampleRate = 48000.0;
constexpr double Nyquist = 24000.0;
constexpr double Sqrt2 = std::numbers::sqrt2;
// Frequencies for the design and the handles stay on the plot's axis, so
// that a frequency from a damaged file gives neither NaN nor an unstable
// section.
constexpr double LowestFrequency = 1.0;
// Kept just under Nyquist, where tan(pi f / 48000) would be infinite.
constexpr double HighestFrequency = 23999.0;

double AxisFrequency(double hz) {
    // NaN fails every comparison and would pass through std::clamp, so it is given 1000 Hz first;
    // 30000 Hz reads 23999 and any value below 1 reads 1.
    if (std::isnan(hz)) return 1000.0;
    return std::clamp(hz, LowestFrequency, HighestFrequency);
}

double PointFrequency(int i) {
    // Point i sits at 24000^(i/4096) Hz: point 0 is 1 Hz, point 2048 about 155 Hz, and the last
    // point lies just below Nyquist.
    return std::pow(10.0, std::log10(Nyquist) * i / ResponsePoints);
}

// Per point, sin^2(w/2), cos^2(w/2) and their product, from which the
// squared magnitude of b0 + b1 e^-jw + b2 e^-2jw is
//     (S cos^2 - T sin^2)^2 + U^2 sin^2 cos^2,
// with S = b0 + b1 + b2, T = b0 - b1 + b2, U = 2 (b0 - b2). Unlike the plain
// cosine form this keeps its precision where a high-pass or low-pass
// section is hundreds of dB down.
struct ResponseGrid {
    alignas(64) std::array<double, ResponsePoints> SinSq;
    alignas(64) std::array<double, ResponsePoints> CosSq;
    alignas(64) std::array<double, ResponsePoints> SinCosSq;
};

ResponseGrid MakeGrid() {
    ResponseGrid g{};
    for (int i = 0; i < ResponsePoints; ++i) {
        // w = pi f / Nyquist is the normalised angle, so halfW is w/2; at 12000 Hz halfW would be
        // pi/4 and both squares 0.5.
        const double halfW = std::numbers::pi * PointFrequency(i) / Nyquist / 2;
        const double s = std::sin(halfW);
        const double c = std::cos(halfW);
        const auto k = static_cast<std::size_t>(i);
        g.SinSq[k] = s * s;
        g.CosSq[k] = c * c;
        g.SinCosSq[k] = s * s * c * c;
    }
    return g;
}

const ResponseGrid& Grid() {
    // Built on the first call and kept for the program's life; the language guarantees this
    // initialisation runs once, even across threads.
    static const ResponseGrid grid = MakeGrid();
    return grid;
}

// Natural logarithm of a positive power ratio, written so that the compiler
// can evaluate two points at once: x = m * 2^e with m in [sqrt(1/2), sqrt(2)),
// ln m = 2 atanh((m - 1) / (m + 1)) by its series to z^9 (error below 1e-9,
// a few nano-dB). A ratio of 0 (an exact zero of a section) reads about
// -709 instead of minus infinity, which keeps every response finite.
inline double PowerRatioLog(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    constexpr std::uint64_t OneBits = 0x3FF0000000000000;
    constexpr std::uint64_t RootHalfBits = 0x3FE6A09E667F3BCD;
    // Moving sqrt(1/2) to 1 makes the exponent field count from there.
    const std::uint64_t biasedExponent = (bits + (OneBits - RootHalfBits)) >> 52;
    // Taking (biased exponent - 1023) off the exponent field divides x by 2^e; for x = 4 this
    // gives e = 2 and m = 1, so z is 0 and the result is 2 ln 2.
    const double m = std::bit_cast<double>(bits - ((biasedExponent - 1023) << 52));
    // The exponent as a double without an int-to-double conversion.
    constexpr double TwoTo52 = 4503599627370496.0;
    // ORing the exponent into the low mantissa bits of 2^52 gives exactly 2^52 + biasedExponent,
    // and subtracting 2^52 + 1023 leaves the unbiased exponent (1025 gives 2).
    const double e = std::bit_cast<double>(biasedExponent | 0x4330000000000000) - (TwoTo52 + 1023);
    // With m in [sqrt(1/2), sqrt(2)), |z| stays below about 0.172, so the short series is enough.
    const double z = (m - 1) / (m + 1);
    const double z2 = z * z;
    const double series = 1 + z2 * (1.0 / 3 + z2 * (1.0 / 5 + z2 * (1.0 / 7 + z2 * (1.0 / 9))));
    return 2 * z * series + e * std::numbers::ln2;
}

// The grid and the output never overlap; saying so lets the loop run two
// points at a time.
void EvaluateSection(double sb, double tb, double ub2, double sa, double ta, double ua2,
                     const double* __restrict sinSq, const double* __restrict cosSq,
                     const double* __restrict sinCosSq, double* __restrict out) {
    // 10 log10 of a power ratio, through the natural logarithm.
    constexpr double DbPerNeper = 10 / std::numbers::ln10;
    for (std::size_t i = 0; i < ResponsePoints; ++i) {
        const double s = sinSq[i];
        const double q = cosSq[i];
        // nb and na are S cos^2 - T sin^2 for numerator and denominator; squared and added to the
        // U term they give |B|^2 and |A|^2 without forming any complex value.
        const double nb = sb * q - tb * s;
        const double na = sa * q - ta * s;
        const double num = nb * nb + ub2 * sinCosSq[i];
        const double den = na * na + ua2 * sinCosSq[i];
        // Numerator power over denominator power, so a boosting section reads positive; where num
        // is exactly 0 the result is about -3079 dB rather than minus infinity.
        out[i] = DbPerNeper * PowerRatioLog(num / den);
    }
}

// One entry per slot 0..13, indexed by slot number through BlockColor.
constexpr std::array<TColor, 14> BlockColors = {
    0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xFF0000, 0xF0CAA6,
    0x800080, 0x808000, 0x000080, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF, 0xF0CAA6,
};
// Slots from 14 up carry no handle of their own; they get the cream of the
// spare slots rather than a read past the table.
constexpr TColor SpareBlockColor = 0xF0FBFF;
constexpr TColor TotalCurveColor = 0xF0CAA6;

void Flat(DesignCoefficients& c) {
    // The defaults are b0 = a0 = 1 with all else 0, which IsFlat recognises and FastResponse draws
    // as exact zeros.
    c = DesignCoefficients{};
}

// K is the pre-warped frequency of the bilinear transform. Every listed type returns true even
// when its numbers overflow or divide by zero; DesignSection checks finiteness afterwards.
bool Design(int type, double freq, double gain, double q, double c1, double c2, DesignCoefficients& c) {
    // Example: 1000 Hz gives K = tan(pi/48) ≈ 0.0655, and 23999 Hz gives a large but finite K of
    // about 15279.
    const double K = std::tan(std::numbers::pi * AxisFrequency(freq) / SampleRate);
    const double K2 = K * K;
    // Only |gain| enters V, so +6 dB and -6 dB both give V ≈ 1.995; the cut branches move V from
    // the numerator to the denominator, mirroring the boost.
    const bool boost = gain >= 0;
    const double V = std::pow(10.0, std::fabs(gain) / 20);
    c.a0 = 1;
    switch (type) {
        case DesignPeak:
            if (boost) {
                // A q of 0 makes K / q infinite and the coefficients NaN, which DesignSection
                // replaces with a flat set.
                const double D = 1 + K / q + K2;
                c.b0 = (1 + V * K / q + K2) / D;
                c.b1 = 2 * (K2 - 1) / D;
                c.b2 = (1 - V * K / q + K2) / D;
                // At 0 dB V is 1, and numerator and denominator are built from identical
                // expressions, so IsFlat holds and the response is exactly 0 dB.
                c.a1 = c.b1;
                c.a2 = (1 - K / q + K2) / D;
            } else {
                const double D = 1 + V * K / q + K2;
                c.b0 = (1 + K / q + K2) / D;
                c.b1 = 2 * (K2 - 1) / D;
                c.b2 = (1 - K / q + K2) / D;
                c.a1 = c.b1;
                c.a2 = (1 - V * K / q + K2) / D;
            }
            return true;
        case DesignLowShelf: {
            // sqrt(2V) takes the place of the Butterworth sqrt(2) on the side that carries the
            // gain.
            const double rootTwoV = std::sqrt(2 * V);
            if (boost) {
                const double D = 1 + Sqrt2 * K + K2;
                c.b0 = (1 + rootTwoV * K + V * K2) / D;
                c.b1 = 2 * (V * K2 - 1) / D;
                c.b2 = (1 - rootTwoV * K + V * K2) / D;
                c.a1 = 2 * (K2 - 1) / D;
                c.a2 = (1 - Sqrt2 * K + K2) / D;
            } else {
                const double D = 1 + rootTwoV * K + V * K2;
                c.b0 = (1 + Sqrt2 * K + K2) / D;
                c.b1 = 2 * (K2 - 1) / D;
                c.b2 = (1 - Sqrt2 * K + K2) / D;
                c.a1 = 2 * (V * K2 - 1) / D;
                c.a2 = (1 - rootTwoV * K + V * K2) / D;
            }
            return true;
        }
        case DesignHighShelf: {
            const double rootTwoV = std::sqrt(2 * V);
            if (boost) {
                const double D = 1 + Sqrt2 * K + K2;
                c.b0 = (V + rootTwoV * K + K2) / D;
                c.b1 = 2 * (K2 - V) / D;
                c.b2 = (V - rootTwoV * K + K2) / D;
                c.a1 = 2 * (K2 - 1) / D;
                c.a2 = (1 - Sqrt2 * K + K2) / D;
            } else {
                // The numerator and the denominator have different normalisers.
                const double rootTwoOverV = std::sqrt(2 / V);
                const double D1 = V + rootTwoV * K + K2;
                const double D2 = 1 + rootTwoOverV * K + K2 / V;
                c.b0 = (1 + Sqrt2 * K + K2) / D1;
                c.b1 = 2 * (K2 - 1) / D1;
                c.b2 = (1 - Sqrt2 * K + K2) / D1;
                c.a1 = 2 * (K2 / V - 1) / D2;
                c.a2 = (1 - rootTwoOverV * K + K2 / V) / D2;
            }
            return true;
        }
        case DesignHighPass: {
            // Gain and q are ignored here; the sqrt(2) term fixes the section as a Butterworth.
            const double D = 1 + Sqrt2 * K + K2;
            c.b0 = 1 / D;
            c.b1 = -2 / D;
            c.b2 = 1 / D;
            c.a1 = 2 * (K2 - 1) / D;
            c.a2 = (1 - Sqrt2 * K + K2) / D;
            return true;
        }
        case DesignLowPass: {
            const double D = 1 + Sqrt2 * K + K2;
            c.b0 = K2 / D;
            c.b1 = 2 * K2 / D;
            c.b2 = K2 / D;
            c.a1 = 2 * (K2 - 1) / D;
            c.a2 = (1 - Sqrt2 * K + K2) / D;
            return true;
        }
        case DesignFlat:
            Flat(c);
            return true;
        case DesignLowPass1: {
            // k = K / c1, so a c1 of 0 makes b0 inf/inf and the design falls back to flat.
            const double k = K / c1;
            c.b0 = k / (k + 1);
            c.b1 = c.b0;
            // Setting b2 and a2 to 0 fits the first-order section into the same biquad form.
            c.b2 = 0;
            c.a1 = (k - 1) / (k + 1);
            c.a2 = 0;
            return true;
        }
        case DesignLowPass2: {
            // c1 stands in for sqrt(2); with c1 = sqrt(2) this is the same section as
            // DesignLowPass.
            const double D = 1 + c1 * K + K2;
            c.b0 = K2 / D;
            c.b1 = 2 * K2 / D;
            c.b2 = K2 / D;
            c.a1 = 2 * (K2 - 1) / D;
            c.a2 = (1 - c1 * K + K2) / D;
            return true;
        }
        case DesignLowPass2C2: {
            // Dividing by D, which holds both analogue coefficients, keeps a0 at 1.
            const double D = c2 + c1 * K + K2;
            c.b0 = K2 / D;
            c.b1 = 2 * K2 / D;
            c.b2 = K2 / D;
            c.a1 = 2 * (K2 - c2) / D;
            c.a2 = (K2 - c1 * K + c2) / D;
            return true;
        }
        case DesignHighPass1: {
            const double D = 1 + c1 * K;
            c.b0 = 1 / D;
            c.b1 = -1 / D;
            c.b2 = 0;
            c.a1 = (c1 * K - 1) / D;
            c.a2 = 0;
            return true;
        }
        case DesignHighPass2: {
            const double D = 1 + c1 * K + K2;
            c.b0 = 1 / D;
            c.b1 = -2 / D;
            c.b2 = 1 / D;
            c.a1 = 2 * (K2 - 1) / D;
            c.a2 = (1 - c1 * K + K2) / D;
            return true;
        }
        case DesignHighPass2C2: {
            const double D = 1 + c1 * K + c2 * K2;
            c.b0 = 1 / D;
            c.b1 = -2 / D;
            c.b2 = 1 / D;
            c.a1 = 2 * (c2 * K2 - 1) / D;
            c.a2 = (1 - c1 * K + c2 * K2) / D;
            return true;
        }
        default:
            // Any number not listed, 0 included, gives a flat set and false.
            Flat(c);
            return false;
    }
}

bool AllFinite(const DesignCoefficients& c) {
    for (double v : {c.b0, c.b1, c.b2, c.a0, c.a1, c.a2}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

bool IsFlat(const DesignCoefficients& c) {
    return c.b0 == c.a0 && c.b1 == c.a1 && c.b2 == c.a2;
}

}  // namespace

TColor BlockColor(int slot) {
    // Negative slots and slots from 14 up get the spare colour.
    if (slot < 0 || slot >= static_cast<int>(BlockColors.size())) return SpareBlockColor;
    return BlockColors[static_cast<std::size_t>(slot)];
}

// Every plot draws its total in the same colour.
TColor CurveColor(int /*plotNumber*/) {
    return TotalCurveColor;
}

double FrequencyToAxis(double hz) {
    // The inverse of PointFrequency after clamping: 1000 Hz maps to 4096 * 3 / log10(24000) ≈
    // 2805.3, and 1 Hz maps to 0.
    return ResponsePoints * std::log10(AxisFrequency(hz)) / std::log10(Nyquist);
}

bool DesignSection(int type, double freq, double gain, double q, float coef1, float coef2,
                   DesignCoefficients& out) {
    // Whatever the inputs, out is left as usable coefficients: either the finite design or a flat
    // set.
    if (Design(type, freq, gain, q, coef1, coef2, out) && AllFinite(out)) return true;
    Flat(out);
    return false;
}

PlotComplex ComplexAdd(PlotComplex a, PlotComplex b) {
    return {a.Re + b.Re, a.Im + b.Im};
}

double ComplexAbs(PlotComplex a) {
    return std::sqrt(a.Re * a.Re + a.Im * a.Im);
}

void ReferenceResponse(const DesignCoefficients& c, std::span<double, ResponsePoints> out) {
    for (int i = 0; i < ResponsePoints; ++i) {
        const double w = std::numbers::pi * PointFrequency(i) / Nyquist;
        PlotComplex A{c.a0, 0};
        A = ComplexAdd(A, {c.a1 * std::cos(-w), c.a1 * std::sin(-w)});
        A = ComplexAdd(A, {c.a2 * std::cos(-2 * w), c.a2 * std::sin(-2 * w)});
        PlotComplex B{c.b0, 0};
        B = ComplexAdd(B, {c.b1 * std::cos(-w), c.b1 * std::sin(-w)});
        B = ComplexAdd(B, {c.b2 * std::cos(-2 * w), c.b2 * std::sin(-2 * w)});
        // 20 log10 |B| / |A|, written as the negated log of |A| / |B|.
        out[static_cast<std::size_t>(i)] = -20 * std::log10(ComplexAbs(A) / ComplexAbs(B));
    }
}

void FastResponse(const DesignCoefficients& c, std::span<double, ResponsePoints> out) {
    if (IsFlat(c)) {
        // Flat sets skip the grid and give exact zeros rather than rounding noise.
        std::fill(out.begin(), out.end(), 0.0);
        return;
    }
    const ResponseGrid& g = Grid();
    const double sb = c.b0 + c.b1 + c.b2;
    const double tb = c.b0 - c.b1 + c.b2;
    // Only the square of U is used, so it is squared once here and not per point.
    const double ub = 2 * (c.b0 - c.b2);
    const double sa = c.a0 + c.a1 + c.a2;
    const double ta = c.a0 - c.a1 + c.a2;
    const double ua = 2 * (c.a0 - c.a2);
    EvaluateSection(sb, tb, ub * ub, sa, ta, ua * ua, g.SinSq.data(), g.CosSq.data(), g.SinCosSq.data(),
                    out.data());
}

PlotFilter::PlotFilter() {
    Recalculate(true);
}

void PlotFilter::SetParameter(double gain, double freq, double q, int type) {
    // Exact comparison against the stored values; Recalculate skips the redesign only when nothing
    // changed and the response is still a design.
    const bool same = gain == FGain && freq == FFreq && q == FQ && type == FType;
    FGain = gain;
    FFreq = freq;
    FQ = q;
    FType = type;
    Recalculate(!same);
}

void PlotFilter::SetSectionParameter(double gain, double freq, double q, int type, float coef1, float coef2) {
    const bool same =
        gain == FGain && freq == FFreq && q == FQ && type == FType && coef1 == FCoef1 && coef2 == FCoef2;
    FGain = gain;
    FFreq = freq;
    FQ = q;
    FType = type;
    FCoef1 = coef1;
    FCoef2 = coef2;
    Recalculate(!same);
}

void PlotFilter::CalculateResponse() {
    // Always redesigns and bumps the revision, whatever the stored state.
    Recalculate(true);
}

bool PlotFilter::CalculateCoefficients(DesignCoefficients& out) const {
    return DesignSection(FType, FFreq, FGain, FQ, FCoef1, FCoef2, out);
}

void PlotFilter::SetResponse(std::span<const double, ResponsePoints> values) {
    std::copy(values.begin(), values.end(), FResponse.begin());
    // Clearing FDesigned makes the next set, even of unchanged values, redesign the slot; the
    // revision bump makes sums over it re-form.
    FDesigned = false;
    ++FRevision;
}

// Setting a slot to the values it already has leaves its response (and so
// every sum over it) as it is; the whole-window refresh sets every band again.
void PlotFilter::Recalculate(bool force) {
    if (!force && FDesigned) return;
    DesignCoefficients c;
    // A failed design leaves c flat, so the slot shows 0 dB; the result is not needed here.
    CalculateCoefficients(c);
    FastResponse(c, FResponse);
    FDesigned = true;
    // Every redesign counts as a change for FormSum, even if the values come out equal.
    ++FRevision;
}

Plot::Plot(PlotCanvas* owner) : FOwner(owner), FFilters(Count) {
    // The constructor already designed these same defaults, so each call finds nothing changed and
    // does no second design.
    for (PlotFilter& f : FFilters) f.SetParameter(0, 1000, 0.4, DesignHighShelf);
}

PlotFilter* Plot::Filter(int slot) {
    if (slot < 0 || slot >= Count) return nullptr;
    return &FFilters[static_cast<std::size_t>(slot)];
}

const PlotFilter* Plot::Filter(int slot) const {
    if (slot < 0 || slot >= Count) return nullptr;
    return &FFilters[static_cast<std::size_t>(slot)];
}

bool Plot::SetParameter(int slot, double gain, double freq, double q, int type) {
    PlotFilter* f = Filter(slot);
    if (!f) return false;
    f->SetParameter(gain, freq, q, type);
    return true;
}

bool Plot::SetSectionParameter(int slot, double gain, double freq, double q, int type, float coef1,
                               float coef2) {
    PlotFilter* f = Filter(slot);
    if (!f) return false;
    f->SetSectionParameter(gain, freq, q, type, coef1, coef2);
    return true;
}

bool Plot::SetResponse(int slot, std::span<const double, ResponsePoints> values) {
    PlotFilter* f = Filter(slot);
    if (!f) return false;
    f->SetResponse(values);
    return true;
}

bool Plot::SumResponses(int target, int first, int count) {
    // count > Count - first keeps first + count - 1 inside 0..28: first 0 with count 14 passes,
    // while first 20 with count 10 fails because only 9 slots remain.
    if (!Filter(target) || !Filter(first) || count < 1 || count > Count - first) return false;
    if (target >= first && target < first + count) return false;
    // Summing into a copy means the target is written only once, after the whole sum is built.
    ResponseArray sum = FFilters[static_cast<std::size_t>(first)].Response();
    for (int k = first + 1; k < first + count; ++k) {
        const ResponseArray& r = FFilters[static_cast<std::size_t>(k)].Response();
        for (std::size_t i = 0; i < ResponsePoints; ++i) sum[i] += r[i];
    }
    FFilters[static_cast<std::size_t>(target)].SetResponse(sum);
    return true;
}

bool Plot::DrawFilterBlock(int slot, float y, int shape) {
    const PlotFilter* f = Filter(slot);
    if (!f) return false;
    // With no owner nothing is drawn, but the slot still counts as valid.
    if (FOwner) {
        FOwner->DrawBlock(y, FrequencyToAxis(f->Freq()), BlockColor(slot), slot, false, shape);
        FOwner->SetBlockParameter(slot, f->Freq(), f->Gain(), f->Q(), f->Type());
    }
    return true;
}

void Plot::FormSum() {
    // The first call always forms the sum; after that, any moved revision in slots 0..14 triggers
    // it, slot 14 included if its response was replaced from outside.
    bool changed = !FSumFormed;
    for (int s = 0; s <= PlotSlotSum && !changed; ++s) {
        changed =
            FFilters[static_cast<std::size_t>(s)].Revision() != FSummedRevisions[static_cast<std::size_t>(s)];
    }
    if (!changed) return;
    SumResponses(PlotSlotSum, 0, PlotSlotSum);
    // The revisions are recorded after the sum, so slot 14's own bump from SetResponse is not
    // taken as a change on the next call.
    for (int s = 0; s <= PlotSlotSum; ++s) {
        FSummedRevisions[static_cast<std::size_t>(s)] = FFilters[static_cast<std::size_t>(s)].Revision();
    }
    FSumFormed = true;
}

void Plot::DrawTotalCurve(int plotNumber) {
    FormSum();
    if (FOwner) {
        // FormSum has just run, so slot 14 holds the current total.
        FOwner->FFTDraw(FFilters[PlotSlotSum].Response().data(), ResponsePoints, PlotCurveId,
                        CurveColor(plotNumber), mpsLine);
    }
}

bool Plot::ShowFilterCurve(int type, int slot, float gain, float q, bool show) {
    // Only negative slots are moved to 0; slots above 28 still fail in Filter.
    if (slot < 0) slot = 0;
    const PlotFilter* f = Filter(slot);
    if (!f) return false;
    if (!FOwner) return true;
    if (show) {
        FOwner->DrawParam(type, gain, FrequencyToAxis(f->Freq()), static_cast<float>(f->Freq()), q,
                          SelectedTextColor);
        FOwner->DrawCurveFill(type, f->Response().data(), ResponsePoints);
        FOwner->SetCurveDisplay(true);
    } else {
        FOwner->SetCurveDisplay(false);
    }
    return true;
}
