/*
 * Builds the table that turns parameter commands into record writes, and applies it. Each
 * CommandRow pairs a code with payload bytes that must match (side, channel, index or selector)
 * and a list of Stores. Each Store copies payload bytes to a record offset that is looked up by
 * field name from ProcessorRecord. Apply takes the first row whose code and matches fit, checks
 * that the payload is long enough and that any band number is in range, shifts banded rows by
 * kBandSize per band, then performs the writes. The table and its list of distinct codes are each
 * built once, on first use.
 */
#include "ProcessorTables.h"

#include <algorithm>
#include <string_view>

namespace ProcessorTables {

namespace {

using ProcessorRecord::At;
using ProcessorRecord::kBandSize;

// The record offset of a field of the record layout.
uint16_t Offset(std::string_view field)
{
    return At(field).offset;
}

// These are the values of the side byte, payload byte 0, in the channel commands.
constexpr uint8_t kInputs = 0, kOutputs = 1;

// The payload of the one-value commands: the value, after the target.
Store Value(uint8_t from, std::string_view field) { return {from, Put::Byte, Offset(field)}; }
// A word store reads payload bytes from and from + 1 and writes them to record bytes to and to +
// 1, low byte first.
Store Value16(uint8_t from, std::string_view field) { return {from, Put::Word, Offset(field)}; }

// A command for one (side, channel) whose third payload byte is the value.
CommandRow ChannelValue(uint8_t code, uint8_t side, uint8_t channel, std::string_view field)
{
    // Bytes 0 and 1 pick the channel: for Out1 level, the payload {1, 0, 40} stores 40 in the
    // field's record byte.
    return {code, {{0, side}, {1, channel}}, 0, {Value(2, field)}};
}

// Side, channel, band, gain index, frequency index (low, high), Q index,
// filter type, bypass. The bypass is not kept: a bypassed band comes flat.
// The field's width gives the channel's bands.
CommandRow Equaliser(uint8_t side, uint8_t channel, std::string_view field)
{
    // The band count is the field's width divided by kBandSize. The stores are placed relative to
    // band 0: gain at +0, the frequency word at +2 and +3, Q at +4 and type at +5. Apply adds band
    // * kBandSize to each. No store reads byte 8 (the bypass), so BytesRead asks for only 8
    // payload bytes.
    const uint16_t band = Offset(field);
    return {0x33, {{0, side}, {1, channel}}, uint8_t(At(field).width / kBandSize),
            {{3, Put::Byte, band}, {4, Put::Word, uint16_t(band + 2)}, {6, Put::Byte, uint16_t(band + 4)},
             {7, Put::Byte, uint16_t(band + 5)}}};
}

// Side, channel, ratio, attack, release (low, high), threshold.
CommandRow Compressor(uint8_t channel, std::string_view field)
{
    // Every compressor row matches the output side. Payload bytes 2, 3, 4-5 and 6 go to the
    // field's offset +0, +1, +2-3 (the release word) and +4.
    const uint16_t at = Offset(field);
    return {0x30, {{0, kOutputs}, {1, channel}}, 0,
            {{2, Put::Byte, at}, {3, Put::Byte, uint16_t(at + 1)}, {4, Put::Word, uint16_t(at + 2)},
             {6, Put::Byte, uint16_t(at + 4)}}};
}

// Side, channel, frequency index (low, high), slope type. The reverb's
// filters (1, 4) take no slope.
CommandRow CutFilter(uint8_t code, uint8_t side, uint8_t channel, std::string_view slope, std::string_view frequency)
{
    // The frequency word comes from payload bytes 2-3 and the slope from byte 4.
    return {code, {{0, side}, {1, channel}}, 0, {Value16(2, frequency), Value(4, slope)}};
}
CommandRow ReverbCut(uint8_t code, std::string_view frequency)
{
    // The reverb filters are addressed as output channel 4 and store only the frequency word; a
    // slope byte sent after it is read by no store.
    return {code, {{0, kOutputs}, {1, 4}}, 0, {Value16(2, frequency)}};
}

CommandRow Mute(uint8_t side, uint8_t channel, uint8_t bit)
{
    // A nonzero payload byte 2 sets the target's bit in the shared mute byte and zero clears it;
    // the bits of other channels stay as they were.
    return {0x35, {{0, side}, {1, channel}}, 0, {{2, Put::Bit, Offset("mute bits"), bit}}};
}

// A command with one index byte, then the value.
CommandRow IndexValue(uint8_t code, uint8_t index, std::string_view field)
{
    return {code, {{0, index}}, 0, {Value(1, field)}};
}

// A command whose whole payload is one value.
CommandRow Single(uint8_t code, std::string_view field)
{
    return {code, {}, 0, {Value(0, field)}};
}

// Crossover bands: first value, frequency index (low, high), second value,
// band selector.
CommandRow Crossover(uint8_t selector, std::vector<Store> stores)
{
    // The selector is payload byte 4, after the values, so it is a match rather than a leading
    // byte. Selectors 2 and 3 leave byte 0 unread.
    return {0x6F, {{4, selector}}, 0, std::move(stores)};
}

// Side, channel, delay (low, high).
CommandRow Delay(uint8_t side, uint8_t channel, std::string_view field)
{
    // In the rows below, the left and right delays of Out1 and Out4 are addressed on the input
    // side, as channels 7 to 10.
    return {0x38, {{0, side}, {1, channel}}, 0, {Value16(2, field)}};
}

std::vector<CommandRow> MakeCommandRows()
{
    // Order matters here. Apply takes the first row that matches, and ParameterCodes lists codes
    // in the order they first appear. Rows that share a code differ only in their matches: the two
    // 0x31 rows, for example, match channel 2 or channel 4.
    return {
        Single(0x2B, "music input selection"), // 0 Auto, 1 DVD, 2 TV, 3 AUX, 4 BGM
        Compressor(0, "Out1 compressor"),
        Compressor(1, "Out2 compressor"),
        Compressor(2, "Out3 compressor"),
        Compressor(3, "Out4 compressor"),
        CutFilter(0x31, kOutputs, 2, "Out3 high-cut slope type", "Out3 high-cut frequency index"), // high cut
        ReverbCut(0x31, "reverb high-cut frequency index"),
        CutFilter(0x32, kInputs, 0, "InA low-cut slope type", "InA low-cut frequency index"), // low cut
        CutFilter(0x32, kInputs, 1, "InB low-cut slope type", "InB low-cut frequency index"),
        CutFilter(0x32, kOutputs, 2, "Out3 low-cut slope type", "Out3 low-cut frequency index"),
        ReverbCut(0x32, "reverb low-cut frequency index"),
        Equaliser(kInputs, 0, "InA equaliser"),
        Equaliser(kInputs, 1, "InB equaliser"),
        Equaliser(kOutputs, 0, "Out1 equaliser"),
        Equaliser(kOutputs, 1, "Out2 equaliser"),
        Equaliser(kOutputs, 2, "Out3 equaliser"),
        Equaliser(kOutputs, 3, "Out4 equaliser"),
        Equaliser(kOutputs, 4, "Out5 equaliser"),
        ChannelValue(0x34, kInputs, 0, "InA level"), // levels
        ChannelValue(0x34, kInputs, 1, "InB level"),
        ChannelValue(0x34, kOutputs, 0, "Out1 level"),
        ChannelValue(0x34, kOutputs, 1, "Out2 level"),
        ChannelValue(0x34, kOutputs, 2, "Out3 level"),
        ChannelValue(0x34, kOutputs, 3, "Out4 level"),
        // Mutes: bit 0 all outputs, bit 1 InA, bit 2 InB, bits 3-6 Out1-Out4.
        Mute(kInputs, 0, 1),
        Mute(kInputs, 1, 2),
        Mute(kOutputs, 0, 3),
        Mute(kOutputs, 1, 4),
        Mute(kOutputs, 2, 5),
        Mute(kOutputs, 3, 6),
        Mute(kOutputs, 9, 0),
        IndexValue(0x36, 0, "InA polarity"), // polarities
        IndexValue(0x36, 1, "echo polarity"),
        IndexValue(0x36, 2, "reverb polarity"),
        IndexValue(0x36, 3, "Out1 polarity"),
        IndexValue(0x36, 4, "Out2 polarity"),
        IndexValue(0x36, 5, "Out3 polarity"),
        IndexValue(0x36, 6, "Out4 polarity"),
        ChannelValue(0x37, kInputs, 0, "InA limiter"), // limiters
        ChannelValue(0x37, kInputs, 1, "InB limiter"),
        ChannelValue(0x37, kOutputs, 4, "Out5 limiter"),
        Delay(kInputs, 7, "Out1 left delay"),
        Delay(kInputs, 8, "Out1 right delay"),
        Delay(kOutputs, 1, "Out2 delay"),
        Delay(kOutputs, 2, "Out3 delay"),
        Delay(kInputs, 9, "Out4 left delay"),
        Delay(kInputs, 10, "Out4 right delay"),
        // Echo: delay (low, high), repeat, level, double.
        {0x3B, {}, 0, {Value16(0, "echo delay"), Value(2, "echo repeat"), Value(3, "echo level"),
                       Value(4, "echo double")}},
        Single(0x3C, "reverb level"),
        Single(0x3D, "Out3 AGC threshold"),
        ChannelValue(0x3F, kOutputs, 0, "Out1 balance"), // balances
        ChannelValue(0x3F, kOutputs, 1, "Out2 balance"),
        ChannelValue(0x3F, kOutputs, 2, "Out3 balance"),
        ChannelValue(0x3F, kOutputs, 3, "Out4 balance"),
        IndexValue(0x43, 0, "InA noise gate"),
        IndexValue(0x43, 1, "InB noise gate"),
        // Second echo: delay (low, high), repeat, mode.
        {0x44, {}, 0, {Value16(0, "second echo delay"), Value(2, "second echo repeat"), Value(3, "echo mode")}},
        Single(0x60, "reverb pre-delay"),
        Single(0x61, "reverb time"),
        Single(0x62, "Out5 effect output level"),
        Single(0x63, "FBT level"),
        ChannelValue(0x64, kOutputs, 1, "Out2 effect mixed in"),
        ChannelValue(0x64, kOutputs, 2, "Out3 effect mixed in"),
        ChannelValue(0x64, kOutputs, 3, "Out4 effect mixed in"),
        Single(0x66, "reverb exciter"),
        IndexValue(0x68, 0, "DVD pre-gain"),
        IndexValue(0x68, 1, "BGM pre-gain"),
        Single(0x69, "BBE mode"),
        Single(0x6B, "mic exciter on"),
        Crossover(0, {Value(0, "BBE low band, first value"), Value16(1, "BBE low band, frequency index"),
                      Value(3, "BBE low band, second value")}),
        Crossover(1, {Value(0, "BBE high band, first value"), Value16(1, "BBE high band, frequency index"),
                      Value(3, "BBE high band, second value")}),
        Crossover(2, {Value16(1, "mic exciter low-band frequency index"), Value(3, "mic exciter low-band gain")}),
        Crossover(3, {Value16(1, "mic exciter high-band frequency index"), Value(3, "mic exciter high-band gain")}),
        Crossover(4, {{0, Put::GainFirst, Offset("BBE low band, first value")},
                      Value16(1, "BBE low band, frequency index"),
                      {0, Put::GainSecond, Offset("BBE low band, second value")}}),
    };
}

// A row applies when the code matches and every match byte lies inside the payload and holds its
// value; a row with no matches takes any payload of its code.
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
    // A banded row also reads the band byte right after its matches: with two matches, byte 2 is
    // the band, so the payload needs at least three bytes.
    std::size_t n = row.bands > 0 ? row.match.size() + 1 : 0;
    for (const Match& m : row.match)
        n = std::max<std::size_t>(n, m.at + 1u);
    for (const Store& s : row.stores)
        n = std::max<std::size_t>(n, s.from + (s.put == Put::Word ? 2u : 1u));
    return n;
}

} // namespace

