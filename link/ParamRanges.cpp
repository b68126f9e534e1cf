/*
 * Holds the range of every ranged record field as a table of rows, and uses it to bring a record
 * within what the window's controls can show. The rows are the hand-written Fields plus four rows
 * per equaliser band and four per compressor, built at compile time. RowIndex finds a row by the
 * offset where its field starts, and Blocks groups offsets into the window's named blocks.
 * BringWithin applies the rows in two modes: Clamp for preset files, which also forces choice
 * fields into their set, and Show for the window's view, which leaves those fields alone. Unshown
 * and Kept compare a record with its clamped or shown copy.
 */
#include "link/ParamRangesRecord.h"

#include "link/BbeLowBand.h"
#include "link/DefaultParams.h"
#include "link/ParamImage.h"
#include "link/ParamRanges.h"
#include "link/RecordBytes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

using namespace ParamLayout;
// The spans share their names with the offsets of the fields they range.
namespace S = ParamRanges;
using S::Block;
using S::Range;
using S::Shows;
using S::Span;
using S::ConstRecord;
using S::Record;

// Nearest rows move a value to the closer end of its span; a width of 2 means the low 16 bits of
// the field at the offset.
constexpr Range Byte(uint16_t offset, Span span) { return {offset, 1, span, Shows::Nearest}; }
constexpr Range Word(uint16_t offset, Span span) { return {offset, 2, span, Shows::Nearest}; }
constexpr Range Flag(uint16_t offset) { return Byte(offset, S::Switch); }
// Choice rows are clamped only by Clamp; Show leaves a value outside the set as it is.
constexpr Range Choice(uint16_t offset, Span span) { return {offset, 1, span, Shows::Choice}; }

// The fields that are not equaliser bands or compressors.
constexpr Range Fields[] = {
    Flag(InAPolarity), Choice(FbtLevel, S::FbtLevel),
    Byte(InALowCutSlope, S::SlopeType), Word(InALowCutFreq, S::FreqIndex), Byte(InALevel, S::InputLevel),
    Byte(EffectLevel, S::EffectLevel), Byte(Out5Limit, S::EffectLevel),
    Flag(EchoMode), Word(EchoDelay, S::EchoDelay), Byte(EchoRepeat, S::Percent),
    Word(EchoDelay2, S::EchoDelay), Byte(EchoRepeat2, S::Percent), Byte(EchoLevel, S::Percent),
    Byte(EchoDouble, S::Percent), Flag(EchoPolarity),
    Byte(RvbPreDelay, S::RvbPreDelay), Byte(RvbTime, S::RvbTime), Byte(RvbLevel, S::Percent),
    Byte(RvbExciter, S::RvbExciter), Flag(RvbPolarity), Word(RvbHighCut, S::RvbHighCut), Word(RvbLowCut, S::RvbLowCut),
    Byte(InALimit, S::InputLimiter),
    Word(ExciterLowFreq, S::ExciterLowFreq), Byte(ExciterLowGain, S::ExciterGain),
    Word(ExciterHighFreq, S::ExciterHighFreq), Byte(ExciterHighGain, S::ExciterGain),
    {ExciterOn, 1, S::Switch, Shows::OneOnly},
    Flag(InAGate),
    Byte(InBLowCutSlope, S::SlopeType), Word(InBLowCutFreq, S::FreqIndex), Byte(InBLevel, S::InputLevel),
    Byte(InBLimit, S::InputLimiter),
    Word(BbeLowFreq, S::BbeLowFreq), Byte(BbeHighFirst, S::BbeHighFirst), Word(BbeHighFreq, S::BbeHighFreq),
    // The high band's second value is always 2.
    Byte(BbeHighSecond, Span{2, 2}),
    Choice(BbeMode, S::BbeMode), Flag(InBGate),
    Byte(Out1Balance, S::Balance), Byte(Out1Level, S::OutputLevel),
    Word(Out1DelayL, S::Delay), Word(Out1DelayR, S::Delay), Flag(Out1Polarity),
    Byte(Out2Balance, S::Balance), Flag(Out2Effect), Byte(Out2Level, S::OutputLevel),
    Word(Out2Delay, S::Delay), Flag(Out2Polarity),
    Byte(Out3LowCutSlope, S::SlopeType), Word(Out3LowCutFreq, S::Out3CutFreq),
    Byte(Out3HighCutSlope, S::SlopeType), Word(Out3HighCutFreq, S::Out3CutFreq),
    Byte(Out3Agc, S::Agc), Byte(Out3Level, S::OutputLevel), Byte(Out3Balance, S::Balance), Flag(Out3Effect),
    Word(Out3Delay, S::Delay), Flag(Out3Polarity),
    Byte(Out4Balance, S::Balance), Flag(Out4Effect), Byte(Out4Level, S::OutputLevel),
    Word(Out4DelayL, S::Delay), Word(Out4DelayR, S::Delay), Flag(Out4Polarity),
    Choice(MusicInput, S::MusicInput), Byte(DvdPreGain, S::PreGain), Byte(BgmPreGain, S::PreGain),
};

