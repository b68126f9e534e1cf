/*
 * Builds and edits the emulated processor's device images. The factory image is the packed factory
 * record behind a stored marker, followed by its working-status byte. The constructor seeds the
 * current set and each user preset from that image. A parameter command reaches the current image
 * by unpacking it into a record, applying the command's table row and packing the record back.
 */
#include "ProcessorState.h"

#include "ProcessorRecord.h"
#include "ProcessorTables.h"

#include <algorithm>
#include <cstdio>

ProcessorState::DeviceImage ProcessorState::FactoryImage()
{
    const ProcessorRecord::Record& factory = ProcessorRecord::Factory();
    DeviceImage device{};
    // 0xFF marks the image as stored; the constructor clears this byte to 0 in each user preset,
    // so no preset starts stored.
    device[0] = 0xFF;
    const ProcessorRecord::Image packed = ProcessorRecord::Pack(factory);
    std::copy(packed.begin(), packed.end(), device.begin() + 1);
    // The final byte, after the packed image, takes the record's working-status field.
    device[device.size() - 1] = factory[ProcessorRecord::At("working status").offset];
    return device;
}

ProcessorState::ProcessorState()
    : image(FactoryImage())
{
    for (size_t i = 0; i < presets.size(); ++i) {
        char name[8];
        // i = 0 gives "USER01": seven characters plus the terminator fill the 8-byte buffer
        // exactly.
        std::snprintf(name, sizeof name, "USER%02zu", i + 1);
        presets[i] = image;
        presets[i][0] = 0;
        SetPresetName(presets[i], name);
    }
}

void ProcessorState::SetPresetName(DeviceImage& target, const std::string& name)
{
    // Names longer than 7 characters are cut and shorter ones are padded with spaces, so "CHOIR"
    // fills the 7 bytes as CHOIR plus two spaces.
    for (size_t i = 0; i < 7; ++i)
        target[1 + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
}

void ProcessorState::SetParameterImage(std::span<const uint8_t> parameterImage)
{
    // The copy is capped so that neither the marker at byte 0 nor the working-status byte at the
    // end is overwritten; a 346-byte image fills exactly bytes 1 to 346.
    const size_t n = std::min(parameterImage.size(), image.size() - 2);
    std::copy_n(parameterImage.begin(), n, image.begin() + 1);
}

const std::vector<uint8_t>& ProcessorState::ParameterCodes()
{
    return ProcessorTables::ParameterCodes();
}

void ProcessorState::ApplyParameter(uint8_t code, std::span<const uint8_t> payload)
{
    // The record behind the image, changed by the command's row and packed
    // again: what the image does not carry stays as it was.
    ProcessorRecord::Record record{};
    const std::span<const uint8_t, ProcessorRecord::kImageSize> current(image.data() + 1,
                                                                         ProcessorRecord::kImageSize);
    ProcessorRecord::Parse(current, record);
    // When no row takes the command, the function returns before repacking, so the image keeps its
    // old bytes.
    if (!ProcessorTables::Apply(code, payload, record))
        return;
    const ProcessorRecord::Image packed = ProcessorRecord::Pack(record);
    std::copy(packed.begin(), packed.end(), image.begin() + 1);
}
