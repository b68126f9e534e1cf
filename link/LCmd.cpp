/*
 * Parses and builds the frames of one command. The framed constructor checks the length byte and
 * both markers through FrameLayout before it takes the address, code and payload. BuildFrame
 * writes the request layout, closed by a checksum that XORs every byte before it. The Append
 * helpers let command classes grow the payload while keeping it within MaxPayload, so the length
 * byte (payload + 1) always fits.
 */
#include "link/LCmd.h"

#include "link/FrameLayout.h"

#include <stdexcept>

namespace FL = FrameLayout;

LCmd::LCmd(uint8_t address, uint8_t code) : FAddress(address), FCode(code) {}

LCmd::LCmd(const BSTM& bytes, bool framed) : LCmd(std::span<const uint8_t>(bytes), framed) {}

LCmd::LCmd(std::span<const uint8_t> bytes, bool framed)
{
    if (!framed) {
        FPayload.assign(bytes.begin(), bytes.end());
        return;
    }
    // The length byte must be at least 1 (the code) and must account for the
    // whole frame, so that the payload never reaches past the buffer or into
    // the end markers.
    if (!FL::LengthFits(bytes))
        return;
    const std::size_t n = bytes.size();
    // LengthFits has already made the frame longer than 8 bytes, so n - 3 and n - 2 lie past the
    // payload.
    const bool markers = bytes[0] == FL::Dle && bytes[1] == FL::Stx && bytes[n - 3] == FL::Dle && bytes[n - 2] == FL::Etx;
    if (!markers)
        return;
    const std::size_t length = bytes[FL::LengthOffset];
    FAddress = bytes[FL::ReplyAddressOffset];
    FCode = bytes[FL::CodeOffset];
    // The payload is length - 1 bytes from offset 6: an 11-byte frame has length 3, so its payload
    // is bytes 6 and 7.
    FPayload.assign(bytes.begin() + FL::PayloadOffset, bytes.begin() + FL::PayloadOffset + (length - 1));
}

LCmd::~LCmd() = default;

BSTM LCmd::BuildFrame(const LCmd& cmd, bool framed)
{
    // Unframed parsing takes bytes of any count as the payload, so the limit is checked again
    // here.
    if (cmd.FPayload.size() > MaxPayload)
        throw std::length_error("LCmd::BuildFrame: payload longer than a frame can carry");
    if (!framed)
        return cmd.FPayload;

    BSTM frame;
    // The frame is the payload plus the code byte plus the eight overhead bytes.
    frame.reserve(cmd.FPayload.size() + FL::Overhead + 1);
    uint8_t check = 0;
    auto put = [&](uint8_t b) {
        frame.push_back(b);
        check ^= b;
    };
    put(FL::Dle);
    put(FL::Stx);
    put(0x00);
    put(cmd.FAddress);
    put(static_cast<uint8_t>(cmd.FPayload.size() + 1));
    put(cmd.FCode);
    for (uint8_t b : cmd.FPayload)
        put(b);
    put(FL::Dle);
    put(FL::Etx);
    // The checksum is pushed without put, so it is not XORed into itself.
    frame.push_back(check);
    return frame;
}

void LCmd::Append(uint8_t value)
{
    if (FPayload.size() >= MaxPayload)
        throw std::length_error("LCmd: payload longer than a frame can carry");
    FPayload.push_back(value);
}

void LCmd::Append16(uint16_t value)
{
    // 0x1234 appends 0x34, then 0x12.
    Append(static_cast<uint8_t>(value & 0xFF));
    Append(static_cast<uint8_t>(value >> 8));
}

void LCmd::AppendBytes(const uint8_t* data, std::size_t count)
{
    if (count == 0)
        return;
    // A null pointer with a count of 0 returns above without an error.
    if (data == nullptr)
        throw std::invalid_argument("LCmd: no data bytes given");
    // The limit is checked by subtraction, which cannot underflow because the payload never
    // exceeds MaxPayload.
    if (count > MaxPayload - FPayload.size())
        throw std::length_error("LCmd: payload longer than a frame can carry");
    FPayload.insert(FPayload.end(), data, data + count);
}
