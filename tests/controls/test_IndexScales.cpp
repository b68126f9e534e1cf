/*
 * Checks the conversions between control indexes and filter values. Frequency indexes 0..300
 * follow a geometric scale that passes through 1000 Hz at index 170. Gain indexes 0..48 cover
 * -12..+12 dB. Q indexes 0..100 select entries of a 101-entry table. The raw converters return
 * unbounded integers, even for zero, NaN or infinite input, while FrequencyToIndex and the Bound
 * and At helpers hold results inside each scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/IndexScales.h"

TEST(IndexScales, FrequencyOfKnownIndexes) {
    // Each index step multiplies the frequency by FreqStepRatio, so index 0 is about 19.69 Hz and
    // index 300 about 20159 Hz.
    EXPECT_EQ(IndexToFreq(170), 1000.0f);
    EXPECT_NEAR(IndexToFreq(0), 19.686266f, 1e-5);
    EXPECT_NEAR(IndexToFreq(1), 20.146f, 1e-3);
    EXPECT_NEAR(IndexToFreq(299), 19698.3f, 0.05);
    EXPECT_NEAR(IndexToFreq(300), 20158.736f, 1e-3);
    // The value is the single-precision rounding of the double expression.
    for (int i : {0, 17, 170, 233, 300}) {
        EXPECT_EQ(IndexToFreq(i), static_cast<float>(1000.0 * std::pow(FreqStepRatio, i - 170))) << i;
    }
}

TEST(IndexScales, EveryGridFrequencyConvertsBackToItsIndex) {
    // A float produced by IndexToFreq must map back to the same index; otherwise the rounding in
    // FreqToIndex would drift.
    for (int i = 0; i <= 300; ++i) EXPECT_EQ(FreqToIndex(IndexToFreq(i)), i) << i;
}

TEST(IndexScales, FrequencyRoundingAndClamping) {
    struct Case {
        double hz;
        bool kHz;
        int raw;      // FreqToIndex; NoRaw where the case is only about clamping
        int clamped;  // FrequencyToIndex
    };
    // -1000 is below every raw index that a case expects, so it can serve as the "skip" marker.
    constexpr int NoRaw = -1000;
    // The first pair of cases places the rounding point at exactly one half. With the kHz flag the
    // value is taken in kHz, so 1.5 maps to index 188 and 20 clamps to 300.
    const Case cases[] = {
        {1011.6, false, 170, 170},  // c = 170.4992 stays down
        {1011.7, false, 171, 171},  // c = 170.5034 goes up
        {19.68, false, 0, 0},       // c = -0.014 truncates to 0
        {19.0, false, -1, 0},       {10.0, false, -29, 0},     {24000.0, false, 308, 300},
        {20.0, true, NoRaw, 300},   {1.5, true, NoRaw, 188},   {440.0, false, 134, 134},
        {25000.0, false, 309, 300}, {1000.0, false, 170, 170},
    };
    // FreqToIndex can return values outside 0..300, such as -29 or 309; FrequencyToIndex clamps
    // them to the scale.
    for (const Case& c : cases) {
        if (c.raw != NoRaw) {
            EXPECT_EQ(FreqToIndex(c.hz), c.raw) << c.hz;
        }
        EXPECT_EQ(FrequencyToIndex(c.hz, c.kHz), c.clamped) << c.hz << (c.kHz ? " kHz" : " Hz");
    }
}

TEST(IndexScales, FrequencyOfNothingIsBelowTheScaleNotUndefined) {
    // ln(0) and ln of a negative value would truncate an infinity or NaN.
    EXPECT_LT(FreqToIndex(0.0), -1000);
    EXPECT_LT(FreqToIndex(-5.0), -1000);
    EXPECT_LT(FreqToIndex(std::numeric_limits<double>::quiet_NaN()), -1000);
    EXPECT_GT(FreqToIndex(std::numeric_limits<double>::infinity()), 1000);
    EXPECT_EQ(FrequencyToIndex(0.0, false), 0);
    EXPECT_EQ(FrequencyToIndex(-3.0, true), 0);
    EXPECT_EQ(FrequencyToIndex(std::numeric_limits<double>::infinity(), false), 300);
}

TEST(IndexScales, GainScale) {
    // Each gain index adds 0.5 dB from -12 dB at index 0.
    EXPECT_EQ(IndexToGain(0), -12.0L);
    EXPECT_EQ(IndexToGain(24), 0.0L);
    EXPECT_EQ(IndexToGain(25), 0.5L);
    EXPECT_EQ(IndexToGain(48), 12.0L);
    struct Case {
        float dB;
        int index;
    };
    // Exact half steps go down: -11.75 dB gives 0 and -0.25 dB gives 23. Values outside the range
    // are not clamped: -13 dB gives -2 and 12.6 dB gives 49.
    const Case cases[] = {{-12.0f, 0}, {-11.75f, 0}, {-0.3f, 23},  {-0.25f, 23}, {0.0f, 24},
                          {0.3f, 24},  {12.0f, 48},  {-13.0f, -2}, {12.6f, 49}};
    for (const Case& c : cases) EXPECT_EQ(GainToIndex(c.dB), c.index) << c.dB;
    for (int g = 0; g <= 48; ++g) EXPECT_EQ(GainToIndex(static_cast<float>(IndexToGain(g))), g);
}

TEST(IndexScales, GainOutsideNumbersIsHeldNotUndefined) {
    EXPECT_GT(GainToIndex(std::numeric_limits<float>::infinity()), 1000);
    EXPECT_LT(GainToIndex(-std::numeric_limits<float>::infinity()), -1000);
    EXPECT_LT(GainToIndex(-3.0e38f), -1000);
    // NaN gives the 0 dB position.
    EXPECT_EQ(GainToIndex(std::numeric_limits<float>::quiet_NaN()), 24);
}

TEST(IndexScales, QTableEnds) {
    ASSERT_EQ(QfactorTable.size(), 101u);
    EXPECT_EQ(QfactorTable[0], 0.4f);
    EXPECT_EQ(QfactorTable[16], 1.0f);
    EXPECT_EQ(QfactorTable[21], 1.3f);
    EXPECT_EQ(QfactorTable[60], 12.7f);
    EXPECT_EQ(QfactorTable[99], 121.0f);
    EXPECT_EQ(QfactorTable[100], 128.0f);
    for (std::size_t i = 1; i < QfactorTable.size(); ++i) EXPECT_LT(QfactorTable[i - 1], QfactorTable[i]);
}

TEST(IndexScales, QValuesToIndexes) {
    struct Case {
        double q;
        int index;
    };
    // Results can leave the table's 0..100: 0.3 gives -5 and 200 gives 106. The value 1.3, which
    // is entry 21, gives 20.
    const Case cases[] = {{0.4, 0},   {0.41, 0},  {1.0, 16}, {1.26, 20}, {1.3, 20},
                          {1.33, 21}, {128, 100}, {0.3, -5}, {200, 106}};
    for (const Case& c : cases) EXPECT_EQ(QToIndex(c.q), c.index) << c.q;
}

TEST(IndexScales, EveryTableQConvertsBackExceptOnePointThree) {
    for (int q = 0; q <= 100; ++q) {
        const int expected = q == 21 ? 20 : q;
        EXPECT_EQ(QToIndex(QfactorTable[static_cast<std::size_t>(q)]), expected) << q;
    }
}

TEST(IndexScales, QOfNothingIsBelowTheTableNotUndefined) {
    EXPECT_LT(QToIndex(0.0), -1000);
    EXPECT_LT(QToIndex(-1.0), -1000);
    EXPECT_LT(QToIndex(std::numeric_limits<double>::quiet_NaN()), -1000);
    EXPECT_GT(QToIndex(std::numeric_limits<double>::infinity()), 1000);
}

TEST(IndexScales, TableLookupsBoundIndexesFromFiles) {
    // Indexes from files are clamped: frequency to 0..300, gain to 0..48, Q to 0..100. A type
    // beyond the range becomes EqHighCut, and one below it becomes EqPeak.
    EXPECT_EQ(QfactorAt(-7), 0.4f);
    EXPECT_EQ(QfactorAt(0), 0.4f);
    EXPECT_EQ(QfactorAt(16), 1.0f);
    EXPECT_EQ(QfactorAt(101), 128.0f);
    EXPECT_EQ(QfactorAt(255), 128.0f);
    EXPECT_EQ(BoundFreqIndex(-1), 0);
    EXPECT_EQ(BoundFreqIndex(0xFFFF), 300);
    EXPECT_EQ(BoundFreqIndex(170), 170);
    EXPECT_EQ(BoundGainIndex(200), 48);
    EXPECT_EQ(BoundGainIndex(-1), 0);
    EXPECT_EQ(BoundQIndex(150), 100);
    EXPECT_EQ(BoundEqType(9), EqHighCut);
    EXPECT_EQ(BoundEqType(-2), EqPeak);
    EXPECT_EQ(BoundEqType(EqLowShelf), EqLowShelf);
}
