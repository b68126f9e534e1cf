#pragma once
// The sizes of what a unit upload and download move, written once for the
// parameter model and the main window: the stored presets, the device
// information, the 40-byte blocks that carry a parameter image, and the
// record that the unit file keeps for each stored preset.

#include <cstddef>

namespace TransferSizes {

inline constexpr int UserPresets = 16;
inline constexpr int PresetSlots = 17; // U01-U16 and one further set
inline constexpr std::size_t DeviceInfoSize = 18;
inline constexpr std::size_t DeviceImageSize = 348; // marker, image, working status
inline constexpr std::size_t PresetRecordSize = 353;
inline constexpr std::size_t BlockSize = 40;
inline constexpr int LastBlock = 8;
// The last block carries what the eight before it leave of the device image.
inline constexpr std::size_t LastBlockSize = DeviceImageSize - LastBlock * BlockSize; // 28
static_assert(LastBlockSize == 28);

} // namespace TransferSizes
