/*
 * Checks how LUnitControl packs its parameters into a 346-byte image and how it loads one back,
 * including every command a load sends through a recording host. ExpectedParameterSet builds, from
 * an image's byte positions alone, the 111 commands that loading that image must send, in order. A
 * reordered, missing or byte-swapped command therefore shows as a mismatch at its index. Other
 * tests cover out-of-range values, trailing bytes, loading while sending is suppressed, short
 * images, and which state a load keeps or changes.
 */
#include "link/DefaultParams.h"
#include "link/LUnitControl.h"
#include "link/ParamImage.h"
#include "ProcessorRecord.h"
#include "support_ParamImages.h"
#include "SentFrames.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Image = std::array<uint8_t, 346>;

// A sent command reduced to its code and payload; the defaulted equality lets whole command lists
// be compared element by element.
struct Command {
    uint8_t code;
    BSTM payload;
    bool operator==(const Command&) const = default;
};

// The commands that loading image `im` must send, in order, written
// straight from the image's byte positions. `oldTail` is record bytes 8-14
// before the load.
std::vector<Command> ExpectedParameterSet(const Image& im, const BSTM& oldTail)
{
    // The order of the push_back calls below is the order the load must send in.
    std::vector<Command> c;
    // Any nonzero image byte is sent as 1, so 0xFF in a switch byte sends 1.
    auto flag = [](uint8_t v) { return uint8_t(v ? 1 : 0); };
    // Each band takes five image bytes; the frequency bytes are sent low before high, and a
    // trailing 0 ends the payload. For example, InA band 2 starts at 13 + 5 * 2 = 23.
    auto bands = [&](uint8_t side, uint8_t ch, int first, int count) {
        for (int b = 0; b < count; ++b) {
            const int at = first + 5 * b;   // gain, freq hi, freq lo, Q, type
            c.push_back({0x33, {side, ch, uint8_t(b), im[at], im[at + 2], im[at + 1], im[at + 3],
                                im[at + 4], 0}});
        }
    };
    // Always side 1; the release bytes are swapped on the way out (low at + 3, then high at + 2),
    // while the other bytes keep their image order.
    auto comp = [&](uint8_t ch, int at) {   // ratio, attack, release hi, lo, threshold
        c.push_back({0x30, {1, ch, im[at], im[at + 1], im[at + 3], im[at + 2], im[at + 4]}});
    };
    // A delay is two image bytes, sent in the reverse of their image order.
    auto delay = [&](uint8_t side, uint8_t ch, int at) {
        c.push_back({0x38, {side, ch, im[at + 1], im[at]}});
    };

    // Seven name bytes from the image, then seven record bytes taken from before the load,
    // fourteen in all. The image does not supply the name command's tail.
    BSTM name(im.begin(), im.begin() + 7);
    name.insert(name.end(), oldTail.begin(), oldTail.end());
    c.push_back({0x26, name});
    // The first payload byte of each 0x36 command runs 0 to 6 through the set.
    c.push_back({0x36, {0, flag(im[7])}});
    c.push_back({0x63, {im[8]}});
    // Three image bytes sent in reverse order; the later 0x32 commands for side 1 channel 4 and
    // side 0 channel 1 do the same or send a trailing 0.
    c.push_back({0x32, {0, 0, im[11], im[10], im[9]}});
    c.push_back({0x34, {0, 0, im[12]}});
    // InA's 11 bands fill image bytes 13 to 67, and Out5's 5 bands fill 68 to 92.
    bands(0, 0, 13, 11);
    bands(1, 4, 68, 5);
    c.push_back({0x62, {im[93]}});
    c.push_back({0x37, {1, 4, im[94]}});
    // Image bytes 95 to 103 are split between 0x44 and 0x3B in interleaved order; bytes 96 and 97
    // land in 0x3B's first two payload bytes, swapped.
    c.push_back({0x44, {im[100], im[99], im[101], im[95]}});
    c.push_back({0x3B, {im[97], im[96], im[98], im[102], im[103]}});
    c.push_back({0x36, {1, flag(im[104])}});
    c.push_back({0x60, {im[105]}});
    c.push_back({0x61, {im[106]}});
    c.push_back({0x3C, {im[107]}});
    c.push_back({0x66, {im[108]}});
    c.push_back({0x36, {2, flag(im[109])}});
    c.push_back({0x31, {1, 4, im[111], im[110], 0}});
    c.push_back({0x32, {1, 4, im[113], im[112], 0}});
    c.push_back({0x37, {0, 0, im[114]}});
    // The four 0x6F commands end in 2, 3, 0 and 1. The first two carry 0 as their first byte, and
    // the later two carry an image byte there.
    c.push_back({0x6F, {0, im[116], im[115], im[117], 2}});
    c.push_back({0x6F, {0, im[119], im[118], im[120], 3}});
    c.push_back({0x6B, {im[121]}});
    c.push_back({0x43, {0, im[122]}});
    c.push_back({0x32, {0, 1, im[125], im[124], im[123]}});
    c.push_back({0x34, {0, 1, im[126]}});
    bands(0, 1, 127, 7);
    c.push_back({0x37, {0, 1, im[162]}});
    c.push_back({0x6F, {im[163], im[165], im[164], im[166], 0}});
    c.push_back({0x6F, {im[167], im[169], im[168], im[170], 1}});
    c.push_back({0x69, {im[171]}});
    c.push_back({0x43, {1, im[172]}});
    c.push_back({0x3F, {1, 0, im[173]}});
    bands(1, 0, 174, 8);
    c.push_back({0x34, {1, 0, im[214]}});
    delay(0, 7, 215);
    delay(0, 8, 217);
    c.push_back({0x36, {3, flag(im[219])}});
    comp(0, 220);
    c.push_back({0x3F, {1, 1, im[225]}});
    c.push_back({0x64, {1, 1, flag(im[226])}});
    bands(1, 1, 227, 5);
    c.push_back({0x34, {1, 1, im[252]}});
    delay(1, 1, 253);
    c.push_back({0x36, {4, flag(im[255])}});
    comp(1, 256);
    bands(1, 2, 261, 5);
    c.push_back({0x32, {1, 2, im[288], im[287], im[286]}});
    c.push_back({0x31, {1, 2, im[291], im[290], im[289]}});
    c.push_back({0x3D, {im[292]}});
    c.push_back({0x34, {1, 2, im[293]}});
    c.push_back({0x3F, {1, 2, im[294]}});
    c.push_back({0x64, {1, 2, flag(im[295])}});
    delay(1, 2, 296);
    c.push_back({0x36, {5, flag(im[298])}});
    comp(2, 299);
    c.push_back({0x3F, {1, 3, im[304]}});
    c.push_back({0x64, {1, 3, flag(im[305])}});
    bands(1, 3, 306, 5);
    c.push_back({0x34, {1, 3, im[331]}});
    delay(0, 9, 332);
    delay(0, 10, 334);
    c.push_back({0x36, {6, flag(im[336])}});
    comp(3, 337);
    c.push_back({0x2B, {im[342]}});
    // Bit 0 of the mute byte goes to channel 9 and bits 3 to 6 go to outputs 0 to 3; bits 1 and 2
    // send nothing. For example, 0x1E sends 0 for channel 9 and 1, 1, 0, 0 for the outputs.
    const uint8_t mute = im[343];
    c.push_back({0x35, {1, 9, uint8_t(mute & 1)}});
    for (uint8_t out = 0; out < 4; ++out)
        c.push_back({0x35, {1, out, uint8_t((mute >> (3 + out)) & 1)}});
    // The last two commands of the set, so the mutes sit at indexes 104 to 108 of 111.
    c.push_back({0x68, {0, im[344]}});
    c.push_back({0x68, {1, im[345]}});
    return c;
}