// Each compressor block gets four rows in MakeRows; its byte 5 has none.
constexpr uint16_t CompOffsets[] = {Out1Comp, Out2Comp, Out3Comp, Out4Comp};

// Comes to 46 for the seven equalisers in EqArrays.
constexpr std::size_t BandCount()
{
    std::size_t n = 0;
    for (const EqArray& eq : EqArrays)
        n += eq.bands;
    return n;
}

// Must match the number of rows MakeRows writes: the Fields, then four per band and four per
// compressor.
constexpr std::size_t RowCount = std::size(Fields) + 4 * BandCount() + 4 * std::size(CompOffsets);

constexpr std::array<Range, RowCount> MakeRows()
{
    std::array<Range, RowCount> rows{};
    std::size_t n = 0;
    for (const Range& r : Fields)
        rows[n++] = r;
    for (const EqArray& eq : EqArrays) {
        // Only Out3's equaliser has its own frequency span; every other band uses the FreqIndex
        // span.
        const Span freq = eq.offset == Out3Eq ? S::Out3EqFreq : S::FreqIndex;
        for (uint16_t b = 0; b < eq.bands; ++b) {
            const auto band = uint16_t(eq.offset + PeqBandSize * b);
            // Band layout: gain at byte 0, 16-bit frequency at byte 2, Q at byte 4, filter type at
            // byte 5; byte 1 has no row.
            rows[n++] = Byte(band, S::GainIndex);
            rows[n++] = Word(uint16_t(band + 2), freq);
            rows[n++] = Byte(uint16_t(band + 4), S::QIndex);
            rows[n++] = Byte(uint16_t(band + 5), S::FilterType);
        }
    }
    for (const uint16_t comp : CompOffsets) {
        rows[n++] = Byte(comp, S::CompRatio);
        rows[n++] = Byte(uint16_t(comp + 1), S::CompAttack);
        rows[n++] = Word(uint16_t(comp + 2), S::CompRelease);
        rows[n++] = Byte(uint16_t(comp + 4), S::CompThreshold);
    }
    return rows;
}

constexpr std::array<Range, RowCount> AllRows = MakeRows();

// Row by record offset, for the look-ups of an edit.
constexpr std::array<int16_t, RecordSize> MakeRowIndex()
{
    std::array<int16_t, RecordSize> index{};
    // -1 marks every offset where no field starts, including the second byte of a 16-bit field, so
    // RangeAt finds a field only by its first byte.
    index.fill(-1);
    for (std::size_t i = 0; i < AllRows.size(); ++i)
        index[AllRows[i].offset] = int16_t(i);
    return index;
}

constexpr std::array<int16_t, RecordSize> RowIndex = MakeRowIndex();

