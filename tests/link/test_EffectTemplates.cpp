/*
 * Checks effect templates applied through LUnitControl. It compares template 3's frames byte for
 * byte and checks that template 0 equals the factory record's bytes 88 to 155. It also checks that
 * only those record bytes change, that numbers outside 0 to 4 are refused without sending, and
 * each template's echo, polarity and reverb values. Expected frames come from RequestFrame, which
 * is built from the wire layout rather than from the code under test.
 */
#include "link/DefaultParams.h"
#include "link/EffectTemplates.h"
#include "link/LUnitControl.h"
#include "SentFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A request's code and payload; RequestFrame adds the address, markers, length and checksum.
struct Frame {
    uint8_t code;
    BSTM payload;
};

// Template 3's frames, from the shared template values and its own column:
// mono echo of 190 samples, repeat 50, level 55, double 10, polarity 1,
// reverb level 20.
const Frame Template3Frames[] = {
    {0x33, {1, 4, 0, 24, 44, 0, 10, 3, 0}},
    {0x33, {1, 4, 1, 27, 101, 0, 6, 0, 0}},
    {0x33, {1, 4, 2, 24, 170, 0, 0, 0, 0}},
    {0x33, {1, 4, 3, 24, 213, 0, 10, 0, 0}},
    {0x33, {1, 4, 4, 24, 0x0D, 0x01, 10, 4, 0}},
    {0x62, {50}},
    {0x37, {1, 4, 100}},
    {0x44, {0xBD, 0x00, 0x38, 0x00}},
    {0x3B, {0xBE, 0x00, 0x32, 0x37, 0x0A}},
    {0x36, {1, 1}},
    {0x60, {140}},
    {0x61, {93}},
    {0x3C, {20}},
    {0x66, {30}},
    {0x36, {2, 0}},
    {0x31, {1, 4, 0x16, 0x01, 0}},
    {0x32, {1, 4, 110, 0, 0}},
};

// Template 1 is applied first so that template 3 has to move the echo mode from 1 to 0. Each of
// the 17 frames must be sent with append set. The two echo frames are also checked as literal
// bytes, so a fault shared with RequestFrame would still show.
TEST(EffectTemplates, Template3AfterTemplate1SendsGoldenFrames)
{
    UnitHostRecorder host;
    LUnitControl m(&host);
    ASSERT_TRUE(m.ApplyEffectTemplate(1));
    EXPECT_EQ(m.GetEchoMode(), 1);
    host.sent.clear();
    ASSERT_TRUE(m.ApplyEffectTemplate(3));

    EXPECT_EQ(m.GetEchoMode(), 0);
    EXPECT_EQ(m.GetPolarity(1), 1);
    ASSERT_EQ(host.sent.size(), std::size(Template3Frames));
    for (std::size_t i = 0; i < host.sent.size(); ++i) {
        const Frame& f = Template3Frames[i];
        EXPECT_EQ(host.sent[i].frame, RequestFrame(1, f.code, f.payload)) << "frame " << i;
        EXPECT_TRUE(host.sent[i].append);
    }
    EXPECT_EQ(host.sent[7].frame, (BSTM{0x10, 0x02, 0x00, 0x01, 0x05, 0x44, 0xBD, 0x00, 0x38, 0x00,
                                        0x10, 0x03, 0xC4}));
    EXPECT_EQ(host.sent[8].frame, (BSTM{0x10, 0x02, 0x00, 0x01, 0x06, 0x3B, 0xBE, 0x00, 0x32, 0x37,
                                        0x0A, 0x10, 0x03, 0x8C}));
}

// Template 0 equals the defaults from index 88, so applying it to a fresh model leaves the whole
// record at its defaults while still sending all 17 frames.
TEST(EffectTemplates, Template0IsTheFactoryStretch)
{
    EXPECT_TRUE(std::equal(EffectTemplates[0].begin(), EffectTemplates[0].end(),
                           DefaultParams.begin() + 88));

    UnitHostRecorder host;
    host.suppressed = true;   // templates send regardless
    LUnitControl m(&host);
    ASSERT_TRUE(m.ApplyEffectTemplate(0));
    EXPECT_TRUE(std::equal(m.GetParams().begin(), m.GetParams().end(), DefaultParams.begin()));
    EXPECT_EQ(host.sent.size(), 17u);
}

// Gain and name are set first, so the bytes outside the template differ from the defaults. The
// loop then checks 500 bytes for each template: 88 to 155 must match the template, and every other
// byte must be unchanged.
TEST(EffectTemplates, OnlyRecordBytes88To155Change)
{
    for (int n = 0; n < 5; ++n) {
        LUnitControl m;
        m.SetGain(0, 0, 33);
        m.SetPresetName(BSTM{'a', 'b', 'c', 'd', 'e', 'f', 'g'});
        const std::vector<uint8_t> before(m.GetParams().begin(), m.GetParams().end());
        ASSERT_TRUE(m.ApplyEffectTemplate(n));
        const auto after = m.GetParams();
        for (int i = 0; i < 500; ++i) {
            if (i >= 88 && i <= 155)
                EXPECT_EQ(after[i], EffectTemplates[n][i - 88]) << n << " byte " << i;
            else
                EXPECT_EQ(after[i], before[i]) << n << " byte " << i;
        }
    }
}

// The template number comes from a menu tag; anything outside 0-4 would
// read past the templates, so it is refused.
TEST(EffectTemplates, NumberOutsideTheFiveIsRefused)
{
    // Each refused number must also leave the record at its defaults.
    for (int n : {-1, 5, 1000}) {
        UnitHostRecorder host;
        LUnitControl m(&host);
        EXPECT_FALSE(m.ApplyEffectTemplate(n));
        EXPECT_TRUE(host.sent.empty());
        EXPECT_TRUE(std::equal(m.GetParams().begin(), m.GetParams().end(), DefaultParams.begin()));
    }
}

TEST(EffectTemplates, TheFourOthersDifferOnlyWhereTheirColumnsSay)
{
    // Expected values for templates 0 to 4, one row each; the second echo delay, 189, and the
    // exciter, 30, are the same in all five.
    struct Column { int mode, delay, repeat, level, dbl, polarity, rvb; };
    const Column cols[5] = {{0, 182, 60, 80, 20, 0, 20}, {1, 198, 52, 55, 10, 0, 20},
                            {0, 210, 55, 55, 10, 0, 15}, {0, 190, 50, 55, 10, 1, 20},
                            {0, 180, 43, 38, 10, 1, 38}};
    for (int n = 0; n < 5; ++n) {
        LUnitControl m;
        m.ApplyEffectTemplate(n);
        EXPECT_EQ(m.GetEchoMode(), cols[n].mode) << n;
        EXPECT_EQ(m.GetEchoDelay(), cols[n].delay) << n;
        EXPECT_EQ(m.GetEchoRepeat(), cols[n].repeat) << n;
        EXPECT_EQ(m.GetEchoGain(), cols[n].level) << n;
        EXPECT_EQ(m.GetEchoDouble(), cols[n].dbl) << n;
        EXPECT_EQ(m.GetPolarity(1), cols[n].polarity) << n;
        EXPECT_EQ(m.GetRvb(), cols[n].rvb) << n;
        EXPECT_EQ(m.GetEchoDelay2(), 189) << n;
        EXPECT_EQ(m.GetRvbExciter(), 30) << n;
    }
}

} // namespace
