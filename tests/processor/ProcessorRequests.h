#pragma once
// The request frames that the editor must send, written from the command
// table of the wire layout alone: a code, then the payload bytes in the
// table's order, each one unsigned byte and a 16-bit value low byte first.
// Tests state with these the bytes they expect from the editor, so that a
// fault in the editor's command classes or framing shows as a different
// frame instead of changing the expectation with it.

#include "ProcessorFrames.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ProcessorRequests {

using ProcessorFrames::Bytes;

// Request codes of the command table.
namespace Code {
inline constexpr uint8_t kMcuReset = 0x04;
inline constexpr uint8_t kReadEeprom = 0x19;
inline constexpr uint8_t kWriteEeprom = 0x1A;
inline constexpr uint8_t kDownload = 0x25;
inline constexpr uint8_t kPassword = 0x2D;
inline constexpr uint8_t kSetLock = 0x2F;
inline constexpr uint8_t kLowPass = 0x31;
inline constexpr uint8_t kHighPass = 0x32;
inline constexpr uint8_t kEqualiser = 0x33;
inline constexpr uint8_t kGain = 0x34;
inline constexpr uint8_t kMute = 0x35;
inline constexpr uint8_t kPolarity = 0x36;
inline constexpr uint8_t kReverb = 0x3C;
inline constexpr uint8_t kBbeCrossover = 0x6F;
inline constexpr uint8_t kProbe = 0x10;
inline constexpr uint8_t kRelease = 0x11;
inline constexpr uint8_t kPoll = 0x12;
inline constexpr uint8_t kIdentify = 0x13;
inline constexpr uint8_t kCurrentPreset = 0x14;
inline constexpr uint8_t kLockStatus = 0x2C;
inline constexpr uint8_t kReset = 0x23;
inline constexpr uint8_t kReadPreset = 0x24;
inline constexpr uint8_t kReadPresetBlock = 0x28;
inline constexpr uint8_t kWorkStatus = 0x6A;
} // namespace Code

// The address every unit takes a release at.
inline constexpr uint8_t kEveryUnit = 255;

// A request of any code with the payload given.
Bytes Command(uint8_t address, uint8_t code, std::initializer_list<uint8_t> payload = {});

// One equaliser band as its command carries it.
struct EqBand {
    uint8_t gain;       // gain index
    uint16_t frequency; // frequency index
    uint8_t q;          // Q index
    uint8_t type;       // filter type
};
// Side, channel, band, gain, frequency (low, high), Q, type, bypass.
Bytes Equaliser(uint8_t address, uint8_t side, uint8_t channel, uint8_t band, EqBand values, bool bypassed = false);

// Side, channel, frequency index (low, high), slope type.
Bytes HighPass(uint8_t address, uint8_t side, uint8_t channel, uint16_t frequency, uint8_t slope);
Bytes LowPass(uint8_t address, uint8_t side, uint8_t channel, uint16_t frequency, uint8_t slope);

// The unlock request: the selector (0, the operation lock), then the
// password in 4 bytes, zero bytes after its last character.
Bytes Password(uint8_t address, uint8_t selector, std::string_view password);
// The lock set-up request: the password in 4 bytes, as above.
Bytes SetLock(uint8_t address, std::string_view password);

} // namespace ProcessorRequests
