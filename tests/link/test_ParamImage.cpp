#include "link/DefaultParams.h"
#include "link/ParamImage.h"
#include "link/ParamRangesRecord.h"
#include "ProcessorRecord.h"
#include "support_ParamImages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Record = std::array<uint8_t, 500>;


uint32_t Get32(const Record& r, int off)
{
    return r[off] | r[off + 1] << 8 | r[off + 2] << 16 | uint32_t(r[off + 3]) << 24;
}

TEST(ParamImage, FactoryRecordPacksToGoldenImage)
{
    EXPECT_EQ(ParamImage::Pack(DefaultParams), FactoryImage);
}

// The program's default record is the processor's factory record as the
// test processor writes it from the record layout, field by field, the
// bytes that no image carries included.
TEST(ParamImage, DefaultRecordIsTheProcessorsFactoryRecord)
{
    const ProcessorRecord::Record& factory = ProcessorRecord::Factory();
    for (const ProcessorRecord::Field& f : ProcessorRecord::Fields()) {
        const std::vector<uint8_t> ours(DefaultParams.begin() + f.offset, DefaultParams.begin() + f.offset + f.width);
        const std::vector<uint8_t> processors(factory.begin() + f.offset, factory.begin() + f.offset + f.width);
        EXPECT_EQ(ours, processors) << f.name << " at " << f.offset;
    }
    EXPECT_EQ(Record(DefaultParams), factory);
}

TEST(ParamImage, FactoryImageParsesToFactoryRecord)
{
    Record rec{};
    ParamImage::Parse(FactoryImage, rec);
    EXPECT_EQ(rec, DefaultParams);
}

// The record takes the image's values exactly as they come, inside their
// ranges or not.
TEST(ParamImage, ImageRecordImageRoundTrip)
{
    std::array<uint8_t, 346> full;
    full.fill(0xFF);
    for (const auto& image : {BusyImage, full}) {
        Record rec{};
        ParamImage::Parse(image, rec);
        EXPECT_EQ(ParamImage::Pack(rec), image);
    }
}

// The three byte orders: record little-endian, image high byte first.
TEST(ParamImage, SixteenBitValuesGoHighByteFirstInTheImage)
{
    Record rec = DefaultParams;
    rec[124] = 0x2C; rec[125] = 0x01;   // echo delay 300
    rec[262 + 2] = 0x2C; rec[262 + 3] = 0x01; // Out1 band 0 frequency 300
    rec[322 + 2] = 0xE6; rec[322 + 3] = 0x03; // Out1 release 998
    const auto img = ParamImage::Pack(rec);
    EXPECT_EQ(img[96], 0x01); EXPECT_EQ(img[97], 0x2C);
    EXPECT_EQ(img[175], 0x01); EXPECT_EQ(img[176], 0x2C);
    EXPECT_EQ(img[222], 0x03); EXPECT_EQ(img[223], 0xE6);

    Record back{};
    ParamImage::Parse(img, back);
    EXPECT_EQ(Get32(back, 124), 300u);
    EXPECT_EQ(back[264] | back[265] << 8, 300);
    EXPECT_EQ(back[324] | back[325] << 8, 998);
}

// Parsing touches only carried bytes: gaps, upper halves of 32-bit fields,
// the working status and record byte 0 keep their content, except that a
// 32-bit value field gets its upper half cleared.
TEST(ParamImage, ParseLeavesUncarriedBytesAlone)
{
    Record rec;
    rec.fill(0xAB);
    ParamImage::Parse(FactoryImage, rec);
    for (int off : {0, 10, 11, 21, 121, 145, 233, 497, 499, 496, 262 + 1, 322 + 5})
        EXPECT_EQ(rec[off], 0xAB) << off;
    EXPECT_EQ(rec[13], 0xAB);             // upper bytes of a slope type stay
    EXPECT_EQ(Get32(rec, 16) >> 16, 0u);  // a frequency field's upper half is cleared
}

