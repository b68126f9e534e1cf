#pragma once
// Little-endian reads and writes of the fields of a parameter record.

#include <cstddef>
#include <cstdint>
#include <span>

namespace RecordBytes {

constexpr uint32_t Get32(std::span<const uint8_t> r, std::size_t off)
{
    return uint32_t(r[off]) | uint32_t(r[off + 1]) << 8 | uint32_t(r[off + 2]) << 16
        | uint32_t(r[off + 3]) << 24;
}

constexpr uint16_t Get16(std::span<const uint8_t> r, std::size_t off)
{
    return uint16_t(r[off] | r[off + 1] << 8);
}

constexpr void Put32(std::span<uint8_t> r, std::size_t off, uint32_t v)
{
    r[off] = uint8_t(v);
    r[off + 1] = uint8_t(v >> 8);
    r[off + 2] = uint8_t(v >> 16);
    r[off + 3] = uint8_t(v >> 24);
}

constexpr void Put16(std::span<uint8_t> r, std::size_t off, uint16_t v)
{
    r[off] = uint8_t(v);
    r[off + 1] = uint8_t(v >> 8);
}

// An equaliser band: gain index, a byte not carried, 16-bit frequency
// index, Q index, filter type.
constexpr void PutBand(std::span<uint8_t> r, std::size_t off, uint8_t gain, uint16_t freq,
                       uint8_t q, uint8_t type)
{
    r[off] = gain;
    r[off + 1] = 0;
    Put16(r, off + 2, freq);
    r[off + 4] = q;
    r[off + 5] = type;
}

} // namespace RecordBytes
