/*
 * Checks that each command class builds exactly the request frame written out by hand. A frame is:
 * start markers 0x10 0x02, a zero byte, the address, a length of payload plus one, the code, the
 * payload, end markers 0x10 0x03, then an XOR checksum. The parameterised suite gives each class
 * at least one named case. The edge tests then pin how the classes normalise, pad or refuse their
 * inputs: the polarity flag, the signed write count, download lengths and short or missing
 * passwords.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "link/CM_QVT.h"

namespace {

// Every command is framed with markers and checksum, so each expected vector includes both.
BSTM Frame(const LCmd& cmd)
{
    return LCmd::BuildFrame(cmd, true);
}

// Payload bytes for the write and download cases; their distinct values show where each one lands
// in the frame.
const uint8_t kThreeBytes[] = {0xA1, 0xA2, 0xA3};
const uint8_t kFourBytes[] = {0xB1, 0xB2, 0xB3, 0xB4};
// Seven printable characters, then seven control bytes; all fourteen go into the frame as they
// are, after code 0x26, with length byte 0x0F.
const uint8_t kPresetName[14] = {'K', 'T', 'V', '1', ' ', ' ', ' ', 1, 2, 3, 4, 5, 6, 7};

// The byte not carried holds a marker value so a leak into the frame shows.
const TPeqBand kBand{27, 0x55, 101, 6, 0};
// The fifth field is 0x55 and does not appear in the COMP frame, which carries 7, 49, then 499 low
// byte first (0xF3 0x01), then 220.
const TCompBlock kComp{7, 49, 499, 220, 0x55};
// Delays carry bits above 16 that the command must drop.
const TEchoBlock kEcho{1, {9, 9, 9}, 0x10000 + 182, 60, {9, 9, 9}, 0x20000 + 189, 56, 80, 20, 1};

// A named frame and the bytes it must equal; the name becomes the test's name in the report.
struct FrameCase {
    const char* name;
    BSTM frame;
    BSTM expected;
};

class CommandSetFrame : public testing::TestWithParam<FrameCase> {};

// Compares whole frames, so any extra, missing or reordered byte fails.
TEST_P(CommandSetFrame, ExactBytes)
{
    EXPECT_EQ(GetParam().frame, GetParam().expected);
}

// Each vector's last byte is the XOR of all bytes before it: for GAIN,
// 10^02^00^01^04^34^01^00^28^10^03 gives 0x19. Multi-byte values go low byte first (-2 as FE FF,
// 0x1234 as 34 12, 260 as 04 01). The echo cases keep only the low 16 bits of kEcho's delays, so
// 0x10000 + 182 becomes B6 00. The download puts the block before the preset. The last case shows
// that marker values in the address and payload are sent without escaping.
INSTANTIATE_TEST_SUITE_P(
    EveryClass, CommandSetFrame,
    testing::Values(
        FrameCase{"MCU_RESET", Frame(CM_QVT_MCU_RESET(1)), {0x10, 0x02, 0x00, 0x01, 0x01, 0x04, 0x10, 0x03, 0x05}},
        FrameCase{"READ_EEPROM", Frame(CM_QVT_READ_EEPROM(1, 0, 18)),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x19, 0x00, 0x00, 0x12, 0x10, 0x03, 0x0F}},
        FrameCase{"READ_EEPROM_NegativeAddress", Frame(CM_QVT_READ_EEPROM(1, -2, 18)),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x19, 0xFE, 0xFF, 0x12, 0x10, 0x03, 0x0E}},
        FrameCase{"WRITE_EEPROM", Frame(CM_QVT_WRITE_EEPROM(1, 0x1234, 3, kThreeBytes)),
                  {0x10, 0x02, 0x00, 0x01, 0x07, 0x1A, 0x34, 0x12, 0x03, 0xA1, 0xA2, 0xA3, 0x10, 0x03, 0x98}},
        FrameCase{"DOWNLOAD_BlockBeforePreset", Frame(CM_QVT_DOWNLOAD(1, 3, 2, 4, kFourBytes)),
                  {0x10, 0x02, 0x00, 0x01, 0x07, 0x25, 0x02, 0x03, 0xB1, 0xB2, 0xB3, 0xB4, 0x10, 0x03, 0x27}},
        FrameCase{"PRESETNAME", Frame(CM_QVT_PRESETNAME(1, kPresetName)),
                  {0x10, 0x02, 0x00, 0x01, 0x0F, 0x26, 0x4B, 0x54, 0x56, 0x31, 0x20, 0x20, 0x20,
                   0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x03, 0x71}},
        FrameCase{"IN_SEL", Frame(CM_QVT_IN_SEL(1, 4)), {0x10, 0x02, 0x00, 0x01, 0x02, 0x2B, 0x04, 0x10, 0x03, 0x2D}},
        FrameCase{"PASS_SUBMIT", Frame(CM_QVT_PASS_SUBMIT(1, 0, "1234")),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x2D, 0x00, 0x31, 0x32, 0x33, 0x34, 0x10, 0x03, 0x2F}},
        FrameCase{"SET_LOCK", Frame(CM_QVT_SET_LOCK(1, "abcd")),
                  {0x10, 0x02, 0x00, 0x01, 0x05, 0x2F, 0x61, 0x62, 0x63, 0x64, 0x10, 0x03, 0x2E}},
        FrameCase{"COMP", Frame(CM_QVT_COMP(1, 1, 3, kComp)),
                  {0x10, 0x02, 0x00, 0x01, 0x08, 0x30, 0x01, 0x03, 0x07, 0x31, 0xF3, 0x01, 0xDC, 0x10, 0x03, 0x22}},
        FrameCase{"LOW_PASS", Frame(CM_QVT_LOW_PASS(1, 1, 2, 278, 10)),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x31, 0x01, 0x02, 0x16, 0x01, 0x0A, 0x10, 0x03, 0x29}},
        FrameCase{"HIGH_PASS", Frame(CM_QVT_HIGH_PASS(1, 0, 0, 33, 3)),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x32, 0x00, 0x00, 0x21, 0x00, 0x03, 0x10, 0x03, 0x16}},
        FrameCase{"PEQ", Frame(CM_QVT_PEQ(1, 1, 4, 1, kBand, 0)),
                  {0x10, 0x02, 0x00, 0x01, 0x0A, 0x33, 0x01, 0x04, 0x01, 0x1B, 0x65, 0x00, 0x06, 0x00, 0x00,
                   0x10, 0x03, 0x45}},
        FrameCase{"GAIN", Frame(CM_QVT_GAIN(1, 1, 0, 0x28)),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x01, 0x00, 0x28, 0x10, 0x03, 0x19}},
        FrameCase{"MUTE", Frame(CM_QVT_MUTE(1, 1, 9, 1)),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x35, 0x01, 0x09, 0x01, 0x10, 0x03, 0x38}},
        FrameCase{"POLARITY", Frame(CM_QVT_POLARITY(1, 3, 1)),
                  {0x10, 0x02, 0x00, 0x01, 0x03, 0x36, 0x03, 0x01, 0x10, 0x03, 0x37}},
        FrameCase{"LIMIT", Frame(CM_QVT_LIMIT(1, 0, 0, 114)),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x37, 0x00, 0x00, 0x72, 0x10, 0x03, 0x41}},
        FrameCase{"DELAY", Frame(CM_QVT_DELAY(1, 0, 7, 0xC0, 0x12)),
                  {0x10, 0x02, 0x00, 0x01, 0x05, 0x38, 0x00, 0x07, 0xC0, 0x12, 0x10, 0x03, 0xE8}},
        FrameCase{"ECHO", Frame(CM_QVT_ECHO(1, kEcho)),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x3B, 0xB6, 0x00, 0x3C, 0x50, 0x14, 0x10, 0x03, 0xF3}},
        FrameCase{"RVB", Frame(CM_QVT_RVB(1, 20)), {0x10, 0x02, 0x00, 0x01, 0x02, 0x3C, 0x14, 0x10, 0x03, 0x2A}},
        FrameCase{"AGC", Frame(CM_QVT_AGC(1, 120)), {0x10, 0x02, 0x00, 0x01, 0x02, 0x3D, 0x78, 0x10, 0x03, 0x47}},
        FrameCase{"BAL", Frame(CM_QVT_BAL(1, 1, 2, 200)),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x3F, 0x01, 0x02, 0xC8, 0x10, 0x03, 0xF0}},
        FrameCase{"AUTO_MUTE", Frame(CM_QVT_AUTO_MUTE(1, 1, 1)),
                  {0x10, 0x02, 0x00, 0x01, 0x03, 0x43, 0x01, 0x01, 0x10, 0x03, 0x40}},
        FrameCase{"ECHO2", Frame(CM_QVT_ECHO2(1, kEcho)),
                  {0x10, 0x02, 0x00, 0x01, 0x05, 0x44, 0xBD, 0x00, 0x38, 0x01, 0x10, 0x03, 0xC5}},
        FrameCase{"RVB_PREDLY", Frame(CM_QVT_RVB_PREDLY(1, 250)),
                  {0x10, 0x02, 0x00, 0x01, 0x02, 0x60, 0xFA, 0x10, 0x03, 0x98}},
        FrameCase{"RVB_TIME", Frame(CM_QVT_RVB_TIME(1, 199)),
                  {0x10, 0x02, 0x00, 0x01, 0x02, 0x61, 0xC7, 0x10, 0x03, 0xA4}},
        FrameCase{"EFFECT", Frame(CM_QVT_EFFECT(1, 50)), {0x10, 0x02, 0x00, 0x01, 0x02, 0x62, 0x32, 0x10, 0x03, 0x52}},
        FrameCase{"FBT", Frame(CM_QVT_FBT(1, 6)), {0x10, 0x02, 0x00, 0x01, 0x02, 0x63, 0x06, 0x10, 0x03, 0x67}},
        FrameCase{"MIC_EFFECT", Frame(CM_QVT_MIC_EFFECT(1, 1, 3, 1)),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x64, 0x01, 0x03, 0x01, 0x10, 0x03, 0x63}},
        FrameCase{"RVB_EXCITER", Frame(CM_QVT_RVB_EXCITER(1, 70)),
                  {0x10, 0x02, 0x00, 0x01, 0x02, 0x66, 0x46, 0x10, 0x03, 0x22}},
        FrameCase{"PRE_GAIN", Frame(CM_QVT_PRE_GAIN(1, 1, 90)),
                  {0x10, 0x02, 0x00, 0x01, 0x03, 0x68, 0x01, 0x5A, 0x10, 0x03, 0x30}},
        FrameCase{"BBE", Frame(CM_QVT_BBE(1, 2)), {0x10, 0x02, 0x00, 0x01, 0x02, 0x69, 0x02, 0x10, 0x03, 0x69}},
        FrameCase{"MIC_EXCITER", Frame(CM_QVT_MIC_EXCITER(1, 1)),
                  {0x10, 0x02, 0x00, 0x01, 0x02, 0x6B, 0x01, 0x10, 0x03, 0x68}},
        FrameCase{"BBE_XOVER", Frame(CM_QVT_BBE_XOVER(1, 26, 260, 10, 1)),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x6F, 0x1A, 0x04, 0x01, 0x0A, 0x01, 0x10, 0x03, 0x7D}},
        FrameCase{"CMD_NoData", Frame(CM_QVT_CMD(1, QVT_IDENTIFY)),
                  {0x10, 0x02, 0x00, 0x01, 0x01, 0x13, 0x10, 0x03, 0x12}},
        FrameCase{"CMD_DataByte", Frame(CM_QVT_CMD(1, QVT_READ_PARAM_BLOCK, 8)),
                  {0x10, 0x02, 0x00, 0x01, 0x02, 0x27, 0x08, 0x10, 0x03, 0x2D}},
        FrameCase{"CMD_Release", Frame(CM_QVT_CMD(255, QVT_RELEASE)),
                  {0x10, 0x02, 0x00, 0xFF, 0x01, 0x11, 0x10, 0x03, 0xEE}},
        FrameCase{"DELAY_MarkerValuesUnescaped", Frame(CM_QVT_DELAY(0x10, 0x02, 0x03, 0x10, 0x03)),
                  {0x10, 0x02, 0x00, 0x10, 0x05, 0x38, 0x02, 0x03, 0x10, 0x03, 0x10, 0x03, 0x3E}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

} // namespace

// Any nonzero flag is sent as 1 and zero as 0, while the first argument, 4, passes through
// unchanged.
TEST(CommandSetEdges, PolaritySendsOneForAnyNonzeroFlag)
{
    EXPECT_EQ(CM_QVT_POLARITY(1, 4, 5).GetPayload(), (BSTM{4, 1}));
    EXPECT_EQ(CM_QVT_POLARITY(1, 4, 0xFF).GetPayload(), (BSTM{4, 1}));
    EXPECT_EQ(CM_QVT_POLARITY(1, 4, 0).GetPayload(), (BSTM{4, 0}));
}

// The payload is the address (two bytes, low first), the count, then count data bytes. So 18 gives
// 3 + 18 = 21 bytes, and 127, the largest positive signed byte, gives 130.
TEST(CommandSetEdges, WriteEepromCountIsASignedByte)
{
    // The bytes are numbered 1 to 127, so a shifted or short copy would show.
    uint8_t header[127];
    for (int i = 0; i < 127; ++i)
        header[i] = static_cast<uint8_t>(i + 1);

    const BSTM eighteen = CM_QVT_WRITE_EEPROM(1, 0, 18, header).GetPayload();
    ASSERT_EQ(eighteen.size(), 21u);
    EXPECT_EQ(BSTM(eighteen.begin(), eighteen.begin() + 3), (BSTM{0, 0, 18}));
    EXPECT_EQ(BSTM(eighteen.begin() + 3, eighteen.end()), BSTM(header, header + 18));

    EXPECT_EQ(CM_QVT_WRITE_EEPROM(1, 0, 127, header).GetPayload().size(), 130u);
    // Counts the processor reads as negative carry no data and read none.
    EXPECT_EQ(CM_QVT_WRITE_EEPROM(1, 0, 128, nullptr).GetPayload(), (BSTM{0, 0, 128}));
    EXPECT_EQ(CM_QVT_WRITE_EEPROM(1, 0, 255, nullptr).GetPayload(), (BSTM{0, 0, 255}));
    EXPECT_EQ(CM_QVT_WRITE_EEPROM(1, 0, 0, nullptr).GetPayload(), (BSTM{0, 0, 0}));
}

// Blocks 0 to 7 each carry 40 data bytes after a two-byte header, block number then preset; block
// 8 carries 28.
TEST(CommandSetEdges, DownloadBlockSizes)
{
    uint8_t data[40];
    for (int i = 0; i < 40; ++i)
        data[i] = static_cast<uint8_t>(0x80 + i);

    for (uint8_t block = 0; block < 8; ++block) {
        const BSTM p = CM_QVT_DOWNLOAD(1, 5, block, 40, data).GetPayload();
        ASSERT_EQ(p.size(), 42u) << int(block);
        EXPECT_EQ(p[0], block);
        EXPECT_EQ(p[1], 5);
        EXPECT_EQ(BSTM(p.begin() + 2, p.end()), BSTM(data, data + 40));
    }
    const BSTM last = CM_QVT_DOWNLOAD(1, 5, 8, 28, data).GetPayload();
    ASSERT_EQ(last.size(), 30u);
    EXPECT_EQ(BSTM(last.begin() + 2, last.end()), BSTM(data, data + 28));

    // A length of -1 with no data yields only the two header bytes. At the other end, 253 data
    // bytes plus the header would make 255, one past the 254 a frame can carry.
    EXPECT_EQ(CM_QVT_DOWNLOAD(1, 5, 8, -1, nullptr).GetPayload(), (BSTM{8, 5}));
    // A length no frame can carry, or data that is not there, is a caller's
    // fault and is refused rather than read.
    EXPECT_THROW(CM_QVT_DOWNLOAD(1, 5, 8, 253, data), std::length_error);
    EXPECT_THROW(CM_QVT_DOWNLOAD(1, 5, 8, 28, nullptr), std::invalid_argument);
}

// Both commands send four password bytes. Shorter strings are ended with zeros, longer ones are
// cut to four, and an empty or null string gives four zeros. PASS_SUBMIT puts its first argument
// ahead of the four.
TEST(CommandSetEdges, ShortPasswordIsPaddedWithZeros)
{
    const char twoChars[] = "ab"; // three bytes: nothing may be read past them
    EXPECT_EQ(CM_QVT_PASS_SUBMIT(1, 0, twoChars).GetPayload(), (BSTM{0, 'a', 'b', 0, 0}));
    EXPECT_EQ(CM_QVT_SET_LOCK(1, twoChars).GetPayload(), (BSTM{'a', 'b', 0, 0}));
    EXPECT_EQ(CM_QVT_SET_LOCK(1, "abcdef").GetPayload(), (BSTM{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(CM_QVT_SET_LOCK(1, "").GetPayload(), (BSTM{0, 0, 0, 0}));
    EXPECT_EQ(CM_QVT_SET_LOCK(1, nullptr).GetPayload(), (BSTM{0, 0, 0, 0}));
}
