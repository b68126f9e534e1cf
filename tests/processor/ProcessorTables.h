#pragma once
// How the emulated processor files what it is sent, written from the wire
// layout of the parameter commands and the layout of the processor's
// 500-byte parameter record, apart from the editor's model: each command
// row names the payload bytes it takes and the record bytes they go to,
// and the 346-byte parameter image is the record without its gaps, 16-bit
// values high byte first. Because the emulator keeps its parameter set with
// these tables, a wrong offset in the editor shows as a difference between
// what the processor holds and what the editor saves.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ProcessorTables {

inline constexpr std::size_t kRecordSize = 500;
inline constexpr std::size_t kImageSize = 346;

using Record = std::array<uint8_t, kRecordSize>;
using Image = std::array<uint8_t, kImageSize>;

// One field of the image, in image order: where it lies in the record, and
// whether it is one byte or a 16-bit value (two image bytes, high first;
// two record bytes, low first, the low half of a 32-bit field).
struct ImageField {
    uint16_t record;
    bool word;
};
const std::vector<ImageField>& ImageFields();
// The image bytes that the fields take: kImageSize when the table is whole.
std::size_t ImageBytes();

// The image of a record, and a record's carried fields from an image (the
// gaps, the upper halves of 32-bit fields and the working status are left
// as the record holds them).
Image Pack(std::span<const uint8_t, kRecordSize> record);
void Parse(std::span<const uint8_t, kImageSize> image, std::span<uint8_t, kRecordSize> record);

// What one payload byte (or, for a word, the two from it, low first) does
// to the record.
enum class Put : uint8_t {
    Byte,      // the byte as sent
    Word,      // a 16-bit value into two record bytes, low first
    Bit,       // bit `bit` of the record byte, set for a nonzero byte
    // The BBE low band's gain g (0-20) as its sliders send it, kept as the
    // pair that its other command sends: 24 + 2 * max(0, g - 10), then
    // min(g, 10).
    GainFirst,
    GainSecond,
};

struct Store {
    uint8_t from; // payload byte
    Put put;
    uint16_t to;  // record byte (of band 0, in a row with bands)
    uint8_t bit = 0;
};

// Payload byte `at` must hold `value` for a row to apply.
struct Match {
    uint8_t at;
    uint8_t value;
};

// One parameter command for one target: the code, the payload bytes that
// name the target (side and channel, an index, a selector), and where the
// values go. A row with bands takes the byte after its matches as the band
// number, 0 to bands - 1, each band 6 record bytes on from the last.
struct CommandRow {
    uint8_t code;
    std::vector<Match> match;
    uint8_t bands;
    std::vector<Store> stores;
};
const std::vector<CommandRow>& CommandRows();

// The codes of the parameter commands, each once.
const std::vector<uint8_t>& ParameterCodes();

// Files one parameter command into the record. False when no row takes it:
// an unknown code or target, a band beyond the channel's, or a payload too
// short for its row; the record is then left alone.
bool Apply(uint8_t code, std::span<const uint8_t> payload, std::span<uint8_t, kRecordSize> record);

} // namespace ProcessorTables
