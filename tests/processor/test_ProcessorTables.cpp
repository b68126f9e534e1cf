// The emulated processor's own tables against the worked examples of the
// wire frames, the parameter record and the parameter image. Nothing of the
// editor's model, image, range or command code is used here: the frames
// are written out byte by byte, and the expected record and image bytes
// come from the layouts, so that the tables stand as an oracle apart from
// the program they judge.

#include "ProcessorFrames.h"
#include "ProcessorRecord.h"
#include "ProcessorState.h"
#include "ProcessorTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using ProcessorRecord::kImageSize;
using ProcessorRecord::kRecordSize;
using Record = ProcessorRecord::Record;

// A request frame to address 1, built from the wire layout.
Bytes Request(uint8_t code, const Bytes& payload)
{
    return ProcessorFrames::Request(1, code, payload);
}

Bytes PayloadOf(const Bytes& frame)
{
    EXPECT_EQ(ProcessorFrames::RequestFault(frame), "");
    const auto payload = ProcessorFrames::PayloadOf(frame);
    return Bytes(payload.begin(), payload.end());
}

Bytes Slice(std::span<const uint8_t> bytes, size_t at, size_t count)
{
    return Bytes(bytes.begin() + long(at), bytes.begin() + long(at + count));
}

// The fields lie in offset order inside the record, none over another,
// and none over byte 0, which nothing reads.
TEST(ProcessorRecordTable, LaysTheFieldsOutInOrderWithoutOverlap)
{
    size_t end = 1;
    for (const ProcessorRecord::Field& f : ProcessorRecord::Fields()) {
        EXPECT_GE(f.offset, end) << f.name;
        end = size_t{f.offset} + f.width;
        EXPECT_LE(end, kRecordSize) << f.name;
        EXPECT_EQ(&ProcessorRecord::At(f.name), &f) << f.name << " is not the only field of its name";
    }
    EXPECT_THROW(ProcessorRecord::At("InC level"), std::logic_error);
}

TEST(ProcessorRecordTable, FillsTheImageWithEachRecordByteOnce)
{
    EXPECT_EQ(ProcessorRecord::CarriedBytes(), kImageSize);
    std::set<int> taken;
    for (const uint16_t at : ProcessorRecord::ImageSource()) {
        EXPECT_TRUE(taken.insert(at).second) << "record byte " << at << " twice";
        EXPECT_LT(at, kRecordSize);
    }
    // Neither record byte 0 nor the working status (496) is carried.
    EXPECT_EQ(taken.count(0), 0u);
    EXPECT_EQ(taken.count(496), 0u);
}

// The factory record as a fresh model reads: Out1's level, InA's limiter,
// the name, Out3's balance, the compressors, the echo delay, Out5's band 1
// and the working status.
TEST(ProcessorRecordTable, HoldsTheFactoryValuesOfTheLayout)
{
    const Record& r = ProcessorRecord::Factory();
    EXPECT_EQ(r[310], 90);
    EXPECT_EQ(r[156], 114);
    EXPECT_EQ(Slice(r, 1, 7), (Bytes{'K', 'T', 'V', '1', ' ', ' ', ' '}));
    EXPECT_EQ(r[426], 0);
    for (const size_t at : {322, 370, 434, 486})
        EXPECT_EQ(Slice(r, at, 6), (Bytes{7, 49, 0xF3, 0x01, 220, 0})) << "compressor at " << at;
    EXPECT_EQ(Slice(r, 124, 4), (Bytes{182, 0, 0, 0}));
    EXPECT_EQ(Slice(r, 94, 6), (Bytes{27, 0, 101, 0, 6, 0}));
    EXPECT_EQ(r[496], 0);
    EXPECT_EQ(r[0], 0);
}

