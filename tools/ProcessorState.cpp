/*
 * Holds the emulated processor's stored images and applies parameter commands to them.
 * FactoryImage builds a device image from the default parameters, and the constructor copies it
 * into the current image and into every preset, naming each preset. ApplyParameter finds the
 * command code in a table of rows, unpacks the current parameter image into a record, loads it
 * into a fresh LUnitControl, lets the row's setter calls change it, and packs the result back into
 * the image. ParameterCodes lists the codes that table answers, in table order.
 */
#include "tools/ProcessorState.h"

#include "link/BbeLowBand.h"
#include "link/DefaultParams.h"
#include "link/LUnitControl.h"
#include "link/ParamImage.h"
#include "link/QvtCodes.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// FactoryImage copies this default-record byte into the device image's last byte, outside the
// packed parameter image.
constexpr size_t kWorkStatus = 496; // record byte of the power-off memory mode

using Payload = std::span<const uint8_t>;

// Byte i of the request payload, or 0 when the request is shorter.
uint8_t Arg(Payload p, size_t i)
{
    return i < p.size() ? p[i] : 0;
}

int Arg16(Payload p, size_t i)
{
    // Low byte first: payload bytes 0x34 then 0x12 give 0x1234, and a missing high byte reads as
    // 0.
    return Arg(p, i) | Arg(p, i + 1) << 8;
}

// A parameter command as the processor takes it: the model's store-only
// behaviour (a model without a host sends nothing) files each value where
// the program's own model keeps it.
struct ParameterRow {
    uint8_t code;
    std::function<void(LUnitControl&, Payload)> apply;
};

// Built once on first use. find_if takes the first row with a matching code, and ParameterCodes
// lists the codes in this order.
const std::vector<ParameterRow>& ParameterRows()
{
    static const std::vector<ParameterRow> rows = {
        {QVT_IN_SEL, [](LUnitControl& u, Payload p) { u.SetMusicInput(Arg(p, 0)); }},
        {QVT_COMP,
         [](LUnitControl& u, Payload p) {
             // Bytes 0 and 1 are passed straight through as SetComp's first two arguments, and
             // bytes 2 to 6 fill the block, with release as a 16-bit value.
             TCompBlock c;
             c.ratio = Arg(p, 2);
             c.attack = Arg(p, 3);
             c.release = uint16_t(Arg16(p, 4));
             c.threshold = Arg(p, 6);
             u.SetComp(Arg(p, 0), Arg(p, 1), c);
         }},
        // (1, 4) is the reverb's cut filter.
        {QVT_LOW_PASS,
         [](LUnitControl& u, Payload p) {
             // Example: payload 01 04 E8 03 gives SetRvbHighCut(1000). Any other pair passes byte
             // 4 ahead of the 16-bit value from bytes 2 and 3.
             if (Arg(p, 0) == 1 && Arg(p, 1) == 4)
                 u.SetRvbHighCut(Arg16(p, 2));
             else
                 u.SetLowPass(Arg(p, 0), Arg(p, 1), Arg(p, 4), Arg16(p, 2));
         }},
        {QVT_HIGH_PASS,
         [](LUnitControl& u, Payload p) {
             if (Arg(p, 0) == 1 && Arg(p, 1) == 4)
                 u.SetRvbLowCut(Arg16(p, 2));
             else
                 u.SetHighPass(Arg(p, 0), Arg(p, 1), Arg(p, 4), Arg16(p, 2));
         }},
        {QVT_PEQ,
         [](LUnitControl& u, Payload p) {
             TPeqBand b;
             b.gainIndex = Arg(p, 3);
             b.freqIndex = uint16_t(Arg16(p, 4));
             b.qIndex = Arg(p, 6);
             b.type = Arg(p, 7);
             u.SetPeqBand(Arg(p, 0), Arg(p, 1), Arg(p, 2), b, Arg(p, 8));
         }},
        {QVT_GAIN, [](LUnitControl& u, Payload p) { u.SetGain(Arg(p, 0), Arg(p, 1), Arg(p, 2)); }},
        {QVT_MUTE, [](LUnitControl& u, Payload p) { u.SetMute(Arg(p, 0), Arg(p, 1), Arg(p, 2)); }},
        {QVT_POLARITY, [](LUnitControl& u, Payload p) { u.SetPolarity(Arg(p, 0), Arg(p, 1)); }},
        {QVT_LIMIT, [](LUnitControl& u, Payload p) { u.SetLimit(Arg(p, 0), Arg(p, 1), Arg(p, 2)); }},
        {QVT_DELAY, [](LUnitControl& u, Payload p) { u.SetDelay(Arg(p, 0), Arg(p, 1), Arg16(p, 2)); }},
        {QVT_ECHO,
         [](LUnitControl& u, Payload p) {
             // A single command sets four values, with the 16-bit delay taken from bytes 0 and 1.
             u.SetEchoDelay(Arg16(p, 0));
             u.SetEchoRepeat(Arg(p, 2));
             u.SetEchoGain(Arg(p, 3));
             u.SetEchoDouble(Arg(p, 4));
         }},
        {QVT_ECHO2,
         [](LUnitControl& u, Payload p) {
             u.SetEchoDelay2(Arg16(p, 0));
             u.SetEchoRepeat2(Arg(p, 2));
             u.SetEchoMode(Arg(p, 3));
         }},
        {QVT_RVB, [](LUnitControl& u, Payload p) { u.SetRvb(Arg(p, 0)); }},
        {QVT_AGC, [](LUnitControl& u, Payload p) { u.SetOut3Agc(Arg(p, 0)); }},
        {QVT_BAL, [](LUnitControl& u, Payload p) { u.SetBalance(Arg(p, 0), Arg(p, 1), Arg(p, 2)); }},
        {QVT_AUTO_MUTE, [](LUnitControl& u, Payload p) { u.SetAutoMute(Arg(p, 0), Arg(p, 1)); }},
        {QVT_RVB_PREDLY, [](LUnitControl& u, Payload p) { u.SetRvbPreDelay(Arg(p, 0)); }},
        {QVT_RVB_TIME, [](LUnitControl& u, Payload p) { u.SetRvbTime(Arg(p, 0)); }},
        {QVT_EFFECT, [](LUnitControl& u, Payload p) { u.SetEffectGain(Arg(p, 0)); }},
        {QVT_FBT, [](LUnitControl& u, Payload p) { u.SetFbt(Arg(p, 0)); }},
        {QVT_MIC_EFFECT, [](LUnitControl& u, Payload p) { u.SetMicEffect(Arg(p, 0), Arg(p, 1), Arg(p, 2)); }},
        {QVT_RVB_EXCITER, [](LUnitControl& u, Payload p) { u.SetRvbExciter(Arg(p, 0)); }},
        {QVT_PRE_GAIN, [](LUnitControl& u, Payload p) { u.SetPreGain(Arg(p, 0), Arg(p, 1)); }},
        {QVT_BBE, [](LUnitControl& u, Payload p) { u.SetBbeMode(Arg(p, 0)); }},
        {QVT_MIC_EXCITER, [](LUnitControl& u, Payload p) { u.SetMicExciterOn(Arg(p, 0)); }},
        // Selectors 0 and 1 the BBE bands, 2 and 3 the exciter bands; 4 the
        // BBE low band as its slider position g, kept as the program keeps it.
        {QVT_BBE_XOVER,
         [](LUnitControl& u, Payload p) {
             const uint8_t first = Arg(p, 0);
             const int freq = Arg16(p, 1);
             const uint8_t second = Arg(p, 3);
             // Byte 4 chooses. Selectors 2 and 3 become 0 and 1 for SetExciterBand, which does not
             // read byte 0. Selector 4 splits byte 0 into the band's two values through BbeLowBand
             // and ignores byte 3. Selectors above 4 change nothing.
             switch (Arg(p, 4)) {
             case 0:
             case 1:
                 u.SetBbeBand(first, freq, second, Arg(p, 4));
                 break;
             case 2:
             case 3:
                 u.SetExciterBand(freq, second, Arg(p, 4) - 2);
                 break;
             case 4:
                 u.SetBbeBand(BbeLowBand::First(first), freq, BbeLowBand::Second(first), 0);
                 break;
             default:
                 break;
             }
         }},
    };
    return rows;
}

} // namespace

