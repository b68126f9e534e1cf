/*
 * Checks LUnitControl's getters against the test processor's factory record. A fresh model is read
 * through a table of cases whose expected values are looked up by field name in ProcessorRecord.
 * The table also checks that a side, channel, band or flag index outside a getter's list reads as
 * 0. The remaining tests check four things: default equaliser bands come from the factory record
 * and not from the model's current bands, the block getters copy their stretch, preset flag 16
 * follows the device info's first byte, and LoadDefaults puts the whole record back to
 * DefaultParams.
 */
#include "link/DefaultParams.h"
#include "link/LUnitControl.h"
#include "ProcessorRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace {

// One table row: a label streamed on failure, a getter wrapped so that getters with different
// signatures and return types run in one loop, and the value it must give.
struct GetterCase {
    const char* what;
    // Takes the model as const, so only const getters fit. Results are returned as int, so struct
    // members such as slopeType are converted inside each lambda.
    std::function<int(const LUnitControl&)> get;
    int expected;
};

// The factory value of a record field, as the test processor's record
// table holds it (16-bit fields little-endian).
int Factory(std::string_view field)
{
    // The field gives an offset and width into the factory record; a width of 1 reads one byte,
    // and any other width reads two bytes, low byte first.
    const ProcessorRecord::Field& f = ProcessorRecord::At(field);
    const ProcessorRecord::Record& r = ProcessorRecord::Factory();
    // For example, bytes 0x2C then 0x01 at f.offset give 0x2C | 0x01 << 8 = 300.
    return f.width == 1 ? r[f.offset] : r[f.offset] | r[f.offset + 1u] << 8;
}

// A fresh model reads as the factory record; channels outside a getter's
// list read 0.
const GetterCase FreshCases[] = {
    {"Out1 level", [](auto& m) { return m.GetGain(1, 0); }, Factory("Out1 level")},
    {"InA level", [](auto& m) { return m.GetGain(0, 0); }, Factory("InA level")},
    {"effect level through GetGain (1, 4)", [](auto& m) { return m.GetGain(1, 4); }, Factory("Out5 effect output level")},
    {"InA limiter", [](auto& m) { return m.GetLimit(0, 0); }, Factory("InA limiter")},
    {"Out5 limiter", [](auto& m) { return m.GetLimit(1, 4); }, Factory("Out5 limiter")},
    {"Out3 balance", [](auto& m) { return m.GetBalance(1, 2); }, Factory("Out3 balance")},
    {"Out1 balance", [](auto& m) { return m.GetBalance(1, 0); }, Factory("Out1 balance")},
    {"echo delay through GetDelay (0, 0)", [](auto& m) { return m.GetDelay(0, 0); }, Factory("echo delay")},
    {"Out1 has no single delay", [](auto& m) { return m.GetDelay(1, 0); }, 0},
    {"Out2 effect mixed in", [](auto& m) { return m.GetMicEffect(1, 1); }, Factory("Out2 effect mixed in")},
    {"Out3 effect mixed in", [](auto& m) { return m.GetMicEffect(1, 2); }, Factory("Out3 effect mixed in")},
    {"Out5 has no mute", [](auto& m) { return m.GetMute(1, 4); }, 0},
    {"InB noise gate", [](auto& m) { return m.GetAutoMute(1); }, Factory("InB noise gate")},
    {"no input 2", [](auto& m) { return m.GetAutoMute(2); }, 0},
    {"DVD pre-gain", [](auto& m) { return m.GetPreGain(0); }, Factory("DVD pre-gain")},
    {"no polarity 7", [](auto& m) { return m.GetPolarity(7); }, 0},
    {"FBT", [](auto& m) { return m.GetFbtLevel(); }, Factory("FBT level")},
    {"echo repeat 2", [](auto& m) { return m.GetEchoRepeat2(); }, Factory("second echo repeat")},
    {"reverb high cut", [](auto& m) { return m.GetRvbHighCut(); }, Factory("reverb high-cut frequency index")},
    {"reverb low cut", [](auto& m) { return m.GetRvbLowCut(); }, Factory("reverb low-cut frequency index")},
    {"InA low-cut slope", [](auto& m) { return int(m.GetHighPass(0, 0).slopeType); }, Factory("InA low-cut slope type")},
    {"InA low-cut frequency", [](auto& m) { return int(m.GetHighPass(0, 0).freqIndex); }, Factory("InA low-cut frequency index")},
    {"Out3 high-cut frequency", [](auto& m) { return int(m.GetLowPass(1, 2).freqIndex); }, Factory("Out3 high-cut frequency index")},
    {"InA has no high cut", [](auto& m) { return int(m.GetLowPass(0, 0).slopeType); }, 0},
    {"side above 1", [](auto& m) { return m.GetGain(0x80000000u, 0); }, 0},
    {"channel beyond the list", [](auto& m) { return m.GetGain(0, 5000); }, 0},
    {"U01 not stored", [](auto& m) { return m.GetPresetFlag(0); }, 0},
    {"flag index beyond slot 17", [](auto& m) { return m.GetPresetFlag(17); }, 0},
};