// Every field that the image carries and a control shows has a range; the
// preset name and the mute bits have none, and the BBE low band's pair is
// brought back to its slider position instead.
TEST(ParamRanges, EveryCarriedFieldHasOneRange)
{
    std::array<uint8_t, 346> full;
    full.fill(0xFF);
    Record carried{};
    ParamImage::Parse(full, carried);

    std::array<int, 500> rows{};
    for (std::size_t offset = 0; offset < 500; ++offset) {
        const ParamRanges::Range* r = ParamRanges::RangeAt(offset);
        if (r == nullptr)
            continue;
        ASSERT_EQ(r->offset, offset);
        ASSERT_TRUE(r->width == 1 || r->width == 2) << offset;
        ASSERT_LE(r->span.min, r->span.max) << offset;
        for (int i = 0; i < r->width; ++i)
            ++rows[offset + std::size_t(i)];
    }
    const std::set<int> unranged = {1, 2, 3, 4, 5, 6, 7, 236, 244, 493};
    for (int i = 0; i < 500; ++i) {
        const int expected = carried[i] != 0 && !unranged.contains(i) ? 1 : 0;
        EXPECT_EQ(rows[i], expected) << "record byte " << i;
    }
}

// An image whose every value is inside its control's range loads as it
// is: the factory image, and one with a distinct value in every field.
TEST(ParamRanges, ImagesInsideTheRangesAreLeftAsTheyAre)
{
    for (const auto& image : {FactoryImage, BusyImage}) {
        Record rec{};
        ParamImage::Parse(image, rec);
        ParamRanges::Clamp(rec);
        EXPECT_EQ(ParamImage::Pack(rec), image);
    }
    Record defaults = DefaultParams;
    ParamRanges::Clamp(defaults);
    EXPECT_EQ(defaults, DefaultParams);
}

struct ClampCase {
    const char* name;
    int imageByte;     // first image byte of the field
    int width;         // 1 or 2
    int value;         // outside its range
    int recordOffset;
    int recordWidth;   // 1 or 2 (low bytes of the record field)
    int expected;
};

