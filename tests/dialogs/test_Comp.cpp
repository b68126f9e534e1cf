// The compressor: the threshold sliders of the output pages, the dialog that
// the compressor buttons open, its texts and transfer curve, and what each
// change stores and sends.

#include "EffectDialogsFixture.h"
#include "link/QvtCodes.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"
#include "widgets/XYPlot.h"

namespace {

using effect_dialogs_test::EffectDialogsTest;
using CompTest = EffectDialogsTest;

// A compressor block with every field known.
TCompBlock Comp(uint8_t ratio, uint8_t attack, uint16_t release, uint8_t threshold)
{
    // Every field is set so each frame below can be checked byte by byte. Release is 16 bits and
    // goes out low byte first, so 300 appears as 0x2C, 0x01.
    TCompBlock c;
    c.ratio = ratio;
    c.attack = attack;
    c.release = release;
    c.threshold = threshold;
    return c;
}

TEST_F(CompTest, ThresholdSliderOfAnOutputPage)
{
    struct Case {
        int position;
        const char* text;
        uint8_t code;
    };
    // Position p shows p/2 dB, padded to eight characters, and stores code 180 + p. So -80 gives
    // -40.0 dB and 100, 40 gives +20.0 dB and 220, and -1 gives -0.5 dB and 179.
    const Case cases[] = {{-80, " -40.0dB", 100}, {40, " +20.0dB", 220}, {0, "  +0.0dB", 180}, {-1, "  -0.5dB", 179}};
    // Output 2 (channel 1) is loaded quietly, so setup sends no frame. Its ratio, attack and
    // release then appear unchanged in every frame.
    Quietly([this] { unit->SetComp(1, 1, Comp(5, 20, 300, 150)); });
    auto* slider = Get<Slider>("isCompThresholdOut2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        main->sent.clear();
        slider->SetPosition(c.position);
        EXPECT_EQ(Get<ValueBox>("cvdCompThresholdOut2")->Text(), QString::fromLatin1(c.text));
        // Byte 374 of the unit's parameters holds output 2's threshold code.
        EXPECT_EQ(Byte(374), c.code);
        ASSERT_EQ(main->sent.size(), 1u);
        // The frame holds unit 1, channel 1, ratio, attack, release low and high bytes, and then
        // the new threshold code. It is sent on its own, not appended.
        EXPECT_EQ(main->sent[0].frame, RequestFrame(1, QVT_COMP, {1, 1, 5, 20, 0x2C, 0x01, c.code}));
        EXPECT_FALSE(main->sent[0].append);
    }
    // While sending is suppressed the slider only rewrites its text.
    main->sent.clear();
    // Inside Quietly the position still converts (10 becomes +5.0 dB), but no frame goes out.
    Quietly([&] {
        slider->SetPosition(10);
        EXPECT_EQ(Get<ValueBox>("cvdCompThresholdOut2")->Text(), QStringLiteral("  +5.0dB"));
        EXPECT_TRUE(main->sent.empty());
    });
}

TEST_F(CompTest, ButtonLoadsTheDialogWithoutSendingAndTheDialogEditsThatOutput)
{
    // Out1 and Out3 get different blocks, so the dialog's fields show which output a button chose.
    Quietly([this] {
        unit->SetComp(1, 0, Comp(1, 1, 1, 200));
        unit->SetComp(1, 2, Comp(3, 10, 500, 170));
    });
    // The lamp is lit first, so the check below shows that opening the dialog turns it off.
    fmComp->ilrCompLed->SetActive(true);

    // Out1 with threshold code 200: the threshold slider at +10 dB.
    bool ran = WhileModal(fmComp, [this] { Get<BitmapButton>("rzbCompOut1")->Click(); }, [this] {
        // Code 200 less 180 gives position 20, shown as +10.0 dB. Opening loads the fields without
        // sending and ends the loading state.
        EXPECT_EQ(fmComp->GetChannel(), 0);
        EXPECT_EQ(fmComp->isThreshold->Position(), 20);
        EXPECT_EQ(fmComp->cvdThreshold->Text(), QStringLiteral(" +10.0dB"));
        EXPECT_FALSE(fmComp->ilrCompLed->Active());
        EXPECT_FALSE(fmComp->Loading());
        EXPECT_TRUE(main->sent.empty());
    });
    EXPECT_TRUE(ran);

    // Out3: the attack changed in the dialog goes to byte 435 and out with
    // the rest of Out3's block unchanged.
    ran = WhileModal(fmComp, [this] { Get<BitmapButton>("rzbCompOut3")->Click(); }, [this] {
        // Channel 2 is Out3. Code 170 gives position -10, and release 500 sits at slider position
        // 500.
        EXPECT_EQ(fmComp->GetChannel(), 2);
        EXPECT_EQ(fmComp->isThreshold->Position(), -10);
        EXPECT_EQ(fmComp->isAttack->Position(), 10);
        EXPECT_EQ(fmComp->isRelease->Position(), 500);
        EXPECT_EQ(fmComp->isRatio->Position(), 3);
        EXPECT_EQ(fmComp->cvdRatio->Text(), QStringLiteral("1:1.5"));
        EXPECT_TRUE(main->sent.empty());
        fmComp->isAttack->SetPosition(99);
    });
    EXPECT_TRUE(ran);
    // The attack change is written to Out3's byte 435. It is sent with release 500 as 0xF4, 0x01
    // and the other fields as loaded.
    EXPECT_EQ(Byte(435), 99);
    ASSERT_EQ(main->sent.size(), 1u);
    EXPECT_EQ(main->sent[0].frame, RequestFrame(1, QVT_COMP, {1, 2, 3, 99, 0xF4, 0x01, 170}));
    EXPECT_FALSE(main->sent[0].append);
}

TEST_F(CompTest, DialogFieldsGoToTheModelAndThePageSliderFollowsTheThreshold)
{
    Quietly([this] { unit->SetComp(1, 1, Comp(5, 20, 300, 180)); });
    fmComp->SetChannel(1);
    struct Case {
        Slider* slider;
        int position;
        int offset;
        bool wide;
        BSTM payload;
    };
    // The cases run in order, and each frame carries every earlier change. Release 998 is 0x03E6,
    // sent as 0xE6, 0x03 from then on. Threshold -20 stores 180 - 20 = 160.
    const Case cases[] = {
        {fmComp->isRelease, 998, 372, true, {1, 1, 5, 20, 0xE6, 0x03, 180}},
        {fmComp->isRatio, 15, 370, false, {1, 1, 15, 20, 0xE6, 0x03, 180}},
        {fmComp->isAttack, 0, 371, false, {1, 1, 15, 0, 0xE6, 0x03, 180}},
        {fmComp->isThreshold, -20, 374, false, {1, 1, 15, 0, 0xE6, 0x03, 160}},
    };
    for (const Case& c : cases) {
        main->sent.clear();
        c.slider->SetPosition(c.position);
        // Output 2's fields lie at 370 (ratio), 371 (attack), 372 (release, a word) and 374
        // (threshold). A byte field is therefore payload[offset - 368], e.g. ratio is payload[2].
        // The word field stores the slider position itself.
        EXPECT_EQ(c.wide ? Word(c.offset) : Byte(c.offset), c.wide ? c.position : c.payload[c.offset - 368]);
        ASSERT_EQ(main->sent.size(), 1u) << c.offset;
        EXPECT_EQ(main->sent[0].frame, RequestFrame(1, QVT_COMP, c.payload)) << c.offset;
    }
    // The page's slider shows the dialog's threshold without sending again.
    EXPECT_EQ(Get<Slider>("isCompThresholdOut2")->Position(), -20);
    // Position -20 shows -10.0 dB on the page too. The update leaves sending unsuppressed
    // afterwards.
    EXPECT_EQ(Get<ValueBox>("cvdCompThresholdOut2")->Text(), QStringLiteral(" -10.0dB"));
    EXPECT_FALSE(main->IsSendSuppressed());
    // Times read position plus one in ms: 0 reads 1ms and 998 reads 999ms. Ratio position 15 reads
    // Limit.
    EXPECT_EQ(fmComp->cvdAttack->Text(), QStringLiteral("  1ms"));
    EXPECT_EQ(fmComp->cvdRelease->Text(), QStringLiteral("999ms"));
    EXPECT_EQ(fmComp->cvdRatio->Text(), QStringLiteral("Limit"));
}

// A threshold change from the dialog while a refresh holds sending back
// must not end that hold.
TEST_F(CompTest, ThresholdFromTheDialogKeepsTheWindowsSuppression)
{
    // A suppression set by the caller must still be on after the dialog's threshold write.
    main->SetSendSuppressed(1);
    main->SetCompParam(0, 0, 12);
    EXPECT_TRUE(main->IsSendSuppressed());
    // Item 0 of output 0 is the threshold. 180 + 12 = 192 is stored at byte 326, and the page
    // slider moves to 12.
    EXPECT_EQ(Byte(326), 192);
    EXPECT_EQ(Get<Slider>("isCompThresholdOut1")->Position(), 12);
    // Ending the suppression afterwards does not send the held change.
    main->SetSendSuppressed(0);
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(CompTest, OutputsWithoutACompressorAreRefused)
{
    // A copy of all parameters is taken first, to show that the refused writes change no byte.
    const auto before = std::vector<uint8_t>(unit->GetParams().begin(), unit->GetParams().end());
    // Outputs -1, 4 and 9 are each tried with every item 0 to 3.
    for (int output : {-1, 4, 9}) {
        for (int item = 0; item < 4; ++item) {
            main->SetCompParam(output, item, 7);
        }
    }
    EXPECT_EQ(before, std::vector<uint8_t>(unit->GetParams().begin(), unit->GetParams().end()));
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(CompTest, TransferCurve)
{
    struct Case {
        int threshold;
        int ratio;
        QVector<QPointF> curve;
        QPointF knee;
    };
    // Each curve runs from input 20 dB, through the knee at the threshold (position/2 dB), to
    // (-40, -40). With threshold -40 dB and ratio position 5 (1:2.0), the 60 dB above the knee
    // rise by 30, so the top output is -10.
    const Case cases[] = {
        // The limiter runs flat from the knee.
        {-20, 15, {{20, -10}, {-10, -10}, {-40, -40}}, {-9.8, -10.4}},
        // At the top threshold the curve is the diagonal, whatever the ratio.
        {40, 3, {{20, 20}, {20, 20}, {-40, -40}}, {20.2, 19.6}},
        {40, 14, {{20, 20}, {20, 20}, {-40, -40}}, {20.2, 19.6}},
        {-80, 5, {{20, -10}, {-40, -40}, {-40, -40}}, {-39.8, -40.4}},
        {0, 9, {{20, 5}, {0, 0}, {-40, -40}}, {0.2, -0.4}},
    };
    // While loading, slider changes only redraw. The curve can be driven through every case with
    // nothing sent.
    fmComp->SetLoading(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threshold << " " << c.ratio);
        fmComp->isRatio->SetPosition(c.ratio);
        fmComp->isThreshold->SetPosition(c.threshold);
        const QVector<QPointF> curve = fmComp->ipComp->Points(0);
        ASSERT_EQ(curve.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(curve[i].x(), c.curve[i].x(), 1e-9);
            EXPECT_NEAR(curve[i].y(), c.curve[i].y(), 1e-5);
        }
        // Series 1 is a single knee marker. In every case it sits 0.2 dB right of the threshold
        // and 0.4 dB below it.
        const QVector<QPointF> knee = fmComp->ipComp->Points(1);
        ASSERT_EQ(knee.size(), 1);
        EXPECT_NEAR(knee[0].x(), c.knee.x(), 1e-9);
        EXPECT_NEAR(knee[0].y(), c.knee.y(), 1e-9);
    }
    fmComp->SetLoading(0);
    EXPECT_TRUE(main->sent.empty()) << "loading sends nothing";
}

TEST_F(CompTest, ValueTexts)
{
    const std::pair<int, const char*> thresholds[] = {{-80, " -40.0dB"}, {40, " +20.0dB"}, {0, "  +0.0dB"}};
    for (const auto& [p, t] : thresholds) {
        EXPECT_EQ(TfmComp::ThresholdText(p), QString::fromLatin1(t));
    }
    EXPECT_EQ(TfmComp::TimeText(0), QStringLiteral("  1ms"));
    EXPECT_EQ(TfmComp::TimeText(998), QStringLiteral("999ms"));
    // Positions index a ratio table whose last index, given as 15, reads Limit.
    const std::pair<int, const char*> ratios[] = {{0, "1:1.0"}, {5, "1:2.0"}, {13, "1:10.0"}, {14, "1:20.0"}, {15, "Limit"}};
    for (const auto& [p, t] : ratios) {
        EXPECT_EQ(TfmComp::RatioText(p, 15), QString::fromLatin1(t));
    }
    // Positions outside the table read its nearest end.
    EXPECT_EQ(TfmComp::RatioText(-3, 15), QStringLiteral("1:1.0"));
    EXPECT_EQ(TfmComp::RatioText(40, 15), QStringLiteral("1:Limit"));
}

// A slider raises its change only when its position changes: loading the
// values it already shows rewrites nothing.
TEST_F(CompTest, LoadingTheSamePositionsChangesNoText)
{
    // Out4 is loaded quietly. Marking two texts afterwards shows whether opening the dialog
    // rewrites them.
    Quietly([this] { unit->SetComp(1, 3, Comp(7, 49, 499, 220)); });
    fmComp->cvdAttack->SetText(QStringLiteral("mark"));
    fmComp->cvdRatio->SetText(QStringLiteral("mark"));
    const auto curveBefore = fmComp->ipComp->Points(0);
    // Opening Out4 sets positions the sliders already hold, so the marks, the curve and the sent
    // list stay as they were.
    const bool ran = WhileModal(fmComp, [this] { Get<BitmapButton>("rzbCompOut4")->Click(); }, [] {});
    EXPECT_TRUE(ran);
    EXPECT_EQ(fmComp->cvdAttack->Text(), QStringLiteral("mark"));
    EXPECT_EQ(fmComp->cvdRatio->Text(), QStringLiteral("mark"));
    EXPECT_EQ(fmComp->ipComp->Points(0), curveBefore);
    EXPECT_EQ(fmComp->GetChannel(), 3);
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(CompTest, ClickOnAnActivityLampOpensNothing)
{
    // The lamp has a click handler, yet invoking it shows no dialog, so the modal body never runs.
    auto* led = Get<Led>("ilrCompLedOut2");
    ASSERT_TRUE(static_cast<bool>(led->OnClick));
    const bool ran = WhileModal(fmComp, [led] { led->OnClick(led); }, [] {});
    EXPECT_FALSE(ran);
    EXPECT_FALSE(fmComp->isVisible());
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(CompTest, CaptionsAndScreenshotsInChineseAndEnglish)
{
    Quietly([this] { unit->SetComp(1, 0, Comp(9, 30, 200, 160)); });
    // The dialog is opened on Out1 in the default language first, so the screenshot shows a loaded
    // block.
    WhileModal(fmComp, [this] { Get<BitmapButton>("rzbCompOut1")->Click(); }, [] {});
    fmComp->ilrCompLed->SetActive(true);
    const QString zh = effect_dialogs_test::EffectDialogsTest::Screenshot(fmComp, QStringLiteral("dialog_comp_zh"));
    EXPECT_FALSE(zh.isEmpty());
    EXPECT_EQ(fmComp->windowTitle(), Lang("SID_COMP_TITLE"));
    // A first caption character above U+2E80, where the CJK blocks start, shows that the default
    // texts are Chinese.
    EXPECT_GT(fmComp->lbThreshold->Caption().at(0).unicode(), 0x2E80);

    // After the switch, the title and captions come from the English table.
    ChooseLanguage("English");
    const QString en = Screenshot(fmComp, QStringLiteral("dialog_comp_en"));
    EXPECT_FALSE(en.isEmpty());
    EXPECT_EQ(fmComp->windowTitle(), QStringLiteral("Compressor Setting"));
    EXPECT_EQ(fmComp->lbRatio->Caption(), QStringLiteral("Ratio"));
    EXPECT_EQ(fmComp->lbCompLed->Caption(), QStringLiteral("Active"));
}

} // namespace
