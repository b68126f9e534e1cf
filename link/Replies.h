#pragma once
// The replies whose payload the main window reads, each read once here: a
// parse function checks the payload's length and returns a typed value, or
// nothing when the payload is too short (or, for a parameter block, not the
// size of its block). Handlers read the values, never payload bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The index byte that a reply to an indexed request repeats first (a block,
// preset or selector number); a request's payload starts the same way.
struct ReplyIndex {
    static constexpr std::size_t Size = 1;
    uint8_t index;
};
std::optional<ReplyIndex> ParseReplyIndex(std::span<const uint8_t> payload);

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
// preset: its number 0-8, then 40 bytes (28 in the last block). Any other
// number or size is refused, so that no stale byte is left in an image and
// none is written beyond it.
struct ImageBlock {
    static constexpr std::size_t Size = 1; // the shortest payload worth reading
    uint8_t index;
    std::span<const uint8_t> bytes;
};
std::optional<ImageBlock> ParseImageBlock(std::span<const uint8_t> payload);
