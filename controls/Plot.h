#pragma once
// The filter maths behind one response plot: 29 slots, each a second-order
// digital section at 48 kHz with its magnitude response in dB at 4096
// logarithmically spaced frequencies (point i is 24000^(i/4096) Hz, which is
// also the plot control's x axis).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "controls/PlotCanvas.h"

inline constexpr int ResponsePoints = 4096;
using ResponseArray = std::array<double, ResponsePoints>;

// Design types of a slot. The equaliser types 0..4 are passed one higher.
enum PlotDesignType {
    DesignPeak = 1,
    DesignLowShelf = 2,
    DesignHighShelf = 3,
    DesignHighPass = 4,      // second-order Butterworth (equaliser Low Cut)
    DesignLowPass = 5,       // second-order Butterworth (equaliser High Cut)
    DesignFlat = 10,         // bypassed or empty: 0 dB
    DesignLowPass1 = 11,     // 1 / (1 + c1 s)
    DesignLowPass2 = 12,     // 1 / (1 + c1 s + s^2)
    DesignLowPass2C2 = 13,   // 1 / (1 + c1 s + c2 s^2)
    DesignHighPass1 = 14,    // high-pass form of 11
    DesignHighPass2 = 15,    // high-pass form of 12
    DesignHighPass2C2 = 16,  // high-pass form of 13
};

// Slots as the main window uses them.
inline constexpr int PlotBandSlots = 12;         // 0..11: equaliser bands
inline constexpr int PlotSlotLowCutTotal = 12;   // total high-pass response
inline constexpr int PlotSlotHighCutTotal = 13;  // total low-pass response
inline constexpr int PlotSlotSum = 14;           // sum of 0..13, the shown curve
inline constexpr int PlotSlotFirstSection = 15;  // 15..19: cut-filter sections
inline constexpr int PlotCurveId = 14;           // id of the shown curve on the control

// Colours (0x00BBGGRR).
inline constexpr TColor SelectedTextColor = 0x00FFFF;
TColor BlockColor(int slot);
TColor CurveColor(int plotNumber);

// Axis position of a frequency on the 4096-point axis.
double FrequencyToAxis(double hz);

// Coefficients of one section: b0 + b1 z^-1 + b2 z^-2 over a0 + a1 z^-1 + a2 z^-2,
// a0 always 1.
struct DesignCoefficients {
    double b0 = 1, b1 = 0, b2 = 0;
    double a0 = 1, a1 = 0, a2 = 0;
};

// Designs a section of the given design type. False (and a flat set) when the
// type is none of the design types or the values give no finite section.
bool DesignSection(int type, double freq, double gain, double q, float coef1, float coef2,
                   DesignCoefficients& out);

// A complex number as (real, imaginary), for the reference form below.
struct PlotComplex {
    double Re = 0;
    double Im = 0;
};
PlotComplex ComplexAdd(PlotComplex a, PlotComplex b);
double ComplexAbs(PlotComplex a);

// The response of a section, point by point with its own trigonometry, the
// way the design is written down. Slow; kept as the reference that the
// shipped form is measured and checked against.
void ReferenceResponse(const DesignCoefficients& c, std::span<double, ResponsePoints> out);

// The shipped form: the same values from a frequency grid tabulated once.
void FastResponse(const DesignCoefficients& c, std::span<double, ResponsePoints> out);

class PlotFilter {
public:
    // A flat high shelf at 0 dB, 1000 Hz, Q 0.4, with its response computed.
    PlotFilter();

    // Stores the values and recomputes the response; c1 and c2 stay.
    void SetParameter(double gain, double freq, double q, int type);
    // Stores all six values and recomputes the response.
    void SetSectionParameter(double gain, double freq, double q, int type, float coef1, float coef2);
    // Designs the section and fills the response.
    void CalculateResponse();
    // The section of the current values; false when the type is none of the
    // design types (the response is then flat).
    bool CalculateCoefficients(DesignCoefficients& out) const;

    // Replaces the response with other values (a sum of sections, or another
    // plot's curve); the parameters stay as they are.
    void SetResponse(std::span<const double, ResponsePoints> values);

    float Coef1() const { return FCoef1; }
    float Coef2() const { return FCoef2; }
    int Type() const { return FType; }
    double Freq() const { return FFreq; }
    double Gain() const { return FGain; }
    double Q() const { return FQ; }
    const ResponseArray& Response() const { return FResponse; }

    // Grows whenever the response changes, so that sums know when to re-form.
    std::uint64_t Revision() const { return FRevision; }

private:
    void Recalculate(bool force);

    float FCoef1 = 0;
    float FCoef2 = 0;
    int FType = DesignHighShelf;
    double FFreq = 1000;
    double FGain = 0;
    double FQ = 0.4;
    ResponseArray FResponse{};
    std::uint64_t FRevision = 0;
    // The response is the design of the current values (not set from outside).
    bool FDesigned = false;
};

class Plot {
public:
    static constexpr int Count = 29;

    explicit Plot(PlotCanvas* owner = nullptr);
    Plot(const Plot&) = delete;
    Plot& operator=(const Plot&) = delete;

    PlotCanvas* Owner() const { return FOwner; }

    // Slot `slot`, or null when the number lies outside 0..28.
    PlotFilter* Filter(int slot);
    const PlotFilter* Filter(int slot) const;

    // The slot operations by number; false (nothing written) for a slot
    // outside 0..28.
    bool SetParameter(int slot, double gain, double freq, double q, int type);
    bool SetSectionParameter(int slot, double gain, double freq, double q, int type, float coef1,
                             float coef2);
    bool SetResponse(int slot, std::span<const double, ResponsePoints> values);
    // target's response = the sum of slots first..first+count-1, added in slot
    // order. False when any of them lies outside 0..28 or target is among them.
    bool SumResponses(int target, int first, int count);

    // Places the slot's handle on the owner at the slot's frequency and height y.
    bool DrawFilterBlock(int slot, float y, int shape);
    // Sums slots 0..13 into slot 14 and hands it to the owner as the shown
    // curve. The sum is re-formed only when one of them changed.
    void DrawTotalCurve(int plotNumber);
    // Shows (or hides) the selected band's filled curve and parameter text. A
    // negative slot counts as slot 0.
    bool ShowFilterCurve(int type, int slot, float gain, float q, bool show);

private:
    void FormSum();

    PlotCanvas* FOwner;
    std::vector<PlotFilter> FFilters;
    // Revisions of slots 0..14 when slot 14 was last formed.
    std::array<std::uint64_t, PlotSlotSum + 1> FSummedRevisions{};
    bool FSumFormed = false;
};
