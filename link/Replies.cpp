#include "link/Replies.h"

#include "link/TransferSizes.h"

std::optional<ReplyIndex> ParseReplyIndex(std::span<const uint8_t> payload)
{
    if (payload.size() < ReplyIndex::Size)
        return std::nullopt;
    return ReplyIndex{payload[0]};
}

std::optional<LockStatus> ParseLockStatus(std::span<const uint8_t> payload)
{
    if (payload.size() < LockStatus::Size)
        return std::nullopt;
    return LockStatus{payload[5] != 0};
}

std::optional<CurrentPreset> ParseCurrentPreset(std::span<const uint8_t> payload)
{
    if (payload.size() < CurrentPreset::Size)
        return std::nullopt;
    return CurrentPreset{payload[0]};
}

std::optional<PresetName> ParsePresetName(std::span<const uint8_t> payload)
{
    if (payload.size() < PresetName::Size)
        return std::nullopt;
    return PresetName{payload[0], payload.subspan<1, PresetName::NameSize>()};
}

std::optional<PasswordResult> ParsePasswordResult(std::span<const uint8_t> payload)
{
    if (payload.size() < PasswordResult::Size)
        return std::nullopt;
    return PasswordResult{payload[0], payload[1]};
}

std::optional<StatusFlags> ParseStatusFlags(std::span<const uint8_t> payload)
{
    if (payload.size() < StatusFlags::Size)
        return std::nullopt;
    return StatusFlags{payload[0]};
}

std::optional<ImageBlock> ParseImageBlock(std::span<const uint8_t> payload)
{
    namespace TS = TransferSizes;
    if (payload.size() < ImageBlock::Size)
        return std::nullopt;
    const uint8_t n = payload[0];
    if (n > TS::LastBlock)
        return std::nullopt;
    const std::size_t blockBytes = n < TS::LastBlock ? TS::BlockSize : TS::DeviceImageSize - TS::LastBlock * TS::BlockSize;
    if (payload.size() != 1 + blockBytes)
        return std::nullopt;
    return ImageBlock{n, payload.subspan(1)};
}
