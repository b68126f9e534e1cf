#pragma once
// What the emulated processor remembers: its address and identity, the
// operation lock, its presets and the current parameter set. The reply
// table reads and changes it.

#include <array>
#include <cstdint>
#include <string>

struct ProcessorState {
    // A device image: marker byte, the 346-byte parameter image (preset
    // name in its first 7 bytes), then the working-status byte.
    using DeviceImage = std::array<uint8_t, 348>;

    ProcessorState();

    uint8_t address = 1;
    std::string identity = "Sorvanta V030";
    uint8_t lockEngaged = 0;
    std::array<uint8_t, 4> password{'1', '2', '3', '4'};
    uint8_t currentPreset = 0;
    DeviceImage image{};
    // User presets U01-U16; a preset is stored when its marker is 0xFF.
    std::array<DeviceImage, 16> presets{};
    std::array<uint8_t, 18> deviceInfo{};
    // The user preset (1-16) that block reads of an upload take from.
    uint8_t readSlot = 1;
    uint8_t compActivity = 0;
    uint8_t inputSignal = 0;

    void SetPresetName(DeviceImage& target, const std::string& name);
};