// Drops the frame and its flags, leaving what ExpectedParameterSet builds.
std::vector<Command> Commands(const UnitHostRecorder& host)
{
    std::vector<Command> c;
    for (const auto& s : host.sent)
        c.push_back({s.code, s.payload});
    return c;
}

// Factory record bytes 8-14, as the test processor's record holds them.
const BSTM FactoryTail(ProcessorRecord::Factory().begin() + 8, ProcessorRecord::Factory().begin() + 15);

TEST(UnitModelImage, FreshModelPacksToTheFactoryImage)
{
    // No host is given, so packing is checked alone, without any send.
    LUnitControl m;
    const BSTM img = m.PackImage();
    EXPECT_EQ(img, BSTM(FactoryImage.begin(), FactoryImage.end()));
}

TEST(UnitModelImage, PackingClearsTheAllOutputsMuteForGood)
{
    LUnitControl m;
    // Channel 9 and output 0 are both muted; the packed byte 0x08 keeps only bit 3, output 0.
    m.SetMute(1, 9, 1);
    m.SetMute(1, 0, 1);
    const BSTM img = m.PackImage();
    EXPECT_EQ(img[343], 0x08);
    // Image byte 343 is record byte 493, and the record too reads 0x08 after packing, so the
    // clearing stays in the model.
    EXPECT_EQ(m.GetParams()[493], 0x08);
}