TEST(UnitModelGetters, FreshModelReadsFactoryValues)
{
    // Default-constructed with no host and never changed, so every getter reads straight from the
    // factory state.
    const LUnitControl m;
    for (const GetterCase& c : FreshCases)
        EXPECT_EQ(c.get(m), c.expected) << c.what;

    // The name is compared as seven bytes against the field's full width, so the two strings match
    // only if the name field is seven bytes wide.
    const ProcessorRecord::Record& factory = ProcessorRecord::Factory();
    const ProcessorRecord::Field& name = ProcessorRecord::At("current preset name");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.GetPresetName()), 7),
              std::string(factory.begin() + name.offset, factory.begin() + name.offset + name.width));
    // Out4 is side 1, channel 3; its compressor field holds ratio, attack, release low and high
    // bytes, then threshold.
    const TCompBlock comp = m.GetComp(1, 3);
    const std::size_t out4 = ProcessorRecord::At("Out4 compressor").offset;
    EXPECT_EQ(comp.ratio, factory[out4]);
    EXPECT_EQ(comp.attack, factory[out4 + 1]);
    EXPECT_EQ(comp.release, factory[out4 + 2] | factory[out4 + 3] << 8);
    EXPECT_EQ(comp.threshold, factory[out4 + 4]);
    // After all the reads above, the whole parameter record must still equal DefaultParams, so no
    // getter may write to the model.
    EXPECT_TRUE(std::equal(m.GetParams().begin(), m.GetParams().end(), DefaultParams.begin()));
}

TEST(UnitModelGetters, DefaultBandComesFromFactoryRecordWhateverTheModelHolds)
{
    LUnitControl m;
    // Out5's band 1 is given gain 40, so a default taken from the model's current bands would show
    // 40 instead of the factory 27.
    m.SetPeqBand(1, 4, 1, TPeqBand{40, 0, 7, 90, 2}, 0);
    const TPeqBand d = m.GetDefaultPeqBand(1, 4, 1);
    EXPECT_EQ(d.gainIndex, 27);
    EXPECT_EQ(d.freqIndex, 101);
    EXPECT_EQ(d.qIndex, 6);
    EXPECT_EQ(d.type, 0);
    // The ordinary getter, unlike the default one, does see the change.
    EXPECT_EQ(m.GetPeqBand(1, 4, 1).gainIndex, 40);
}

// A band number past the channel's band count reads as zeros instead of
// the next channel's bytes.
TEST(UnitModelGetters, BandBeyondTheChannelReadsZero)
{
    const LUnitControl m;
    EXPECT_EQ(m.GetPeqBand(0, 0, 10).freqIndex, 289);   // last InA band
    EXPECT_EQ(m.GetPeqBand(0, 0, 11).freqIndex, 0);     // would be Out5 band 0
    EXPECT_EQ(m.GetPeqBand(1, 0, 8).gainIndex, 0);      // Out1 has 8 bands
    // Band 5 is past Out5's bands, and the default getter keeps the same bound as GetPeqBand.
    EXPECT_EQ(m.GetDefaultPeqBand(1, 4, 5).freqIndex, 0);
    EXPECT_EQ(m.GetPeqBand(0, 7, 0).freqIndex, 0);      // a delay index has no equaliser
}

TEST(UnitModelGetters, BlockGettersCopyTheirStretch)
{
    const LUnitControl m;
    // Left uninitialised, so each checked field passes only if GetMicExciter wrote it.
    TMicExciterBlock ex;
    m.GetMicExciter(ex);
    EXPECT_EQ(ex.lowFreq, 69u);
    EXPECT_EQ(ex.lowGain, 2);
    EXPECT_EQ(ex.highFreq, 236u);
    EXPECT_EQ(ex.highGain, 3);
    EXPECT_EQ(ex.on, 1);
    TBbeBlock bbe;
    m.GetBbe(bbe);
    EXPECT_EQ(bbe.lowFirst, 24);
    EXPECT_EQ(bbe.lowFreq, 49u);
    EXPECT_EQ(bbe.highFirst, 29);
    EXPECT_EQ(bbe.highFreq, 260u);
    EXPECT_EQ(bbe.highSecond, 2);
    EXPECT_EQ(bbe.mode, 0);
}

TEST(UnitModelGetters, FlagOfSlot17IsTheFirstDeviceInfoByte)
{
    LUnitControl m;
    // An 18-byte device info whose first byte is 1; ParseDeviceInfo must accept it for value() not
    // to throw.
    BSTM info(18, 0);
    info[0] = 1;
    m.SetDeviceInfo(ParseDeviceInfo(info).value());
    EXPECT_EQ(m.GetPresetFlag(16), 1);
    m.SetPresetFlag(16);   // not a user preset: changes nothing
    // Clearing the byte and parsing again shows that the flag is read from the device info each
    // time and not kept from before.
    info[0] = 0;
    m.SetDeviceInfo(ParseDeviceInfo(info).value());
    EXPECT_EQ(m.GetPresetFlag(16), 0);
}

TEST(UnitModelGetters, LoadDefaultsRestoresTheWholeRecord)
{
    LUnitControl m;
    // Two changes, one to a level and one to the name, so that both a numeric field and the name
    // must be restored.
    m.SetGain(0, 0, 77);
    m.SetPresetName(BSTM{'A', 'B', 'C', 'D', 'E', 'F', 'G'});
    m.LoadDefaults();
    EXPECT_TRUE(std::equal(m.GetParams().begin(), m.GetParams().end(), DefaultParams.begin()));
}

} // namespace
