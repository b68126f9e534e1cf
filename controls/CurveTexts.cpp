#include "controls/CurveTexts.h"

#include "controls/IndexScales.h"

#include <algorithm>
#include <cstdio>

namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n < 0) return {};
    return std::string(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
}

}  // namespace

std::string FreqText(float hz) {
    if (hz >= 1000) return Format("%4.2fKHz", hz * 0.001);
    return Format(" %4.1fHz", static_cast<double>(hz));
}

std::string FreqIndexText(int index) { return FreqText(IndexToFreq(index)); }

std::string EqGainText(int position) {
    const double dB = (position - GainIndexOf0dB) * 0.5;
    if (position >= GainIndexOf0dB) return Format("+%3.1fdB", dB);
    return Format("%4.1fdB", dB);
}

std::string EqQText(int position) { return Format("%3.2f", static_cast<double>(QfactorAt(position))); }
