/*
 * Checks SameTarget and CommandTarget, which compare framed requests by what they address rather
 * than by the values they carry. The target is the code plus its selector bytes. For gain, mute,
 * limit, balance and similar codes these are the side and channel. PEQ adds the band, polarity
 * uses its index, and the crossover uses its last byte; codes without a selector have the code
 * alone. Frames that fail to parse, or that are too short for their code's selector, never match,
 * even when they are identical.
 */
#include <gtest/gtest.h>

#include <string>

#include "link/CM_QVT.h"
#include "link/CommandTarget.h"

namespace {

// Every frame here is built with markers and checksum, since both functions read whole frames.
BSTM F(const LCmd& cmd)
{
    return LCmd::BuildFrame(cmd, true);
}

// The A and B values differ, so a pair that matches does so on its target bytes despite carrying
// new values.
const TPeqBand kBandA{24, 0, 100, 20, 0};
const TPeqBand kBandB{30, 0, 200, 40, 2};
const TCompBlock kCompA{7, 49, 499, 220, 0};
const TCompBlock kCompB{3, 10, 100, 150, 0};
const TEchoBlock kEchoA{0, {}, 182, 60, {}, 189, 56, 80, 20, 0};
const TEchoBlock kEchoB{1, {}, 300, 10, {}, 20, 30, 40, 50, 0};

// Drops the checksum, which leaves a frame that does not parse: SameTarget is then false and
// CommandTarget gives no value.
BSTM Truncated(BSTM frame)
{
    frame.pop_back();
    return frame;
}

struct PairCase {
    const char* name;
    BSTM a;
    BSTM b;
    bool same;
};

class CommandTargetPair : public testing::TestWithParam<PairCase> {};

// Checks both argument orders, so SameTarget must give the same answer either way in every case.
TEST_P(CommandTargetPair, SameTarget)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(SameTarget(c.a, c.b), c.same);
    EXPECT_EQ(SameTarget(c.b, c.a), c.same);
}

