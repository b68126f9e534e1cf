#pragma once
// The processor's factory parameter record: the values a fresh model holds
// and the bands that an equaliser reset restores.

#include "link/ParamLayout.h"

#include <array>
#include <cstdint>

extern const std::array<uint8_t, ParamLayout::RecordSize> DefaultParams;
