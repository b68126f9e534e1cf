/*
 * Converts between the 500-byte parameter record and the 346-byte image by walking one table,
 * Layout, whose rows list in image order every record field the image carries. Pack and Parse walk
 * the rows the same way, keeping a running image position, so the table alone fixes both
 * directions and each undoes the other for the fields it carries. A static_assert checks that the
 * rows' widths add up to the image size. Record values are read and written little-endian through
 * RecordBytes; image values are written high byte first.
 */
#include "link/ParamImage.h"

#include "link/RecordBytes.h"

namespace {

using namespace ParamLayout;

// A row's kind decides which record bytes it reads and how many image bytes it takes; the gaps
// between fields and the unused bytes inside bands and compressor blocks are never carried.
enum class Field : uint8_t {
    Byte,   // one byte as stored; a slope type is the low byte of its 32-bit field
    Word,   // low 16 bits of a 32-bit field
    Name,   // the 7 name characters
    Eq,     // `count` equaliser bands of 5 image bytes each
    Comp,   // compressor block, 5 image bytes
};

// One run of the image; `count` matters only for Eq rows, where it is the number of consecutive
// 6-byte bands starting at `offset`.
struct Row {
    Field field;
    uint16_t offset;
    uint8_t count = 1;
};

// Image bytes one row takes; for example, the InA equaliser row with 11 bands takes 55.
constexpr int ImageWidth(const Row& r)
{
    switch (r.field) {
    case Field::Byte: return 1;
    case Field::Word: return 2;
    case Field::Name: return int(PresetNameSize);
    case Field::Eq: return 5 * r.count;
    case Field::Comp: return 5;
    }
    // Reached only for a value outside the enum; a constexpr function must still return, and a 0
    // here would surface as a failed static_assert below.
    return 0;
}

// Image order is this row order, not the record's offsets: inserting, removing or reordering a row
// shifts every later image byte and so changes the preset file and transfer format.
constexpr Row Layout[] = {
    {Field::Name, PresetName}, {Field::Byte, InAPolarity}, {Field::Byte, FbtLevel},
    {Field::Byte, InALowCutSlope}, {Field::Word, InALowCutFreq}, {Field::Byte, InALevel},
    {Field::Eq, InAEq, 11}, {Field::Eq, Out5Eq, 5},
    {Field::Byte, EffectLevel}, {Field::Byte, Out5Limit},
    {Field::Byte, EchoMode}, {Field::Word, EchoDelay}, {Field::Byte, EchoRepeat},
    {Field::Word, EchoDelay2}, {Field::Byte, EchoRepeat2}, {Field::Byte, EchoLevel},
    {Field::Byte, EchoDouble}, {Field::Byte, EchoPolarity},
    {Field::Byte, RvbPreDelay}, {Field::Byte, RvbTime}, {Field::Byte, RvbLevel},
    {Field::Byte, RvbExciter}, {Field::Byte, RvbPolarity},
    {Field::Word, RvbHighCut}, {Field::Word, RvbLowCut}, {Field::Byte, InALimit},
    {Field::Word, ExciterLowFreq}, {Field::Byte, ExciterLowGain},
    {Field::Word, ExciterHighFreq}, {Field::Byte, ExciterHighGain}, {Field::Byte, ExciterOn},
    {Field::Byte, InAGate},
    {Field::Byte, InBLowCutSlope}, {Field::Word, InBLowCutFreq}, {Field::Byte, InBLevel},
    {Field::Eq, InBEq, 7}, {Field::Byte, InBLimit},
    {Field::Byte, BbeLowFirst}, {Field::Word, BbeLowFreq}, {Field::Byte, BbeLowSecond},
    {Field::Byte, BbeHighFirst}, {Field::Word, BbeHighFreq}, {Field::Byte, BbeHighSecond},
    {Field::Byte, BbeMode}, {Field::Byte, InBGate},
    {Field::Byte, Out1Balance}, {Field::Eq, Out1Eq, 8}, {Field::Byte, Out1Level},
    {Field::Word, Out1DelayL}, {Field::Word, Out1DelayR}, {Field::Byte, Out1Polarity},
    {Field::Comp, Out1Comp},
    {Field::Byte, Out2Balance}, {Field::Byte, Out2Effect}, {Field::Eq, Out2Eq, 5},
    {Field::Byte, Out2Level}, {Field::Word, Out2Delay}, {Field::Byte, Out2Polarity},
    {Field::Comp, Out2Comp},
    {Field::Eq, Out3Eq, 5}, {Field::Byte, Out3LowCutSlope}, {Field::Word, Out3LowCutFreq},
    {Field::Byte, Out3HighCutSlope}, {Field::Word, Out3HighCutFreq},
    {Field::Byte, Out3Agc}, {Field::Byte, Out3Level}, {Field::Byte, Out3Balance},
    {Field::Byte, Out3Effect}, {Field::Word, Out3Delay}, {Field::Byte, Out3Polarity},
    {Field::Comp, Out3Comp},
    {Field::Byte, Out4Balance}, {Field::Byte, Out4Effect}, {Field::Eq, Out4Eq, 5},
    {Field::Byte, Out4Level}, {Field::Word, Out4DelayL}, {Field::Word, Out4DelayR},
    {Field::Byte, Out4Polarity}, {Field::Comp, Out4Comp},
    {Field::Byte, MusicInput}, {Field::Byte, MuteBits},
    {Field::Byte, DvdPreGain}, {Field::Byte, BgmPreGain},
};

constexpr int LayoutWidth()
{
    int n = 0;
    for (const Row& r : Layout)
        n += ImageWidth(r);
    return n;
}
// Any row edit that changes the total width fails the build, instead of letting Pack or Parse run
// past the image.
static_assert(LayoutWidth() == int(ImageSize), "image layout must fill the image exactly");

} // namespace

