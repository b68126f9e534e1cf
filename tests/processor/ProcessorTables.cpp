#include "tools/ProcessorTables.h"

#include <algorithm>

namespace ProcessorTables {

namespace {

// Record bytes of the fields that commands address, as the processor's
// record lays them out.
enum : uint16_t {
    kName = 1, kInAPolarity = 8, kFbt = 9, kInALowCutSlope = 12, kInALowCutFreq = 16, kInALevel = 20,
    kInAEq = 22, kOut5Eq = 88, kEffectLevel = 118, kOut5Limit = 119, kEchoMode = 120, kEchoDelay = 124,
    kEchoRepeat = 128, kEchoDelay2 = 132, kEchoRepeat2 = 136, kEchoLevel = 137, kEchoDouble = 138,
    kEchoPolarity = 139, kRvbPreDelay = 140, kRvbTime = 141, kRvbLevel = 142, kRvbExciter = 143,
    kRvbPolarity = 144, kRvbHighCut = 148, kRvbLowCut = 152, kInALimit = 156, kExciterLowFreq = 160,
    kExciterLowGain = 164, kExciterHighFreq = 168, kExciterHighGain = 172, kExciterOn = 173, kInAGate = 176,
    kInBLowCutSlope = 180, kInBLowCutFreq = 184, kInBLevel = 188, kInBEq = 190, kInBLimit = 232,
    kBbeLowFirst = 236, kBbeLowFreq = 240, kBbeLowSecond = 244, kBbeHighFirst = 245, kBbeHighFreq = 248,
    kBbeHighSecond = 252, kBbeMode = 253, kInBGate = 256, kOut1Balance = 260, kOut1Eq = 262, kOut1Level = 310,
    kOut1DelayL = 312, kOut1DelayR = 316, kOut1Polarity = 320, kOut1Comp = 322, kOut2Balance = 328,
    kOut2Effect = 329, kOut2Eq = 330, kOut2Level = 360, kOut2Delay = 364, kOut2Polarity = 368, kOut2Comp = 370,
    kOut3Eq = 376, kOut3LowCutSlope = 408, kOut3LowCutFreq = 412, kOut3HighCutSlope = 416,
    kOut3HighCutFreq = 420, kOut3Agc = 424, kOut3Level = 425, kOut3Balance = 426, kOut3Effect = 427,
    kOut3Delay = 428, kOut3Polarity = 432, kOut3Comp = 434, kOut4Balance = 440, kOut4Effect = 441,
    kOut4Eq = 442, kOut4Level = 472, kOut4DelayL = 476, kOut4DelayR = 480, kOut4Polarity = 484,
    kOut4Comp = 486, kMusicInput = 492, kMuteBits = 493, kDvdPreGain = 494, kBgmPreGain = 495,
};

constexpr uint16_t kBandSize = 6;

// ---- the image ----------------------------------------------------------

void Byte(std::vector<ImageField>& f, uint16_t at) { f.push_back({at, false}); }
void Word(std::vector<ImageField>& f, uint16_t at) { f.push_back({at, true}); }

// A band: gain index, frequency index (the byte after the gain is not
// carried), Q index, filter type.
void Bands(std::vector<ImageField>& f, uint16_t first, int count)
{
    for (int b = 0; b < count; ++b) {
        const auto at = uint16_t(first + kBandSize * b);
        Byte(f, at);
        Word(f, uint16_t(at + 2));
        Byte(f, uint16_t(at + 4));
        Byte(f, uint16_t(at + 5));
    }
}

// A compressor: ratio, attack, release (16 bits), threshold; its sixth
// byte is not carried.
void Compressor(std::vector<ImageField>& f, uint16_t at)
{
    Byte(f, at);
    Byte(f, uint16_t(at + 1));
    Word(f, uint16_t(at + 2));
    Byte(f, uint16_t(at + 4));
}

std::vector<ImageField> MakeImageFields()
{
    std::vector<ImageField> f;
    for (uint16_t i = 0; i < 7; ++i)
        Byte(f, uint16_t(kName + i));
    Byte(f, kInAPolarity);
    Byte(f, kFbt);
    Byte(f, kInALowCutSlope); // the low byte of the 32-bit slope type
    Word(f, kInALowCutFreq);
    Byte(f, kInALevel);
    Bands(f, kInAEq, 11);
    Bands(f, kOut5Eq, 5);
    for (uint16_t at : {kEffectLevel, kOut5Limit, kEchoMode})
        Byte(f, at);
    Word(f, kEchoDelay);
    Byte(f, kEchoRepeat);
    Word(f, kEchoDelay2);
    for (uint16_t at : {kEchoRepeat2, kEchoLevel, kEchoDouble, kEchoPolarity, kRvbPreDelay, kRvbTime, kRvbLevel,
                        kRvbExciter, kRvbPolarity})
        Byte(f, at);
    Word(f, kRvbHighCut);
    Word(f, kRvbLowCut);
    Byte(f, kInALimit);
    Word(f, kExciterLowFreq);
    Byte(f, kExciterLowGain);
    Word(f, kExciterHighFreq);
    Byte(f, kExciterHighGain);
    Byte(f, kExciterOn);
    Byte(f, kInAGate);
    Byte(f, kInBLowCutSlope);
    Word(f, kInBLowCutFreq);
    Byte(f, kInBLevel);
    Bands(f, kInBEq, 7);
    Byte(f, kInBLimit);
    Byte(f, kBbeLowFirst);
    Word(f, kBbeLowFreq);
    Byte(f, kBbeLowSecond);
    Byte(f, kBbeHighFirst);
    Word(f, kBbeHighFreq);
    for (uint16_t at : {kBbeHighSecond, kBbeMode, kInBGate, kOut1Balance})
        Byte(f, at);
    Bands(f, kOut1Eq, 8);
    Byte(f, kOut1Level);
    Word(f, kOut1DelayL);
    Word(f, kOut1DelayR);
    Byte(f, kOut1Polarity);
    Compressor(f, kOut1Comp);
    Byte(f, kOut2Balance);
    Byte(f, kOut2Effect);
    Bands(f, kOut2Eq, 5);
    Byte(f, kOut2Level);
    Word(f, kOut2Delay);
    Byte(f, kOut2Polarity);
    Compressor(f, kOut2Comp);
    Bands(f, kOut3Eq, 5);
    Byte(f, kOut3LowCutSlope);
    Word(f, kOut3LowCutFreq);
    Byte(f, kOut3HighCutSlope);
    Word(f, kOut3HighCutFreq);
    for (uint16_t at : {kOut3Agc, kOut3Level, kOut3Balance, kOut3Effect})
        Byte(f, at);
    Word(f, kOut3Delay);
    Byte(f, kOut3Polarity);
    Compressor(f, kOut3Comp);
    Byte(f, kOut4Balance);
    Byte(f, kOut4Effect);
    Bands(f, kOut4Eq, 5);
    Byte(f, kOut4Level);
    Word(f, kOut4DelayL);
    Word(f, kOut4DelayR);
    Byte(f, kOut4Polarity);
    Compressor(f, kOut4Comp);
    for (uint16_t at : {kMusicInput, kMuteBits, kDvdPreGain, kBgmPreGain})
        Byte(f, at);
    return f;
}

// ---- the commands ---------------------------------------------------------

constexpr uint8_t kInputs = 0, kOutputs = 1;

// The payload of the one-value commands: the value, after the target.
Store Value(uint8_t from, uint16_t to) { return {from, Put::Byte, to}; }
Store Value16(uint8_t from, uint16_t to) { return {from, Put::Word, to}; }

// A command for one (side, channel) whose third payload byte is the value.
CommandRow ChannelValue(uint8_t code, uint8_t side, uint8_t channel, uint16_t to)
{
    return {code, {{0, side}, {1, channel}}, 0, {Value(2, to)}};
}

// Side, channel, band, gain index, frequency index (low, high), Q index,
// filter type, bypass. The bypass is not kept: a bypassed band comes flat.
CommandRow Equaliser(uint8_t side, uint8_t channel, uint16_t first, uint8_t bands)
{
    return {0x33, {{0, side}, {1, channel}}, bands,
            {Value(3, first), Value16(4, uint16_t(first + 2)), Value(6, uint16_t(first + 4)),
             Value(7, uint16_t(first + 5))}};
}

// Side, channel, ratio, attack, release (low, high), threshold.
CommandRow Compressor(uint8_t channel, uint16_t at)
{
    return {0x30, {{0, kOutputs}, {1, channel}}, 0,
            {Value(2, at), Value(3, uint16_t(at + 1)), Value16(4, uint16_t(at + 2)), Value(6, uint16_t(at + 4))}};
}

// Side, channel, frequency index (low, high), slope type. The reverb's
// filters (1, 4) take no slope.
CommandRow CutFilter(uint8_t code, uint8_t side, uint8_t channel, uint16_t slope, uint16_t freq)
{
    return {code, {{0, side}, {1, channel}}, 0, {Value16(2, freq), Value(4, slope)}};
}
CommandRow ReverbCut(uint8_t code, uint16_t freq)
{
    return {code, {{0, kOutputs}, {1, 4}}, 0, {Value16(2, freq)}};
}

CommandRow Mute(uint8_t side, uint8_t channel, uint8_t bit)
{
    return {0x35, {{0, side}, {1, channel}}, 0, {{2, Put::Bit, kMuteBits, bit}}};
}

// A command with one index byte, then the value.
CommandRow IndexValue(uint8_t code, uint8_t index, uint16_t to)
{
    return {code, {{0, index}}, 0, {Value(1, to)}};
}

// A command whose whole payload is one value.
CommandRow Single(uint8_t code, uint16_t to)
{
    return {code, {}, 0, {Value(0, to)}};
}

// Crossover bands: first value, frequency index (low, high), second value,
// band selector.
CommandRow Crossover(uint8_t selector, std::vector<Store> stores)
{
    return {0x6F, {{4, selector}}, 0, std::move(stores)};
}

std::vector<CommandRow> MakeCommandRows()
{
    std::vector<CommandRow> rows = {
        Single(0x2B, kMusicInput), // 0 Auto, 1 DVD, 2 TV, 3 AUX, 4 BGM
        Compressor(0, kOut1Comp),
        Compressor(1, kOut2Comp),
        Compressor(2, kOut3Comp),
        Compressor(3, kOut4Comp),
        CutFilter(0x31, kOutputs, 2, kOut3HighCutSlope, kOut3HighCutFreq), // high cut
        ReverbCut(0x31, kRvbHighCut),
        CutFilter(0x32, kInputs, 0, kInALowCutSlope, kInALowCutFreq), // low cut
        CutFilter(0x32, kInputs, 1, kInBLowCutSlope, kInBLowCutFreq),
        CutFilter(0x32, kOutputs, 2, kOut3LowCutSlope, kOut3LowCutFreq),
        ReverbCut(0x32, kRvbLowCut),
        Equaliser(kInputs, 0, kInAEq, 11),
        Equaliser(kInputs, 1, kInBEq, 7),
        Equaliser(kOutputs, 0, kOut1Eq, 8),
        Equaliser(kOutputs, 1, kOut2Eq, 5),
        Equaliser(kOutputs, 2, kOut3Eq, 5),
        Equaliser(kOutputs, 3, kOut4Eq, 5),
        Equaliser(kOutputs, 4, kOut5Eq, 5),
        ChannelValue(0x34, kInputs, 0, kInALevel), // levels
        ChannelValue(0x34, kInputs, 1, kInBLevel),
        ChannelValue(0x34, kOutputs, 0, kOut1Level),
        ChannelValue(0x34, kOutputs, 1, kOut2Level),
        ChannelValue(0x34, kOutputs, 2, kOut3Level),
        ChannelValue(0x34, kOutputs, 3, kOut4Level),
        Mute(kInputs, 0, 1),
        Mute(kInputs, 1, 2),
        Mute(kOutputs, 0, 3),
        Mute(kOutputs, 1, 4),
        Mute(kOutputs, 2, 5),
        Mute(kOutputs, 3, 6),
        Mute(kOutputs, 9, 0), // all outputs
        IndexValue(0x36, 0, kInAPolarity), // polarities
        IndexValue(0x36, 1, kEchoPolarity),
        IndexValue(0x36, 2, kRvbPolarity),
        IndexValue(0x36, 3, kOut1Polarity),
        IndexValue(0x36, 4, kOut2Polarity),
        IndexValue(0x36, 5, kOut3Polarity),
        IndexValue(0x36, 6, kOut4Polarity),
        ChannelValue(0x37, kInputs, 0, kInALimit), // limiters
        ChannelValue(0x37, kInputs, 1, kInBLimit),
        ChannelValue(0x37, kOutputs, 4, kOut5Limit),
        // Delays: side, channel, delay (low, high).
        {0x38, {{0, kInputs}, {1, 7}}, 0, {Value16(2, kOut1DelayL)}},
        {0x38, {{0, kInputs}, {1, 8}}, 0, {Value16(2, kOut1DelayR)}},
        {0x38, {{0, kOutputs}, {1, 1}}, 0, {Value16(2, kOut2Delay)}},
        {0x38, {{0, kOutputs}, {1, 2}}, 0, {Value16(2, kOut3Delay)}},
        {0x38, {{0, kInputs}, {1, 9}}, 0, {Value16(2, kOut4DelayL)}},
        {0x38, {{0, kInputs}, {1, 10}}, 0, {Value16(2, kOut4DelayR)}},
        // Echo: delay (low, high), repeat, level, double.
        {0x3B, {}, 0, {Value16(0, kEchoDelay), Value(2, kEchoRepeat), Value(3, kEchoLevel), Value(4, kEchoDouble)}},
        Single(0x3C, kRvbLevel),
        Single(0x3D, kOut3Agc),
        ChannelValue(0x3F, kOutputs, 0, kOut1Balance), // balances
        ChannelValue(0x3F, kOutputs, 1, kOut2Balance),
        ChannelValue(0x3F, kOutputs, 2, kOut3Balance),
        ChannelValue(0x3F, kOutputs, 3, kOut4Balance),
        IndexValue(0x43, 0, kInAGate), // noise gates
        IndexValue(0x43, 1, kInBGate),
        // Second echo: delay (low, high), repeat, mode.
        {0x44, {}, 0, {Value16(0, kEchoDelay2), Value(2, kEchoRepeat2), Value(3, kEchoMode)}},
        Single(0x60, kRvbPreDelay),
        Single(0x61, kRvbTime),
        Single(0x62, kEffectLevel),
        Single(0x63, kFbt),
        ChannelValue(0x64, kOutputs, 1, kOut2Effect), // effect mixed into an output
        ChannelValue(0x64, kOutputs, 2, kOut3Effect),
        ChannelValue(0x64, kOutputs, 3, kOut4Effect),
        Single(0x66, kRvbExciter),
        IndexValue(0x68, 0, kDvdPreGain), // pre-gains
        IndexValue(0x68, 1, kBgmPreGain),
        Single(0x69, kBbeMode),
        Single(0x6B, kExciterOn),
        Crossover(0, {Value(0, kBbeLowFirst), Value16(1, kBbeLowFreq), Value(3, kBbeLowSecond)}),
        Crossover(1, {Value(0, kBbeHighFirst), Value16(1, kBbeHighFreq), Value(3, kBbeHighSecond)}),
        Crossover(2, {Value16(1, kExciterLowFreq), Value(3, kExciterLowGain)}),
        Crossover(3, {Value16(1, kExciterHighFreq), Value(3, kExciterHighGain)}),
        Crossover(4, {{0, Put::GainFirst, kBbeLowFirst}, Value16(1, kBbeLowFreq), {0, Put::GainSecond, kBbeLowSecond}}),
    };
    return rows;
}

bool Matches(const CommandRow& row, uint8_t code, std::span<const uint8_t> payload)
{
    if (row.code != code)
        return false;
    return std::all_of(row.match.begin(), row.match.end(),
                       [&](const Match& m) { return m.at < payload.size() && payload[m.at] == m.value; });
}

// The payload bytes a row reads: its matches, its band number, its stores.
std::size_t BytesRead(const CommandRow& row)
{
    std::size_t n = row.bands > 0 ? row.match.size() + 1 : 0;
    for (const Match& m : row.match)
        n = std::max<std::size_t>(n, m.at + 1u);
    for (const Store& s : row.stores)
        n = std::max<std::size_t>(n, s.from + (s.put == Put::Word ? 2u : 1u));
    return n;
}

} // namespace

const std::vector<ImageField>& ImageFields()
{
    static const std::vector<ImageField> fields = MakeImageFields();
    return fields;
}

std::size_t ImageBytes()
{
    std::size_t n = 0;
    for (const ImageField& f : ImageFields())
        n += f.word ? 2 : 1;
    return n;
}

Image Pack(std::span<const uint8_t, kRecordSize> record)
{
    Image image{};
    std::size_t i = 0;
    for (const ImageField& f : ImageFields()) {
        if (i + (f.word ? 2 : 1) > kImageSize)
            break;
        if (f.word) {
            image[i++] = record[f.record + 1];
            image[i++] = record[f.record];
        } else {
            image[i++] = record[f.record];
        }
    }
    return image;
}

void Parse(std::span<const uint8_t, kImageSize> image, std::span<uint8_t, kRecordSize> record)
{
    std::size_t i = 0;
    for (const ImageField& f : ImageFields()) {
        if (i + (f.word ? 2 : 1) > kImageSize)
            break;
        if (f.word) {
            record[f.record + 1] = image[i++];
            record[f.record] = image[i++];
        } else {
            record[f.record] = image[i++];
        }
    }
}

const std::vector<CommandRow>& CommandRows()
{
    static const std::vector<CommandRow> rows = MakeCommandRows();
    return rows;
}

const std::vector<uint8_t>& ParameterCodes()
{
    static const std::vector<uint8_t> codes = [] {
        std::vector<uint8_t> c;
        for (const CommandRow& row : CommandRows()) {
            if (std::find(c.begin(), c.end(), row.code) == c.end())
                c.push_back(row.code);
        }
        return c;
    }();
    return codes;
}

bool Apply(uint8_t code, std::span<const uint8_t> payload, std::span<uint8_t, kRecordSize> record)
{
    const auto& rows = CommandRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const CommandRow& r) { return Matches(r, code, payload); });
    if (row == rows.end() || payload.size() < BytesRead(*row))
        return false;
    uint16_t shift = 0;
    if (row->bands > 0) {
        const uint8_t band = payload[row->match.size()];
        if (band >= row->bands)
            return false;
        shift = uint16_t(kBandSize * band);
    }
    for (const Store& s : row->stores) {
        const uint8_t v = payload[s.from];
        const std::size_t to = s.to + shift;
        switch (s.put) {
        case Put::Byte:
            record[to] = v;
            break;
        case Put::Word:
            record[to] = v;
            record[to + 1] = payload[s.from + 1];
            break;
        case Put::Bit:
            record[to] = uint8_t(v != 0 ? record[to] | (1u << s.bit) : record[to] & ~(1u << s.bit));
            break;
        case Put::GainFirst:
            record[to] = uint8_t(24 + 2 * std::max(0, v - 10));
            break;
        case Put::GainSecond:
            record[to] = std::min<uint8_t>(v, 10);
            break;
        }
    }
    return true;
}

} // namespace ProcessorTables
