/*
 * Tests that each setter of LUnitControl writes its field into the parameter record and sends one
 * command frame through the host, or stores without sending where that is expected. A recorder
 * host stands in for the link and keeps every frame with its append and framed flags. Most cases
 * compare the whole record against DefaultParams with only the case's bytes replaced, so a setter
 * that writes one byte too many also fails. Other tests cover suppressed sending, mute bits,
 * out-of-range bands and preset flags and names.
 */
#include "link/DefaultParams.h"
#include "link/LUnitControl.h"
#include "SentFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One setter call and what it must leave behind: the record bytes it changes and the single frame
// it sends. Multi-byte values are kept low byte first, so SetDelay(0, 7, 300) stores 300 = 0x012C
// as {0x2C, 1, 0, 0} and sends {0x2C, 1}.
struct SetterCase {
    const char* what;
    std::function<void(LUnitControl&)> set;
    int offset;          // first record byte written; -1 when none
    BSTM stored;         // the bytes expected there
    uint8_t code;        // command sent
    BSTM payload;
    // Expected append flag of the sent command; only the BBE mode case sets it.
    bool append = false;
};

// Each setter's record bytes and command, with the command taken from the
// arguments.
const SetterCase Cases[] = {
    {"Out3 level", [](auto& m) { m.SetGain(1, 2, 80); }, 425, {80}, 0x34, {1, 2, 80}},
    {"InB level", [](auto& m) { m.SetGain(0, 1, 7); }, 188, {7}, 0x34, {0, 1, 7}},
    {"no level of its own for Out5", [](auto& m) { m.SetGain(1, 4, 9); }, -1, {}, 0x34, {1, 4, 9}},
    {"Out5 limiter", [](auto& m) { m.SetLimit(1, 4, 60); }, 119, {60}, 0x37, {1, 4, 60}},
    {"Out4 balance", [](auto& m) { m.SetBalance(1, 3, 150); }, 440, {150}, 0x3F, {1, 3, 150}},
    {"Out1 left delay", [](auto& m) { m.SetDelay(0, 7, 300); }, 312, {0x2C, 1, 0, 0}, 0x38, {0, 7, 0x2C, 1}},
    {"Out4 right delay", [](auto& m) { m.SetDelay(0, 10, 4800); }, 480, {0xC0, 0x12, 0, 0}, 0x38, {0, 10, 0xC0, 0x12}},
    {"Out3 effect", [](auto& m) { m.SetMicEffect(1, 2, 1); }, 427, {1}, 0x64, {1, 2, 1}},
    {"Out2 compressor", [](auto& m) { m.SetComp(1, 1, TCompBlock{3, 20, 0x0102, 150, 0}); },
     370, {3, 20, 2, 1, 150}, 0x30, {1, 1, 3, 20, 2, 1, 150}},
    {"InB low cut", [](auto& m) { m.SetHighPass(0, 1, 4, 0x0105); },
     180, {4, 0, 0, 0, 5, 1, 0, 0}, 0x32, {0, 1, 5, 1, 4}},
    {"Out3 high cut", [](auto& m) { m.SetLowPass(1, 2, 9, 100); },
     416, {9, 0, 0, 0, 100, 0, 0, 0}, 0x31, {1, 2, 100, 0, 9}},
    {"InA has no high cut", [](auto& m) { m.SetLowPass(0, 0, 9, 100); }, -1, {}, 0x31, {0, 0, 100, 0, 9}},
    {"Out1 band 3 active", [](auto& m) { m.SetPeqBand(1, 0, 3, TPeqBand{30, 0, 131, 25, 1}, 0); },
     280, {30, 0, 131, 0, 25, 1}, 0x33, {1, 0, 3, 30, 131, 0, 25, 1, 0}},
    {"Out1 band 3 bypassed goes out flat", [](auto& m) { m.SetPeqBand(1, 0, 3, TPeqBand{30, 0, 131, 25, 1}, 1); },
     280, {30, 0, 131, 0, 25, 1}, 0x33, {1, 0, 3, 24, 131, 0, 25, 0, 1}},
    {"all outputs muted", [](auto& m) { m.SetMute(1, 9, 1); }, 493, {0x01}, 0x35, {1, 9, 1}},
    {"Out4 muted", [](auto& m) { m.SetMute(1, 3, 1); }, 493, {0x40}, 0x35, {1, 3, 1}},
    {"reverb polarity", [](auto& m) { m.SetPolarity(2, 1); }, 144, {1}, 0x36, {2, 1}},
    {"Out4 polarity, any nonzero sends 1", [](auto& m) { m.SetPolarity(6, 5); }, 484, {5}, 0x36, {6, 1}},
    {"BGM pre-gain", [](auto& m) { m.SetPreGain(1, 40); }, 495, {40}, 0x68, {1, 40}},
    {"InA noise gate", [](auto& m) { m.SetAutoMute(0, 1); }, 176, {1}, 0x43, {0, 1}},
    {"reverb high cut", [](auto& m) { m.SetRvbHighCut(290); }, 148, {0x22, 1, 0, 0}, 0x31, {1, 4, 0x22, 1, 0}},
    {"reverb low cut", [](auto& m) { m.SetRvbLowCut(100); }, 152, {100, 0, 0, 0}, 0x32, {1, 4, 100, 0, 0}},
    {"reverb level", [](auto& m) { m.SetRvb(33); }, 142, {33}, 0x3C, {33}},
    {"reverb pre-delay", [](auto& m) { m.SetRvbPreDelay(250); }, 140, {250}, 0x60, {250}},
    {"reverb time", [](auto& m) { m.SetRvbTime(199); }, 141, {199}, 0x61, {199}},
    {"reverb exciter", [](auto& m) { m.SetRvbExciter(70); }, 143, {70}, 0x66, {70}},
    {"effect level", [](auto& m) { m.SetEffectGain(75); }, 118, {75}, 0x62, {75}},
    {"Out3 AGC", [](auto& m) { m.SetOut3Agc(120); }, 424, {120}, 0x3D, {120}},
    {"music input", [](auto& m) { m.SetMusicInput(4); }, 492, {4}, 0x2B, {4}},
    {"FBT", [](auto& m) { m.SetFbt(6); }, 9, {6}, 0x63, {6}},
    {"mic exciter off", [](auto& m) { m.SetMicExciterOn(0); }, 173, {0}, 0x6B, {0}},
    {"BBE mode, appended", [](auto& m) { m.SetBbeMode(2); }, 253, {2}, 0x69, {2}, true},
};

