/*
 * Builds the factory record at compile time: MakeDefaults starts from an all-zero record and
 * writes the preset name, every equaliser band listed in DefaultEqs and each nonzero value at its
 * ParamLayout offset. Every field it does not name stays zero. The result fills DefaultParams
 * through constinit, so no start-up code runs.
 */
#include "link/DefaultParams.h"

#include "link/ParamLayout.h"
#include "link/RecordBytes.h"

#include <type_traits>

namespace {

using namespace ParamLayout;
using RecordBytes::Put32;
using RecordBytes::Put16;
using Record = std::array<uint8_t, RecordSize>;

// One row per channel; any band frequency past those listed is zero.
struct DefaultEq {
    uint8_t channel;
    uint16_t freq[11];
    // Per-band Q and type are read only for ChOut5; every other channel uses q[0] and type[0] for
    // all its bands.
    uint8_t q[5];       // one Q for the whole channel unless q[1..4] are set too
    uint8_t type[5];
};

// Every default band has gain index 24 (0 dB) except Out5 band 1.
constexpr DefaultEq DefaultEqs[] = {
    {ChInA, {52, 78, 104, 131, 154, 174, 192, 213, 238, 263, 289}, {32}, {0}},
    {ChInB, {48, 91, 131, 174, 206, 249, 289}, {25}, {0}},
    {ChOut1, {11, 48, 91, 131, 174, 206, 249, 289}, {25}, {0}},
    {ChOut2, {61, 122, 170, 213, 278}, {22}, {0}},
    {ChOut3, {19, 31, 41, 49, 61}, {40}, {0}},
    {ChOut4, {61, 122, 170, 213, 278}, {22}, {0}},
    {ChOut5, {44, 101, 170, 213, 269}, {10, 6, 0, 10, 10}, {3, 0, 0, 0, 4}},
};

constexpr void PutComp(Record& r, std::size_t off)
{
    r[off] = 7;            // ratio index
    r[off + 1] = 49;       // attack
    Put16(r, off + 2, 499); // release
    r[off + 4] = 220;      // threshold code
}

constexpr Record MakeDefaults()
{
    Record r{};
    // Spaces pad the name to its full width.
    const char name[] = "KTV1   ";
    for (std::size_t i = 0; i < PresetNameSize; ++i)
        r[PresetName + i] = uint8_t(name[i]);
    r[FbtLevel] = 1;
    Put32(r, InALowCutSlope, 3);
    Put32(r, InALowCutFreq, 33);

    for (const DefaultEq& eq : DefaultEqs) {
        // EqArrays gives each channel's first offset and band count; band b starts PeqBandSize * b
        // bytes later.
        const EqArray a = EqArrays[eq.channel];
        const bool perBandQ = eq.channel == ChOut5;
        for (int b = 0; b < a.bands; ++b) {
            // 27 is three index steps above the 0 dB index of 24.
            const uint8_t gain = (eq.channel == ChOut5 && b == 1) ? 27 : 24;
            RecordBytes::PutBand(r, a.offset + PeqBandSize * b, gain, eq.freq[b],
                                 perBandQ ? eq.q[b] : eq.q[0], perBandQ ? eq.type[b] : eq.type[0]);
        }
    }

    r[EffectLevel] = 50;
    r[Out5Limit] = 100;
    Put32(r, EchoDelay, 182);
    r[EchoRepeat] = 60;
    Put32(r, EchoDelay2, 189);
    r[EchoRepeat2] = 56;
    r[EchoLevel] = 80;
    r[EchoDouble] = 20;
    r[RvbPreDelay] = 140;
    r[RvbTime] = 93;
    r[RvbLevel] = 20;
    r[RvbExciter] = 30;
    Put32(r, RvbHighCut, 278);
    Put32(r, RvbLowCut, 110);
    r[InALimit] = 114;
    Put32(r, ExciterLowFreq, 69);
    r[ExciterLowGain] = 2;
    Put32(r, ExciterHighFreq, 236);
    r[ExciterHighGain] = 3;
    r[ExciterOn] = 1;
    r[InBLimit] = 114;
    // With 24 and 10 the slider shows (24 - 24) / 2 + 10 = 10 through BbeLowBand::Gain.
    r[BbeLowFirst] = 24;
    Put32(r, BbeLowFreq, 49);
    r[BbeLowSecond] = 10;
    r[BbeHighFirst] = 29;
    Put32(r, BbeHighFreq, 260);
    r[BbeHighSecond] = 2;
    r[InBGate] = 1;
    r[Out1Balance] = 100;
    r[Out1Level] = 90;
    PutComp(r, Out1Comp);
    r[Out2Balance] = 100;
    r[Out2Effect] = 1;
    r[Out2Level] = 90;
    PutComp(r, Out2Comp);
    Put32(r, Out3LowCutSlope, 10);
    Put32(r, Out3HighCutSlope, 10);
    Put32(r, Out3HighCutFreq, 71);
    r[Out3Level] = 90;
    PutComp(r, Out3Comp);
    r[Out4Balance] = 100;
    r[Out4Effect] = 1;
    r[Out4Level] = 90;
    PutComp(r, Out4Comp);
    r[DvdPreGain] = 90;
    r[BgmPreGain] = 90;
    return r;
}

} // namespace

// Ties the header's 500-byte type to ParamLayout's RecordSize.
static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(DefaultParams)>> == RecordSize);

// constinit makes the compiler evaluate MakeDefaults, so it and everything it calls must stay
// constexpr.
constinit const Record DefaultParams = MakeDefaults();