// Codes without a selector, such as RVB, ECHO and generic commands, match on the code alone
// whatever their values. The crossover's selector is its fifth payload byte, so a frame with one
// data byte is too short. A gain code with no payload has no channel bytes. Neither of these
// matches itself, and two empty vectors also give false.
INSTANTIATE_TEST_SUITE_P(
    Frames, CommandTargetPair,
    testing::Values(
        PairCase{"GainSameChannelNewValue", F(CM_QVT_GAIN(1, 1, 0, 10)), F(CM_QVT_GAIN(1, 1, 0, 90)), true},
        PairCase{"GainOtherChannel", F(CM_QVT_GAIN(1, 1, 0, 10)), F(CM_QVT_GAIN(1, 1, 1, 10)), false},
        PairCase{"GainOtherSide", F(CM_QVT_GAIN(1, 0, 0, 10)), F(CM_QVT_GAIN(1, 1, 0, 10)), false},
        PairCase{"SameChannelOtherCode", F(CM_QVT_GAIN(1, 1, 0, 1)), F(CM_QVT_MUTE(1, 1, 0, 1)), false},
        PairCase{"MuteAllOutputsVsOut1", F(CM_QVT_MUTE(1, 1, 9, 1)), F(CM_QVT_MUTE(1, 1, 0, 1)), false},
        PairCase{"LimitOtherChannel", F(CM_QVT_LIMIT(1, 0, 0, 100)), F(CM_QVT_LIMIT(1, 1, 4, 100)), false},
        PairCase{"BalanceSameChannel", F(CM_QVT_BAL(1, 1, 2, 0)), F(CM_QVT_BAL(1, 1, 2, 200)), true},
        PairCase{"MicEffectOtherChannel", F(CM_QVT_MIC_EFFECT(1, 1, 1, 1)), F(CM_QVT_MIC_EFFECT(1, 1, 2, 1)), false},
        PairCase{"PeqSameBandNewValues", F(CM_QVT_PEQ(1, 0, 0, 3, kBandA, 0)), F(CM_QVT_PEQ(1, 0, 0, 3, kBandB, 1)),
                 true},
        PairCase{"PeqOtherBand", F(CM_QVT_PEQ(1, 0, 0, 3, kBandA, 0)), F(CM_QVT_PEQ(1, 0, 0, 4, kBandA, 0)), false},
        PairCase{"PeqOtherChannelSameBand", F(CM_QVT_PEQ(1, 1, 1, 0, kBandA, 0)),
                 F(CM_QVT_PEQ(1, 1, 3, 0, kBandA, 0)), false},
        PairCase{"PolaritySameIndex", F(CM_QVT_POLARITY(1, 3, 0)), F(CM_QVT_POLARITY(1, 3, 1)), true},
        PairCase{"PolarityOtherIndex", F(CM_QVT_POLARITY(1, 3, 1)), F(CM_QVT_POLARITY(1, 4, 1)), false},
        PairCase{"AutoMuteOtherInput", F(CM_QVT_AUTO_MUTE(1, 0, 1)), F(CM_QVT_AUTO_MUTE(1, 1, 1)), false},
        PairCase{"PreGainSameInput", F(CM_QVT_PRE_GAIN(1, 0, 10)), F(CM_QVT_PRE_GAIN(1, 0, 90)), true},
        PairCase{"PreGainOtherInput", F(CM_QVT_PRE_GAIN(1, 0, 10)), F(CM_QVT_PRE_GAIN(1, 1, 10)), false},
        PairCase{"DelayLeftVsRight", F(CM_QVT_DELAY(1, 0, 7, 1, 0)), F(CM_QVT_DELAY(1, 0, 8, 1, 0)), false},
        PairCase{"DelaySameChannel", F(CM_QVT_DELAY(1, 1, 1, 1, 0)), F(CM_QVT_DELAY(1, 1, 1, 0x20, 0x12)), true},
        PairCase{"LowPassOut3VsReverb", F(CM_QVT_LOW_PASS(1, 1, 2, 71, 10)), F(CM_QVT_LOW_PASS(1, 1, 4, 278, 0)),
                 false},
        PairCase{"HighPassInAVsInB", F(CM_QVT_HIGH_PASS(1, 0, 0, 33, 3)), F(CM_QVT_HIGH_PASS(1, 0, 1, 33, 3)), false},
        PairCase{"HighPassSameChannel", F(CM_QVT_HIGH_PASS(1, 1, 2, 0, 10)), F(CM_QVT_HIGH_PASS(1, 1, 2, 140, 1)),
                 true},
        PairCase{"CompSameChannel", F(CM_QVT_COMP(1, 1, 0, kCompA)), F(CM_QVT_COMP(1, 1, 0, kCompB)), true},
        PairCase{"CompOtherChannel", F(CM_QVT_COMP(1, 1, 0, kCompA)), F(CM_QVT_COMP(1, 1, 3, kCompA)), false},
        PairCase{"XoverSameSelector", F(CM_QVT_BBE_XOVER(1, 24, 49, 10, 1)), F(CM_QVT_BBE_XOVER(1, 30, 260, 2, 1)),
                 true},
        PairCase{"XoverBbeLowVsSliders", F(CM_QVT_BBE_XOVER(1, 24, 49, 10, 0)), F(CM_QVT_BBE_XOVER(1, 24, 49, 10, 4)),
                 false},
        PairCase{"XoverExciterLowVsHigh", F(CM_QVT_BBE_XOVER(1, 0, 69, 2, 2)), F(CM_QVT_BBE_XOVER(1, 0, 69, 2, 3)),
                 false},
        PairCase{"NoSelectorSameCode", F(CM_QVT_RVB(1, 10)), F(CM_QVT_RVB(1, 90)), true},
        PairCase{"EchoBlockSameCode", F(CM_QVT_ECHO(1, kEchoA)), F(CM_QVT_ECHO(1, kEchoB)), true},
        PairCase{"EchoVsEcho2", F(CM_QVT_ECHO(1, kEchoA)), F(CM_QVT_ECHO2(1, kEchoA)), false},
        PairCase{"GenericSameCode", F(CM_QVT_CMD(1, QVT_COMP_ACTIVITY)), F(CM_QVT_CMD(1, QVT_COMP_ACTIVITY)), true},
        PairCase{"GenericOtherCode", F(CM_QVT_CMD(1, QVT_COMP_ACTIVITY)), F(CM_QVT_CMD(1, QVT_INPUT_SIGNAL)), false},
        PairCase{"TruncatedFrame", Truncated(F(CM_QVT_GAIN(1, 1, 0, 10))), F(CM_QVT_GAIN(1, 1, 0, 10)), false},
        PairCase{"GainCodeWithoutPayload", F(CM_QVT_CMD(1, QVT_GAIN)), F(CM_QVT_CMD(1, QVT_GAIN)), false},
        PairCase{"XoverCodeTooShort", F(CM_QVT_CMD(1, QVT_BBE_XOVER, 1)), F(CM_QVT_CMD(1, QVT_BBE_XOVER, 1)), false},
        PairCase{"EmptyFrames", BSTM{}, BSTM{}, false}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

} // namespace

// Returns the target bytes themselves: the side and channel, plus the band for PEQ. It gives the
// index for polarity and the selector for the crossover. Codes without a selector give an empty
// vector, and a frame that does not parse gives no value.
TEST(CommandTarget, SelectorBytes)
{
    EXPECT_EQ(CommandTarget(F(CM_QVT_GAIN(1, 1, 3, 90))), (BSTM{1, 3}));
    EXPECT_EQ(CommandTarget(F(CM_QVT_PEQ(1, 0, 1, 6, kBandA, 0))), (BSTM{0, 1, 6}));
    EXPECT_EQ(CommandTarget(F(CM_QVT_POLARITY(1, 5, 1))), (BSTM{5}));
    EXPECT_EQ(CommandTarget(F(CM_QVT_BBE_XOVER(1, 24, 49, 10, 4))), (BSTM{4}));
    EXPECT_EQ(CommandTarget(F(CM_QVT_RVB_TIME(1, 93))), BSTM{});
    EXPECT_EQ(CommandTarget(F(CM_QVT_CMD(1, QVT_POLL))), BSTM{});
    EXPECT_EQ(CommandTarget(Truncated(F(CM_QVT_RVB_TIME(1, 93)))), std::nullopt);
}
