#pragma once

// The value texts of the level, limiter, delay, balance and AGC controls of
// the channel pages, and the reading of a typed AGC entry. Positions are
// those of the controls: levels, input limiters and pre-gains run from -90
// to +24 (model value = position + 90), delays are samples at 48 kHz,
// balance positions run from -200 to 0, AGC positions from -120 to 0.

#include <QString>

#include <optional>

namespace LevelTexts {

// Level of a channel slider: 0.5 dB steps from -60 up, 1 dB steps below
// ("+6.0dB", "-0.5dB", "-31.0dB").
QString LevelText(int position);
// Input limiter ("+12.0dB", "+ 0.0dB", "-0.5dB", "-60.0dB").
QString InputLimiterText(int position);
// Effect-output limiter after a step ("100", " 24").
QString Out5LimiterText(int position);
// Effect-output limiter as a refresh writes it ("  100").
QString Out5LimiterRefreshText(int position);
// Music pre-gain (" -0.5dB", "+0.0dB", " -31.0dB").
QString PreGainText(int position);
// Delay time and distance ("50.00ms", "17.20M").
QString DelayTimeText(int samples);
QString DelayDistanceText(int samples);
// Balance (" -100" at 0, " +000" at -100, " +100" at -200).
QString BalanceText(int position);
// Out3 AGC ("  +0.0dB", "  -0.5dB", " -60.0dB").
QString AgcText(int position);

// Reads a typed AGC entry into an up-down position from -120 to 0; nullopt
// when the entry is refused. A trailing unit ("dB" in any letter case) is
// dropped; only digits, one '.' and one leading '-' are allowed; the first
// decimal rounds as the editor always has (above 5 kept, 5 kept, below 5
// dropped with every later one); values are held within -60 to 0 dB.
std::optional<int> ParseAgcEntry(const QString& entry);

} // namespace LevelTexts
