/*
 * Turns reply payloads into typed values. Each parse function hands Read its type and a lambda
 * that picks out that type's fields, and Read calls the lambda only once the payload holds the
 * type's Size bytes, so the lambda's fixed offsets stay inside the payload. Longer payloads are
 * accepted and their extra bytes ignored. The identity takes the whole payload with no length
 * check, and the image block is checked against the transfer sizes instead.
 */
#include "link/Replies.h"

#include "link/TransferSizes.h"

namespace {

// A reply of type T read by `make` once the payload holds T::Size bytes.
template <typename T, typename Make>
std::optional<T> Read(std::span<const uint8_t> payload, Make make)
{
    if (payload.size() < T::Size)
        return std::nullopt;
    return make(payload);
}

} // namespace

std::optional<Identity> ParseIdentity(std::span<const uint8_t> payload)
{
    // An empty payload gives an empty text. The view refers to the payload's bytes, so it is valid
    // only while they are.
    return Identity{std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size())};
}

std::optional<PresetFlags> ParsePresetFlags(std::span<const uint8_t> payload)
{
    return Read<PresetFlags>(payload, [](auto p) { return PresetFlags{p.template first<PresetFlags::Size>()}; });
}

std::optional<DeviceInfo> ParseDeviceInfo(std::span<const uint8_t> payload)
{
    return Read<DeviceInfo>(payload, [](auto p) { return DeviceInfo{p.template first<DeviceInfo::Size>()}; });
}

std::optional<ReplyIndex> ParseReplyIndex(std::span<const uint8_t> payload)
{
    return Read<ReplyIndex>(payload, [](auto p) { return ReplyIndex{p[0]}; });
}

std::optional<LockStatus> ParseLockStatus(std::span<const uint8_t> payload)
{
    return Read<LockStatus>(payload, [](auto p) { return LockStatus{p[5] != 0}; });
}

std::optional<CurrentPreset> ParseCurrentPreset(std::span<const uint8_t> payload)
{
    return Read<CurrentPreset>(payload, [](auto p) { return CurrentPreset{p[0]}; });
}

std::optional<PresetName> ParsePresetName(std::span<const uint8_t> payload)
{
    return Read<PresetName>(payload, [](auto p) {
        return PresetName{p[0], p.template subspan<1, PresetName::NameSize>()};
    });
}

std::optional<PasswordResult> ParsePasswordResult(std::span<const uint8_t> payload)
{
    return Read<PasswordResult>(payload, [](auto p) { return PasswordResult{p[0], p[1]}; });
}

std::optional<StatusFlags> ParseStatusFlags(std::span<const uint8_t> payload)
{
    return Read<StatusFlags>(payload, [](auto p) { return StatusFlags{p[0]}; });
}

std::optional<ImageBlock> ParseImageBlock(std::span<const uint8_t> payload)
{
    namespace TS = TransferSizes;
    const std::optional<ReplyIndex> n = ParseReplyIndex(payload);
    if (!n || n->index > TS::LastBlock)
        return std::nullopt;
    // Blocks numbered below TS::LastBlock must carry exactly TS::BlockSize bytes after the index
    // byte, and the last block exactly TS::LastBlockSize; a longer payload is refused as well as a
    // shorter one.
    const std::size_t blockBytes = n->index < TS::LastBlock ? TS::BlockSize : TS::LastBlockSize;
    if (payload.size() != 1 + blockBytes)
        return std::nullopt;
    return ImageBlock{n->index, payload.subspan(1)};
}
