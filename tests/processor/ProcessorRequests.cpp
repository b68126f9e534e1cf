/*
 * Builds the request frames a test expects from the editor. Each builder lays its arguments out as
 * payload bytes in the command table's order and passes them, with the address and code, to
 * ProcessorFrames::Request for framing. A 16-bit index goes low byte first, and a password is cut
 * or padded with zero bytes to exactly four.
 */
#include "ProcessorRequests.h"

#include <algorithm>
#include <array>

namespace ProcessorRequests {

namespace {

// Splits a 16-bit index for the wire, low byte first: 0x01F4 (500) gives F4 from Low, then 01 from
// High.
uint8_t Low(uint16_t v) { return uint8_t(v & 0xFF); }
uint8_t High(uint16_t v) { return uint8_t(v >> 8); }

// A password's 4 bytes: its characters, then zero bytes.
std::array<uint8_t, 4> PasswordBytes(std::string_view password)
{
    // Value-initialised to zeros, so a password shorter than four characters leaves zero bytes
    // after it, and a longer one is cut to its first four.
    std::array<uint8_t, 4> bytes{};
    std::copy_n(password.begin(), std::min(password.size(), bytes.size()), bytes.begin());
    return bytes;
}

} // namespace

Bytes Command(uint8_t address, uint8_t code, std::initializer_list<uint8_t> payload)
{
    // The list's backing array lives until the call returns, so the span stays valid while Request
    // reads it.
    return ProcessorFrames::Request(address, code, std::span<const uint8_t>(payload.begin(), payload.size()));
}

Bytes Equaliser(uint8_t address, uint8_t side, uint8_t channel, uint8_t band, EqBand values, bool bypassed)
{
    return Command(address, Code::kEqualiser,
                   {side, channel, band, values.gain, Low(values.frequency), High(values.frequency), values.q,
                    values.type, uint8_t(bypassed ? 1 : 0)});
}

Bytes HighPass(uint8_t address, uint8_t side, uint8_t channel, uint16_t frequency, uint8_t slope)
{
    return Command(address, Code::kHighPass, {side, channel, Low(frequency), High(frequency), slope});
}

Bytes LowPass(uint8_t address, uint8_t side, uint8_t channel, uint16_t frequency, uint8_t slope)
{
    return Command(address, Code::kLowPass, {side, channel, Low(frequency), High(frequency), slope});
}

Bytes Password(uint8_t address, uint8_t selector, std::string_view password)
{
    const std::array<uint8_t, 4> p = PasswordBytes(password);
    return Command(address, Code::kPassword, {selector, p[0], p[1], p[2], p[3]});
}

Bytes SetLock(uint8_t address, std::string_view password)
{
    const std::array<uint8_t, 4> p = PasswordBytes(password);
    return Command(address, Code::kSetLock, {p[0], p[1], p[2], p[3]});
}

} // namespace ProcessorRequests