TEST(UnitModelImage, LoadingSendsTheParameterSetInOrderWithExactBytes)
{
    UnitHostRecorder host;
    // Address 2 must reach every frame, as RequestFrame below is built with it.
    host.address = 2;
    LUnitControl m(&host);
    ASSERT_TRUE(m.LoadImage(BSTM(BusyImage.begin(), BusyImage.end())));

    const auto expected = ExpectedParameterSet(BusyImage, FactoryTail);
    // Checks the helper's own count, so that a change to it shows before the per-command
    // comparison.
    ASSERT_EQ(expected.size(), 111u);
    const auto sent = Commands(host);
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i], expected[i]) << "command " << i << " code " << int(expected[i].code);
        EXPECT_EQ(host.sent[i].frame, RequestFrame(2, expected[i].code, expected[i].payload));
        // Every command of a load is sent appended and framed.
        EXPECT_TRUE(host.sent[i].append);
        EXPECT_TRUE(host.sent[i].framed);
    }
}

// Values outside their controls' ranges are brought inside before anything
// is sent: what goes to the processor is what the model keeps.
TEST(UnitModelImage, ImageOutsideTheRangesSendsWhatTheModelKeeps)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    Image im;
    // Every byte 0xFF puts most fields outside their ranges at once.
    im.fill(0xFF);
    ASSERT_TRUE(m.LoadImage(BSTM(im.begin(), im.end())));
    const Image kept = ParamImage::Pack(m.GetParams());
    // The expected commands are built from the model's own packed image after the load, so each
    // command must carry the value the model kept and not the raw 0xFF.
    EXPECT_EQ(Commands(host), ExpectedParameterSet(kept, FactoryTail));
    // The values the model keeps for these fields when every image byte is 0xFF.
    EXPECT_EQ(m.GetDelay(0, 7), 4800);
    EXPECT_EQ(m.GetGain(0, 0), 114);
    EXPECT_EQ(m.GetPeqBand(1, 2, 0).freqIndex, 118);
    EXPECT_EQ(m.GetRvbHighCut(), 300);
}

TEST(UnitModelImage, LoadThenPackGivesTheSameImage)
{
    LUnitControl m;
    ASSERT_TRUE(m.LoadImage(BSTM(BusyImage.begin(), BusyImage.end())));
    EXPECT_EQ(m.PackImage(), BSTM(BusyImage.begin(), BusyImage.end()));
}

// A preset file passes its CR LF too; the bytes after the image are ignored.
TEST(UnitModelImage, BytesAfterTheImageAreIgnored)
{
    LUnitControl m;
    // The same image with CR LF after it must load as if they were absent.
    BSTM file(BusyImage.begin(), BusyImage.end());
    file.push_back(0x0D);
    file.push_back(0x0A);
    ASSERT_TRUE(m.LoadImage(file));
    EXPECT_EQ(m.PackImage(), BSTM(BusyImage.begin(), BusyImage.end()));
}

