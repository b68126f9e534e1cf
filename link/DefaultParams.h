#pragma once
// The processor's factory parameter record: the values a fresh model holds
// and the bands that an equaliser reset restores. The record's 500 bytes
// are laid out as ParamLayout says; the size is written here as a number,
// so that the processor emulator, which files parameters with a layout of
// its own, shares these values and nothing of the program's layout.

#include <array>
#include <cstdint>

extern const std::array<uint8_t, 500> DefaultParams;
