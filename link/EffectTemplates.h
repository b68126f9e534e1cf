#pragma once
// The five ready-made settings of the effect output: each covers the record
// stretch from the Out5 equaliser to the reverb low cut, in record layout.

#include "link/ParamLayout.h"

#include <array>
#include <cstdint>

inline constexpr int EffectTemplateCount = 5;

extern const std::array<std::array<uint8_t, ParamLayout::TemplateSize>, EffectTemplateCount>
    EffectTemplates;
