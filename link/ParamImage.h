#pragma once
// The 346-byte parameter image of preset files and device transfers: the
// parameter record without its gaps, 16-bit values high byte first.

#include "link/ParamLayout.h"

#include <array>
#include <cstdint>
#include <span>

namespace ParamImage {

using Image = std::array<uint8_t, ParamLayout::ImageSize>;

// Packs the record as it stands.
Image Pack(std::span<const uint8_t, ParamLayout::RecordSize> record);

// Stores every field the image carries into the record, exactly as the
// image holds it, and leaves the rest (gaps, upper halves of 32-bit fields,
// working status) alone. The model brings the values inside their ranges
// afterwards (ParamRanges); the emulated processor keeps them as they come.
void Parse(std::span<const uint8_t, ParamLayout::ImageSize> image,
           std::span<uint8_t, ParamLayout::RecordSize> record);

} // namespace ParamImage
