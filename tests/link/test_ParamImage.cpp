#include "link/DefaultParams.h"
#include "link/ParamImage.h"
#include "support_ParamImages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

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

TEST(ParamImage, FactoryImageParsesToFactoryRecord)
{
    Record rec{};
    ParamImage::Parse(FactoryImage, rec);
    EXPECT_EQ(rec, DefaultParams);
}

TEST(ParamImage, ImageRecordImageRoundTrip)
{
    Record rec{};
    ParamImage::Parse(BusyImage, rec);
    EXPECT_EQ(ParamImage::Pack(rec), BusyImage);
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

struct ClampCase {
    const char* what;
    int imageByte;     // first image byte of the field
    int width;         // 1 or 2
    int value;         // outside its table
    int recordOffset;
    int recordWidth;   // 1 or 2 (low bytes of the record field)
    int expected;
};

// Outside values from a file or the processor are pinned to their table's
// last entry and never spill into the neighbouring bytes.
const ClampCase ClampCases[] = {
    {"InA low-cut slope", 9, 1, 200, 12, 1, 10},
    {"InA low-cut freq", 10, 2, 0xFFFF, 16, 2, 300},
    {"InA band 0 freq", 14, 2, 301, 24, 2, 300},
    {"InA band 0 Q", 16, 1, 101, 26, 1, 100},
    {"InA band 0 type", 17, 1, 5, 27, 1, 4},
    {"Out5 band 4 type", 92, 1, 0xFF, 117, 1, 4},
    {"reverb high cut", 110, 2, 1000, 148, 2, 300},
    {"mic exciter low freq", 115, 2, 400, 160, 2, 300},
    {"BBE high freq", 168, 2, 0x8000, 248, 2, 300},
    {"Out3 high-cut slope", 289, 1, 11, 416, 1, 10},
    {"Out4 compressor ratio", 337, 1, 16, 486, 1, 15},
};

TEST(ParamImage, OutsideIndexesAreClampedInPlace)
{
    for (const ClampCase& c : ClampCases) {
        std::array<uint8_t, 346> img = FactoryImage;
        if (c.width == 1) {
            img[c.imageByte] = uint8_t(c.value);
        } else {
            img[c.imageByte] = uint8_t(c.value >> 8);
            img[c.imageByte + 1] = uint8_t(c.value);
        }
        Record rec = DefaultParams;
        ParamImage::Parse(img, rec);
        const int got = c.recordWidth == 1 ? rec[c.recordOffset]
                                           : rec[c.recordOffset] | rec[c.recordOffset + 1] << 8;
        EXPECT_EQ(got, c.expected) << c.what;
        for (int i = 0; i < 500; ++i) {
            if (i >= c.recordOffset && i < c.recordOffset + c.recordWidth)
                continue;
            ASSERT_EQ(rec[i], DefaultParams[i]) << c.what << " touched record byte " << i;
        }
    }
}

} // namespace