void PrintTo(const ClampCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParamRangeClamp : public testing::TestWithParam<ClampCase> {};

// A value outside its range from a file or the processor becomes the
// nearest end of the range, and never spills into the neighbouring bytes.
TEST_P(ParamRangeClamp, BringsTheValueToTheNearestEnd)
{
    const ClampCase& c = GetParam();
    std::array<uint8_t, 346> img = FactoryImage;
    if (c.width == 1) {
        img[c.imageByte] = uint8_t(c.value);
    } else {
        img[c.imageByte] = uint8_t(c.value >> 8);
        img[c.imageByte + 1] = uint8_t(c.value);
    }
    Record rec = DefaultParams;
    ParamImage::Parse(img, rec);
    ParamRanges::Clamp(rec);
    const int got = c.recordWidth == 1 ? rec[c.recordOffset] : rec[c.recordOffset] | rec[c.recordOffset + 1] << 8;
    EXPECT_EQ(got, c.expected);
    for (int i = 0; i < 500; ++i) {
        if (i >= c.recordOffset && i < c.recordOffset + c.recordWidth)
            continue;
        ASSERT_EQ(rec[i], DefaultParams[i]) << "touched record byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ParamRanges, ParamRangeClamp,
    testing::Values(ClampCase{"InAPolarity", 7, 1, 5, 8, 1, 1}, ClampCase{"FbtLevel", 8, 1, 7, 9, 1, 6},
                    ClampCase{"InALowCutSlope", 9, 1, 200, 12, 1, 10},
                    ClampCase{"InALowCutFreq", 10, 2, 0xFFFF, 16, 2, 300},
                    ClampCase{"InALevel", 12, 1, 115, 20, 1, 114},
                    ClampCase{"InABand0Gain", 13, 1, 49, 22, 1, 48},
                    ClampCase{"InABand0Freq", 14, 2, 301, 24, 2, 300},
                    ClampCase{"InABand0Q", 16, 1, 101, 26, 1, 100},
                    ClampCase{"InABand0Type", 17, 1, 5, 27, 1, 4},
                    ClampCase{"Out5Band4Type", 92, 1, 0xFF, 117, 1, 4},
                    ClampCase{"EffectLevel", 93, 1, 101, 118, 1, 100},
                    ClampCase{"EchoDelay", 96, 2, 401, 124, 2, 400},
                    ClampCase{"ReverbTime", 106, 1, 200, 141, 1, 199},
                    ClampCase{"ReverbHighCutBelow", 110, 2, 199, 148, 2, 200},
                    ClampCase{"ReverbLowCut", 112, 2, 132, 152, 2, 131},
                    ClampCase{"ExciterLowFreqBelow", 115, 2, 54, 160, 2, 55},
                    ClampCase{"ExciterHighFreq", 118, 2, 400, 168, 2, 270},
                    ClampCase{"ExciterOnOtherThanOne", 121, 1, 2, 173, 1, 0},
                    ClampCase{"BbeHighFirstBelow", 167, 1, 13, 245, 1, 14},
                    ClampCase{"BbeHighFreq", 168, 2, 0x8000, 248, 2, 288},
                    ClampCase{"BbeHighSecond", 170, 1, 7, 252, 1, 2},
                    ClampCase{"BbeMode", 171, 1, 3, 253, 1, 2},
                    ClampCase{"Out1Balance", 173, 1, 201, 260, 1, 200},
                    ClampCase{"Out1Level", 214, 1, 103, 310, 1, 102},
                    ClampCase{"Out1LeftDelay", 215, 2, 60000, 312, 2, 4800},
                    ClampCase{"Out1Release", 222, 2, 999, 324, 2, 998},
                    ClampCase{"Out1ThresholdBelow", 224, 1, 99, 326, 1, 100},
                    ClampCase{"Out1Threshold", 224, 1, 221, 326, 1, 220},
                    ClampCase{"Out3Band0Freq", 262, 2, 119, 378, 2, 118},
                    ClampCase{"Out3HighCutSlope", 289, 1, 11, 416, 1, 10},
                    ClampCase{"Out3HighCutFreq", 290, 2, 141, 420, 2, 140},
                    ClampCase{"Out3Agc", 292, 1, 121, 424, 1, 120},
                    ClampCase{"Out4Ratio", 337, 1, 16, 486, 1, 15},
                    ClampCase{"MusicInput", 342, 1, 5, 492, 1, 4},
                    ClampCase{"BgmPreGain", 345, 1, 91, 495, 1, 90}),
    [](const testing::TestParamInfo<ClampCase>& i) { return std::string(i.param.name); });

// Two fields that one control holds together: the effect output's level
// sliders never stand above its limiter, and the BBE low band's two bytes
// stand for one slider position g, shown as (first - 24) / 2 + second and
// stored as 24 + 2 * max(0, g - 10) and min(g, 10).
struct PairCase {
    const char* name;
    int first, second;              // record offsets
    uint8_t firstValue, secondValue;
    uint8_t keptFirst, keptSecond;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldPair : public testing::TestWithParam<PairCase> {};

TEST_P(FieldPair, BecomesWhatItsControlShows)
{
    const PairCase& c = GetParam();
    Record rec = DefaultParams;
    rec[c.first] = c.firstValue;
    rec[c.second] = c.secondValue;
    ParamRanges::Clamp(rec);
    EXPECT_EQ(rec[c.first], c.keptFirst);
    EXPECT_EQ(rec[c.second], c.keptSecond);
}

constexpr int Limiter = 119, Level = 118, BbeFirst = 236, BbeSecond = 244;

INSTANTIATE_TEST_SUITE_P(
    ParamRanges, FieldPair,
    testing::Values(PairCase{"LevelBelowTheLimiter", Limiter, Level, 50, 40, 50, 40},
                    PairCase{"LevelAtTheLimiter", Limiter, Level, 50, 50, 50, 50},
                    PairCase{"LevelAboveTheLimiter", Limiter, Level, 50, 90, 50, 50},
                    PairCase{"LevelAndLimiterOutside", Limiter, Level, 0xFF, 0xFF, 100, 100},
                    PairCase{"BbeLowestPosition", BbeFirst, BbeSecond, 24, 0, 24, 0},
                    PairCase{"BbeTenStaysTen", BbeFirst, BbeSecond, 24, 10, 24, 10},
                    PairCase{"BbeHighestPosition", BbeFirst, BbeSecond, 44, 10, 44, 10},
                    PairCase{"BbeOddFirstValue", BbeFirst, BbeSecond, 25, 10, 24, 10},
                    PairCase{"BbeFirstValueWithoutFullSecond", BbeFirst, BbeSecond, 30, 5, 24, 8},
                    PairCase{"BbeAllZero", BbeFirst, BbeSecond, 0, 0, 24, 0},
                    PairCase{"BbeAllOnes", BbeFirst, BbeSecond, 0xFF, 0xFF, 44, 10}),
    [](const testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

// The window's view of a record is the clamp of a preset file, except that
// a mode outside its set stays as it is: no button of the set is pressed.
TEST(ParamRanges, ShowLeavesAModeOutsideItsSetAndClampsTheRest)
{
    Record rec = DefaultParams;
    rec[9] = 7;      // FBT level
    rec[492] = 5;    // music input
    rec[253] = 3;    // BBE mode
    rec[20] = 115;   // InA level
    rec[173] = 2;    // exciter switch
    Record shown = rec;
    ParamRanges::Show(shown);
    Record clamped = rec;
    ParamRanges::Clamp(clamped);
    EXPECT_EQ(std::tuple(shown[9], shown[492], shown[253]), std::tuple(7, 5, 3));
    EXPECT_EQ(std::tuple(clamped[9], clamped[492], clamped[253]), std::tuple(6, 4, 2));
    for (int off : {9, 492, 253})
        shown[off] = clamped[off];
    EXPECT_EQ(shown, clamped);
    EXPECT_EQ(clamped[20], 114);
    EXPECT_EQ(clamped[173], 0);
}

// The blocks named to the user are those of the fields a preset file's
// clamp would change, once each, in record order.
struct UnshownCase {
    const char* name;
    std::vector<std::pair<int, uint8_t>> bytes;   // record offset, value
    std::vector<std::string> blocks;              // channel.kind
};

void PrintTo(const UnshownCase& c, std::ostream* os)
{
    *os << c.name;
}

class Unshown : public testing::TestWithParam<UnshownCase> {};

TEST_P(Unshown, NamesTheBlocksOfTheValuesTheWindowCannotShow)
{
    Record rec = DefaultParams;
    for (const auto& [offset, value] : GetParam().bytes)
        rec[std::size_t(offset)] = value;
    std::vector<std::string> named;
    for (const ParamRanges::Block& b : ParamRanges::Unshown(rec))
        named.push_back(std::string(b.channel) + "." + b.kind);
    EXPECT_EQ(named, GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    ParamRanges, Unshown,
    testing::Values(UnshownCase{"Defaults", {}, {}},
                    UnshownCase{"InsideEveryRange", {{20, 114}, {124, 0x90}, {125, 0x01}, {9, 0}}, {}},
                    UnshownCase{"EchoDelayAndMicLevel", {{125, 0x01}, {124, 0x91}, {20, 115}},
                                {"mic.level", "echo.delay1"}},
                    UnshownCase{"TwoFieldsOfOneBlock", {{322, 16}, {323, 200}}, {"out1.compressor"}},
                    UnshownCase{"ABandTypeOfTheCentre", {{330 + 6 * 3 + 5, 5}}, {"out2.eq"}},
                    UnshownCase{"SubwooferBandAboveItsEnd", {{376 + 2, 119}}, {"out3.eq"}},
                    UnshownCase{"EffectLevelAboveItsLimiter", {{119, 50}, {118, 60}}, {"effect.level"}},
                    UnshownCase{"BbeOddFirstValue", {{236, 25}, {244, 10}}, {"music.bbe"}},
                    UnshownCase{"ExciterSwitchAt2", {{173, 2}}, {"mic.exciter"}},
                    UnshownCase{"ModesOutsideTheirSets", {{9, 7}, {253, 3}, {492, 5}},
                                {"mic.fbt", "music.bbe", "music.input"}},
                    UnshownCase{"SwitchAt0xFF", {{441, 0xFF}}, {"out4.effect"}},
                    UnshownCase{"MuteBitsAndNameAreNotRanged", {{493, 0xFF}, {1, 0xFF}, {496, 9}}, {}}),
    [](const testing::TestParamInfo<UnshownCase>& i) { return std::string(i.param.name); });

// A unit file's preset is brought within the ranges as a preset file is.
TEST(ParamRanges, ClampImageBringsAnImageWithinAsAPresetFileIs)
{
    std::array<uint8_t, 346> busy = BusyImage;
    EXPECT_FALSE(ParamRanges::ClampImage(busy));
    EXPECT_EQ(busy, BusyImage);

    std::array<uint8_t, 346> full;
    full.fill(0xFF);
    EXPECT_TRUE(ParamRanges::ClampImage(full));
    Record expected = DefaultParams;
    std::array<uint8_t, 346> ff;
    ff.fill(0xFF);
    ParamImage::Parse(ff, expected);
    ParamRanges::Clamp(expected);
    EXPECT_EQ(full, ParamImage::Pack(expected));
    EXPECT_EQ(full[12], 114);                                   // InA level
    EXPECT_EQ(full[10] << 8 | full[11], 300);   // InA low-cut frequency
    EXPECT_EQ(std::string(full.begin(), full.begin() + 7), std::string(7, '\xFF'));   // the name has no range
}

// An edit keeps the value held for a field whose control still shows it,
// and takes the control's value once the user has moved it.
struct KeptCase {
    const char* name;
    std::vector<std::pair<int, uint8_t>> bytes;   // the record as held
    int offset;
    int shown;
    int kept;
};

void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.name;
}

class Kept : public testing::TestWithParam<KeptCase> {};

TEST_P(Kept, HoldsTheValueWhileItsControlShowsIt)
{
    Record rec = DefaultParams;
    for (const auto& [offset, value] : GetParam().bytes)
        rec[std::size_t(offset)] = value;
    EXPECT_EQ(ParamRanges::Kept(rec, std::size_t(GetParam().offset), GetParam().shown), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    ParamRanges, Kept,
    testing::Values(KeptCase{"AttackShownAtItsEnd", {{323, 0xFF}}, 323, 199, 0xFF},
                    KeptCase{"AttackMoved", {{323, 0xFF}}, 323, 198, 198},
                    KeptCase{"DelayShownAtItsEnd", {{312, 0xFF}, {313, 0xFF}}, 312, 4800, 0xFFFF},
                    KeptCase{"InsideItsRange", {{20, 50}}, 20, 50, 50},
                    KeptCase{"InsideItsRangeMoved", {{20, 50}}, 20, 51, 51},
                    KeptCase{"LevelShownAtItsLimiter", {{119, 50}, {118, 90}}, 118, 50, 90},
                    KeptCase{"LevelMovedBelowItsLimiter", {{119, 50}, {118, 90}}, 118, 49, 49},
                    KeptCase{"ModeOutsideItsSetPressed", {{9, 7}}, 9, 6, 6},
                    KeptCase{"ExciterSwitchShownOff", {{173, 2}}, 173, 0, 2},
                    KeptCase{"ExciterSwitchTurnedOn", {{173, 2}}, 173, 1, 1},
                    KeptCase{"FieldWithoutARange", {{1, 0xFF}}, 1, 5, 5}),
    [](const testing::TestParamInfo<KeptCase>& i) { return std::string(i.param.name); });

} // namespace
