/*
 * Checks the text the curve labels show. Frequency indexes read in Hz with a leading space below 1
 * kHz, or in KHz. Gain positions read as signed decibels, and Q positions as two-decimal table
 * values.
 */
#include <gtest/gtest.h>

#include "controls/CurveTexts.h"

TEST(CurveTexts, FrequencyTexts) {
    const struct {
        int index;
        const char* text;
    } cases[] = {{170, "1.00KHz"}, {169, " 977.2Hz"}, {0, " 19.7Hz"}, {300, "20.16KHz"}, {140, " 500.0Hz"},
                 {118, " 300.8Hz"}};
    for (const auto& c : cases) EXPECT_EQ(FreqIndexText(c.index), c.text) << c.index;
    EXPECT_EQ(FreqText(500.0f), " 500.0Hz");
}

TEST(CurveTexts, GainTexts) {
    const struct {
        int position;
        const char* text;
    } cases[] = {{24, "+0.0dB"}, {23, "-0.5dB"}, {48, "+12.0dB"}, {0, "-12.0dB"}, {31, "+3.5dB"}};
    for (const auto& c : cases) EXPECT_EQ(EqGainText(c.position), c.text) << c.position;
}

TEST(CurveTexts, QTexts) {
    EXPECT_EQ(EqQText(0), "0.40");
    EXPECT_EQ(EqQText(20), "1.26");
    EXPECT_EQ(EqQText(100), "128.00");
    // Positions beyond the table read its ends.
    EXPECT_EQ(EqQText(-3), "0.40");
    EXPECT_EQ(EqQText(400), "128.00");
}
