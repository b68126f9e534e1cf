#pragma once
// Parameter images for tests that must not derive their expectations from
// the code under test: the factory image from the test processor's record
// table, the busy image worked out by hand, field by field in image order.

#include <array>
#include <cstdint>

// The image of the factory record.
extern const std::array<uint8_t, 346> FactoryImage;
// A distinct value inside its control's range in every field; name "Club 7!",
// mute byte 0x7E.
extern const std::array<uint8_t, 346> BusyImage;
