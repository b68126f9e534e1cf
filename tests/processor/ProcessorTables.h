#pragma once
// How the test processor files the parameter commands it is sent, written
// from the wire layout of the commands alone: each row names the payload
// bytes it takes and the record field (by its name in the record layout,
// ProcessorRecord) they go to.

#include "ProcessorRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ProcessorTables {

using ProcessorRecord::kRecordSize;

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
