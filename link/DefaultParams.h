#pragma once
// The processor's factory parameter record: the values a fresh model holds,
// the bands that an equaliser reset restores and the factory preset's name.
// The program writes the factory values here and nowhere else; the test
// processor keeps its own copy, written from the record layout, which the
// tests read. The record's 500 bytes are laid out as ParamLayout says.

#include <array>
#include <cstdint>

extern const std::array<uint8_t, 500> DefaultParams;
