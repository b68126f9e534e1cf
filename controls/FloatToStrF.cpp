/*
 * Formats a double in one of the TStringFloatFormat styles. ToDecimal rounds |value| to its
 * significant digits and a decimal exponent. General and Exponent lay those digits out, while
 * Fixed writes decimals with optional thousands groups. FloatToStrF picks the path and adds the
 * sign last.
 */
#include "controls/FloatToStrF.h"
#include "controls/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The significant digits of |value| rounded to `precision` digits, and the
// decimal exponent of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(double value, int precision)
{
    // For example, 0.031416 at precision 5 gives "3.1416e-02", which yields the digits "31416" and
    // exponent -2.
    const std::string text = NumberText::Scientific(std::fabs(value), precision - 1);
    const std::size_t e = text.find('e');
    Decimal d;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            d.digits += text[i];
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

std::string TrimZeros(std::string s)
{
    // At least one character is kept, so "0" stays as it is.
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    return s;
}

// "d.ddd" from the digits "dddd"; a single digit stays without a point.
// Built by appending: GCC 12 at -O3 warns (wrongly) of overlapping copies
// when a literal is joined to a substring with "+" or put in with insert.
std::string PointAfterFirst(const std::string& digits)
{
    std::string s(digits, 0, 1);
    if (digits.size() > 1)
        s.append(1, '.').append(digits, 1);
    return s;
}

std::string ExponentText(int exponent, int digits, bool plus)
{
    std::string text = exponent < 0 ? "-" : (plus ? "+" : "");
    std::string n = std::to_string(std::abs(exponent));
    // The exponent is padded to `digits` digits: exponent -1 with 4 digits gives "-0001".
    if (static_cast<int>(n.size()) < digits)
        n.insert(0, digits - n.size(), '0');
    return text + n;
}

std::string General(double value, int precision, int digits)
{
    const Decimal d = ToDecimal(value, precision);
    const std::string mant = TrimZeros(d.digits);
    if (d.exponent >= precision || std::fabs(value) < 0.00001)
        return PointAfterFirst(mant) + "E" + ExponentText(d.exponent, digits, false);
    // For example, 0.031416 at precision 5 has exponent -2, which gives "0.", one zero and then
    // the digits: "0.031416".
    if (d.exponent < 0)
        return "0." + std::string(-d.exponent - 1, '0') + mant;
    const size_t intLen = static_cast<size_t>(d.exponent) + 1;
    // For example, 1200 (digits "12", exponent 3) is padded to "1200", while 123.5 splits into
    // "123.5".
    if (mant.size() <= intLen)
        return mant + std::string(intLen - mant.size(), '0');
    return mant.substr(0, intLen) + "." + mant.substr(intLen);
}

std::string Exponent(double value, int precision, int digits)
{
    const Decimal d = ToDecimal(value, precision);
    return PointAfterFirst(d.digits) + "E" + ExponentText(d.exponent, digits, true);
}

std::string Fixed(double value, int digits, bool separators)
{
    const std::string s = NumberText::Fixed(std::fabs(value), digits);
    if (!separators)
        return s;
    // With no point, the integer part runs to the end of the string. A comma goes before each
    // digit whose count of integer digits up to the point is a multiple of three, so "1234567.50"
    // becomes "1,234,567.50".
    const size_t intEnd = std::min(s.find('.'), s.size());
    std::string grouped;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && i < intEnd && (intEnd - i) % 3 == 0)
            grouped += ',';
        grouped += s[i];
    }
    return grouped;
}

} // namespace

QString FloatToStrF(double value, TStringFloatFormat format, int precision, int digits)
{
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 4);
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0 && format == sffGeneral)
        return QStringLiteral("0");

    std::string s;
    switch (format) {
    case sffGeneral:
        s = General(value, precision, digits);
        break;
    case sffExponent:
        s = Exponent(value, precision, digits);
        break;
    case sffFixed:
    case sffNumber:
    case sffCurrency:
        // A value with more integer digits than `precision` goes through General, which then
        // writes it in exponent form.
        if (value != 0.0 && ToDecimal(value, precision).exponent >= precision)
            s = General(value, precision, digits);
        else
            s = Fixed(value, digits, format != sffFixed);
        break;
    }
    // A value that rounds to zero carries no sign.
    const bool zero = s.find_first_not_of("0.,E+-") == std::string::npos;
    QString text = QString::fromStdString(s);
    // The styles work on |value|, so a negative value that rounds to nothing, such as -0.004 with
    // 2 decimals giving "0.00", stays unsigned.
    if (value < 0 && !zero)
        text.prepend(QLatin1Char('-'));
    return text;
}
