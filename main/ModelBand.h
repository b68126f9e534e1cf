#pragma once
// A band of the model as the band tables take it: the refresh loads every
// band table through this, and a curve drawn before its table is built uses
// it in the table's place.

#include <cmath>

#include "controls/IndexScales.h"
#include "link/RecordPieces.h"

struct TableBand {
    float hz = 0;     // single precision, as the table's setter takes it
    float qIndex = 0; // the Q index unchanged
    float dB = 0;
    int type = 0;
};

inline TableBand TableBandOf(const TPeqBand& band)
{
    TableBand b;
    b.hz = float(1000.0 * std::pow(FreqStepRatio, int(band.freqIndex) - FreqIndexOf1kHz));
    b.qIndex = float(band.qIndex);
    b.dB = float((int(band.gainIndex) - GainIndexOf0dB) * 0.5);
    b.type = band.type;
    return b;
}