// Every block of the window that shows a ranged field, in record order.
constexpr Block Blocks[] = {
    {InAPolarity, InAPolarity, "mic", "polarity"},
    {FbtLevel, FbtLevel, "mic", "fbt"},
    {InALowCutSlope, InALowCutFreq + 3, "mic", "lowCut"},
    {InALevel, InALevel, "mic", "level"},
    {InAEq, Out5Eq - 1, "mic", "eq"},
    {Out5Eq, EffectLevel - 1, "effect", "eq"},
    {EffectLevel, EffectLevel, "effect", "level"},
    {Out5Limit, Out5Limit, "effect", "limiter"},
    {EchoMode, EchoMode, "echo", "mode"},
    {EchoDelay, EchoDelay + 3, "echo", "delay1"},
    {EchoRepeat, EchoRepeat, "echo", "repeat1"},
    {EchoDelay2, EchoDelay2 + 3, "echo", "delay2"},
    {EchoRepeat2, EchoRepeat2, "echo", "repeat2"},
    {EchoLevel, EchoLevel, "echo", "level"},
    {EchoDouble, EchoDouble, "echo", "double"},
    {EchoPolarity, EchoPolarity, "echo", "polarity"},
    {RvbPreDelay, RvbPreDelay, "reverb", "preDelay"},
    {RvbTime, RvbTime, "reverb", "time"},
    {RvbLevel, RvbLevel, "reverb", "level"},
    {RvbExciter, RvbExciter, "reverb", "exciter"},
    {RvbPolarity, RvbPolarity, "reverb", "polarity"},
    {RvbHighCut, RvbHighCut + 3, "reverb", "highCut"},
    {RvbLowCut, RvbLowCut + 3, "reverb", "lowCut"},
    {InALimit, InALimit, "mic", "limiter"},
    {ExciterLowFreq, InAGate - 1, "mic", "exciter"},
    {InAGate, InAGate, "mic", "gate"},
    {InBLowCutSlope, InBLowCutFreq + 3, "music", "lowCut"},
    {InBLevel, InBLevel, "music", "level"},
    {InBEq, InBLimit - 1, "music", "eq"},
    {InBLimit, InBLimit, "music", "limiter"},
    {BbeLowFirst, InBGate - 1, "music", "bbe"},
    {InBGate, InBGate, "music", "gate"},
    {Out1Balance, Out1Balance, "out1", "balance"},
    {Out1Eq, Out1Level - 1, "out1", "eq"},
    {Out1Level, Out1Level, "out1", "level"},
    {Out1DelayL, Out1DelayR + 3, "out1", "delay"},
    {Out1Polarity, Out1Polarity, "out1", "polarity"},
    {Out1Comp, Out2Balance - 1, "out1", "compressor"},
    {Out2Balance, Out2Balance, "out2", "balance"},
    {Out2Effect, Out2Effect, "out2", "effect"},
    {Out2Eq, Out2Level - 1, "out2", "eq"},
    {Out2Level, Out2Level, "out2", "level"},
    {Out2Delay, Out2Delay + 3, "out2", "delay"},
    {Out2Polarity, Out2Polarity, "out2", "polarity"},
    {Out2Comp, Out3Eq - 1, "out2", "compressor"},
    {Out3Eq, Out3LowCutSlope - 1, "out3", "eq"},
    {Out3LowCutSlope, Out3LowCutFreq + 3, "out3", "lowCut"},
    {Out3HighCutSlope, Out3HighCutFreq + 3, "out3", "highCut"},
    {Out3Agc, Out3Agc, "out3", "agc"},
    {Out3Level, Out3Level, "out3", "level"},
    {Out3Balance, Out3Balance, "out3", "balance"},
    {Out3Effect, Out3Effect, "out3", "effect"},
    {Out3Delay, Out3Delay + 3, "out3", "delay"},
    {Out3Polarity, Out3Polarity, "out3", "polarity"},
    {Out3Comp, Out4Balance - 1, "out3", "compressor"},
    {Out4Balance, Out4Balance, "out4", "balance"},
    {Out4Effect, Out4Effect, "out4", "effect"},
    {Out4Eq, Out4Level - 1, "out4", "eq"},
    {Out4Level, Out4Level, "out4", "level"},
    {Out4DelayL, Out4DelayR + 3, "out4", "delay"},
    {Out4Polarity, Out4Polarity, "out4", "polarity"},
    {Out4Comp, MusicInput - 1, "out4", "compressor"},
    {MusicInput, MusicInput, "music", "input"},
    {DvdPreGain, DvdPreGain, "music", "dvdPreGain"},
    {BgmPreGain, BgmPreGain, "music", "bgmPreGain"},
};

// Every row lies inside one block, so that a value the window cannot show
// is always named.
constexpr bool RowsLieInBlocks()
{
    for (const Range& r : AllRows) {
        bool inside = false;
        for (const Block& b : Blocks)
            inside = inside || (r.offset >= b.first && r.offset + r.width - 1 <= b.last);
        if (!inside)
            return false;
    }
    return true;
}
// Adding a ranged field that no block covers fails the build, so Unshown cannot leave it unnamed.
static_assert(RowsLieInBlocks(), "a ranged field outside every block");

int ValueOf(ConstRecord record, const Range& r)
{
    // Width 2 reads the low 16 bits, little-endian, at the offset.
    return r.width == 1 ? record[r.offset] : RecordBytes::Get16(record, r.offset);
}

