#include "controls/IndexScales.h"
#include "controls/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Converting a floating value outside the int range (or NaN) to int is
// undefined, and typed text or file data can produce one (0 Hz, Q 0). Far
// out values are held at a bound that no real value reaches.
constexpr double FarBound = 1.0e6;

template <typename T>
T HoldFinite(T value, T nanValue) {
    if (std::isnan(value)) return nanValue;
    return std::clamp(value, static_cast<T>(-FarBound), static_cast<T>(FarBound));
}

// Steps 1 to 5 of the frequency conversion, all in single precision.
int GridIndexOf(double hz) {
    const float a = static_cast<float>(std::log(hz * 0.001));
    const float b = static_cast<float>(std::log(FreqStepRatio));
    // A negative or NaN frequency lies below the scale, like 0 Hz.
    const float c =
        HoldFinite(static_cast<float>(static_cast<double>(a) / b + 170.0), static_cast<float>(-FarBound));
    int n = static_cast<int>(c);
    if (c - static_cast<float>(n) > 0.5f) ++n;
    return n;
}

// Whether t, written in general format with 15 significant digits (fixed
// from 1e-5 up to 15 integer digits, scientific otherwise, trailing zeros
// removed), has a decimal point followed by a digit 5 to 9.
bool FirstDecimalRoundsUp(double t) {
    if (t == 0.0) return false;  // written "0"
    const std::string text = NumberText::Scientific(std::fabs(t), 14);
    // text is "d.dddddddddddddde[+-]XX"
    char digits[16];
    digits[0] = text[0];
    std::memcpy(digits + 1, text.data() + 2, 14);
    digits[15] = '\0';
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    int significant = 15;
    while (significant > 1 && digits[significant - 1] == '0') --significant;

    char first = '0';
    bool hasPoint = false;
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            hasPoint = significant > exponent + 1;
            if (hasPoint) first = digits[exponent + 1];
        } else {
            hasPoint = true;
            first = exponent == -1 ? digits[0] : '0';
        }
    } else {
        hasPoint = significant > 1;
        if (hasPoint) first = digits[1];
    }
    return hasPoint && first >= '5';
}

}  // namespace

float IndexToFreq(int index) {
    return static_cast<float>(1000.0 * std::pow(FreqStepRatio, index - 170));
}

int FreqToIndex(double hz) {
    return GridIndexOf(hz);
}

int FrequencyToIndex(double value, bool kHz) {
    if (kHz) value *= 1000.0;
    return std::clamp(GridIndexOf(value), FreqIndexMin, FreqIndexMax);
}

long double IndexToGain(int index) {
    return (index - 24) * 0.5L;
}

int GainToIndex(float dB) {
    const long double x = static_cast<long double>(dB) * 2 + 24;
    return static_cast<int>(HoldFinite(x, static_cast<long double>(GainIndexOf0dB)));
}

int QToIndex(double q) {
    double t = std::log(128.0 / q) / std::log(1.0594);
    if (!std::isfinite(t) || std::fabs(t) > FarBound) {
        // Q of 0 or below (or NaN) lies beyond the smallest table value.
        t = HoldFinite(t, FarBound);
    } else if (FirstDecimalRoundsUp(t)) {
        t += 1.0;
    }
    return 100 - static_cast<int>(t);
}

int BoundFreqIndex(int index) {
    return std::clamp(index, FreqIndexMin, FreqIndexMax);
}
int BoundGainIndex(int index) {
    return std::clamp(index, GainIndexMin, GainIndexMax);
}
int BoundQIndex(int index) {
    return std::clamp(index, QIndexMin, QIndexMax);
}
int BoundEqType(int type) {
    return std::clamp(type, 0, EqTypeCount - 1);
}

float QfactorAt(int index) {
    return QfactorTable[static_cast<std::size_t>(BoundQIndex(index))];
}
