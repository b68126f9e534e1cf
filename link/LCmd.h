#pragma once
// One request or reply of the processor link: device address, code and
// payload, with the request wire frame and the reply parse.

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/BSTM.h"

class LCmd {
public:
    // The length byte counts the code and the payload and holds at most 255.
    static constexpr std::size_t MaxPayload = 254;

    LCmd() = default;
    LCmd(uint8_t address, uint8_t code);
    // Parses one received reply frame. A frame that fails the check (wrong
    // markers, length byte 0, fewer than 9 bytes, or a length byte that does
    // not match the frame's size) gives address 0 and an empty payload.
    // Unframed bytes are taken as the payload alone, with address and code 0.
    LCmd(const BSTM& bytes, bool framed);
    LCmd(std::span<const uint8_t> bytes, bool framed);
    virtual ~LCmd();

    LCmd(const LCmd&) = default;
    LCmd& operator=(const LCmd&) = default;
    LCmd(LCmd&&) = default;
    LCmd& operator=(LCmd&&) = default;

    uint8_t GetAddress() const { return FAddress; }
    uint8_t GetCode() const { return FCode; }
    const BSTM& GetPayload() const { return FPayload; }

    // The request frame of the command, or its payload alone when framed is
    // false.
    static BSTM BuildFrame(const LCmd& cmd, bool framed);

protected:
    // Payload builders for the command classes; each throws
    // std::length_error when the payload would outgrow MaxPayload.
    void Append(uint8_t value);
    void Append16(uint16_t value); // low byte first
    void AppendBytes(const uint8_t* data, std::size_t count);

private:
    uint8_t FAddress = 0;
    uint8_t FCode = 0;
    BSTM FPayload;
};
