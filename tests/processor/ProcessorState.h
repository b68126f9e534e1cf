#pragma once
// What the emulated processor remembers: its address and identity, the
// operation lock, its presets and the current parameter set. The reply
// table reads and changes it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ProcessorState {
    // A device image: marker byte, the 346-byte parameter image (preset
    // name in its first 7 bytes), then the working-status byte.
    using DeviceImage = std::array<uint8_t, 348>;

    // The factory parameter set, its name "KTV1", and 16 user presets
    // U01-U16 named USER01-USER16, none of them stored.
    ProcessorState();

    // The device image of the factory parameter set.
    static DeviceImage FactoryImage();

    uint8_t address = 1;
    std::string identity = "Sorvanta V030";
    uint8_t lockEngaged = 0;
    std::array<uint8_t, 4> password{'1', '2', '3', '4'};
    uint8_t currentPreset = 0;
    DeviceImage image{};
    // User presets U01-U16; a preset is stored when its marker is 0xFF.
    std::array<DeviceImage, 16> presets{};
    std::array<uint8_t, 18> deviceInfo{};
    // Slot 17: a further stored set, stored while deviceInfo[0] is nonzero.
    DeviceImage furtherSet{};
    // The stored slot (1-16 user presets, 17 the further set) that block
    // reads of an upload take from.
    uint8_t readSlot = 1;
    uint8_t compActivity = 0;
    uint8_t inputSignal = 0;

    void SetPresetName(DeviceImage& target, const std::string& name);
    // Makes a 346-byte parameter image (as a preset file holds it) the
    // current parameter set; a shorter one replaces only its own bytes.
    void SetParameterImage(std::span<const uint8_t> parameterImage);

    // The request codes that set a parameter, and what each does to the
    // current parameter set (the processor's own tables, ProcessorTables):
    // the values are kept as they come, so the image is the processor's
    // record of what it was sent.
    static const std::vector<uint8_t>& ParameterCodes();
    void ApplyParameter(uint8_t code, std::span<const uint8_t> payload);
};
