#pragma once
// The BBE low band's gain, 0-20 as its slider shows it, is stored as a pair
// of bytes: the first 24 up to a gain of 10 and 2 more for each step above,
// the second the gain up to 10. The slider reads a stored pair back as
// (first - 24) / 2 + second, cut toward zero, so that every pair shows
// some position.

#include <algorithm>
#include <cstdint>

namespace BbeLowBand {

constexpr uint8_t First(int gain)
{
    return uint8_t(24 + 2 * std::max(0, gain - 10));
}

constexpr uint8_t Second(int gain)
{
    return uint8_t(std::min(gain, 10));
}

// The slider position a stored pair shows.
constexpr int Gain(int first, int second)
{
    return (first - 24) / 2 + second;
}

} // namespace BbeLowBand
