/*
 * Describes the 500-byte record as a table of fields and derives two things from it. One is the
 * factory record, filled from each row plus the equaliser and compressor constants. The other is
 * the map from each of the 346 image bytes to the record byte it carries, which Pack and Parse
 * walk. The table, the equalisers, the factory record and the map are each built once, on first
 * use, as function statics.
 */
#include "ProcessorRecord.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ProcessorRecord {

namespace {

using enum Carry;

// The record layout, row for row: offset, width, field, how the image
// carries it, factory value.
std::vector<Field> MakeFields()
{
    // Row order is image order: the map appends each row's image bytes in turn, so moving or
    // inserting a row shifts every later image byte.
    return {
        {1, 7, "current preset name", Bytes},
        {8, 1, "InA polarity", Bytes, 0},
        {9, 1, "FBT level", Bytes, 1},
        {12, 4, "InA low-cut slope type", Slope, 3},
        {16, 4, "InA low-cut frequency index", Value, 33},
        {20, 1, "InA level", Bytes, 0},
        {22, 66, "InA equaliser", Equaliser},
        {88, 30, "Out5 equaliser", Equaliser},
        {118, 1, "Out5 effect output level", Bytes, 50},
        {119, 1, "Out5 limiter", Bytes, 100},
        {120, 1, "echo mode", Bytes, 0},
        {124, 4, "echo delay", Value, 182},
        {128, 1, "echo repeat", Bytes, 60},
        {132, 4, "second echo delay", Value, 189},
        {136, 1, "second echo repeat", Bytes, 56},
        {137, 1, "echo level", Bytes, 80},
        {138, 1, "echo double", Bytes, 20},
        {139, 1, "echo polarity", Bytes, 0},
        {140, 1, "reverb pre-delay", Bytes, 140},
        {141, 1, "reverb time", Bytes, 93},
        {142, 1, "reverb level", Bytes, 20},
        {143, 1, "reverb exciter", Bytes, 30},
        {144, 1, "reverb polarity", Bytes, 0},
        {148, 4, "reverb high-cut frequency index", Value, 278},
        {152, 4, "reverb low-cut frequency index", Value, 110},
        {156, 1, "InA limiter", Bytes, 114},
        {160, 4, "mic exciter low-band frequency index", Value, 69},
        {164, 1, "mic exciter low-band gain", Bytes, 2},
        {168, 4, "mic exciter high-band frequency index", Value, 236},
        {172, 1, "mic exciter high-band gain", Bytes, 3},
        {173, 1, "mic exciter on", Bytes, 1},
        {176, 1, "InA noise gate", Bytes, 0},
        {180, 4, "InB low-cut slope type", Slope, 0},
        {184, 4, "InB low-cut frequency index", Value, 0},
        {188, 1, "InB level", Bytes, 0},
        {190, 42, "InB equaliser", Equaliser},
        {232, 1, "InB limiter", Bytes, 114},
        {236, 1, "BBE low band, first value", Bytes, 24},
        {240, 4, "BBE low band, frequency index", Value, 49},
        {244, 1, "BBE low band, second value", Bytes, 10},
        {245, 1, "BBE high band, first value", Bytes, 29},
        {248, 4, "BBE high band, frequency index", Value, 260},
        {252, 1, "BBE high band, second value", Bytes, 2},
        {253, 1, "BBE mode", Bytes, 0},
        {256, 1, "InB noise gate", Bytes, 1},
        {260, 1, "Out1 balance", Bytes, 100},
        {262, 48, "Out1 equaliser", Equaliser},
        {310, 1, "Out1 level", Bytes, 90},
        {312, 4, "Out1 left delay", Value, 0},
        {316, 4, "Out1 right delay", Value, 0},
        {320, 1, "Out1 polarity", Bytes, 0},
        {322, 6, "Out1 compressor", Compressor},
        {328, 1, "Out2 balance", Bytes, 100},
        {329, 1, "Out2 effect mixed in", Bytes, 1},
        {330, 30, "Out2 equaliser", Equaliser},
        {360, 1, "Out2 level", Bytes, 90},
        {364, 4, "Out2 delay", Value, 0},
        {368, 1, "Out2 polarity", Bytes, 0},
        {370, 6, "Out2 compressor", Compressor},
        {376, 30, "Out3 equaliser", Equaliser},
        {408, 4, "Out3 low-cut slope type", Slope, 10},
        {412, 4, "Out3 low-cut frequency index", Value, 0},
        {416, 4, "Out3 high-cut slope type", Slope, 10},
        {420, 4, "Out3 high-cut frequency index", Value, 71},
        {424, 1, "Out3 AGC threshold", Bytes, 0},
        {425, 1, "Out3 level", Bytes, 90},
        {426, 1, "Out3 balance", Bytes, 0},
        {427, 1, "Out3 effect mixed in", Bytes, 0},
        {428, 4, "Out3 delay", Value, 0},
        {432, 1, "Out3 polarity", Bytes, 0},
        {434, 6, "Out3 compressor", Compressor},
        {440, 1, "Out4 balance", Bytes, 100},
        {441, 1, "Out4 effect mixed in", Bytes, 1},
        {442, 30, "Out4 equaliser", Equaliser},
        {472, 1, "Out4 level", Bytes, 90},
        {476, 4, "Out4 left delay", Value, 0},
        {480, 4, "Out4 right delay", Value, 0},
        {484, 1, "Out4 polarity", Bytes, 0},
        {486, 6, "Out4 compressor", Compressor},
        {492, 1, "music input selection", Bytes, 0},
        {493, 1, "mute bits", Bytes, 0},
        {494, 1, "DVD pre-gain", Bytes, 90},
        {495, 1, "BGM pre-gain", Bytes, 90},
        {496, 1, "working status", NotCarried, 0},
    };
}

// The factory equalisers: every band's gain index is 24 (0 dB) but for
// Out5 band 1; one Q index and type for the whole channel unless each band
// has its own.
struct FactoryEqualiser {
    std::string_view field;
    std::vector<uint16_t> frequency;
    // Each band has one frequency; q and type hold either one entry for every band or one entry
    // per band.
    std::vector<uint8_t> q;
    std::vector<uint8_t> type;
};
// Made on first use, so that a test's own tables made before main() can
// read the factory record whatever the order of their making.
const std::vector<FactoryEqualiser>& Equalisers()
{
    // Each list needs as many frequencies as the field has 6-byte bands: InA's 66 bytes give 11
    // bands, and .at throws on a shorter list.
    static const std::vector<FactoryEqualiser> equalisers = {
        {"InA equaliser", {52, 78, 104, 131, 154, 174, 192, 213, 238, 263, 289}, {32}, {0}},
        {"InB equaliser", {48, 91, 131, 174, 206, 249, 289}, {25}, {0}},
        {"Out1 equaliser", {11, 48, 91, 131, 174, 206, 249, 289}, {25}, {0}},
        {"Out2 equaliser", {61, 122, 170, 213, 278}, {22}, {0}},
        {"Out3 equaliser", {19, 31, 41, 49, 61}, {40}, {0}},
        {"Out4 equaliser", {61, 122, 170, 213, 278}, {22}, {0}},
        {"Out5 equaliser", {44, 101, 170, 213, 269}, {10, 6, 0, 10, 10}, {3, 0, 0, 0, 4}},
    };
    return equalisers;
}

constexpr uint8_t kFlatGain = 24;
constexpr uint8_t kOut5BandOneGain = 27;

// Every compressor's factory block: ratio index, attack, release, threshold
// code.
constexpr uint8_t kRatio = 7, kAttack = 49, kThreshold = 220;
constexpr uint16_t kRelease = 499;

// Seven characters, the preset name's width.
constexpr std::string_view kFactoryName = "KTV1   ";

// Little-endian, as the record holds it: 499 (0x1F3) puts F3 at `at` and 01 after it.
void Put16(Record& r, std::size_t at, uint16_t v)
{
    r[at] = uint8_t(v & 0xFF);
    r[at + 1] = uint8_t(v >> 8);
}

Record MakeFactory()
{
    // Zeroed first, so the gaps, byte 0, the upper halves of 32-bit fields and every byte that no
    // branch writes stay 0.
    Record r{};
    for (const Field& f : Fields()) {
        // The wider Bytes row (the preset name) and the equalisers are left to the steps after
        // this loop.
        if (f.carry == Bytes && f.width == 1)
            r[f.offset] = uint8_t(f.factory);
        else if (f.carry == Value || f.carry == Slope)
            Put16(r, f.offset, f.factory);
        else if (f.carry == NotCarried)
            r[f.offset] = uint8_t(f.factory);
        else if (f.carry == Compressor) {
            // This writes bytes 0 to 4 of the block; byte 5 stays 0.
            r[f.offset] = kRatio;
            r[f.offset + 1] = kAttack;
            Put16(r, f.offset + 2, kRelease);
            r[f.offset + 4] = kThreshold;
        }
    }
    const Field& name = At("current preset name");
    std::copy(kFactoryName.begin(), kFactoryName.end(), r.begin() + name.offset);
    for (const FactoryEqualiser& eq : Equalisers()) {
        const Field& f = At(eq.field);
        for (std::size_t b = 0; b < f.width / kBandSize; ++b) {
            const std::size_t at = f.offset + kBandSize * b;
            // More than one Q entry marks a per-band table, and type is then indexed per band too;
            // of the seven equalisers, only Out5 has one.
            const bool ownQ = eq.q.size() > 1;
            // b counts from 0, so this raises Out5's second band to 27.
            r[at] = eq.field == "Out5 equaliser" && b == 1 ? kOut5BandOneGain : kFlatGain;
            Put16(r, at + 2, eq.frequency.at(b));
            r[at + 4] = ownQ ? eq.q.at(b) : eq.q[0];
            r[at + 5] = ownQ ? eq.type.at(b) : eq.type[0];
        }
    }
    return r;
}

// Appends, row by row, the record offset that each image byte comes from. A Value at 124 holding
// 182 (B6 00 in the record) is listed as 125 then 124, so the image carries 00 B6. Equaliser bands
// skip their second byte and compressors skip their sixth. `carried` gets the full count, but only
// the first 346 entries are kept; if there are fewer, the rest stay 0 and point at record byte 0.
std::array<uint16_t, kImageSize> MakeImageSource(std::size_t& carried)
{
    std::vector<uint16_t> source;
    const auto put = [&](std::size_t at) { source.push_back(uint16_t(at)); };
    for (const Field& f : Fields()) {
        const std::size_t at = f.offset;
        switch (f.carry) {
        case Bytes:
            for (std::size_t i = 0; i < f.width; ++i)
                put(at + i);
            break;
        case Value:
            put(at + 1);
            put(at);
            break;
        case Slope:
            put(at);
            break;
        case Equaliser:
            for (std::size_t b = at; b < at + f.width; b += kBandSize) {
                put(b);     // gain index
                put(b + 3); // frequency index, high byte
                put(b + 2);
                put(b + 4); // Q index
                put(b + 5); // type
            }
            break;
        case Compressor:
            put(at);     // ratio
            put(at + 1); // attack
            put(at + 3); // release, high byte
            put(at + 2);
            put(at + 4); // threshold
            break;
        case NotCarried:
            break;
        }
    }
    carried = source.size();
    std::array<uint16_t, kImageSize> out{};
    std::copy_n(source.begin(), std::min(source.size(), out.size()), out.begin());
    return out;
}

// carried is declared first, so it is set to 0 before source's initializer writes the count
// through the reference; swapping the two would let 0 overwrite the count.
struct ImageMap {
    std::size_t carried = 0;
    std::array<uint16_t, kImageSize> source = MakeImageSource(carried);
};

// A function static, built on first call, like the other tables here.
const ImageMap& TheImageMap()
{
    static const ImageMap map;
    return map;
}

} // namespace

