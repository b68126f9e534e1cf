// The BBE and exciter dialogs: what their band sliders store and send, the
// reference buttons, the BBE mode and the exciter switch, their loading
// from the model in the whole-window refresh, and the setup buttons of the
// input pages that open them.

#include "EffectDialogsFixture.h"
#include "link/QvtCodes.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

namespace {

using effect_dialogs_test::EffectDialogsTest;
using BbeExciterTest = EffectDialogsTest;

// Builds the BBE crossover frame the dialogs are expected to send: the frequency goes low byte
// first between the two one-byte values, so 288 gives 0x20 then 0x01, and the band selector comes
// last.
BSTM Xover(uint8_t first, int freq, uint8_t second, uint8_t selector)
{
    return RequestFrame(1, QVT_BBE_XOVER,
                        {first, static_cast<uint8_t>(freq & 0xFF), static_cast<uint8_t>(freq >> 8), second, selector});
}

// One frame a test expects, with the append flag it should carry.
struct Expected {
    BSTM frame;
    bool append;
};

// ASSERT_EQ returns only from this helper, so on a count mismatch no frames are compared but the
// calling test goes on.
void ExpectSent(const RecordingMain& main, const std::vector<Expected>& expected)
{
    ASSERT_EQ(main.sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(main.sent[i].frame, expected[i].frame) << "frame " << i;
        EXPECT_EQ(main.sent[i].append, expected[i].append) << "frame " << i;
    }
}

TEST_F(BbeExciterTest, BbeBandSliders)
{
    // The frequency is set first so that the gain frames carry 49; the frame this move sends is
    // then cleared.
    fmBbe->isBbeLowFreq->SetPosition(49);
    main->sent.clear();
    // Low gain 14 at 49: stored as 32 and 10, sent as the slider's 14.
    fmBbe->isBbeLowGain->SetPosition(14);
    EXPECT_EQ(fmBbe->cvdBbeLowGain->Text(), QStringLiteral("  70%"));
    // Low band in the model: first value at 236, second value at 244, frequency word at 240.
    EXPECT_EQ(Byte(236), 32);
    EXPECT_EQ(Byte(244), 10);
    EXPECT_EQ(Word(240), 49);
    ExpectSent(*main, {{Xover(14, 49, 0, 4), false}});

    main->sent.clear();
    // Gain 6 stores 24 at 236 and 6 at 244, while the frame again carries the slider position.
    fmBbe->isBbeLowGain->SetPosition(6);
    EXPECT_EQ(Byte(236), 24);
    EXPECT_EQ(Byte(244), 6);
    ExpectSent(*main, {{Xover(6, 49, 0, 4), false}});

    main->sent.clear();
    // A frequency move alone resends the band with the gain already set, 6.
    fmBbe->isBbeLowFreq->SetPosition(73);
    EXPECT_EQ(fmBbe->cvdBbeLowFreq->Text(), QStringLiteral(" 106.3Hz"));
    EXPECT_EQ(Word(240), 73);
    ExpectSent(*main, {{Xover(6, 73, 0, 4), false}});

    // High gain -10: "-100%", stored and sent as 14 with the fixed 2.
    fmBbe->isBbeHighFreq->SetPosition(288);
    main->sent.clear();
    fmBbe->isBbeHighGain->SetPosition(-10);
    EXPECT_EQ(fmBbe->cvdBbeHighGain->Text(), QStringLiteral("-100%"));
    // High band in the model: first value at 245, fixed second value at 252, frequency word at
    // 248; its frames use selector 1.
    EXPECT_EQ(Byte(245), 14);
    EXPECT_EQ(Byte(252), 2);
    EXPECT_EQ(Word(248), 288);
    ExpectSent(*main, {{Xover(14, 288, 2, 1), false}});
    EXPECT_EQ(fmBbe->cvdBbeHighFreq->Text(), QStringLiteral("15.28KHz"));
}

TEST_F(BbeExciterTest, ExciterBandSliders)
{
    struct Case {
        Slider* slider;
        int position;
        ValueBox* box;
        const char* text;
        int offset;
        Expected sent;
    };
    // The starting positions are set with loading on, so they neither store nor send; the first
    // case's frame therefore already carries gain 4.
    fmExciter->SetLoading(1);
    fmExciter->isExciterLowFreq->SetPosition(64);
    fmExciter->isExciterLowGain->SetPosition(4);
    fmExciter->isExciterHighFreq->SetPosition(224);
    fmExciter->isExciterHighGain->SetPosition(3);
    fmExciter->SetLoading(0);
    // Each case builds on the one before: the low frequency 96 appears in the low-gain frame, and
    // the high-gain frame carries 270 from the case before. Low-band frames use selector 2 and
    // high-band frames selector 3.
    const Case cases[] = {
        {fmExciter->isExciterLowFreq, 96, fmExciter->cvdExciterLowFreq, " 180.9Hz", 160, {Xover(0, 96, 4, 2), false}},
        {fmExciter->isExciterLowGain, 20, fmExciter->cvdExciterLowGain, " 100%", 164, {Xover(0, 96, 20, 2), false}},
        {fmExciter->isExciterHighFreq, 160, fmExciter->cvdExciterHighFreq, "793.7Hz", 168, {Xover(0, 160, 3, 3), false}},
        {fmExciter->isExciterHighFreq, 270, fmExciter->cvdExciterHighFreq, "10.08KHz", 168, {Xover(0, 270, 3, 3), false}},
        {fmExciter->isExciterHighGain, 0, fmExciter->cvdExciterHighGain, "   0%", 172, {Xover(0, 270, 0, 3), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        main->sent.clear();
        c.slider->SetPosition(c.position);
        EXPECT_EQ(c.box->Text(), QString::fromLatin1(c.text));
        // Gains are single bytes (164, 172) and frequencies two-byte words (160, 168); each stores
        // the slider position as it is.
        EXPECT_EQ(c.offset == 164 || c.offset == 172 ? Byte(c.offset) : Word(c.offset), c.position);
        ExpectSent(*main, {c.sent});
    }
}

TEST_F(BbeExciterTest, ReferenceButtonsSetTheSlidersAndSendBothBands)
{
    struct Case {
        const char* name;
        std::function<void()> click;
        std::vector<Expected> sent;
    };
    // Each reference sends the low band first with append set, then the high band without it. The
    // capture-less lambdas can reach fmBbe and fmExciter because SetUp assigns them as globals,
    // not as fixture members.
    const Case cases[] = {
        {"BBE Expert", [] { fmBbe->bnExpert->Click(); }, {{Xover(24, 49, 10, 0), true}, {Xover(29, 260, 2, 1), false}}},
        {"BBE Karaoke", [] { fmBbe->bnKaraoke->Click(); }, {{Xover(24, 64, 10, 0), true}, {Xover(27, 224, 2, 1), false}}},
        {"exciter Expert", [] { fmExciter->bnExpert->Click(); }, {{Xover(0, 76, 4, 2), true}, {Xover(0, 224, 3, 3), false}}},
        {"exciter Karaoke", [] { fmExciter->bnKaraoke->Click(); }, {{Xover(0, 64, 4, 2), true}, {Xover(0, 209, 6, 3), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second click finds the sliders at the reference and still sends.
        for (int round = 0; round < 2; ++round) {
            main->sent.clear();
            c.click();
            ExpectSent(*main, c.sent);
        }
    }
    // Both dialogs end with loading off after their reference clicks.
    EXPECT_FALSE(fmBbe->Loading());
    EXPECT_FALSE(fmExciter->Loading());
    // The model holds the last references.
    EXPECT_EQ(Byte(236), 24);
    EXPECT_EQ(Word(240), 64);
    EXPECT_EQ(Byte(244), 10);
    EXPECT_EQ(Byte(245), 27);
    EXPECT_EQ(Word(248), 224);
    EXPECT_EQ(Byte(252), 2);
    EXPECT_EQ(Word(160), 64);
    EXPECT_EQ(Byte(164), 4);
    EXPECT_EQ(Word(168), 209);
    EXPECT_EQ(Byte(172), 6);
    // The exciter gain text goes 5% per step: 6 gives 30%, 11 gives 55%, 20 gives 100%.
    EXPECT_EQ(fmExciter->isExciterHighGain->Position(), 6);
    EXPECT_EQ(fmExciter->cvdExciterHighGain->Text(), QStringLiteral("  30%"));
    // BBE Karaoke's high band, stored as 27, shows the same 30%.
    EXPECT_EQ(fmBbe->cvdBbeHighGain->Text(), QStringLiteral("  30%"));
}

TEST_F(BbeExciterTest, ModeButtonsAndExciterSwitch)
{
    // Buttons are clicked 2, 1, 0, so each click moves the pressed state away from the button
    // pressed before.
    for (int mode : {2, 1, 0}) {
        main->sent.clear();
        BitmapButton* const buttons[] = {fmBbe->rzbMode0, fmBbe->rzbMode1, fmBbe->rzbMode2};
        buttons[mode]->Click();
        EXPECT_TRUE(buttons[mode]->Down());
        EXPECT_EQ(Byte(253), mode);
        // The mode is stored at 253 and sent as a one-byte QVT_BBE frame with append set.
        ExpectSent(*main, {{RequestFrame(1, QVT_BBE, {static_cast<uint8_t>(mode)}), true}});
    }
    fmBbe->SetLoading(1);
    main->sent.clear();
    fmBbe->rzbMode1->Click();
    EXPECT_EQ(main->sent.size(), 1u) << "the mode does not look at the loading flag";
    fmBbe->SetLoading(0);

    // The switch starts off, so the first click turns it on; the state is stored at 173 and sent
    // without append.
    for (int on : {1, 0}) {
        main->sent.clear();
        fmExciter->bnBypass->Click();
        EXPECT_EQ(fmExciter->bnBypass->Caption(), Lang(on ? "SID_EXCITER_ON" : "SID_EXCITER_OFF"));
        EXPECT_EQ(Byte(173), on);
        ExpectSent(*main, {{RequestFrame(1, QVT_MIC_EXCITER, {static_cast<uint8_t>(on)}), false}});
    }
}

TEST_F(BbeExciterTest, LoadingRewritesTextsOnly)
{
    // A copy of every parameter byte, compared at the end to show that slider moves under loading
    // store nothing.
    const auto before = std::vector<uint8_t>(unit->GetParams().begin(), unit->GetParams().end());
    fmBbe->SetLoading(1);
    fmExciter->SetLoading(1);
    fmBbe->isBbeLowGain->SetPosition(20);
    fmBbe->isBbeHighFreq->SetPosition(208);
    fmExciter->isExciterLowGain->SetPosition(11);
    fmExciter->isExciterHighFreq->SetPosition(200);
    // Texts still follow the sliders while loading: BBE low gain 20 reads 100% and high frequency
    // 208 reads 2.41KHz.
    EXPECT_EQ(fmBbe->cvdBbeLowGain->Text(), QStringLiteral(" 100%"));
    EXPECT_EQ(fmBbe->cvdBbeHighFreq->Text(), QStringLiteral("2.41KHz"));
    EXPECT_EQ(fmExciter->cvdExciterLowGain->Text(), QStringLiteral("  55%"));
    EXPECT_EQ(fmExciter->cvdExciterHighFreq->Text(), QStringLiteral("2.00KHz"));
    EXPECT_EQ(before, std::vector<uint8_t>(unit->GetParams().begin(), unit->GetParams().end()));
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(BbeExciterTest, RefreshLoadsTheBbeDialog)
{
    struct Case {
        uint8_t a, y, h;
        int lowGain, highGain;
    };
    // Odd first values from a preset file, the encoding's edges, and a high
    // value below the slider's range.
    const Case cases[] = {{25, 10, 14, 10, -10}, {30, 10, 34, 13, 10}, {24, 0, 24, 0, 0}, {44, 10, 4, 20, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.a) << "," << int(c.y));
        // The refresh must turn the stored values back into slider positions: low pair 25,10 gives
        // 10 and 44,10 gives 20; high first value 14 gives -10, 34 gives 10, and 4 gives -10.
        Quietly([&] {
            unit->SetBbeBand(c.a, 50, c.y, 0);
            unit->SetBbeBand(c.h, 250, 2, 1);
        });
        main->UpdateBbeDialog(unit);
        EXPECT_EQ(fmBbe->isBbeLowGain->Position(), c.lowGain);
        EXPECT_EQ(fmBbe->isBbeHighGain->Position(), c.highGain);
        EXPECT_EQ(fmBbe->isBbeLowFreq->Position(), 50);
        EXPECT_EQ(fmBbe->isBbeHighFreq->Position(), 250);
        EXPECT_FALSE(fmBbe->Loading());
        EXPECT_TRUE(main->sent.empty());
        EXPECT_EQ(Byte(236), c.a) << "the refresh stores nothing";
    }
    // Every gain the slider can take comes back through the model unchanged.
    for (int g = 0; g <= 20; ++g) {
        // LowFirstValue and LowSecondValue give the stored pair for a gain, and the refresh must
        // invert them at all 21 positions.
        Quietly([&] { unit->SetBbeBand(TfmBbe::LowFirstValue(g), 40, TfmBbe::LowSecondValue(g), 0); });
        main->UpdateBbeDialog(unit);
        EXPECT_EQ(fmBbe->isBbeLowGain->Position(), g);
    }
    // Modes 0-2 press their button; another mode presses none.
    for (int mode : {2, 0, 1}) {
        Quietly([&] { unit->SetBbeMode(static_cast<uint8_t>(mode)); });
        main->UpdateBbeDialog(unit);
        EXPECT_TRUE((mode == 0 ? fmBbe->rzbMode0 : mode == 1 ? fmBbe->rzbMode1 : fmBbe->rzbMode2)->Down());
    }
    // 7 lies outside the modes 0–2.
    Quietly([&] { unit->SetBbeMode(7); });
    main->UpdateBbeDialog(unit);
    EXPECT_FALSE(fmBbe->rzbMode1->Down()) << "the mode shown before stays pressed";
    EXPECT_FALSE(fmBbe->rzbMode0->Down());
    EXPECT_FALSE(fmBbe->rzbMode2->Down());
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(BbeExciterTest, RefreshLoadsTheExciterDialog)
{
    struct Case {
        uint8_t on;
        bool down;
        const char* key;
    };
    // Only 1 counts as on.
    const Case cases[] = {{1, true, "SID_EXCITER_ON"}, {2, false, "SID_EXCITER_OFF"}, {0, false, "SID_EXCITER_OFF"}};
    for (const Case& c : cases) {
        Quietly([&] {
            // The high band's 300 and 21 lie past the ends of the high sliders, 270 and 20.
            unit->SetExciterBand(90, 12, 0);
            unit->SetExciterBand(300, 21, 1);
            unit->SetMicExciterOn(c.on);
        });
        main->UpdateExciterDialog(unit);
        EXPECT_EQ(fmExciter->bnBypass->Down(), c.down) << int(c.on);
        EXPECT_EQ(fmExciter->bnBypass->Caption(), Lang(c.key)) << int(c.on);
        EXPECT_EQ(fmExciter->isExciterLowFreq->Position(), 90);
        EXPECT_EQ(fmExciter->isExciterLowGain->Position(), 12);
        // Values beyond a slider's range show at its end; the model keeps them.
        EXPECT_EQ(fmExciter->isExciterHighFreq->Position(), 270);
        EXPECT_EQ(fmExciter->isExciterHighGain->Position(), 20);
        EXPECT_EQ(Word(168), 300);
        EXPECT_FALSE(fmExciter->Loading());
        EXPECT_TRUE(main->sent.empty());
    }
}

TEST_F(BbeExciterTest, RefreshSkipsDialogsThatDoNotExistYet)
{
    TfmBbe* bbe = fmBbe;
    TfmExciter* exciter = fmExciter;
    // With the dialog pointers null, the refresh calls must return without reaching a dialog. The
    // pointers are put back before any expectation, so TearDown still deletes the real dialogs.
    fmBbe = nullptr;
    fmExciter = nullptr;
    main->UpdateBbeDialog(unit);
    main->UpdateExciterDialog(unit);
    fmBbe = bbe;
    fmExciter = exciter;
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(BbeExciterTest, SetupButtonsOpenTheDialogsAndAutoExplains)
{
    // The calls nest: the input page's setup button opens the BBE dialog, and inside its modal run
    // the auto button opens the information box.
    EXPECT_TRUE(WhileModal(fmBbe, [this] { Get<BitmapButton>("rzsBBESetup")->Click(); }, [this] {
        EXPECT_EQ(fmBbe->windowTitle(), Lang("SID_BBE_TITLE"));
        EXPECT_TRUE(WhileModal(fmBbeInformation, [] { fmBbe->sbBbeAuto->Click(); }, [this] {
            EXPECT_EQ(fmBbeInformation->lbMessage->Caption(), Lang("SID_BBE_AUTO_MEG"));
            EXPECT_EQ(fmBbeInformation->windowTitle(), Lang("SID_INFO_TITLE"));
            EXPECT_EQ(fmBbeInformation->btnOK->Caption(), Lang("SID_EXIT_OK"));
        }));
    }));
    EXPECT_TRUE(WhileModal(fmExciter, [this] { Get<BitmapButton>("rzsExciterSetup")->Click(); }, [this] {
        EXPECT_EQ(fmExciter->windowTitle(), Lang("SID_EXCITER_TITLE"));
    }));
    // The information box's OK ends its modal run.
    bool closed = false;
    // The single shot fires only while an event loop runs, here the one inside ShowModal; the
    // Modal check keeps the click from happening outside the modal run, and OK must make ShowModal
    // return mrOk.
    QTimer::singleShot(20, [&] {
        if (fmBbeInformation->Modal()) {
            fmBbeInformation->btnOK->Click();
            closed = true;
        }
    });
    EXPECT_EQ(fmBbeInformation->ShowModal(), ModalForm::mrOk);
    EXPECT_TRUE(closed);
    // Opening the dialogs and the information box sends nothing.
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(BbeExciterTest, ScreenshotsInChineseAndEnglish)
{
    // The model is filled and the dialogs refreshed so that the pictures show set values rather
    // than defaults.
    Quietly([this] {
        unit->SetBbeBand(30, 52, 10, 0);
        unit->SetBbeBand(27, 230, 2, 1);
        unit->SetBbeMode(2);
        unit->SetExciterBand(70, 8, 0);
        unit->SetExciterBand(240, 5, 1);
        unit->SetMicExciterOn(1);
    });
    main->UpdateBbeDialog(unit);
    main->UpdateExciterDialog(unit);
    fmBbeInformation->lbMessage->SetCaption(Lang("SID_BBE_AUTO_MEG"));
    // Chinese is the starting language, and each screenshot must save a file.
    EXPECT_FALSE(Screenshot(fmBbe, QStringLiteral("dialog_bbe_zh")).isEmpty());
    EXPECT_FALSE(Screenshot(fmExciter, QStringLiteral("dialog_exciter_zh")).isEmpty());
    EXPECT_FALSE(Screenshot(fmBbeInformation, QStringLiteral("dialog_bbe_information_zh")).isEmpty());
    // A first character above 0x2E80 lies in the CJK ranges, which shows that the label took a
    // Chinese text.
    EXPECT_GT(fmBbe->lbBbeLowFreq->Caption().at(0).unicode(), 0x2E80);
    EXPECT_GT(fmExciter->bnBypass->Caption().at(0).unicode(), 0x2E80);

    // Triggers the English menu action, which must retranslate the dialogs that already exist.
    ChooseLanguage("English");
    // The information box's message was set by hand, so it is set again in the new language.
    fmBbeInformation->lbMessage->SetCaption(Lang("SID_BBE_AUTO_MEG"));
    EXPECT_FALSE(Screenshot(fmBbe, QStringLiteral("dialog_bbe_en")).isEmpty());
    EXPECT_FALSE(Screenshot(fmExciter, QStringLiteral("dialog_exciter_en")).isEmpty());
    EXPECT_FALSE(Screenshot(fmBbeInformation, QStringLiteral("dialog_bbe_information_en")).isEmpty());
    EXPECT_EQ(fmBbe->rzbMode2->Caption(), QStringLiteral("BBE AUTO"));
    // FormShow relabels the switch by its state in the new language.
    EXPECT_EQ(fmExciter->bnBypass->Caption(), Lang("SID_EXCITER_ON"));
}

} // namespace