namespace ParamImage {

Image Pack(std::span<const uint8_t, RecordSize> rec)
{
    Image img{};
    std::size_t pos = 0;
    // Writes the 16-bit value high byte first: a record holding 2C 01 (300) gives the image bytes
    // 01 2C.
    auto word = [&](uint16_t v) {
        img[pos++] = uint8_t(v >> 8);
        img[pos++] = uint8_t(v);
    };
    for (const Row& r : Layout) {
        switch (r.field) {
        case Field::Byte:
            img[pos++] = rec[r.offset];
            break;
        case Field::Word:
            word(RecordBytes::Get16(rec, r.offset));
            break;
        case Field::Name:
            for (std::size_t i = 0; i < PresetNameSize; ++i)
                img[pos++] = rec[r.offset + i];
            break;
        case Field::Eq:
            // A 6-byte record band becomes 5 image bytes: its byte 0, the 16-bit value at bytes
            // 2-3, then bytes 4 and 5; record byte 1 is not carried.
            for (std::size_t b = 0; b < r.count; ++b) {
                const std::size_t o = r.offset + PeqBandSize * b;
                img[pos++] = rec[o];
                word(RecordBytes::Get16(rec, o + 2));
                img[pos++] = rec[o + 4];
                img[pos++] = rec[o + 5];
            }
            break;
        case Field::Comp:
            // Of the 6-byte compressor block, bytes 0 and 1, the 16-bit value at bytes 2-3 and
            // byte 4 are carried; byte 5 is not.
            img[pos++] = rec[r.offset];
            img[pos++] = rec[r.offset + 1];
            word(RecordBytes::Get16(rec, r.offset + 2));
            img[pos++] = rec[r.offset + 4];
            break;
        }
    }
    return img;
}

void Parse(std::span<const uint8_t, ImageSize> img, std::span<uint8_t, RecordSize> rec)
{
    std::size_t pos = 0;
    auto word = [&]() {
        // Reads high byte first, the order Pack writes.
        const uint16_t v = uint16_t(img[pos] << 8 | img[pos + 1]);
        pos += 2;
        return v;
    };
    for (const Row& r : Layout) {
        switch (r.field) {
        case Field::Byte:
            rec[r.offset] = img[pos++];
            break;
        case Field::Word:
            // The image's 16 bits go back through Put32, into the 32-bit field that a Word row
            // names.
            RecordBytes::Put32(rec, r.offset, word());
            break;
        case Field::Name:
            for (std::size_t i = 0; i < PresetNameSize; ++i)
                rec[r.offset + i] = img[pos++];
            break;
        case Field::Eq:
            for (std::size_t b = 0; b < r.count; ++b) {
                const std::size_t o = r.offset + PeqBandSize * b;
                // Record byte 1 of each band keeps whatever it held, since the image has nothing
                // for it.
                rec[o] = img[pos++];
                RecordBytes::Put16(rec, o + 2, word());
                rec[o + 4] = img[pos++];
                rec[o + 5] = img[pos++];
            }
            break;
        case Field::Comp:
            rec[r.offset] = img[pos++];
            rec[r.offset + 1] = img[pos++];
            RecordBytes::Put16(rec, r.offset + 2, word());
            rec[r.offset + 4] = img[pos++];
            break;
        }
    }
}

} // namespace ParamImage
