#include "tools/ProcessorState.h"

#include "link/DefaultParams.h"
#include "tools/ProcessorTables.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kWorkStatus = 496; // record byte of the power-off memory mode

} // namespace

ProcessorState::DeviceImage ProcessorState::FactoryImage()
{
    DeviceImage device{};
    device[0] = 0xFF;
    const ProcessorTables::Image packed = ProcessorTables::Pack(DefaultParams);
    std::copy(packed.begin(), packed.end(), device.begin() + 1);
    device[device.size() - 1] = DefaultParams[kWorkStatus];
    return device;
}

ProcessorState::ProcessorState()
    : image(FactoryImage())
{
    for (size_t i = 0; i < presets.size(); ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "USER%02zu", i + 1);
        presets[i] = image;
        presets[i][0] = 0;
        SetPresetName(presets[i], name);
    }
}

void ProcessorState::SetPresetName(DeviceImage& target, const std::string& name)
{
    for (size_t i = 0; i < 7; ++i)
        target[1 + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
}

void ProcessorState::SetParameterImage(std::span<const uint8_t> parameterImage)
{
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
    ProcessorTables::Record record{};
    const std::span<const uint8_t, ProcessorTables::kImageSize> current(image.data() + 1,
                                                                         ProcessorTables::kImageSize);
    ProcessorTables::Parse(current, record);
    if (!ProcessorTables::Apply(code, payload, record))
        return;
    const ProcessorTables::Image packed = ProcessorTables::Pack(record);
    std::copy(packed.begin(), packed.end(), image.begin() + 1);
}
