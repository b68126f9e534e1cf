#pragma once

// The processor keeps every equaliser and filter parameter as a small index.
// These free functions are the only conversions between those indexes and
// hertz, decibels and Q values.
//
// Frequency index 0..300: a 1/30-octave grid, index i is
//     1000 * FreqStepRatio^(i - 170) Hz (170 is 1 kHz).
// Gain index 0..48: (g - 24) * 0.5 dB (24 is 0 dB).
// Q index 0..100: QfactorTable[q], a hand-set table from 0.4 to 128.
// Equaliser type 0..4: peak, low shelf, high shelf, low cut, high cut.

#include "link/ParamLayout.h"

#include <array>

// 2^(1/30), the ratio between neighbouring frequency indexes.
inline constexpr double FreqStepRatio = 1.023373891996775;

// The extents are the record layout's, written once there.
inline constexpr int FreqIndexMin = 0;
inline constexpr int FreqIndexMax = ParamLayout::MaxFreqIndex;
inline constexpr int FreqIndexOf1kHz = 170;
inline constexpr int GainIndexMin = 0;
inline constexpr int GainIndexMax = ParamLayout::MaxGainIndex;
inline constexpr int GainIndexOf0dB = 24;
inline constexpr int QIndexMin = 0;
inline constexpr int QIndexMax = ParamLayout::MaxQIndex;
inline constexpr int EqTypeCount = 5;

enum EqType { EqPeak = 0, EqLowShelf = 1, EqHighShelf = 2, EqLowCut = 3, EqHighCut = 4 };

// The lowest and highest Q value of the table, which also bound a typed Q.
inline constexpr double QValueMin = 0.4;
inline constexpr double QValueMax = 128.0;

// The Q value of every Q index. The values are set by hand; QToIndex only
// approximately inverts them (1.3 at index 21 converts back to 20).
inline constexpr std::array<float, QIndexMax + 1> QfactorTable = {
    float(QValueMin),  0.42f, 0.45f, 0.47f, 0.5f,  0.53f, 0.56f,  0.59f,  0.63f,  0.67f,   //
    0.71f, 0.75f, 0.79f, 0.84f, 0.89f, 0.94f, 1.0f,   1.06f,  1.12f,  1.19f,   //
    1.26f, 1.3f,  1.4f,  1.5f,  1.6f,  1.7f,  1.8f,   1.9f,   2.0f,   2.1f,    //
    2.2f,  2.4f,  2.5f,  2.7f,  2.8f,  3.0f,  3.2f,   3.4f,   3.6f,   3.8f,    //
    4.0f,  4.2f,  4.5f,  4.8f,  5.0f,  5.3f,  5.7f,   6.0f,   6.3f,   6.7f,    //
    7.1f,  7.6f,  8.0f,  8.5f,  9.0f,  9.5f,  10.1f,  10.7f,  11.3f,  12.0f,   //
    12.7f, 13.5f, 14.0f, 15.0f, 16.0f, 17.0f, 18.0f,  19.0f,  20.0f,  21.0f,   //
    23.0f, 24.0f, 25.0f, 27.0f, 29.0f, 30.0f, 32.0f,  34.0f,  36.0f,  38.0f,   //
    40.0f, 43.0f, 45.0f, 48.0f, 51.0f, 54.0f, 57.0f,  60.0f,  64.0f,  68.0f,   //
    72.0f, 76.0f, 81.0f, 85.0f, 91.0f, 96.0f, 102.0f, 108.0f, 114.0f, 121.0f,  //
    float(QValueMax)};

// The gains the gain indexes span, in dB: -12 to +12.
inline constexpr double GainDbMin = (GainIndexMin - GainIndexOf0dB) * 0.5;
inline constexpr double GainDbMax = (GainIndexMax - GainIndexOf0dB) * 0.5;

// The conversions below that truncate a floating value never truncate one
// beyond the int range: values no real frequency, gain or Q reaches (0 Hz,
// Q 0, infinities, NaN) are held at +-1e6 before truncation, and a NaN gain
// counts as 0 dB.

// Hertz of a frequency index, in single precision. Any index is accepted.
float IndexToFreq(int index);

// Nearest frequency index of a frequency on the grid; a fraction of exactly
// one half rounds down. Not clamped, so it may lie outside 0..300.
int FreqToIndex(double hz);

// As FreqToIndex, with the value taken as kHz when the flag is set, and the
// result clamped to 0..300.
int FrequencyToIndex(double value, bool kHz);

// Decibels of a gain index. Any index is accepted.
long double IndexToGain(int index);

// Gain index of a gain in dB, truncated toward zero. Not clamped.
int GainToIndex(float dB);

// Q index of a Q value, rounded half up on its first decimal as written out
// with 15 significant digits. Not clamped.
int QToIndex(double q);

// Indexes can come from a preset file or a processor image, so every table
// lookup bounds them first.
int BoundFreqIndex(int index);
int BoundGainIndex(int index);
int BoundQIndex(int index);
int BoundEqType(int type);

// QfactorTable[index] with the index bounded to 0..100.
float QfactorAt(int index);
