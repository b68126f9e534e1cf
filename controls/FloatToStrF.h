#pragma once
// Numbers as the axis labels write them.

#include "controls/FFTDrawTypes.h"

#include <QString>

// Formats `value` in the given style:
// - sffGeneral: the shortest text of at most `precision` significant digits,
//   without trailing zeros; exponent form ("3.1416E-0100", at least `digits`
//   exponent digits) for values of 10^precision and above or below 0.00001;
// - sffExponent: "d.ddddE+dddd" with `precision` significant digits;
// - sffFixed, sffNumber, sffCurrency: `digits` decimals (sffNumber and
//   sffCurrency with thousands separators), exponent form from 10^precision.
// `precision` is held to 1 … 18 and `digits` to 0 … 4.
QString FloatToStrF(double value, TStringFloatFormat format, int precision, int digits);
