#pragma once
// What the program does with a record's value outside the span of the
// control that shows it.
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
#include "link/ParamRangesTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ParamRanges {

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
