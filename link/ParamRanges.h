#pragma once
// The values that the window's controls can show, and what the program does
// with a value outside them.
//
// The spans below are the one source of every range: the main window's and
// the dialogs' sliders, up-downs and sets of buttons are built from them, and
// the rows that bring a record's values within their ranges read the same
// spans. A control's position may be the value moved or turned round (a
// level's slider stands at value - 90, a balance's at -value); the span is
// the range of the value.
//
// Which rule applies where:
// - A preset file (File > Open) and every preset of a unit download are
//   brought within the ranges before anything is sent (Clamp, ClampImage):
//   what the processor is sent, what the model holds and what the window
//   shows are then one value.
// - What the processor reports (the parameter read that ends a connection, a
//   recall or a factory reset) is kept as it comes: the model is the
//   processor's copy, so that a save or an upload writes what the processor
//   holds. The window shows such a record as far as its controls can (Show):
//   a value outside its control's range at the nearest end, a mode outside
//   its set of buttons with none pressed. Unshown names the blocks that hold
//   values the window cannot show as they are, so that the user can be told.
// - An edit changes what the user changed and nothing else: a command that
//   carries several fields sends, for each field whose control still shows
//   what the model holds, the value the model holds (Kept).

#include "link/ParamLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ParamRanges {

// The lowest and highest value a control shows.
struct Span {
    uint16_t min;
    uint16_t max;
};

// Levels on the level scale (value 90 is 0 dB): the inputs and their
// limiters reach +12 dB, the outputs +6 dB, the music pre-gains 0 dB.
inline constexpr Span InputLevel{0, 114};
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
inline constexpr Span GainIndex{0, 48};           // 24 is 0 dB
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

// How a control shows a value outside its span.
enum class Shows : uint8_t {
    Nearest,   // a slider, up-down or switch: at the nearest end
    OneOnly,   // the exciter's switch: on for 1 alone, off for any other value
    Choice,    // a set of buttons: none pressed
};

// One field of the record that a control shows.
struct Range {
    uint16_t offset;   // record offset of the field
    uint8_t width;     // 1: one byte; 2: the low 16 bits of the field
    Span span;
    Shows shows;
};

// The row of the field that starts at this record offset, or null for a
// field that no control shows by a range (the preset name, the mute bits,
// the BBE low band's pair, the working status).
const Range* RangeAt(std::size_t offset);

// A block of the window, by the record bytes it holds. Its channel and its
// kind name it, as keys of the window's own texts ("mic" and "level").
struct Block {
    uint16_t first;
    uint16_t last;
    const char* channel;
    const char* kind;
};

using Record = std::span<uint8_t, ParamLayout::RecordSize>;
using ConstRecord = std::span<const uint8_t, ParamLayout::RecordSize>;

// Brings every ranged field of the record within its span, the way a preset
// file is taken: a field to the nearest end of its span (a mode to its
// highest), except the exciter's switch, which goes off for any value but 1;
// the effect output's level down to its limiter (its sliders never stand
// above it); and the BBE low band to the pair of its slider position. A
// record that the window can show as it is stays byte for byte as it was.
void Clamp(Record record);

// Brings a 346-byte parameter image within the ranges as Clamp does its
// record; true when a value changed.
bool ClampImage(std::span<uint8_t, ParamLayout::ImageSize> image);

// The record as the window shows it: as Clamp, except that a mode outside
// its set stays as it is, so that no button of its set is pressed.
void Show(Record record);

// The blocks, in record order, that hold a value the window cannot show as
// it is: every block of which Clamp would change a byte.
std::vector<Block> Unshown(ConstRecord record);

// The value to keep for the field at `offset` (a row's offset) whose
// control now shows `shown`: the value the record holds while its control
// still shows that value as the window shows the record, else `shown`, the
// value the user chose. A field without a row keeps `shown`.
int Kept(ConstRecord record, std::size_t offset, int shown);

} // namespace ParamRanges