// Packing a fresh model: the name "KTV1   ", the first fields, the effect
// output's and echo's stretch, and the end of the image.
TEST(ProcessorRecordTable, PacksTheFactoryRecordAsTheWorkedExample)
{
    const ProcessorRecord::Image image = ProcessorRecord::Pack(ProcessorRecord::Factory());
    const std::vector<std::pair<size_t, Bytes>> expected = {
        {0, {0x4B, 0x54, 0x56, 0x31, 0x20, 0x20, 0x20, 0x00, 0x01, 0x03, 0x00, 0x21, 0x00, 0x18, 0x00, 0x34, 0x20,
             0x00, 0x18, 0x00}},
        {93, {0x32, 0x64, 0x00, 0x00, 0xB6, 0x3C, 0x00, 0xBD, 0x38, 0x50, 0x14, 0x00, 0x8C, 0x5D, 0x14, 0x1E, 0x00,
              0x01, 0x16, 0x00, 0x6E, 0x72}},
        {330, {0x00, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x31, 0x01, 0xF3, 0xDC, 0x00, 0x00, 0x5A, 0x5A}},
    };
    for (const auto& [at, bytes] : expected) {
        EXPECT_EQ(Bytes(image.begin() + long(at), image.begin() + long(at + bytes.size())), bytes)
            << "image bytes from " << at;
    }
}

// An image with echo delay bytes 01 2C stores 300 at record byte 124, low
// byte first; the mute byte is stored whole.
TEST(ProcessorRecordTable, ParsesWordsHighByteFirstIntoTheRecordLowByteFirst)
{
    ProcessorRecord::Image image = ProcessorRecord::Pack(ProcessorRecord::Factory());
    image[96] = 0x01;
    image[97] = 0x2C;
    image[343] = 0x1E;
    Record record{};
    ProcessorRecord::Parse(image, record);
    EXPECT_EQ(record[124], 0x2C);
    EXPECT_EQ(record[125], 0x01);
    EXPECT_EQ(record[493], 0x1E);
    EXPECT_EQ(record[280], 24) << "Out1 band 3's gain index";
}

TEST(ProcessorRecordTable, AnImageParsedAndPackedAgainIsTheSame)
{
    ProcessorRecord::Image image{};
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7 + 3);
    Record record{};
    ProcessorRecord::Parse(image, record);
    EXPECT_EQ(ProcessorRecord::Pack(record), image);
}