TEST(UnitModelImage, LoadingSendsEvenWhileSendingIsSuppressed)
{
    UnitHostRecorder host;
    // The host reports sending as suppressed, yet the full set of 111 commands is still recorded.
    host.suppressed = true;
    LUnitControl m(&host);
    ASSERT_TRUE(m.LoadImage(BSTM(FactoryImage.begin(), FactoryImage.end())));
    EXPECT_EQ(Commands(host), ExpectedParameterSet(FactoryImage, FactoryTail));
}

TEST(UnitModelImage, NameCommandCarriesTheRecordBytesAfterTheNameFromBeforeTheLoad)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    // These two setters change record bytes after the name, so the tail taken before the load
    // differs from the factory tail.
    m.SetPolarity(0, 1);
    m.SetFbt(5);
    // Cleared so that sent[0] is the load's first command, the name.
    host.sent.clear();
    ASSERT_TRUE(m.LoadImage(BSTM(FactoryImage.begin(), FactoryImage.end())));
    ASSERT_FALSE(host.sent.empty());
    // The tail 1, 5, 0, 0, 3, 0, 0 holds the polarity 1 and FBT 5 set above.
    EXPECT_EQ(host.sent[0].payload, (BSTM{'K', 'T', 'V', '1', ' ', ' ', ' ', 1, 5, 0, 0, 3, 0, 0}));
    // The model itself takes the image's FBT level, 1, so only the name command carries the old
    // tail.
    EXPECT_EQ(m.GetFbtLevel(), 1);
}

TEST(UnitModelImage, MuteByteIsStoredWholeButOnlyOutputsAreSent)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    Image im = FactoryImage;
    im[343] = 0x1E;
    ASSERT_TRUE(m.LoadImage(BSTM(im.begin(), im.end())));
    // All five set bits are stored, although bits 1 and 2 are never sent.
    EXPECT_EQ(m.GetParams()[493], 0x1E);
    ASSERT_EQ(host.sent.size(), 111u);
    const std::vector<Command> all = Commands(host);
    const std::vector<Command> mutes(all.begin() + 104, all.begin() + 109);
    const std::vector<Command> expected = {
        {0x35, {1, 9, 0}}, {0x35, {1, 0, 1}}, {0x35, {1, 1, 1}}, {0x35, {1, 2, 0}}, {0x35, {1, 3, 0}}};
    EXPECT_EQ(mutes, expected);
}

TEST(UnitModelImage, EchoDelayCrossesTheThreeByteOrders)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    Image im = FactoryImage;
    // Image bytes 0x01, 0x2C read high byte first give 0x012C = 300.
    im[96] = 0x01;
    im[97] = 0x2C;
    ASSERT_TRUE(m.LoadImage(BSTM(im.begin(), im.end())));
    const auto r = m.GetParams();
    // The record holds the same 300 low byte first over four bytes, and the 0x3B command sends it
    // low byte first too.
    EXPECT_EQ((BSTM{r[124], r[125], r[126], r[127]}), (BSTM{0x2C, 0x01, 0, 0}));
    bool found = false;
    for (const auto& s : host.sent) {
        if (s.code == 0x3B) {
            EXPECT_EQ(s.payload[0], 0x2C);
            EXPECT_EQ(s.payload[1], 0x01);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// The working status is not part of the image and survives a load.
TEST(UnitModelImage, LoadingKeepsTheWorkingStatus)
{
    LUnitControl m;
    // A status value the image does not carry, to show that a load leaves it alone.
    m.SetWorkStatus(2);
    ASSERT_TRUE(m.LoadImage(BSTM(BusyImage.begin(), BusyImage.end())));
    EXPECT_EQ(m.GetWorkStatus(), 2);
}

// A short image would leave the model half loaded and the processor half
// set: it is refused before anything is stored or sent.
TEST(UnitModelImage, ShortImageIsRefusedWhole)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    // 345 bytes is one short of an image; both this and the empty input must return false.
    EXPECT_FALSE(m.LoadImage(BSTM(BusyImage.begin(), BusyImage.begin() + 345)));
    EXPECT_FALSE(m.LoadImage(BSTM{}));
    // Nothing is sent and the record is still the default, so a refusal changes no state.
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(std::equal(m.GetParams().begin(), m.GetParams().end(), DefaultParams.begin()));
}

} // namespace
