#pragma once
// Parameter images worked out by hand, field by field in image order, for
// tests that must not derive their expectations from the code under test.

#include <array>
#include <cstdint>

// The image of the factory record.
extern const std::array<uint8_t, 346> FactoryImage;
// A distinct value inside its control's range in every field; name "Club 7!",
// mute byte 0x7E.
extern const std::array<uint8_t, 346> BusyImage;
