// The reply payloads that the main window reads: each parse checks the
// length (and a block its size) and gives the typed value or nothing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link/BSTM.h"
#include "link/Replies.h"

namespace {

// Each value picks one parse function in Read. The case table pairs a value with a payload and the
// fields that parse should give.
enum class Reply { Index, Lock, Current, Name, Password, Flags, Block, Identity, Stored, DeviceInfo };

// The parsed value's fields as numbers; a block gives its number and size.
using Fields = std::optional<std::vector<int>>;

// Flattens every reply kind into one vector of ints so a single EXPECT_EQ compares any kind. A
// failed parse gives nullopt. For example, the payload {3,'A'..'G'} read as Name gives {3, 65, 66,
// 67, 68, 69, 70, 71}.
Fields Read(Reply kind, std::span<const uint8_t> p)
{
    switch (kind) {
    case Reply::Index:
        if (const auto v = ParseReplyIndex(p))
            return std::vector<int>{v->index};
        return std::nullopt;
    case Reply::Lock:
        if (const auto v = ParseLockStatus(p))
            return std::vector<int>{v->locked};
        return std::nullopt;
    case Reply::Current:
        if (const auto v = ParseCurrentPreset(p))
            return std::vector<int>{v->preset};
        return std::nullopt;
    case Reply::Name:
        if (const auto v = ParsePresetName(p)) {
            std::vector<int> f{v->index};
            // The name's characters follow the index, so a case's expected vector is the index
            // first and then the seven characters.
            f.insert(f.end(), v->name.begin(), v->name.end());
            return f;
        }
        return std::nullopt;
    case Reply::Password:
        if (const auto v = ParsePasswordResult(p))
            return std::vector<int>{v->selector, v->result};
        return std::nullopt;
    case Reply::Flags:
        if (const auto v = ParseStatusFlags(p))
            return std::vector<int>{v->flags};
        return std::nullopt;
    case Reply::Identity:
        if (const auto v = ParseIdentity(p))
            return std::vector<int>(v->text.begin(), v->text.end());
        return std::nullopt;
    case Reply::Stored:
        if (const auto v = ParsePresetFlags(p))
            return std::vector<int>(v->flags.begin(), v->flags.end());
        return std::nullopt;
    case Reply::DeviceInfo:
        if (const auto v = ParseDeviceInfo(p))
            return std::vector<int>(v->bytes.begin(), v->bytes.end());
        return std::nullopt;
    case Reply::Block:
        if (const auto v = ParseImageBlock(p)) {
            // The bytes are the payload's own, after the block number.
            EXPECT_EQ(v->bytes.data(), p.data() + 1);
            // Only the block's number and byte count are compared. The data bytes are all 0x5A
            // from Block, and the check above covers where they lie.
            return std::vector<int>{v->index, int(v->bytes.size())};
        }
        return std::nullopt;
    }
    // Reached only when kind holds a value outside the enumerators.
    return std::nullopt;
}

// Builds a payload of `index` followed by `bytes` copies of 0x5A. For example, Block(8, 28) is 29
// bytes long. The Stored cases reuse it: Block(0xFF, 15) is 0xFF then fifteen 0x5A, sixteen bytes
// in all.
BSTM Block(uint8_t index, std::size_t bytes)
{
    BSTM p(1 + bytes, 0x5A);
    p[0] = index;
    return p;
}

// One table row. `name` becomes the test's name through the lambda at the end of the
// instantiation, and a `fields` of kNone means the parse must give nothing.
struct ReplyCase {
    const char* name;
    Reply kind;
    BSTM payload;
    Fields fields;
};

class ReplyParse : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyParse, GivesTheValueOrNothing)
{
    const ReplyCase& c = GetParam();
    // Optionals compare equal only when both are empty or both hold equal vectors. So a parse that
    // succeeds where kNone is expected fails here, and so does the reverse.
    EXPECT_EQ(Read(c.kind, c.payload), c.fields);
}

const Fields kNone = std::nullopt;

