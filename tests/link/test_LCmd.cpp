/*
 * Checks LCmd framing and parsing. BuildFrame wraps the code and payload in markers, length and
 * XOR checksum without escaping marker bytes, and returns the bare payload when unframed. A
 * payload past MaxPayload is refused. Parsing a reply takes the address from byte 2 and ignores
 * byte 3 and the checksum. It needs both marker pairs and a length byte where length plus 8 equals
 * the frame size.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "link/CM_QVT.h"
#include "link/LCmd.h"

namespace {

// A command with an arbitrary payload, to reach the frame's size limits.
class RawCmd : public LCmd {
public:
    // Appends bytes directly, so a test can build a payload of any size or content that the typed
    // commands would not produce.
    RawCmd(uint8_t address, uint8_t code, const BSTM& payload) : LCmd(address, code)
    {
        AppendBytes(payload.data(), payload.size());
    }
};

// XOR of the first count bytes, the checksum rule, worked out here independently of LCmd.
uint8_t XorOf(const BSTM& bytes, std::size_t count)
{
    uint8_t x = 0;
    for (std::size_t i = 0; i < count; ++i)
        x ^= bytes[i];
    return x;
}

} // namespace

// Commands are classes derived from LCmd, and deleting one through an LCmd pointer runs the
// derived destructor only when this holds.
static_assert(std::has_virtual_destructor_v<LCmd>);

// Code 0x10 equals the first marker yet goes in as is; its checksum 0x11 differs from 0x12's 0x13
// only by that byte.
TEST(LCmdFrame, WorkedExamples)
{
    EXPECT_EQ(LCmd::BuildFrame(LCmd(1, 0x12), true), (BSTM{0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x13}));
    EXPECT_EQ(LCmd::BuildFrame(LCmd(1, 0x10), true), (BSTM{0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11}));
    EXPECT_EQ(LCmd::BuildFrame(CM_QVT_GAIN(1, 1, 0, 0x28), true),
              (BSTM{0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x01, 0x00, 0x28, 0x10, 0x03, 0x19}));
}

// Address 0x10 and a payload holding both marker pairs; length 6 is the code plus five payload
// bytes, and the checksum 0x16 covers them all.
TEST(LCmdFrame, MarkerBytesInsideThePayloadGoUnescapedAndAreChecksummed)
{
    const BSTM frame = LCmd::BuildFrame(RawCmd(0x10, 0x03, {0x10, 0x02, 0x03, 0x10, 0x03}), true);
    EXPECT_EQ(frame, (BSTM{0x10, 0x02, 0x00, 0x10, 0x06, 0x03, 0x10, 0x02, 0x03, 0x10, 0x03, 0x10, 0x03, 0x16}));
}

TEST(LCmdFrame, UnframedIsThePayloadAlone)
{
    EXPECT_EQ(LCmd::BuildFrame(CM_QVT_GAIN(1, 1, 0, 0x28), false), (BSTM{0x01, 0x00, 0x28}));
    EXPECT_TRUE(LCmd::BuildFrame(LCmd(1, 0x12), false).empty());
}

// A 254-byte payload makes the length byte 255 and the frame 263 bytes; the checksum is checked
// against XorOf rather than a written value.
TEST(LCmdFrame, LargestPayloadFillsTheLengthByte)
{
    BSTM payload(LCmd::MaxPayload);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i * 7);
    const BSTM frame = LCmd::BuildFrame(RawCmd(1, 0x25, payload), true);
    ASSERT_EQ(frame.size(), 254u + 9u);
    EXPECT_EQ(frame[4], 255);
    EXPECT_EQ(BSTM(frame.begin() + 6, frame.end() - 3), payload);
    EXPECT_EQ(frame[frame.size() - 3], 0x10);
    EXPECT_EQ(frame[frame.size() - 2], 0x03);
    EXPECT_EQ(frame.back(), XorOf(frame, frame.size() - 1));

    // One byte more could not be framed: refused instead of a wrapped length.
    EXPECT_THROW(RawCmd(1, 0x25, BSTM(LCmd::MaxPayload + 1)), std::length_error);
}

struct ParseCase {
    const char* name;
    BSTM bytes;
    uint8_t address; // 0 = bad frame; a failed check also leaves code 0 and no payload
    uint8_t code;
    BSTM payload;
};

class LCmdParse : public testing::TestWithParam<ParseCase> {};

TEST_P(LCmdParse, Frame)
{
    const ParseCase& c = GetParam();
    const LCmd reply(c.bytes, true);
    EXPECT_EQ(reply.GetAddress(), c.address);
    EXPECT_EQ(reply.GetCode(), c.code);
    EXPECT_EQ(reply.GetPayload(), c.payload);
}

// Address 0 also marks failure, so a well-formed reply from address 0 cannot be told from a bad
// one by its address, though its code and payload come through. LengthShortOfTheFrame has length 1
// in a 10-byte frame, where 1 + 8 would be 9.
INSTANTIATE_TEST_SUITE_P(
    Replies, LCmdParse,
    testing::Values(
        ParseCase{"OnePayloadByte", {0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x07, 0x10, 0x03, 0xEE}, 5, 0x14, {0x07}},
        ParseCase{"ChecksumAndByte3Ignored", {0x10, 0x02, 0x05, 0x77, 0x02, 0x14, 0x07, 0x10, 0x03, 0x00}, 5, 0x14, {0x07}},
        ParseCase{"NoPayload", {0x10, 0x02, 0x07, 0x00, 0x01, 0x12, 0x10, 0x03, 0x00}, 7, 0x12, {}},
        ParseCase{"MarkersInPayload",
                  {0x10, 0x02, 0x05, 0x00, 0x04, 0x24, 0x10, 0x03, 0x07, 0x10, 0x03, 0x00}, 5, 0x24, {0x10, 0x03, 0x07}},
        ParseCase{"WrongFirstStart", {0x11, 0x02, 0x05, 0x00, 0x02, 0x14, 0x07, 0x10, 0x03, 0xEE}, 0, 0, {}},
        ParseCase{"WrongSecondStart", {0x10, 0x03, 0x05, 0x00, 0x02, 0x14, 0x07, 0x10, 0x03, 0xEE}, 0, 0, {}},
        ParseCase{"WrongFirstEnd", {0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x07, 0x11, 0x03, 0xEE}, 0, 0, {}},
        ParseCase{"WrongSecondEnd", {0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x07, 0x10, 0x04, 0xEE}, 0, 0, {}},
        ParseCase{"LengthZero", {0x10, 0x02, 0x05, 0x00, 0x00, 0x10, 0x03, 0x00}, 0, 0, {}},
        ParseCase{"LengthPastTheBuffer", {0x10, 0x02, 0x05, 0x00, 0xFF, 0x14, 0x07, 0x10, 0x03, 0xEE}, 0, 0, {}},
        ParseCase{"LengthShortOfTheFrame", {0x10, 0x02, 0x05, 0x00, 0x01, 0x14, 0x07, 0x10, 0x03, 0xEE}, 0, 0, {}},
        ParseCase{"Empty", {}, 0, 0, {}},
        ParseCase{"MarkersOnly", {0x10, 0x02, 0x10, 0x03}, 0, 0, {}},
        ParseCase{"OneByteShort", {0x10, 0x02, 0x05, 0x00, 0x01, 0x10, 0x03}, 0, 0, {}},
        ParseCase{"AddressZeroLooksBad", {0x10, 0x02, 0x00, 0x00, 0x02, 0x14, 0x07, 0x10, 0x03, 0xEE}, 0, 0x14, {0x07}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Unframed, every byte is payload and no address is read, so the address stays 0.
TEST(LCmdParseUnframed, BytesAreThePayload)
{
    const LCmd cmd(BSTM{0x01, 0x02, 0x03}, false);
    EXPECT_EQ(cmd.GetAddress(), 0);
    EXPECT_EQ(cmd.GetPayload(), (BSTM{0x01, 0x02, 0x03}));
}
