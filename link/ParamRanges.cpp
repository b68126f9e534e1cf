#include "link/ParamRanges.h"

#include "link/BbeLowBand.h"
#include "link/RecordBytes.h"

#include <algorithm>
#include <cstddef>

namespace {

using namespace ParamLayout;
using ParamRanges::Range;

constexpr Range Byte(uint16_t offset, uint16_t min, uint16_t max) { return {offset, 1, min, max}; }
constexpr Range Word(uint16_t offset, uint16_t min, uint16_t max) { return {offset, 2, min, max}; }
constexpr Range Flag(uint16_t offset) { return Byte(offset, 0, 1); }

// Levels on the level scale: the inputs reach +12 dB, the outputs +6 dB.
constexpr uint16_t InputLevelMax = 114;
constexpr uint16_t OutputLevelMax = 102;
constexpr uint16_t EffectLevelMax = 100;
constexpr uint16_t PreGainMax = 90;
constexpr uint16_t BalanceMax = 200;
constexpr uint16_t DelayMax = 4800;       // samples at 48 kHz: 100 ms
constexpr uint16_t EchoDelayMax = 400;
constexpr uint16_t Out3CutFreqMax = 140;  // 500 Hz
constexpr uint16_t Out3EqFreqMax = 118;   // 300.8 Hz
constexpr uint16_t MaxGainIndex = 48;
// The BBE low band is one slider position g (0-20) stored as two bytes:
// first value 24 + 2 * max(0, g - 10), second value min(g, 10).
constexpr int BbeLowGainMax = 20;

// The fields that are not equaliser bands or compressors.
constexpr Range Fields[] = {
    Flag(InAPolarity), Byte(FbtLevel, 0, 6),
    Byte(InALowCutSlope, 0, MaxSlopeType), Word(InALowCutFreq, 0, MaxFreqIndex), Byte(InALevel, 0, InputLevelMax),
    Byte(EffectLevel, 0, EffectLevelMax), Byte(Out5Limit, 0, EffectLevelMax),
    Flag(EchoMode), Word(EchoDelay, 0, EchoDelayMax), Byte(EchoRepeat, 0, 100),
    Word(EchoDelay2, 0, EchoDelayMax), Byte(EchoRepeat2, 0, 100), Byte(EchoLevel, 0, 100),
    Byte(EchoDouble, 0, 100), Flag(EchoPolarity),
    Byte(RvbPreDelay, 0, 250), Byte(RvbTime, 0, 199), Byte(RvbLevel, 0, 100), Byte(RvbExciter, 0, 70),
    Flag(RvbPolarity), Word(RvbHighCut, 200, 300), Word(RvbLowCut, 0, 131),
    Byte(InALimit, 0, InputLevelMax),
    Word(ExciterLowFreq, 55, 96), Byte(ExciterLowGain, 0, 20),
    Word(ExciterHighFreq, 160, 270), Byte(ExciterHighGain, 0, 20), Flag(ExciterOn),
    Flag(InAGate),
    Byte(InBLowCutSlope, 0, MaxSlopeType), Word(InBLowCutFreq, 0, MaxFreqIndex), Byte(InBLevel, 0, InputLevelMax),
    Byte(InBLimit, 0, InputLevelMax),
    // The high band's gain h (-10 to 10) is stored as h + 24, with 2 beside it.
    Word(BbeLowFreq, 25, 73), Byte(BbeHighFirst, 14, 34), Word(BbeHighFreq, 208, 288), Byte(BbeHighSecond, 2, 2),
    Byte(BbeMode, 0, 2), Flag(InBGate),
    Byte(Out1Balance, 0, BalanceMax), Byte(Out1Level, 0, OutputLevelMax),
    Word(Out1DelayL, 0, DelayMax), Word(Out1DelayR, 0, DelayMax), Flag(Out1Polarity),
    Byte(Out2Balance, 0, BalanceMax), Flag(Out2Effect), Byte(Out2Level, 0, OutputLevelMax),
    Word(Out2Delay, 0, DelayMax), Flag(Out2Polarity),
    Byte(Out3LowCutSlope, 0, MaxSlopeType), Word(Out3LowCutFreq, 0, Out3CutFreqMax),
    Byte(Out3HighCutSlope, 0, MaxSlopeType), Word(Out3HighCutFreq, 0, Out3CutFreqMax),
    Byte(Out3Agc, 0, 120), Byte(Out3Level, 0, OutputLevelMax), Byte(Out3Balance, 0, BalanceMax), Flag(Out3Effect),
    Word(Out3Delay, 0, DelayMax), Flag(Out3Polarity),
    Byte(Out4Balance, 0, BalanceMax), Flag(Out4Effect), Byte(Out4Level, 0, OutputLevelMax),
    Word(Out4DelayL, 0, DelayMax), Word(Out4DelayR, 0, DelayMax), Flag(Out4Polarity),
    Byte(MusicInput, 0, 4), Byte(DvdPreGain, 0, PreGainMax), Byte(BgmPreGain, 0, PreGainMax),
};

constexpr uint16_t CompOffsets[] = {Out1Comp, Out2Comp, Out3Comp, Out4Comp};

constexpr std::size_t BandCount()
{
    std::size_t n = 0;
    for (const EqArray& eq : EqArrays)
        n += eq.bands;
    return n;
}

constexpr std::size_t RowCount = std::size(Fields) + 4 * BandCount() + 4 * std::size(CompOffsets);

constexpr std::array<Range, RowCount> MakeRows()
{
    std::array<Range, RowCount> rows{};
    std::size_t n = 0;
    for (const Range& r : Fields)
        rows[n++] = r;
    for (const EqArray& eq : EqArrays) {
        const uint16_t freqMax = eq.offset == Out3Eq ? Out3EqFreqMax : uint16_t(MaxFreqIndex);
        for (uint16_t b = 0; b < eq.bands; ++b) {
            const auto band = uint16_t(eq.offset + PeqBandSize * b);
            rows[n++] = Byte(band, 0, MaxGainIndex);
            rows[n++] = Word(uint16_t(band + 2), 0, freqMax);
            rows[n++] = Byte(uint16_t(band + 4), 0, MaxQIndex);
            rows[n++] = Byte(uint16_t(band + 5), 0, MaxFilterType);
        }
    }
    // Ratio index 0-15, attack 0-199, release 0-998, threshold code 100-220
    // (threshold slider -80 to 40, plus 180).
    for (const uint16_t comp : CompOffsets) {
        rows[n++] = Byte(comp, 0, 15);
        rows[n++] = Byte(uint16_t(comp + 1), 0, 199);
        rows[n++] = Word(uint16_t(comp + 2), 0, 998);
        rows[n++] = Byte(uint16_t(comp + 4), 100, 220);
    }
    return rows;
}

constexpr std::array<Range, RowCount> AllRows = MakeRows();

} // namespace

namespace ParamRanges {

std::span<const Range> Rows()
{
    return AllRows;
}

void Clamp(std::span<uint8_t, RecordSize> record)
{
    // The exciter's switch shows on for 1 alone; any other value shows off.
    if (record[ExciterOn] != 1)
        record[ExciterOn] = 0;
    for (const Range& r : AllRows) {
        if (r.width == 1) {
            record[r.offset] = uint8_t(std::clamp<int>(record[r.offset], r.min, r.max));
        } else {
            const uint16_t v = RecordBytes::Get16(record, r.offset);
            RecordBytes::Put16(record, r.offset, uint16_t(std::clamp<int>(v, r.min, r.max)));
        }
    }
    // The effect output's level sliders never stand above its limiter.
    record[EffectLevel] = std::min(record[EffectLevel], record[Out5Limit]);
    // The BBE low band's pair becomes the one its slider's position stores.
    const int g = std::clamp(BbeLowBand::Gain(record[BbeLowFirst], record[BbeLowSecond]), 0, BbeLowGainMax);
    record[BbeLowFirst] = BbeLowBand::First(g);
    record[BbeLowSecond] = BbeLowBand::Second(g);
}

} // namespace ParamRanges