void Put(Record record, const Range& r, int value)
{
    if (r.width == 1)
        record[r.offset] = uint8_t(value);
    else
        RecordBytes::Put16(record, r.offset, uint16_t(value));
}

// Both the clamp of a file and the window's view: `choices` says whether a
// mode outside its set goes to the nearest end or stays.
void BringWithin(Record record, bool choices)
{
    for (const Range& r : AllRows) {
        const int v = ValueOf(record, r);
        switch (r.shows) {
        case Shows::OneOnly:
            // OneOnly keeps 1 and turns every other value, 2 and 255 alike, into 0.
            Put(record, r, v == 1 ? 1 : 0);
            break;
        case Shows::Choice:
            // Show keeps a choice outside its set, so that the window sees it as it is.
            if (!choices)
                break;
            [[fallthrough]];
        case Shows::Nearest:
            // For example, BbeHighSecond's span is 2-2, so any value there becomes 2.
            Put(record, r, std::clamp<int>(v, r.span.min, r.span.max));
            break;
        }
    }
    // The effect output's level sliders never stand above its limiter.
    record[EffectLevel] = std::min(record[EffectLevel], record[Out5Limit]);
    // The BBE low band's pair becomes the one its slider's position stores.
    const int g = std::clamp<int>(BbeLowBand::Gain(record[BbeLowFirst], record[BbeLowSecond]), S::BbeLowGain.min,
                                  S::BbeLowGain.max);
    // The low band's pair has no row: the gain the pair gives is clamped to BbeLowGain and the
    // pair is rebuilt from it, so a pair that no slider position stores is replaced by one that
    // does.
    record[BbeLowFirst] = BbeLowBand::First(g);
    record[BbeLowSecond] = BbeLowBand::Second(g);
}

} // namespace

namespace ParamRanges {

const Range* RangeAt(std::size_t offset)
{
    // Offsets past the record, and offsets where no field starts, give null; Kept takes that to
    // mean the shown value is stored.
    if (offset >= RecordSize || RowIndex[offset] < 0)
        return nullptr;
    return &AllRows[std::size_t(RowIndex[offset])];
}

void Clamp(Record record)
{
    BringWithin(record, true);
}

bool ClampImage(std::span<uint8_t, ImageSize> image)
{
    // Starting from the defaults, the fields the image does not carry hold default values; only
    // the carried fields come back out through Pack.
    std::array<uint8_t, RecordSize> record = DefaultParams;
    ParamImage::Parse(image, record);
    Clamp(record);
    const ParamImage::Image within = ParamImage::Pack(record);
    // True when any carried byte was out of range; the image is overwritten either way, with the
    // same bytes when nothing changed.
    const bool changed = !std::equal(within.begin(), within.end(), image.begin());
    std::copy(within.begin(), within.end(), image.begin());
    return changed;
}

void Show(Record record)
{
    BringWithin(record, false);
}

std::vector<Block> Unshown(ConstRecord record)
{
    // Measures against Clamp, not Show, so a choice outside its set also counts as unshown.
    std::array<uint8_t, RecordSize> within{};
    std::copy(record.begin(), record.end(), within.begin());
    Clamp(within);
    std::vector<Block> blocks;
    for (const Block& b : Blocks) {
        // A block is listed when any byte in its inclusive first-last span changed; for example,
        // an effect level above the limiter lists the effect level block.
        if (!std::equal(record.begin() + b.first, record.begin() + b.last + 1, within.begin() + b.first))
            blocks.push_back(b);
    }
    return blocks;
}

int Kept(ConstRecord record, std::size_t offset, int shown)
{
    const Range* r = RangeAt(offset);
    if (r == nullptr)
        return shown;
    // The shown value is worked out from the whole record, so Show's cross-field steps (the effect
    // level under its limiter, the BBE pair) count too.
    std::array<uint8_t, RecordSize> view{};
    std::copy(record.begin(), record.end(), view.begin());
    Show(view);
    // While the control still shows what Show makes of the stored value, the stored value is kept,
    // so an out-of-range value survives until the user moves the control: a value above its span
    // is returned unchanged while `shown` equals the maximum, and a `shown` one below the maximum
    // replaces it.
    return ValueOf(view, *r) == shown ? ValueOf(record, *r) : shown;
}

} // namespace ParamRanges
