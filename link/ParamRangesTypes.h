#pragma once
// The types of the value ranges: a span, and the scale by which a control's
// position shows a value of its span. The spans themselves are in
// ParamRanges.h; code that only passes spans and scales on includes this
// header, so that a changed span does not rebuild it.

#include <cstdint>

namespace ParamRanges {

// The lowest and highest value a control shows.
struct Span {
    uint16_t min;
    uint16_t max;
};

// How a control's position shows a value of its span: position = sign *
// value + shift. Every conversion between a control's position and the
// value stored goes through one of these, so that the span's ends may move
// without moving what a position stands for.
struct Scale {
    Span span;
    int shift = 0;
    int sign = 1;

    constexpr int Position(int value) const { return sign * value + shift; }
    constexpr int Value(int position) const { return sign * (position - shift); }
    constexpr int LowestPosition() const { return sign > 0 ? Position(span.min) : Position(span.max); }
    constexpr int HighestPosition() const { return sign > 0 ? Position(span.max) : Position(span.min); }
};

// A value shown as it is (delays, indexes, the effect page's values).
constexpr Scale Plain(Span span) { return {span, 0, 1}; }
// A level on the level scale: its control stands at value - 90, so that
// 0 dB is at position 0.
inline constexpr int LevelOf0dB = 90;
constexpr Scale Level(Span span) { return {span, -LevelOf0dB, 1}; }
// The balance and the AGC stand at -value.
constexpr Scale Negated(Span span) { return {span, 0, -1}; }

} // namespace ParamRanges