ProcessorState::DeviceImage ProcessorState::FactoryImage()
{
    // Zero-filled first, so every byte that is not set below starts at 0.
    DeviceImage device{};
    device[0] = 0xFF;
    const ParamImage::Image packed = ParamImage::Pack(DefaultParams);
    std::copy(packed.begin(), packed.end(), device.begin() + 1);
    device[device.size() - 1] = DefaultParams[kWorkStatus];
    return device;
}

ProcessorState::ProcessorState()
    : image(FactoryImage())
{
    for (size_t i = 0; i < presets.size(); ++i) {
        char name[8];
        // The %02zu field pads to two digits, so i = 0 gives "USER01" and i = 15 gives "USER16".
        // Six characters and a terminator fit the 8-byte buffer.
        std::snprintf(name, sizeof name, "USER%02zu", i + 1);
        presets[i] = image;
        // Marker 0, unlike the factory image's 0xFF, so the presets start out as not stored.
        presets[i][0] = 0;
        SetPresetName(presets[i], name);
    }
}

void ProcessorState::SetPresetName(DeviceImage& target, const std::string& name)
{
    // Names longer than 7 characters are cut, and shorter ones are padded with spaces: "AB"
    // becomes A, B and then five spaces.
    for (size_t i = 0; i < 7; ++i)
        target[1 + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
}

void ProcessorState::SetParameterImage(std::span<const uint8_t> parameterImage)
{
    // Writes from byte 1 and at most 346 (348 - 2) bytes, so the marker and the final
    // working-status byte stay as they are. A shorter input leaves the old bytes after it in
    // place.
    const size_t n = std::min(parameterImage.size(), image.size() - 2);
    std::copy_n(parameterImage.begin(), n, image.begin() + 1);
}

const std::vector<uint8_t>& ProcessorState::ParameterCodes()
{
    static const std::vector<uint8_t> codes = [] {
        std::vector<uint8_t> c;
        for (const ParameterRow& row : ParameterRows())
            c.push_back(row.code);
        return c;
    }();
    return codes;
}

void ProcessorState::ApplyParameter(uint8_t code, std::span<const uint8_t> payload)
{
    const auto& rows = ParameterRows();
    // An unknown code returns here and leaves the image unchanged.
    const auto row = std::find_if(rows.begin(), rows.end(), [code](const ParameterRow& r) { return r.code == code; });
    if (row == rows.end())
        return;
    std::array<uint8_t, ParamLayout::RecordSize> record{};
    ParamImage::Parse(std::span<const uint8_t, ParamLayout::ImageSize>(image.data() + 1, ParamLayout::ImageSize), record);
    // A fresh unit on each call, so its state comes only from the image just parsed.
    LUnitControl unit;
    unit.LoadRecord(record);
    row->apply(unit, payload);
    const ParamImage::Image packed = ParamImage::Pack(unit.GetParams());
    std::copy(packed.begin(), packed.end(), image.begin() + 1);
}
