#pragma once
// The processor's 500-byte parameter record and its 346-byte image, written
// from the record and image layouts alone: one row per record field with
// its offset, width, name, how the image carries it and its factory value.
// The test processor keeps its parameter set with this table and makes its
// factory set from it, apart from the editor's model and defaults, so that
// a wrong offset or default in the editor shows as a difference between
// what the processor holds and what the editor has.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ProcessorRecord {

inline constexpr std::size_t kRecordSize = 500;
inline constexpr std::size_t kImageSize = 346;

using Record = std::array<uint8_t, kRecordSize>;
using Image = std::array<uint8_t, kImageSize>;

// How the image carries a record field. Record fields of 16 and 32 bits
// are little-endian; the image carries 16-bit values high byte first.
enum class Carry : uint8_t {
    Bytes,      // every byte as it is (a one-byte field, the preset name)
    Value,      // a 16- or 32-bit field: its low 16 bits, high byte first
    Slope,      // a 32-bit slope type: its low byte
    Equaliser,  // bands of 6 record bytes (gain index, a byte not carried,
                // 16-bit frequency index, Q index, type), 5 image bytes each:
                // gain, frequency high, frequency low, Q, type
    Compressor, // 6 record bytes (ratio, attack, 16-bit release, threshold,
                // a byte not carried), 5 image bytes: ratio, attack, release
                // high, release low, threshold
    NotCarried,
};

struct Field {
    uint16_t offset;
    uint16_t width;
    std::string_view name;
    Carry carry;
    // The factory value of a one-value field; equalisers and compressors
    // take theirs from their own tables, the preset name is "KTV1   ".
    uint16_t factory = 0;
};

// Every field of the record in offset order; the gaps (and byte 0, which
// nothing reads) have no row and stay 0.
const std::vector<Field>& Fields();
// The field of this name; a name the table lacks is a fault of the
// tables that use it (std::logic_error).
const Field& At(std::string_view name);

inline constexpr std::size_t kBandSize = 6;

// The factory parameter record.
const Record& Factory();

// For each image byte, the record byte it carries.
const std::array<uint16_t, kImageSize>& ImageSource();
// The bytes that the carried fields take: kImageSize when the table is
// whole.
std::size_t CarriedBytes();

// The image of a record, and a record's carried bytes from an image (the
// gaps, the upper halves of 32-bit fields and the working status are left
// as the record holds them).
Image Pack(std::span<const uint8_t, kRecordSize> record);
void Parse(std::span<const uint8_t, kImageSize> image, std::span<uint8_t, kRecordSize> record);

} // namespace ProcessorRecord
