// The cut filters of the channel pages: frequency texts, what each slope,
// bypass and frequency change stores and sends, the mouse-wheel rules of
// the slope lists, the curves they design, and stored slope types that no
// slope list holds.

#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "controls/IndexScales.h"
#include "controls/Plot.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/WindowControls.h"
#include "support_ChannelPage.h"

namespace {

using CutFilterTest = EqPageTest;

// Picks item k of a slope list as a user does (the list then reports it).
void Pick(ComboBox* list, int k)
{
    list->SetItemIndex(k + 1 < list->count() ? k + 1 : k - 1);
    QTest::keyClick(list, k + 1 < list->count() ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(list->ItemIndex(), k);
}

void Wheel(QWidget* w, int delta)
{
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

double MaxAbs(const ResponseArray& r)
{
    double m = 0;
    for (double v : r) {
        m = std::max(m, std::fabs(v));
    }
    return m;
}

TEST_F(CutFilterTest, FrequencyTextsAndSends)
{
    Pick(Find<ComboBox>(QStringLiteral("rzcLowCutSlopInA")), 2); // "BW -12", slope type 3
    Pick(Find<ComboBox>(QStringLiteral("rzcLowCutSlopOut3")), 8); // "BL -24", slope type 9
    struct Case {
        const char* suffix;
        int position;
        const char* text;
        uint8_t side, channel, slope;
    } cases[] = {
        {"InA", 0, " 19.7Hz", 0, 0, 3},     {"InA", 170, "1.00KHz", 0, 0, 3}, {"InA", 300, "20.16KHz", 0, 0, 3},
        {"Out3", 140, " 500.0Hz", 1, 2, 9}, {"Out3", 0, " 19.7Hz", 1, 2, 9},
    };
    for (const Case& c : cases) {
        const QString x = QString::fromLatin1(c.suffix);
        auto* slider = Find<Slider>(QStringLiteral("isLowCutFreq") + x);
        slider->SetPosition(c.position == 0 ? 1 : 0);
        ClearSent();
        slider->SetPosition(c.position);
        EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdLowCutFreq") + x)->Text(), QString::fromLatin1(c.text));
        ASSERT_EQ(Main()->sent.size(), 1u) << c.suffix << " " << c.position;
        EXPECT_EQ(Main()->sent[0].frame, HighPass(c.side, c.channel, c.position, c.slope));
        EXPECT_FALSE(Main()->sent[0].append);
        const TCutFilter stored = Main()->GetUnit()->GetHighPass(c.side, c.channel);
        EXPECT_EQ(stored.slopeType, c.slope);
        EXPECT_EQ(stored.freqIndex, uint32_t(c.position));
    }
    auto* high = Find<Slider>(QStringLiteral("isHighCutFreqOut3"));
    high->SetPosition(140);
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdHighCutFreqOut3"))->Text(), QStringLiteral(" 500.0Hz"));
}

TEST_F(CutFilterTest, BypassSendsSlopeZeroAndReleaseBringsTheSlopeBack)
{
    auto* bypass = Find<BitmapButton>(QStringLiteral("rzbLowCutBypassInB"));
    auto* slider = Find<Slider>(QStringLiteral("isLowCutFreqInB"));
    ASSERT_EQ(Find<ComboBox>(QStringLiteral("rzcLowCutSlopInB"))->ItemIndex(), 9); // "LK -24"
    // The refresh at start-up shows the factory record's bypassed low cut;
    // release it first so the test starts from an active filter.
    if (bypass->Down()) {
        bypass->Click();
    }
    ASSERT_FALSE(bypass->Down());
    bypass->Click();
    ASSERT_TRUE(bypass->Down());
    ClearSent();
    slider->SetPosition(100);
    ASSERT_EQ(Main()->sent.size(), 1u);
    EXPECT_EQ(Main()->sent[0].frame, HighPass(0, 1, 100, 0));
    EXPECT_EQ(Main()->GetUnit()->GetHighPass(0, 1).slopeType, 0u);

    ClearSent();
    bypass->Click();
    ASSERT_FALSE(bypass->Down());
    ASSERT_EQ(Main()->sent.size(), 1u);
    EXPECT_EQ(Main()->sent[0].frame, HighPass(0, 1, 100, 10));
    EXPECT_EQ(Main()->GetUnit()->GetHighPass(0, 1).slopeType, 10u);
}

TEST_F(CutFilterTest, SlopeListsStoreAndSendAtOnce)
{
    Find<Slider>(QStringLiteral("isLowCutFreqOut3"))->SetPosition(60);
    Find<Slider>(QStringLiteral("isHighCutFreqOut3"))->SetPosition(120);
    ClearSent();
    Pick(Find<ComboBox>(QStringLiteral("rzcLowCutSlopOut3")), 0); // "BW -6"
    Pick(Find<ComboBox>(QStringLiteral("rzcHighCutSlopOut3")), 9); // "LK -24"
    // Both at once, neither appended.
    ASSERT_EQ(Main()->sent.size(), 2u);
    EXPECT_EQ(Main()->sent[0].frame, HighPass(1, 2, 60, 1));
    EXPECT_EQ(Main()->sent[1].frame, LowPass(1, 2, 120, 10));
    EXPECT_FALSE(Main()->sent[0].append);
    EXPECT_FALSE(Main()->sent[1].append);
    EXPECT_EQ(Main()->GetUnit()->GetLowPass(1, 2).slopeType, 10u);

    // The curve follows at once: the last design is the high cut's.
    const Plot* plot = Main()->GetPlot(4);
    EXPECT_EQ(plot->Filter(PlotSlotLowCutTotal)->Type(), DesignHighPass1);
    EXPECT_EQ(plot->Filter(PlotSlotHighCutTotal)->Type(), DesignLowPass2);
    EXPECT_FLOAT_EQ(float(plot->Filter(PlotSlotHighCutTotal)->Freq()), IndexToFreq(120));
    EXPECT_TRUE(PlotOf(4)->CurveDisplay());
}

TEST_F(CutFilterTest, WheelRulesOfTheSlopeLists)
{
    for (const char* name : {"rzcLowCutSlopInA", "rzcLowCutSlopInB"}) {
        auto* list = Find<ComboBox>(QString::fromLatin1(name));
        list->SetItemIndex(4);
        Wheel(list, -120);
        Wheel(list, 120);
        Wheel(list, 120);
        EXPECT_EQ(list->ItemIndex(), 4) << name;
    }
    EXPECT_TRUE(Main()->sent.empty());

    auto* out3 = Find<ComboBox>(QStringLiteral("rzcLowCutSlopOut3"));
    const int before = out3->ItemIndex();
    Wheel(out3, 120); // towards the previous item
    const int after = out3->ItemIndex();
    EXPECT_EQ(std::abs(after - before), 1);
    const int position = Find<Slider>(QStringLiteral("isLowCutFreqOut3"))->Position();
    ASSERT_EQ(Main()->sent.size(), 1u);
    EXPECT_EQ(Main()->sent[0].frame, HighPass(1, 2, position, uint8_t(after + 1)));
}

TEST_F(CutFilterTest, RefreshMovesTheSliderSilently)
{
    auto* slider = Find<Slider>(QStringLiteral("isLowCutFreqInA"));
    auto* box = Find<ValueBox>(QStringLiteral("cvdLowCutFreqInA"));
    const QString text = box->Text();
    const TCutFilter before = Main()->GetUnit()->GetHighPass(0, 0);
    Main()->SetSendSuppressed(1);
    slider->SetPosition(slider->Position() + 37);
    Main()->SetSendSuppressed(0);
    EXPECT_EQ(box->Text(), text);
    EXPECT_EQ(Main()->GetUnit()->GetHighPass(0, 0).freqIndex, before.freqIndex);
    EXPECT_EQ(Main()->GetUnit()->GetHighPass(0, 0).slopeType, before.slopeType);
    EXPECT_FALSE(Main()->tmHpLpCurve->Enabled());
    EXPECT_TRUE(Main()->sent.empty());
}

TEST_F(CutFilterTest, FrequencyMovesRedesignOnceAfterTheTimer)
{
    Pick(Find<ComboBox>(QStringLiteral("rzcLowCutSlopInA")), 7); // "BW -24"
    auto* slider = Find<Slider>(QStringLiteral("isLowCutFreqInA"));
    const Plot* plot = Main()->GetPlot(0);
    const double designed = plot->Filter(PlotSlotLowCutTotal)->Freq();
    ClearSent();
    for (int p : {90, 91, 92, 93}) {
        slider->SetPosition(p);
    }
    // Each move is sent; the design waits for the timer.
    EXPECT_EQ(FramesOf(QVT_HIGH_PASS).size(), 4u);
    EXPECT_EQ(plot->Filter(PlotSlotLowCutTotal)->Freq(), designed);
    RunCurveTimers();
    const PlotFilter* total = plot->Filter(PlotSlotLowCutTotal);
    EXPECT_FLOAT_EQ(float(total->Freq()), IndexToFreq(93));
    EXPECT_EQ(total->Type(), DesignHighPass2);
    EXPECT_EQ(total->Coef1(), 1.8478f);
    EXPECT_LT(plot->Filter(PlotSlotSum)->Response()[1500], -20.0);
}

// A processor image can hold any slope type and frequency index; the
// curve draws the filter as its controls show it: a slope beyond the list
// as the list's last slope, an index beyond the slider's range at the
// slider's end. Only the low byte of a stored type counts.
TEST_F(CutFilterTest, StoredValuesOutsideTheControlsDrawAsTheControlsShowThem)
{
    LUnitControl* unit = Main()->GetUnit();
    const auto drawn = [&](int slope) {
        Main()->SetSendSuppressed(1);
        unit->SetHighPass(0, 0, slope, 150);
        Main()->SetSendSuppressed(0);
        Main()->UpdateHpCurve(PlotOf(0));
        const PlotFilter* total = Main()->GetPlot(0)->Filter(PlotSlotLowCutTotal);
        EXPECT_FLOAT_EQ(float(total->Freq()), IndexToFreq(150)) << slope;
        return std::pair(total->Type(), total->Response());
    };
    const auto last = drawn(10);
    EXPECT_NE(MaxAbs(last.second), 0.0);
    for (int slope : {11, 200, 255, 0x10A})
        EXPECT_EQ(drawn(slope), last) << slope;
    EXPECT_EQ(drawn(0x103), drawn(3));
    EXPECT_EQ(drawn(8).first, DesignHighPass2);
    EXPECT_EQ(drawn(0).first, DesignFlat);
    // The subwoofer's high cut ends at 500 Hz (index 140), where its slider
    // stands for any index beyond.
    Main()->SetSendSuppressed(1);
    unit->SetLowPass(1, 2, 8, 0xFFFF);
    Main()->SetSendSuppressed(0);
    Main()->UpdateLpCurve(PlotOf(4));
    EXPECT_FLOAT_EQ(float(Main()->GetPlot(4)->Filter(PlotSlotHighCutTotal)->Freq()), IndexToFreq(140));
    EXPECT_EQ(unit->GetLowPass(1, 2).freqIndex & 0xFFFF, 0xFFFFu) << "the model keeps what it holds";
    EXPECT_TRUE(Main()->sent.empty());
}

// The subwoofer has both filters: they share the section slots, and each
// total keeps its own sum.
TEST_F(CutFilterTest, SubwooferLowAndHighCutCurves)
{
    LUnitControl* unit = Main()->GetUnit();
    Main()->SetSendSuppressed(1);
    unit->SetHighPass(1, 2, 9, 60);  // "BL -24" at 78.7 Hz
    unit->SetLowPass(1, 2, 8, 120);  // "BW -24" at 315 Hz
    Main()->SetSendSuppressed(0);
    Main()->UpdateHpCurve(PlotOf(4));
    const Plot* plot = Main()->GetPlot(4);
    const ResponseArray highPassSum = plot->Filter(PlotSlotLowCutTotal)->Response();
    Main()->UpdateLpCurve(PlotOf(4));

    EXPECT_EQ(plot->Filter(PlotSlotLowCutTotal)->Type(), DesignHighPass2C2);
    EXPECT_EQ(plot->Filter(PlotSlotLowCutTotal)->Response(), highPassSum);
    EXPECT_EQ(plot->Filter(PlotSlotHighCutTotal)->Type(), DesignLowPass2);
    EXPECT_EQ(plot->Filter(16)->Type(), DesignLowPass2);
    EXPECT_EQ(plot->Filter(17)->Type(), DesignLowPass2);
    EXPECT_EQ(plot->Filter(15)->Type(), DesignFlat);
    // The shown curve falls off on both sides and passes the middle.
    const ResponseArray& sum = plot->Filter(PlotSlotSum)->Response();
    EXPECT_LT(sum[std::size_t(FrequencyToAxis(20.0))], -10.0);
    EXPECT_LT(sum[std::size_t(FrequencyToAxis(2000.0))], -40.0);
    EXPECT_GT(sum[std::size_t(FrequencyToAxis(150.0))], -3.0);
    EXPECT_TRUE(Main()->sent.empty());
}

} // namespace
