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
// working status) alone. A preset file's values are brought within their
// controls' ranges afterwards (ParamRanges::Clamp); an image from the
// processor is kept as it comes.
void Parse(std::span<const uint8_t, ParamLayout::ImageSize> image,
           std::span<uint8_t, ParamLayout::RecordSize> record);

} // namespace ParamImage
