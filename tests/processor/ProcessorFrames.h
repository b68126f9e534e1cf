#pragma once
// The processor's side of the wire, written from the frame layout alone:
// the test processor frames, checks and answers requests with these and
// nothing of the editor's, so that a fault in the editor's framing shows
// as a request the processor will not take.
//
//   offset 0     1     2          3        4       5     6 ...       +1    +2    +3
//          10    02    request:   address  length  code  payload ... 10    03    checksum
//                      00; reply:
//                      address    (unread)
//
// The length counts the code and the payload, so a frame is length + 8
// bytes long; the checksum is the XOR of every byte before it. Nothing is
// escaped: a payload byte 10, 02 or 03 goes as it is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ProcessorFrames {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kMarker = 0x10; // first byte of the start and the end marker
inline constexpr uint8_t kStart = 0x02;
inline constexpr uint8_t kEnd = 0x03;
inline constexpr std::size_t kLengthAt = 4;
inline constexpr std::size_t kCodeAt = 5;
inline constexpr std::size_t kPayloadAt = 6;
// The bytes the length does not count: five before the code, three after
// the payload.
inline constexpr std::size_t kUncounted = 8;

// A request frame as the editor must send it to the unit at `address`.
Bytes Request(uint8_t address, uint8_t code, std::span<const uint8_t> payload = {});
// A reply frame as the processor at `address` sends it.
Bytes Reply(uint8_t address, uint8_t code, std::span<const uint8_t> payload = {});

// What is wrong with a request frame as the framer below delivers it:
// empty when its start and end markers, its byte 2, its length and its
// checksum are as the layout says.
std::string RequestFault(std::span<const uint8_t> frame);

// The code and payload of a request that RequestFault passes.
uint8_t CodeOf(std::span<const uint8_t> frame);
std::span<const uint8_t> PayloadOf(std::span<const uint8_t> frame);

// Assembles received bytes into request frames, byte by byte: a frame
// starts at 10 02 and ends where its length byte says. The bytes before a
// start marker belong to no frame; they are kept for the caller to report.
class RequestFramer {
public:
    // Takes one byte; returns the frame that it completes.
    std::optional<Bytes> Feed(uint8_t byte);
    // The bytes that belonged to no frame since the last call.
    Bytes TakeStray();

private:
    Bytes FFrame;
    Bytes FStray;
};

// Bytes as hexadecimal pairs, for a message.
std::string Hex(std::span<const uint8_t> bytes);

} // namespace ProcessorFrames