const std::vector<CommandRow>& CommandRows()
{
    // Built on the first call; each later call returns this same vector.
    static const std::vector<CommandRow> rows = MakeCommandRows();
    return rows;
}

const std::vector<uint8_t>& ParameterCodes()
{
    // Codes are collected in table order with duplicates skipped, so the several 0x34 rows give a
    // single entry.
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
    // A payload that is too short is refused before any write, so the record is never left half
    // changed.
    if (row == rows.end() || payload.size() < BytesRead(*row))
        return false;
    uint16_t shift = 0;
    if (row->bands > 0) {
        // The band byte sits right after the match bytes; for the equaliser rows that is payload
        // byte 2.
        const uint8_t band = payload[row->match.size()];
        if (band >= row->bands)
            return false;
        // For band 3, every store of the row lands 3 * kBandSize record bytes past its band-0
        // offset.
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
            // Only the row's bit changes: bit 0 with a nonzero value turns a byte of 0x48 into
            // 0x49.
            record[to] = uint8_t(v != 0 ? record[to] | (1u << s.bit) : record[to] & ~(1u << s.bit));
            break;
        case Put::GainFirst:
            // Both gain stores of selector 4 read payload byte 0, so one gain value fills two
            // fields. v is promoted to int, so v - 10 can go negative before max clamps it: g = 14
            // gives 24 + 2 * 4 = 32, and any g up to 10 gives 24.
            record[to] = uint8_t(24 + 2 * std::max(0, v - 10));
            break;
        case Put::GainSecond:
            // The second field keeps the gain only up to 10: g = 14 stores 10, and g = 7 stores 7.
            record[to] = std::min<uint8_t>(v, 10);
            break;
        }
    }
    return true;
}

} // namespace ProcessorTables
