#pragma once
// The replies whose payload the main window reads, each read once here: a
// parse function checks the payload's length and returns a typed value, or
// nothing when the payload is too short (or, for a parameter block, not the
// size of its block). Handlers read the values, never payload bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "link/TransferSizes.h"

// The index byte that a reply to an indexed request repeats first (a block,
// preset or selector number); a request's payload starts the same way.
struct ReplyIndex {
    static constexpr std::size_t Size = 1;
    uint8_t index;
};
std::optional<ReplyIndex> ParseReplyIndex(std::span<const uint8_t> payload);

// The identify reply: the unit's model and firmware text, all of the payload.
struct Identity {
    std::string_view text;
};
std::optional<Identity> ParseIdentity(std::span<const uint8_t> payload);

// Which user presets the unit has stored: one byte per preset, 0xFF where
// one is stored.
struct PresetFlags {
    static constexpr std::size_t Size = TransferSizes::UserPresets;
    std::span<const uint8_t, Size> flags;
};
std::optional<PresetFlags> ParsePresetFlags(std::span<const uint8_t> payload);

// The device information that heads a unit file; bytes after it are not
// read.
struct DeviceInfo {
    static constexpr std::size_t Size = TransferSizes::DeviceInfoSize;
    std::span<const uint8_t, Size> bytes;
};
std::optional<DeviceInfo> ParseDeviceInfo(std::span<const uint8_t> payload);

// The operation lock: byte 5 of the lock status is nonzero while locked.
struct LockStatus {
    static constexpr std::size_t Size = 6;
    bool locked;
};
std::optional<LockStatus> ParseLockStatus(std::span<const uint8_t> payload);

// The preset the processor runs: 0 the factory preset, 1-16 the user ones.
struct CurrentPreset {
    static constexpr std::size_t Size = 1;
    uint8_t preset;
};
std::optional<CurrentPreset> ParseCurrentPreset(std::span<const uint8_t> payload);

// A stored preset's name: its index 0-15 and the 7 name bytes (GBK).
struct PresetName {
    static constexpr std::size_t Size = 8;
    static constexpr std::size_t NameSize = 7;
    uint8_t index;
    std::span<const uint8_t, NameSize> name;
};
std::optional<PresetName> ParsePresetName(std::span<const uint8_t> payload);

// The answer to a password: the selector it was for (0 the operation lock)
// and the processor's verdict.
struct PasswordResult {
    static constexpr std::size_t Size = 2;
    uint8_t selector;
    uint8_t result;
};
std::optional<PasswordResult> ParsePasswordResult(std::span<const uint8_t> payload);

// The status polls' answers: one bit per output compressor that acts, or per
// music input that carries a signal.
struct StatusFlags {
    static constexpr std::size_t Size = 1;
    uint8_t flags;
};
std::optional<StatusFlags> ParseStatusFlags(std::span<const uint8_t> payload);

// One block of a parameter image, of the current image or of a stored
// preset: its number 0-8, then 40 bytes (LastBlockSize in the last block).
// Any other number or size is refused, so that no stale byte is left in an
// image and none is written beyond it. Only the parse makes one, so a block
// that exists is one of those.
class ImageBlock {
public:
    const uint8_t index;
    const std::span<const uint8_t> bytes;

private:
    ImageBlock(uint8_t n, std::span<const uint8_t> data)
        : index(n)
        , bytes(data)
    {
    }
    friend std::optional<ImageBlock> ParseImageBlock(std::span<const uint8_t> payload);
};
std::optional<ImageBlock> ParseImageBlock(std::span<const uint8_t> payload);