const std::vector<Field>& Fields()
{
    static const std::vector<Field> fields = MakeFields();
    return fields;
}

const Field& At(std::string_view name)
{
    const std::vector<Field>& fields = Fields();
    // A linear search by exact name that takes the first match; a misspelt name throws rather than
    // returning some row.
    const auto f = std::find_if(fields.begin(), fields.end(), [&](const Field& r) { return r.name == name; });
    if (f == fields.end())
        throw std::logic_error("no record field named \"" + std::string(name) + "\"");
    return *f;
}

const Record& Factory()
{
    static const Record record = MakeFactory();
    return record;
}

const std::array<uint16_t, kImageSize>& ImageSource()
{
    return TheImageMap().source;
}

// Equals kImageSize when the rows fill the image exactly; a test can compare the two to catch a
// table that is too long or too short.
std::size_t CarriedBytes()
{
    return TheImageMap().carried;
}

Image Pack(std::span<const uint8_t, kRecordSize> record)
{
    Image image{};
    const auto& source = ImageSource();
    // Each image byte is read from the record byte the map names, so 16-bit values come out high
    // byte first.
    for (std::size_t i = 0; i < kImageSize; ++i)
        image[i] = record[source[i]];
    return image;
}

void Parse(std::span<const uint8_t, kImageSize> image, std::span<uint8_t, kRecordSize> record)
{
    const auto& source = ImageSource();
    // Only the record bytes the map names are written; the rest keep what the record held.
    for (std::size_t i = 0; i < kImageSize; ++i)
        record[source[i]] = image[i];
}

} // namespace ProcessorRecord
