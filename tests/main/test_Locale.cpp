// Numbers under a desktop set to German, whose decimal point is a comma:
// typed band entries reach the processor as the numbers typed, and every
// value text the window writes keeps its ".". The C library is switched to
// the comma locale after the window is up, so that no call on the way may
// lean on the number format that start-up chose.

#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdio>

#include "controls/CurveTexts.h"
#include "controls/FloatToStrF.h"
#include "controls/IndexScales.h"
#include "controls/MyPEQHpLp.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/ProjectForms.h"
#include "support_ChannelPage.h"
#include "support_CommaLocale.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

namespace {

class CommaDesktop : public EqPageTest {
protected:
    void SetUp() override
    {
        EqPageTest::SetUp();
        german = std::make_unique<CommaLocale>();
        if (!german->Active())
            GTEST_SKIP() << "no comma-decimal locale can be had: " << german->Why();
    }
    void TearDown() override
    {
        german.reset();
        EqPageTest::TearDown();
    }

    std::unique_ptr<CommaLocale> german;
};

// Out1 (page 2) is processor side 1, channel 0; its band 2 is table row 1.
constexpr int kPage = 2;
constexpr int kRow = 1;

enum class Cell { Frequency, Q, Gain };

struct EntryCase {
    const char* name;
    Cell cell;
    const char* typed;
    int freqIndex; // what the band sent to the processor holds
    int qIndex;
    int gainIndex;
    const char* shown; // the cell's text after the entry
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedEntry : public CommaDesktop, public testing::WithParamInterface<EntryCase> {};

TEST_P(TypedEntry, ReachesTheProcessorAsTyped)
{
    const EntryCase& c = GetParam();
    TMyPEQHpLp* table = Table(kPage);
    ASSERT_NE(table, nullptr);
    const TPeqBand before = Main()->GetUnit()->GetPeqBand(1, 0, kRow);
    ValueBox* edit = c.cell == Cell::Frequency ? table->FrequencyEdit(kRow)
                     : c.cell == Cell::Q       ? table->QEdit(kRow)
                                               : table->GainEdit(kRow);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    QTest::keyClick(edit, Qt::Key_Return);

    TPeqBand expected = before;
    expected.freqIndex = uint16_t(c.freqIndex >= 0 ? c.freqIndex : before.freqIndex);
    expected.qIndex = uint8_t(c.qIndex >= 0 ? c.qIndex : before.qIndex);
    expected.gainIndex = uint8_t(c.gainIndex >= 0 ? c.gainIndex : before.gainIndex);
    const std::vector<SentFrame> sent = FramesOf(QVT_PEQ);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().frame, Peq(1, 0, kRow, expected));
    const TPeqBand stored = Main()->GetUnit()->GetPeqBand(1, 0, kRow);
    EXPECT_EQ(stored.freqIndex, expected.freqIndex);
    EXPECT_EQ(stored.qIndex, expected.qIndex);
    EXPECT_EQ(stored.gainIndex, expected.gainIndex);
    EXPECT_EQ(edit->Text(), QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    CommaLocale, TypedEntry,
    testing::Values(EntryCase{"Frequency1_5KHz", Cell::Frequency, "1.5KHz", 188, -1, -1, "1.52KHz"},
                    EntryCase{"Frequency250_5Hz", Cell::Frequency, "250.5Hz", 110, -1, -1, "250.0Hz"},
                    EntryCase{"Q1_3", Cell::Q, "1.3", -1, 20, -1, "1.26"},
                    EntryCase{"Gain3_7dB", Cell::Gain, "3.7dB", -1, -1, 31, "3.5dB"},
                    EntryCase{"GainMinus0_5dB", Cell::Gain, "-.5", -1, -1, 23, "-0.5dB"}),
    [](const testing::TestParamInfo<EntryCase>& i) { return std::string(i.param.name); });

struct SliderCase {
    const char* name;
    const char* slider;
    const char* text; // value box or label that shows the slider's value
    int position;
    const char* shown;
};

void PrintTo(const SliderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderText : public CommaDesktop, public testing::WithParamInterface<SliderCase> {};

TEST_P(SliderText, KeepsItsPoint)
{
    const SliderCase& c = GetParam();
    auto* slider = Find<Slider>(QString::fromLatin1(c.slider));
    ASSERT_NE(slider, nullptr);
    slider->SetPosition(c.position == slider->Min() ? slider->Max() : slider->Min());
    slider->SetPosition(c.position);
    QObject* target = Main()->FindComponent<QObject>(QString::fromLatin1(c.text));
    ASSERT_NE(target, nullptr) << c.text;
    auto* box = dynamic_cast<ValueBox*>(target);
    auto* label = dynamic_cast<Label*>(target);
    ASSERT_TRUE(box != nullptr || label != nullptr) << c.text;
    EXPECT_EQ(box != nullptr ? box->Text() : label->Caption(), QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    CommaLocale, SliderText,
    testing::Values(SliderCase{"Frequency1kHz", "isEqFreqInA", "cvdEqFreqInA", 170, "1.00KHz"},
                    SliderCase{"FrequencyBelow1kHz", "isEqFreqInA", "cvdEqFreqInA", 169, " 977.2Hz"},
                    SliderCase{"GainMinusHalf", "isEqGainInA", "cvdEqGainInA", 23, "-0.5dB"},
                    SliderCase{"GainPlus12", "isEqGainInA", "cvdEqGainInA", 48, "+12.0dB"},
                    SliderCase{"Q", "isEqBwInA", "cvdEqBwInA", 0, "0.40"},
                    SliderCase{"LabelOfOut5", "isEqFreqOut5", "lbEqFreqOut5", 300, "20.16KHz"}),
    [](const testing::TestParamInfo<SliderCase>& i) { return std::string(i.param.name); });

// The texts that the band table, the slider texts and the plot's axis labels
// are made of.
TEST_F(CommaDesktop, ValueTextsKeepTheirPoint)
{
    EXPECT_EQ(FreqText(1500.0f), "1.50KHz");
    EXPECT_EQ(FreqText(977.2f), " 977.2Hz");
    EXPECT_EQ(EqGainText(23), "-0.5dB");
    EXPECT_EQ(EqQText(20), "1.26");
    EXPECT_EQ(TMyPEQHpLp::FreqPositionOf(1000.0 * std::pow(FreqStepRatio, 17.7)), 18) << "a first decimal of 7 rounds up";
    EXPECT_EQ(TMyPEQHpLp::FreqPositionOf(1000.0 * std::pow(FreqStepRatio, 17.3)), 17);
    EXPECT_EQ(FloatToStrF(1.5, sffGeneral, 4, 0), QStringLiteral("1.5"));
    EXPECT_EQ(FloatToStrF(0.00000314, sffGeneral, 3, 2), QStringLiteral("3.14E-06"));
    EXPECT_EQ(FloatToStrF(1234.5, sffFixed, 6, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(FloatToStrF(1234.5, sffNumber, 6, 1), QStringLiteral("1,234.5"));
}

// Start-up leaves the C library writing numbers with "." even when the
// desktop asks for a comma.
TEST_F(CommaDesktop, StartUpKeepsThePointForTheCLibrary)
{
    InitApplication();
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

} // namespace
