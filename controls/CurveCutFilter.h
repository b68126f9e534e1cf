#pragma once
// Design of the cut filters (low cut = high-pass, high cut = low-pass) of a
// channel plot: each slope type is a chain of first- and second-order
// sections whose responses are summed into the filter's total slot.
//
// Slots, counted from firstSlot (the main window passes 12):
//   firstSlot       high-pass total      firstSlot + 1   low-pass total
//   firstSlot + 3 .. firstSlot + 7       the sections of the latest design

#include <array>

class Plot;

// Slope types: 0 bypass, 1..10 the items of the slope lists in order.
inline constexpr int CutSlopeTypeCount = 11;
inline constexpr int CutSectionCount = 5;

// Design row of every slope type: 0 bypass, 1..4 Butterworth of that order,
// 9..12 Bessel of order row - 8, 17 and 18 Linkwitz-Riley of two first- or
// two second-order sections.
inline constexpr std::array<int, CutSlopeTypeCount> SlopeDesignRows = {0, 1, 9, 2, 10, 17, 3, 11, 4, 12, 18};

// Per Butterworth order 1..4 (index 0 unused): entry 0 is 1 when the design
// has a first-order section, entries 1..4 the c1 of its second-order
// sections, 0 for none.
inline constexpr std::array<std::array<float, CutSectionCount>, 5> ButterworthCoefs = {{
    {0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0},
    {0, 1.4142f, 0, 0, 0},
    {1, 1, 0, 0, 0},
    {0, 0.7654f, 1.8478f, 0, 0},
}};

struct BesselPair {
    float c1 = 0;
    float c2 = 0;
};

// Per Bessel order 1..4 (index 0 unused): pair 0 the first-order section,
// pairs 1..4 second-order sections; a c1 of 0 is no section.
inline constexpr std::array<std::array<BesselPair, CutSectionCount>, 5> BesselCoefs = {{
    {},
    {{{1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {{{0, 0}, {1.3617f, 0.618f}, {0, 0}, {0, 0}, {0, 0}}},
    {{{0.756f, 0}, {0.9996f, 0.4772f}, {0, 0}, {0, 0}, {0, 0}}},
    {{{0, 0}, {1.3397f, 0.4889f}, {0.7743f, 0.389f}, {0, 0}, {0, 0}}},
}};

// The design row of a stored slope type. Only its low byte counts; a type
// with no row of its own (above 10) is drawn as bypass.
int CutDesignRow(int slopeType);

// Designs one cut filter into the plot's slots and places its "HPF" or
// "LPF" handle at the cut frequency on the 0 dB line. The summed curve is
// left to the caller. False (nothing written) when the slots would not fit
// the plot.
bool CalcHpLpCurve(Plot& plot, bool highPass, int slopeType, double frequencyHz, int firstSlot);