// A parameter command on the wire, what it leaves in the processor's record
// and where its values then lie in the 346-byte image.
struct CommandCase {
    const char* name;
    Bytes frame;
    std::vector<std::pair<size_t, Bytes>> record; // from offset, bytes
    std::vector<std::pair<size_t, Bytes>> image;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class ProcessorCommandTable : public testing::TestWithParam<CommandCase> {};

TEST_P(ProcessorCommandTable, FilesTheValuesWhereTheLayoutsPutThem)
{
    const CommandCase& c = GetParam();
    ProcessorState state;
    const Bytes frame = c.frame;
    state.ApplyParameter(frame[5], PayloadOf(frame));

    const std::span<const uint8_t, kImageSize> image(state.image.data() + 1, kImageSize);
    for (const auto& [at, bytes] : c.image) {
        EXPECT_EQ(Bytes(image.begin() + long(at), image.begin() + long(at + bytes.size())), bytes)
            << "image bytes from " << at;
    }
    Record record = ProcessorRecord::Factory();
    ProcessorRecord::Parse(image, record);
    for (const auto& [at, bytes] : c.record) {
        EXPECT_EQ(Bytes(record.begin() + long(at), record.begin() + long(at + bytes.size())), bytes)
            << "record bytes from " << at;
    }
    // Nothing else changed.
    Record expected = ProcessorRecord::Factory();
    for (const auto& [at, bytes] : c.record)
        std::copy(bytes.begin(), bytes.end(), expected.begin() + long(at));
    EXPECT_EQ(ProcessorRecord::Pack(record), ProcessorRecord::Pack(expected));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ProcessorCommandTable,
    testing::Values(
        // The level command of the wire frame's example: Out1 (1, 0) to 40.
        CommandCase{"Out1Level",
                    {0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x01, 0x00, 0x28, 0x10, 0x03, 0x19},
                    {{310, {0x28}}},
                    {{214, {0x28}}}},
        // Out1 band 3 at record 280: gain index 30, frequency index 131,
        // Q index 25, Low Shelf.
        CommandCase{"Out1BandThree",
                    Request(0x33, {0x01, 0x00, 0x03, 30, 0x83, 0x00, 25, 1, 0}),
                    {{280, {30, 0, 0x83, 0x00, 25, 1}}},
                    {{189, {30, 0x00, 0x83, 25, 1}}}},
        CommandCase{"Out1LeftDelay", Request(0x38, {0x00, 0x07, 0x2C, 0x01}), {{312, {0x2C, 0x01}}},
                    {{215, {0x01, 0x2C}}}},
        CommandCase{"AllOutputsMuted", Request(0x35, {0x01, 0x09, 0x01}), {{493, {0x01}}}, {{343, {0x01}}}},
        CommandCase{"Out4Muted", Request(0x35, {0x01, 0x03, 0x01}), {{493, {0x40}}}, {{343, {0x40}}}},
        // The second echo and the echo of the effect template 3.
        CommandCase{"SecondEcho", Request(0x44, {0xBD, 0x00, 0x38, 0x00}), {{120, {0}}, {132, {0xBD, 0x00}}, {136, {0x38}}},
                    {{95, {0}}, {99, {0x00, 0xBD, 0x38}}}},
        CommandCase{"Echo", Request(0x3B, {0xBE, 0x00, 0x32, 0x37, 0x0A}),
                    {{124, {0xBE, 0x00}}, {128, {0x32}}, {137, {0x37, 0x0A}}},
                    {{96, {0x00, 0xBE, 0x32}}, {102, {0x37, 0x0A}}}},
        // An echo delay of 300: payload 2C 01, image 01 2C.
        CommandCase{"EchoDelayOf300", Request(0x3B, {0x2C, 0x01, 60, 80, 20}), {{124, {0x2C, 0x01}}},
                    {{96, {0x01, 0x2C}}}},
        // (1, 4) is the reverb's filter, with no slope of its own.
        CommandCase{"ReverbHighCut", Request(0x31, {0x01, 0x04, 0x16, 0x01, 0x00}), {{148, {0x16, 0x01}}},
                    {{110, {0x01, 0x16}}}},
        CommandCase{"Out3HighCut", Request(0x31, {0x01, 0x02, 100, 0, 7}), {{416, {7}}, {420, {100, 0}}},
                    {{289, {7, 0x00, 100}}}},
        CommandCase{"InBLowCut", Request(0x32, {0x00, 0x01, 0x05, 0x01, 4}), {{180, {4}}, {184, {0x05, 0x01}}},
                    {{123, {4, 0x01, 0x05}}}},
        CommandCase{"Out2Compressor", Request(0x30, {0x01, 0x01, 3, 20, 0x02, 0x01, 150}),
                    {{370, {3, 20, 0x02, 0x01, 150}}},
                    {{256, {3, 20, 0x01, 0x02, 150}}}},
        CommandCase{"ReverbPolarity", Request(0x36, {0x02, 0x01}), {{144, {1}}}, {{109, {1}}}},
        CommandCase{"BgmPreGain", Request(0x68, {0x01, 40}), {{495, {40}}}, {{345, {40}}}},
        CommandCase{"Out3Effect", Request(0x64, {0x01, 0x02, 0x01}), {{427, {1}}}, {{295, {1}}}},
        CommandCase{"Out5BandOne", Request(0x33, {0x01, 0x04, 0x01, 30, 0x2C, 0x01, 40, 2, 0}),
                    {{94, {30, 0, 0x2C, 0x01, 40, 2}}},
                    {{73, {30, 0x01, 0x2C, 40, 2}}}},
        // The exciter's low band: selector 2, the gain as the second value.
        CommandCase{"ExciterLowBand", Request(0x6F, {0, 70, 0, 9, 2}), {{160, {70, 0}}, {164, {9}}},
                    {{115, {0x00, 70, 9}}}},
        // The BBE low band from its sliders (selector 4, the slider's gain
        // first): kept as the pair that selector 0 carries.
        CommandCase{"BbeLowBandFromItsSliders", Request(0x6F, {15, 0x31, 0x00, 0, 4}),
                    {{236, {34}}, {240, {0x31, 0x00}}, {244, {10}}},
                    {{163, {34, 0x00, 0x31, 10}}}},
        CommandCase{"BbeLowBandFromItsSlidersBelowTen", Request(0x6F, {7, 0x31, 0x00, 0, 4}),
                    {{236, {24}}, {240, {0x31, 0x00}}, {244, {7}}},
                    {{163, {24, 0x00, 0x31, 7}}}},
        CommandCase{"BbeHighBand", Request(0x6F, {30, 0x04, 0x01, 2, 1}),
                    {{245, {30}}, {248, {0x04, 0x01}}, {252, {2}}},
                    {{167, {30, 0x01, 0x04, 2}}}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// Muting follows its bits: a mute sets its channel's bit, an unmute clears
// it, and the bits of the other channels stay.
TEST(ProcessorCommandTable, MuteCommandsSetAndClearTheirOwnBits)
{
    Record record{};
    const auto mute = [&](uint8_t side, uint8_t channel, uint8_t on) {
        const Bytes p = {side, channel, on};
        EXPECT_TRUE(ProcessorTables::Apply(0x35, p, record));
    };
    mute(0, 0, 1);
    mute(0, 1, 1);
    EXPECT_EQ(record[493], 0x06);
    mute(0, 1, 0);
    EXPECT_EQ(record[493], 0x02);
    // The image loader's commands for a mute byte of 0x1E.
    record[493] = 0;
    mute(1, 9, 0);
    mute(1, 0, 1);
    mute(1, 1, 1);
    mute(1, 2, 0);
    mute(1, 3, 0);
    EXPECT_EQ(record[493], 0x18);
}

// A command that names no field of the processor's changes nothing.
TEST(ProcessorCommandTable, RefusesWhatNamesNoField)
{
    struct Case {
        const char* what;
        uint8_t code;
        Bytes payload;
    } const cases[] = {
        {"Out5 has no level of its own", 0x34, {0x01, 0x04, 40}},
        {"Out2 has five bands", 0x33, {0x01, 0x01, 0x05, 30, 0x2C, 0x01, 40, 2, 0}},
        {"no delay on InA", 0x38, {0x00, 0x00, 0x2C, 0x01}},
        {"a level without its value", 0x34, {0x01, 0x00}},
        {"an unknown selector", 0x6F, {0, 70, 0, 9, 5}},
        {"not a parameter command", 0x22, {}},
    };
    for (const Case& c : cases) {
        Record record = ProcessorRecord::Factory();
        EXPECT_FALSE(ProcessorTables::Apply(c.code, c.payload, record)) << c.what;
        EXPECT_EQ(record, ProcessorRecord::Factory()) << c.what;
    }
}

// The parameter commands of the command set, each once.
TEST(ProcessorCommandTable, TakesEveryParameterCommand)
{
    const std::set<uint8_t> commandSet = {0x2B, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x3B, 0x3C, 0x3D,
                                          0x3F, 0x43, 0x44, 0x60, 0x61, 0x62, 0x63, 0x64, 0x66, 0x68, 0x69, 0x6B, 0x6F};
    const std::vector<uint8_t>& codes = ProcessorTables::ParameterCodes();
    EXPECT_EQ(std::set<uint8_t>(codes.begin(), codes.end()), commandSet);
    EXPECT_EQ(codes.size(), commandSet.size());
}

// Every image byte after the preset name (which the name command sets) is
// reached by some command: the processor keeps every parameter it is sent.
TEST(ProcessorCommandTable, ReachesEveryImageByteAfterTheName)
{
    std::set<size_t> reached;
    for (const ProcessorTables::CommandRow& row : ProcessorTables::CommandRows()) {
        for (uint8_t band = 0; band < std::max<uint8_t>(row.bands, 1); ++band) {
            Bytes payload(12, 0x5A);
            for (const ProcessorTables::Match& m : row.match)
                payload[m.at] = m.value;
            if (row.bands > 0)
                payload[row.match.size()] = band;
            Record record{};
            ASSERT_TRUE(ProcessorTables::Apply(row.code, payload, record)) << "code " << int(row.code);
            const ProcessorRecord::Image image = ProcessorRecord::Pack(record);
            for (size_t i = 0; i < image.size(); ++i) {
                if (image[i] != 0)
                    reached.insert(i);
            }
        }
    }
    for (size_t i = 7; i < kImageSize; ++i)
        EXPECT_EQ(reached.count(i), 1u) << "no command reaches image byte " << i;
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(reached.count(i), 0u) << "a parameter command reaches name byte " << i;
}

} // namespace
