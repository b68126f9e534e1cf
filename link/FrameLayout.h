#pragma once
// The wire layout of the processor link, written once for every reader and
// writer of frames. A request and a reply share it: two start markers, two
// address bytes, the length byte, the code, the payload, two end markers
// and a checksum. There is no byte stuffing.
//
//   offset 0      1      2        3        4       5     6 ...        +1     +2     +3
//          DLE    STX    reply    request  length  code  payload ...  DLE    ETX    check
//                        address  address
//
// The length byte counts the code and the payload, so a frame is length + 8
// bytes long.

#include <cstddef>
#include <cstdint>
#include <span>

namespace FrameLayout {

constexpr uint8_t Dle = 0x10; // first byte of the start and the end marker
constexpr uint8_t Stx = 0x02; // second byte of the start marker
constexpr uint8_t Etx = 0x03; // second byte of the end marker

// A reply carries the answering unit's address at 2; a request carries 0
// there and the address of the unit it asks at 3.
constexpr std::size_t ReplyAddressOffset = 2;
constexpr std::size_t RequestAddressOffset = 3;
constexpr std::size_t LengthOffset = 4;
constexpr std::size_t CodeOffset = 5;
constexpr std::size_t PayloadOffset = 6;
// The bytes that the length byte does not count: five before the code, the
// end markers and the checksum after the payload.
constexpr std::size_t Overhead = 8;
constexpr std::size_t MaxLength = 255;
constexpr std::size_t MaxFrameSize = MaxLength + Overhead;

// A frame whose length byte has room for the code and accounts for every
// byte it holds, so that its payload lies wholly before the end markers.
constexpr bool LengthFits(std::span<const uint8_t> frame)
{
    return frame.size() > Overhead && frame[LengthOffset] != 0 && frame[LengthOffset] + Overhead == frame.size();
}

} // namespace FrameLayout
