// Reply framing on its own: byte strings in, frames out, no port.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ReplyFramer.h"
#include "support_Bytes.h"

namespace {

// A nine-byte frame whose length byte, at index 4, is 1. Per LengthByteZeroCompletesAtEightBytes,
// a frame's size is its length byte plus eight.
const BSTM kAck{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x03, 0x00};

// Gives the first `count` bytes of `frame`, for feeding a frame that stops early. `count` must not
// exceed the frame's size.
BSTM Head(const BSTM& frame, std::size_t count)
{
    return BSTM(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(count));
}

// A frame of the largest length: 254 payload bytes, some of them markers.
BSTM Longest()
{
    // Six header bytes, 254 alternating marker bytes and three closing bytes make 263, which is
    // the length byte 0xFF plus eight.
    BSTM f{0x10, 0x02, 0x01, 0x00, 0xFF, 0x24};
    for (int i = 0; i < 254; ++i)
        f.push_back(static_cast<uint8_t>(i % 2 == 0 ? 0x10 : 0x03));
    f.insert(f.end(), {0x10, 0x03, 0x5A});
    return f;
}

struct FramerCase {
    const char* name;
    BSTM bytes;
    std::vector<BSTM> frames; // in the order they complete
    std::size_t pending;      // bytes of an unfinished frame left over
};

class ReplyFramerBytes : public testing::TestWithParam<FramerCase> {};

TEST_P(ReplyFramerBytes, CompletesTheseFrames)
{
    const FramerCase& c = GetParam();
    // A fresh framer per case, so no bytes left from another case can complete a frame here.
    ReplyFramer framer;
    std::vector<BSTM> got;
    for (uint8_t b : c.bytes) {
        if (std::optional<BSTM> frame = framer.Feed(b))
            got.push_back(*frame);
    }
    EXPECT_EQ(got, c.frames);
    // Pending counts the bytes of a frame that has started but not completed. For example,
    // FramesBackToBack leaves the two start bytes of a third frame.
    EXPECT_EQ(framer.Pending(), c.pending);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ReplyFramerBytes,
    testing::Values(
        FramerCase{"OneFrame", kAck, {kAck}, 0},
        FramerCase{"GarbageBeforeAFrame", Join({{0x55, 0xAA, 0x03, 0x02}, kAck}), {kAck}, 0},
        FramerCase{"DoubledStartByte", {0x55, 0x10, 0x10, 0x02, 0x05, 0x00, 0x01, 0x14, 0x10, 0x03, 0x2A},
                   {{0x10, 0x02, 0x05, 0x00, 0x01, 0x14, 0x10, 0x03, 0x2A}}, 0},
        FramerCase{"StartByteWithoutSecondMarkerWaits", {0x10, 0x55, 0x03}, {}, 1},
        FramerCase{"ShortFrameWaitsForMore", Head(kAck, 6), {}, 6},
        FramerCase{"HeaderWithoutLengthWaits", Head(kAck, 4), {}, 4},
        FramerCase{"ShortFrameSwallowsTheNextStartAndTheOneAfterIsWhole", Join({Head(kAck, 6), kAck, kAck}),
                   {{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x02, 0x01}, kAck}, 0},
        FramerCase{"WrongEndMarkerIsDeliveredAndTheNextFrameIsWhole",
                   Join({{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x11, 0x03, 0x00}, kAck}),
                   {{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x11, 0x03, 0x00}, kAck}, 0},
        FramerCase{"LengthByteZeroCompletesAtEightBytes", {0x10, 0x02, 0x01, 0x00, 0x00, 0x10, 0x03, 0x11},
                   {{0x10, 0x02, 0x01, 0x00, 0x00, 0x10, 0x03, 0x11}}, 0},
        FramerCase{"MarkersInsideThePayloadAreNotEscaped",
                   {0x10, 0x02, 0x01, 0x00, 0x05, 0x29, 0x10, 0x02, 0x10, 0x03, 0x10, 0x03, 0x07},
                   {{0x10, 0x02, 0x01, 0x00, 0x05, 0x29, 0x10, 0x02, 0x10, 0x03, 0x10, 0x03, 0x07}}, 0},
        FramerCase{"LongestFrame", Longest(), {Longest()}, 0},
        FramerCase{"FramesBackToBack", Join({kAck, kAck, Head(kAck, 2)}), {kAck, kAck}, 2}),
    [](const testing::TestParamInfo<FramerCase>& info) { return std::string(info.param.name); });

// One framer is reused for three rounds, so a frame completes only if the framer drops each
// finished frame's bytes before the next round.
TEST(ReplyFramer, StartsAfreshAfterEachFrame)
{
    ReplyFramer framer;
    for (int round = 0; round < 3; ++round) {
        std::optional<BSTM> frame;
        for (uint8_t b : kAck) {
            // The check comes before Feed, so it proves no frame appears before the ninth byte.
            // The frame given by the ninth byte is checked below.
            EXPECT_FALSE(frame);
            frame = framer.Feed(b);
        }
        ASSERT_TRUE(frame);
        EXPECT_EQ(*frame, kAck);
        EXPECT_EQ(framer.Pending(), 0u);
    }
}

} // namespace