// Per the block rows, blocks 0 to 7 are accepted only with exactly 40 data bytes and block 8 only
// with 28. Block 9, a bare number and an empty payload are refused. Lock status reads the sixth
// byte, and any nonzero value there reads as 1. The fixed-size replies read their first 8, 16 or
// 18 bytes and ignore any bytes after them.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ReplyParse,
    testing::Values(
        ReplyCase{"IndexEmpty", Reply::Index, {}, kNone},
        ReplyCase{"IndexFirstByte", Reply::Index, {7, 1, 2}, std::vector<int>{7}},
        ReplyCase{"LockStatusUnlocked", Reply::Lock, {9, 9, 9, 9, 9, 0}, std::vector<int>{0}},
        ReplyCase{"LockStatusLocked", Reply::Lock, {0, 0, 0, 0, 0, 1}, std::vector<int>{1}},
        ReplyCase{"LockStatusAnyNonzeroLocks", Reply::Lock, {0, 0, 0, 0, 0, 0x80, 0}, std::vector<int>{1}},
        ReplyCase{"LockStatusFiveBytesIsTooShort", Reply::Lock, {0, 0, 0, 0, 1}, kNone},
        ReplyCase{"CurrentPresetEmpty", Reply::Current, {}, kNone},
        ReplyCase{"CurrentPreset", Reply::Current, {16}, std::vector<int>{16}},
        ReplyCase{"PresetName", Reply::Name, {3, 'A', 'B', 'C', 'D', 'E', 'F', 'G'},
                  std::vector<int>{3, 'A', 'B', 'C', 'D', 'E', 'F', 'G'}},
        ReplyCase{"PresetNameLongerPayloadReadsSevenBytes", Reply::Name, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                  std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}},
        ReplyCase{"PresetNameSevenBytesIsTooShort", Reply::Name, {3, 'A', 'B', 'C', 'D', 'E', 'F'}, kNone},
        ReplyCase{"PasswordResult", Reply::Password, {0, 1}, std::vector<int>{0, 1}},
        ReplyCase{"PasswordOneByteIsTooShort", Reply::Password, {0}, kNone},
        ReplyCase{"StatusFlags", Reply::Flags, {0x0F}, std::vector<int>{15}},
        ReplyCase{"StatusFlagsEmpty", Reply::Flags, {}, kNone},
        ReplyCase{"FirstBlockHoldsForty", Reply::Block, Block(0, 40), std::vector<int>{0, 40}},
        ReplyCase{"SeventhBlockHoldsForty", Reply::Block, Block(7, 40), std::vector<int>{7, 40}},
        ReplyCase{"LastBlockHoldsTwentyEight", Reply::Block, Block(8, 28), std::vector<int>{8, 28}},
        ReplyCase{"LastBlockOfFortyIsRefused", Reply::Block, Block(8, 40), kNone},
        ReplyCase{"BlockOfTwentyEightIsRefused", Reply::Block, Block(0, 28), kNone},
        ReplyCase{"BlockOneByteTooLongIsRefused", Reply::Block, Block(3, 41), kNone},
        ReplyCase{"BlockBeyondTheImageIsRefused", Reply::Block, Block(9, 40), kNone},
        ReplyCase{"BlockNumberAloneIsRefused", Reply::Block, {0}, kNone},
        ReplyCase{"BlockEmptyIsRefused", Reply::Block, {}, kNone},
        ReplyCase{"IdentityIsTheWholeText", Reply::Identity, {'S', 'V', '3'}, std::vector<int>{'S', 'V', '3'}},
        ReplyCase{"IdentityMayBeEmpty", Reply::Identity, {}, std::vector<int>{}},
        ReplyCase{"PresetFlagsSixteenBytes", Reply::Stored, Block(0xFF, 15),
                  std::vector<int>{0xFF, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                                   0x5A, 0x5A}},
        ReplyCase{"PresetFlagsLongerPayloadReadsSixteen", Reply::Stored, BSTM(17, 1), std::vector<int>(16, 1)},
        ReplyCase{"PresetFlagsFifteenBytesIsTooShort", Reply::Stored, BSTM(15, 0xFF), kNone},
        ReplyCase{"DeviceInfoEighteenBytes", Reply::DeviceInfo, BSTM(18, 2), std::vector<int>(18, 2)},
        ReplyCase{"DeviceInfoLongerPayloadReadsEighteen", Reply::DeviceInfo, BSTM(30, 3), std::vector<int>(18, 3)},
        ReplyCase{"DeviceInfoSeventeenBytesIsTooShort", Reply::DeviceInfo, BSTM(17, 2), kNone}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

} // namespace
