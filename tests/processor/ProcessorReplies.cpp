#include "ProcessorReplies.h"

#include <algorithm>

namespace {

using Bytes = ProcessorEmulator::Bytes;
using Payload = std::span<const uint8_t>;
constexpr int kAck = ProcessorEmulator::kAckCode;

// Byte i of the request payload, or 0 when the request is shorter.
uint8_t Arg(Payload p, size_t i)
{
    return i < p.size() ? p[i] : 0;
}

// `first`, then `rest`.
Bytes Prefixed(uint8_t first, std::span<const uint8_t> rest)
{
    Bytes out(rest.size() + 1);
    out[0] = first;
    std::copy(rest.begin(), rest.end(), out.begin() + 1);
    return out;
}

// Block n of a device image as a reply payload: the block number, then
// up to 40 image bytes (block 8 carries the last 28).
Bytes ImageBlock(const ProcessorState::DeviceImage& image, uint8_t n)
{
    const size_t from = std::min<size_t>(size_t{n} * 40, image.size());
    const size_t to = std::min<size_t>(from + 40, image.size());
    return Prefixed(n, std::span<const uint8_t>(image.data() + from, to - from));
}

Bytes Nothing(ProcessorState&, Payload)
{
    return {};
}

} // namespace

std::vector<ProcessorEmulator::ReplyRow> DefaultProcessorReplies()
{
    std::vector<ProcessorEmulator::ReplyRow> rows = {
        // probe: the answer's address byte tells which unit is there
        {0x10, 16, Nothing},
        // the program lets go of the unit: no answer
        {0x11, ProcessorEmulator::kNoReply, Nothing},
        // idle poll
        {0x12, 0x12, Nothing},
        // identify: model and version text
        {0x13, 19, [](ProcessorState& s, Payload) { return Bytes(s.identity.begin(), s.identity.end()); }},
        // current preset
        {0x14, 20, [](ProcessorState& s, Payload) { return Bytes{s.currentPreset}; }},
        // read EEPROM: the 18 device-information bytes
        {0x19, 25, [](ProcessorState& s, Payload) { return Bytes(s.deviceInfo.begin(), s.deviceInfo.end()); }},
        // write EEPROM: address low, high, count, data
        {0x1A, kAck,
         [](ProcessorState& s, Payload p) {
             const size_t at = Arg(p, 0) | (Arg(p, 1) << 8);
             const size_t count = std::min<size_t>(Arg(p, 2), p.size() > 3 ? p.size() - 3 : 0);
             for (size_t i = 0; i < count && at + i < s.deviceInfo.size(); ++i)
                 s.deviceInfo[at + i] = p[3 + i];
             return Bytes{};
         }},
        // recall preset n (0 factory, 1-16 user)
        {0x20, kAck,
         [](ProcessorState& s, Payload p) {
             const uint8_t n = Arg(p, 0);
             if (n >= 1 && n <= 16) {
                 s.image = s.presets[n - 1];
                 s.image[0] = 0xFF;
             } else if (n == 0) {
                 s.image = ProcessorState().image;
             }
             if (n <= 16)
                 s.currentPreset = n;
             return Bytes{};
         }},
        // store the current parameters as preset n (1-16)
        {0x21, kAck,
         [](ProcessorState& s, Payload p) {
             const uint8_t n = Arg(p, 0);
             if (n >= 1 && n <= 16) {
                 s.presets[n - 1] = s.image;
                 s.presets[n - 1][0] = 0xFF;
                 s.currentPreset = n;
             }
             return Bytes{};
         }},
        // preset flags: 0xFF for every stored user preset
        {0x22, 34,
         [](ProcessorState& s, Payload) {
             Bytes flags;
             for (const auto& preset : s.presets)
                 flags.push_back(preset[0] == 0xFF ? 0xFF : 0x00);
             return flags;
         }},
        // reset: the factory parameter set becomes the current one
        {0x23, kAck,
         [](ProcessorState& s, Payload) {
             s.image = ProcessorState::FactoryImage();
             s.currentPreset = 0;
             return Bytes{};
         }},
        // read one stored preset (slot from 1): later 0x28 blocks come from it
        {0x24, kAck,
         [](ProcessorState& s, Payload p) {
             const uint8_t slot = Arg(p, 0);
             if (slot >= 1 && slot <= 17)
                 s.readSlot = slot;
             return Bytes{};
         }},
        // download one block of a user preset: block, preset index, data
        {0x25, 37,
         [](ProcessorState& s, Payload p) {
             const uint8_t block = Arg(p, 0);
             const uint8_t index = Arg(p, 1);
             if (index <= 16) {
                 auto& target = index < 16 ? s.presets[index] : s.furtherSet;
                 for (size_t i = 2; i < p.size() && size_t{block} * 40 + i - 2 < target.size(); ++i)
                     target[size_t{block} * 40 + i - 2] = p[i];
             }
             return Bytes{block};
         }},
        // preset name: 7 characters and 7 more bytes
        {0x26, kAck,
         [](ProcessorState& s, Payload p) {
             for (size_t i = 0; i < 7 && i < p.size(); ++i)
                 s.image[1 + i] = p[i];
             return Bytes{};
         }},
        // one block of the current parameter image
        {0x27, 36, [](ProcessorState& s, Payload p) { return ImageBlock(s.image, Arg(p, 0)); }},
        // one block of the stored preset being read
        {0x28, 40,
         [](ProcessorState& s, Payload p) {
             return ImageBlock(s.readSlot == 17 ? s.furtherSet : s.presets[s.readSlot - 1], Arg(p, 0));
         }},
        // preset name n (0-15): n, then the 7 name characters
        {0x29, 41,
         [](ProcessorState& s, Payload p) {
             const uint8_t n = Arg(p, 0);
             if (n < 16)
                 return Prefixed(n, std::span<const uint8_t>(s.presets[n].data() + 1, 7));
             return Bytes{n, ' ', ' ', ' ', ' ', ' ', ' ', ' '};
         }},
        // lock status: byte 5 set while the operation lock is engaged
        {0x2C, 44, [](ProcessorState& s, Payload) { return Bytes{0, 0, 0, 0, 0, s.lockEngaged}; }},
        // password submit: selector, 4 bytes; answers selector and verdict
        {0x2D, 45,
         [](ProcessorState& s, Payload p) {
             const bool ok = p.size() >= 5 && std::equal(s.password.begin(), s.password.end(), p.begin() + 1);
             if (ok && Arg(p, 0) == 0)
                 s.lockEngaged = 0;
             return Bytes{Arg(p, 0), static_cast<uint8_t>(ok ? 1 : 0)};
         }},
        // set the lock password
        {0x2F, kAck,
         [](ProcessorState& s, Payload p) {
             for (size_t i = 0; i < 4; ++i)
                 s.password[i] = Arg(p, i);
             return Bytes{};
         }},
        // compressor activity of Out1-Out4
        {0x41, 65, [](ProcessorState& s, Payload) { return Bytes{s.compActivity}; }},
        // input signal of the music inputs
        {0x42, 66, [](ProcessorState& s, Payload) { return Bytes{s.inputSignal}; }},
        // working status (power-off memory mode)
        {0x6A, kAck,
         [](ProcessorState& s, Payload p) {
             s.image[347] = Arg(p, 0);
             return Bytes{};
         }},
    };
    // Every parameter command is acknowledged and kept.
    for (const uint8_t code : ProcessorState::ParameterCodes()) {
        rows.push_back({code, kAck, [code](ProcessorState& s, Payload p) {
                            s.ApplyParameter(code, p);
                            return Bytes{};
                        }});
    }
    return rows;
}