TEST(UnitModelSetters, EachSetterStoresItsFieldAndSendsItsCommand)
{
    // Every case gets a fresh host and model, so each case starts from DefaultParams and its own
    // sent list.
    for (const SetterCase& c : Cases) {
        UnitHostRecorder host;
        // The address goes into byte 3 of the expected frame built by RequestFrame(3, ...).
        host.address = 3;
        LUnitControl m(&host);
        c.set(m);

        const auto rec = m.GetParams();
        std::vector<uint8_t> expected(DefaultParams.begin(), DefaultParams.end());
        // A negative offset means the whole record must still equal the defaults, as for Out5's
        // level, which has no field of its own.
        if (c.offset >= 0)
            std::copy(c.stored.begin(), c.stored.end(), expected.begin() + c.offset);
        EXPECT_TRUE(std::equal(rec.begin(), rec.end(), expected.begin())) << c.what;

        // Exactly one frame: a setter that sends twice, or sends nothing, fails here before the
        // frame is examined.
        ASSERT_EQ(host.sent.size(), 1u) << c.what;
        const auto& s = host.sent[0];
        // The expected frame is built independently of the frame code under test, so a wrong code,
        // payload order or checksum shows up here.
        EXPECT_EQ(s.frame, RequestFrame(3, c.code, c.payload)) << c.what;
        EXPECT_EQ(s.append, c.append) << c.what;
        EXPECT_TRUE(s.framed) << c.what;
    }
}

// With sending suppressed, the record still changes; only the first stored byte is checked, and
// the sent list must stay empty.
TEST(UnitModelSetters, SuppressedSettersStoreButSendNothing)
{
    for (const SetterCase& c : Cases) {
        UnitHostRecorder host;
        host.suppressed = true;
        LUnitControl m(&host);
        c.set(m);
        if (c.offset >= 0) {
            EXPECT_EQ(m.GetParams()[c.offset], c.stored[0]) << c.what;
        }
        EXPECT_TRUE(host.sent.empty()) << c.what;
    }
}

