#pragma once
// The range of every parameter that the 346-byte image carries, as the
// window's controls can show it. An image from a file or from the processor
// may hold any byte; the model brings each such value inside its range once,
// when it takes the image, so that what it sends, what it holds and what the
// window shows are the same value.

#include "link/ParamLayout.h"

#include <array>
#include <cstdint>
#include <span>

namespace ParamRanges {

struct Range {
    uint16_t offset;   // record offset of the field
    uint8_t width;     // 1: one byte; 2: the low 16 bits of the field
    uint16_t min;
    uint16_t max;
};

// One row per ranged field; the equaliser bands and the compressors have a
// row per band field and per compressor field. The BBE low band's pair is
// not a row: it is brought back to the pair of the slider position it
// shows.
std::span<const Range> Rows();

// Brings every ranged field of the record to the nearest end of its range,
// except the exciter's switch, which goes off for any value but 1 as the
// switch shows it; the effect output's level down to its limiter (its
// sliders never stand above it); and the BBE low band to the pair of its
// slider position. A record that the window can show as it is stays byte
// for byte as it was.
void Clamp(std::span<uint8_t, ParamLayout::RecordSize> record);

} // namespace ParamRanges
