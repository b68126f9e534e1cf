#include "tools/ProcessorState.h"

#include <cstdio>

ProcessorState::ProcessorState()
{
    image[0] = 0xFF;
    SetPresetName(image, "KTV1");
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