// The mute byte at 493 holds one bit per channel: Out1 to Out4 give 0x08 to 0x40 and the two
// inputs give 0x02 and 0x04, so setting all six gives 0x7E and clearing input 1 gives 0x7A.
TEST(UnitModelSetters, MuteBitsFollowTheirChannels)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    for (unsigned ch = 0; ch < 4; ++ch)
        m.SetMute(1, ch, 1);
    m.SetMute(0, 0, 1);
    m.SetMute(0, 1, 1);
    EXPECT_EQ(m.GetParams()[493], 0x7E);
    m.SetMute(0, 1, 0);
    EXPECT_EQ(m.GetParams()[493], 0x7A);
    EXPECT_EQ(m.GetMute(0, 1), 0);
    EXPECT_EQ(m.GetMute(0, 0), 1);
    m.SetMute(1, 4, 1);   // Out5 has no mute bit; the command still goes out
    EXPECT_EQ(m.GetParams()[493], 0x7A);
    // Eight frames: four output mutes, two input mutes, one unmute and Out5, which sends even
    // though it stores nothing.
    EXPECT_EQ(host.sent.size(), 8u);
}

// These setters only update the record and expect a later write to carry the values, so none of
// them may reach the host.
TEST(UnitModelSetters, StoringSettersSendNothing)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    m.SetEchoMode(1);
    m.SetEchoDelay(300);
    m.SetEchoRepeat(9);
    m.SetEchoDelay2(0x0102);
    m.SetEchoRepeat2(8);
    m.SetEchoGain(7);
    m.SetEchoDouble(6);
    m.SetBbeBand(30, 0x0111, 5, 1);
    m.SetExciterBand(0x0123, 4, 0);
    m.SetWorkStatus(2);
    m.SetPresetFlag(15);
    EXPECT_TRUE(host.sent.empty());

    const auto r = m.GetParams();
    EXPECT_EQ(r[120], 1);
    EXPECT_EQ(m.GetEchoDelay(), 300);
    EXPECT_EQ(r[128], 9);
    // SetEchoDelay2(0x0102) is stored low byte first: 0x02 at 132 and 0x01 at 133.
    EXPECT_EQ(r[132], 0x02);
    EXPECT_EQ(r[133], 0x01);
    EXPECT_EQ(r[136], 8);
    EXPECT_EQ(r[137], 7);
    EXPECT_EQ(r[138], 6);
    EXPECT_EQ(r[245], 30);
    EXPECT_EQ(r[248], 0x11);
    EXPECT_EQ(r[249], 0x01);
    EXPECT_EQ(r[252], 5);
    EXPECT_EQ(r[236], 24);   // low band untouched
    EXPECT_EQ(r[160], 0x23);
    EXPECT_EQ(r[161], 0x01);
    EXPECT_EQ(r[164], 4);
    EXPECT_EQ(m.GetWorkStatus(), 2);
    EXPECT_EQ(m.GetPresetFlag(15), 1);
}

// A band number past the channel's band count would land in the next
// channel's equaliser: the setter refuses it whole.
TEST(UnitModelSetters, BandBeyondTheChannelIsRefused)
{
    struct Case { unsigned side, channel, band; };
    // Each case asks for a band at or past the channel's count; {1, 3, 1000} also checks a value
    // far out of range.
    const Case cases[] = {{0, 0, 11}, {0, 1, 7}, {1, 0, 8}, {1, 1, 5}, {1, 4, 5}, {1, 3, 1000}};
    for (const Case& c : cases) {
        UnitHostRecorder host;
        LUnitControl m(&host);
        m.SetPeqBand(c.side, c.channel, c.band, TPeqBand{1, 2, 3, 4, 5}, 0);
        // A refused band must leave every record byte at its default and send nothing, not even a
        // partial write.
        EXPECT_TRUE(std::equal(m.GetParams().begin(), m.GetParams().end(), DefaultParams.begin()))
            << c.side << "," << c.channel << "," << c.band;
        EXPECT_TRUE(host.sent.empty());
    }
}

