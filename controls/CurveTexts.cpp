/*
 * Builds fixed-width value texts from NumberText::Fixed. For example, gain position 23 is -0.5 dB
 * and gives "-0.5dB", position 24 gives "+0.0dB", and 1000 Hz gives "1.00KHz".
 */
#include "controls/CurveTexts.h"

#include "controls/IndexScales.h"
#include "controls/NumberText.h"

std::string FreqText(float hz) {
    if (hz >= 1000) return NumberText::Fixed(hz * 0.001, 2, 4) + "KHz";
    return " " + NumberText::Fixed(static_cast<double>(hz), 1, 4) + "Hz";
}

std::string FreqIndexText(int index) { return FreqText(IndexToFreq(index)); }

std::string EqGainText(int position) {
    const double dB = (position - GainIndexOf0dB) * 0.5;
    if (position >= GainIndexOf0dB) return "+" + NumberText::Fixed(dB, 1, 3) + "dB";
    return NumberText::Fixed(dB, 1, 4) + "dB";
}

std::string EqQText(int position) { return NumberText::Fixed(static_cast<double>(QfactorAt(position)), 2, 3); }
