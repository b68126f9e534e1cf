#pragma once
// The values that the window's controls can show: one span per kind of
// value, the one source of every range. The main window's and the dialogs'
// sliders, up-downs and sets of buttons are built from them, and the rows
// that bring a record's values within their ranges (ParamRangesRecord.h)
// read the same spans. A control's position may be the value moved or
// turned round (a level's slider stands at value - 90, a balance's at
// -value); the span is the range of the value, and the control's scale
// (ParamRangesTypes.h) says how its position shows it.
//
// This header holds the spans and nothing else that changes, so that a
// changed span rebuilds only what shows or ranges values.

#include "link/ParamLayout.h"
#include "link/ParamRangesTypes.h"

#include <cstdint>

namespace ParamRanges {

// Levels on the level scale (value 90 is 0 dB): the inputs and their
// limiters (each its own span) reach +12 dB, the outputs +6 dB, the music pre-gains 0 dB.
inline constexpr Span InputLevel{0, 114};
inline constexpr Span InputLimiter{0, 114};
inline constexpr Span OutputLevel{0, 102};
inline constexpr Span PreGain{0, 90};
// The effect output's level and its limiter, plain numbers.
inline constexpr Span EffectLevel{0, 100};
inline constexpr Span Balance{0, 200};            // 100 is the centre
inline constexpr Span Delay{0, 4800};             // samples at 48 kHz: 100 ms
inline constexpr Span Agc{0, 120};                // 0.5 dB steps below 0 dB
// The effect page: echo repeats, level and double, and the reverb level.
inline constexpr Span Percent{0, 100};
inline constexpr Span EchoDelay{0, 400};
inline constexpr Span RvbPreDelay{0, 250};
inline constexpr Span RvbTime{0, 199};
inline constexpr Span RvbExciter{0, 70};
inline constexpr Span RvbHighCut{200, 300};
inline constexpr Span RvbLowCut{0, 131};
// Equaliser bands and cut filters, on the scales of their tables.
inline constexpr Span FreqIndex{0, uint16_t(ParamLayout::MaxFreqIndex)};
inline constexpr Span Out3EqFreq{0, 118};         // the subwoofer's bands end at 300.8 Hz
inline constexpr Span Out3CutFreq{0, 140};        // 500 Hz
inline constexpr Span GainIndex{0, uint16_t(ParamLayout::MaxGainIndex)};  // 24 is 0 dB
inline constexpr Span QIndex{0, uint16_t(ParamLayout::MaxQIndex)};
inline constexpr Span FilterType{0, uint16_t(ParamLayout::MaxFilterType)};
inline constexpr Span SlopeType{0, uint16_t(ParamLayout::MaxSlopeType)};  // 0 is the bypass
// The microphone exciter's bands.
inline constexpr Span ExciterLowFreq{55, 96};
inline constexpr Span ExciterHighFreq{160, 270};
inline constexpr Span ExciterGain{0, 20};
// The BBE bands: the low band's gain is a slider position stored as a pair
// of bytes (BbeLowBand); the high band's gain h (-10 to 10) is stored as
// h + BbeHighGainOffset.
inline constexpr Span BbeLowFreq{25, 73};
inline constexpr Span BbeLowGain{0, 20};
inline constexpr Span BbeHighFreq{208, 288};
inline constexpr Span BbeHighFirst{14, 34};
inline constexpr int BbeHighGainOffset = 24;
// The output compressors; the threshold code is the threshold slider's
// position plus ThresholdCodeOf0dB (0.5 dB steps).
inline constexpr Span CompRatio{0, 15};
inline constexpr Span CompAttack{0, 199};
inline constexpr Span CompRelease{0, 998};
inline constexpr Span CompThreshold{100, 220};
inline constexpr int ThresholdCodeOf0dB = 180;
// Modes chosen by a set of buttons, one per value.
inline constexpr Span FbtLevel{0, 6};
inline constexpr Span MusicInput{0, 4};           // Auto, DVD, TV, AUX, BGM
inline constexpr Span BbeMode{0, 2};              // off, on, auto
// A two-state switch.
inline constexpr Span Switch{0, 1};

// The compressor's threshold slider stands at the code - 180 (0 dB); the
// BBE high band's gain slider at its first value - 24.
inline constexpr Scale CompThresholdScale{CompThreshold, -ThresholdCodeOf0dB, 1};
inline constexpr Scale BbeHighGainScale{BbeHighFirst, -BbeHighGainOffset, 1};

} // namespace ParamRanges