// A model built without a host still stores the value and can be read back.
TEST(UnitModelSetters, SetterWithoutHostOnlyStores)
{
    LUnitControl m;
    m.SetGain(1, 0, 12);
    EXPECT_EQ(m.GetGain(1, 0), 12);
}

// A flag byte counts as set only when it is exactly 0xFF; byte 2 holds 0x01 and reads back as 0.
TEST(UnitModelSetters, PresetFlagsCountOnly0xFF)
{
    LUnitControl m;
    BSTM payload(16, 0);
    payload[0] = 0xFF;
    payload[2] = 0x01;
    payload[3] = 0xFF;
    payload[15] = 0xFF;
    m.SetPresetFlags(ParsePresetFlags(payload).value());
    const int expected[16] = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(m.GetPresetFlag(k), expected[k]) << k;
}

// Replies shorter than what they must carry are refused and change nothing.
TEST(UnitModelSetters, ShortPresetRepliesAreRefused)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    m.SetPresetFlag(4);
    // Fifteen bytes is one short of the sixteen flags, so parsing fails and the flag set earlier
    // at index 4 survives.
    EXPECT_FALSE(ParsePresetFlags(BSTM(15, 0xFF)));
    EXPECT_EQ(m.GetPresetFlag(4), 1);
    EXPECT_EQ(m.GetPresetFlag(0), 0);
    // Two bytes cannot fill the seven-character name, so the default name stays.
    EXPECT_FALSE(m.SetPresetName(BSTM{'X', 'Y'}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.GetPresetName()), 7), "KTV1   ");
    EXPECT_FALSE(ParsePresetName(BSTM{0, 'A', 'B'}));
    // Index 16 would be a seventeenth user preset.
    EXPECT_FALSE(m.ShowPresetName(ParsePresetName(BSTM{16, 'A', 'A', 'A', 'A', 'A', 'A', 'A'}).value()));
    // Eight 'A' bytes parse, but the leading 'A' is used as the index, 65, which ShowPresetName
    // refuses.
    EXPECT_FALSE(m.ShowPresetName(ParsePresetName(BSTM(8, 'A')).value()));
    EXPECT_TRUE(host.recallNames.empty());
    EXPECT_TRUE(host.storeNames.empty());
}

TEST(UnitModelSetters, PresetNameGoesToRecordBytes1To7)
{
    LUnitControl m;
    // Eight bytes are given; only the first seven are taken, and byte 8 of the record keeps its
    // default of 0.
    ASSERT_TRUE(m.SetPresetName(BSTM{'P', 'a', 'r', 't', 'y', '!', '9', 'x'}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.GetPresetName()), 7), "Party!9");
    EXPECT_EQ(m.GetParams()[8], 0);   // the byte after the name is the InA polarity
}

TEST(UnitModelSetters, ShownPresetNameHasBlanksForZeros)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    ASSERT_TRUE(m.ShowPresetName(ParsePresetName(BSTM{3, 'O', 'K', 0, 0, 0, 0, 0}).value()));
    // Index 3 goes to recall row 4 and store row 3, so the recall list is one row ahead of the
    // store list; zero bytes are shown as blanks.
    EXPECT_EQ(host.recallNames.at(4), "OK     ");
    EXPECT_EQ(host.storeNames.at(3), "OK     ");
    // Showing a name does not touch the record's own preset name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.GetPresetName()), 7), "KTV1   ");
}

TEST(UnitModelSetters, ResetPresetNamesFillsRows1To16)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    m.ResetPresetNames();
    ASSERT_EQ(host.recallNames.size(), 16u);
    ASSERT_EQ(host.storeNames.size(), 16u);
    // Recall rows run 1 to 16 and store rows 0 to 15, the same one-row offset as in
    // ShowPresetName.
    EXPECT_EQ(host.recallNames.begin()->first, 1);
    EXPECT_EQ(host.storeNames.begin()->first, 0);
    EXPECT_EQ(host.recallNames.at(16), "Default");
    EXPECT_EQ(host.storeNames.at(15), "Default");
}

} // namespace
