#pragma once
// Numbers to and from text with "." as the decimal point whatever the
// user's locale. The C library's printf and strtod follow LC_NUMERIC, so a
// German desktop would write "1,00KHz" and read "1.5" as 1; std::to_chars
// and std::from_chars never look at the locale.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace NumberText {

// printf's "%*.*f": `decimals` digits after the point, padded on the left
// with blanks to `width` characters.
inline std::string Fixed(double value, int decimals, int width = 0)
{
    // Room for the 309 integer digits of the largest double.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::max(decimals, 0));
    std::string text(buffer, result.ec == std::errc{} ? result.ptr : buffer);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// printf's "%.*e": one digit, the point, `decimals` digits, "e", the sign
// and at least two exponent digits.
inline std::string Scientific(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, std::max(decimals, 0));
    return std::string(buffer, result.ec == std::errc{} ? result.ptr : buffer);
}

// The number that the whole of `text` spells in plain decimals ("12",
// "1.5", ".5", "-3"), or nothing when anything else is in it: an exponent,
// "inf" and "nan" (which from_chars takes) and a number too large for a
// double are refused.
inline std::optional<double> Parse(std::string_view text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || result.ec != std::errc{} || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace NumberText
