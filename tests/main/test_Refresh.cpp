// The whole-window refresh: every control shows the model, nothing is sent
// by the model's setters, and the model is left as it was.

#include <QAction>
#include <QTest>

#include "controls/MyPEQHpLp.h"
#include "main/WindowControls.h"
#include "support_ChannelPage.h"

namespace {

class RefreshTest : public ChannelPageTest {
protected:
    // A parameter set unlike the defaults in every value the window shows.
    static void Party(LUnitControl& u)
    {
        const uint8_t name[7] = {'P', 'a', 'r', 't', 'y', '1', '2'};
        u.SetPresetName(name);
        u.SetPolarity(0, 1);
        u.SetFbt(4);
        u.SetHighPass(0, 0, 5, 100);
        u.SetGain(0, 0, 20);
        u.SetLimit(0, 0, 31);
        u.SetLimit(1, 4, 80);
        u.SetEffectGain(60);
        u.SetPolarity(1, 1);
        u.SetPolarity(2, 0);
        u.SetPreGain(0, 30);
        u.SetPreGain(1, 89);
        u.SetAutoMute(0, 1);

        u.SetHighPass(0, 1, 0, 200);
        u.SetGain(0, 1, 100);
        u.SetLimit(0, 1, 0);
        u.SetMusicInput(2);
        u.SetAutoMute(1, 0);

        u.SetBalance(1, 0, 150);
        u.SetGain(1, 0, 80);
        u.SetDelay(0, 7, 300);
        u.SetDelay(0, 8, 4800);
        u.SetPolarity(3, 1);
        TCompBlock comp = u.GetComp(1, 0);
        comp.threshold = 150;
        u.SetComp(1, 0, comp);
        u.SetMute(1, 0, 1);

        u.SetBalance(1, 1, 20);
        u.SetMicEffect(1, 1, 0);
        u.SetDelay(1, 1, 48);

        u.SetHighPass(1, 2, 4, 140);
        u.SetLowPass(1, 2, 7, 71);
        u.SetOut3Agc(20);
        u.SetGain(1, 2, 102);
        u.SetBalance(1, 2, 200);
        u.SetMicEffect(1, 2, 1);
        u.SetDelay(1, 2, 4800);

        u.SetMicEffect(1, 3, 0);
        u.SetDelay(0, 9, 1000);
        u.SetDelay(0, 10, 2);
        u.SetMute(1, 3, 1);
        u.SetMute(1, 9, 1);
        u.SetWorkStatus(2);

        TPeqBand band = u.GetPeqBand(1, 1, 2);
        band.freqIndex = 200;
        band.gainIndex = 30;
        band.qIndex = 40;
        band.type = 2;
        u.SetPeqBand(1, 1, 2, band, 0);
    }

    void LoadParty()
    {
        Main()->SetSendSuppressed(1);
        Party(Unit());
        Main()->SetSendSuppressed(0);
        recorder->frames.clear();
    }

    void ExpectText(const char* name, const char* text)
    {
        if (auto* box = Control<ValueBox>(name)) {
            EXPECT_EQ(box->Text(), QString::fromLatin1(text)) << name;
        }
    }
    void ExpectPosition(const char* name, int position)
    {
        if (auto* s = Control<Slider>(name)) {
            EXPECT_EQ(s->Position(), position) << name;
        }
    }
    void ExpectDown(const char* name, bool down)
    {
        if (auto* b = Control<BitmapButton>(name)) {
            EXPECT_EQ(b->Down(), down) << name;
        }
    }
    void ExpectCaption(const char* name, const char* key)
    {
        if (auto* b = Control<BitmapButton>(name)) {
            EXPECT_EQ(b->Caption(), Main()->GetLangText(QString::fromLatin1(key))) << name;
        }
    }
};

TEST_F(RefreshTest, EveryPageShowsTheModelAndNothingIsSent)
{
    LoadParty();
    const auto before = Unit().GetParams();
    const std::vector<uint8_t> record(before.begin(), before.end());
    Main()->UpdateAll(&Unit());

    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Main()->IsSendSuppressed());
    const auto after = Unit().GetParams();
    EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.end()), record);

    // Preset strip.
    EXPECT_EQ(Control<Label>("lbPstNum")->Caption(), QStringLiteral("F01"));
    EXPECT_EQ(Control<Label>("lbPstName")->Caption(), QStringLiteral("Party12"));
    ExpectDown("rzbAllMute", true);
    EXPECT_FALSE(Control<QAction>("Memorize")->isChecked());
    EXPECT_FALSE(Control<QAction>("Forget")->isChecked());
    EXPECT_TRUE(Control<QAction>("U01")->isChecked());

    // Microphone page and its gain-page twins.
    ExpectDown("rzbInvInA", true);
    ExpectCaption("rzbInvInA", "SID_MIC_INV_ON");
    ExpectDown("rzbFbtLevel4", true);
    ExpectDown("rzbFbtLevel1", false);
    ExpectPosition("isLowCutFreqInA", 100);
    ExpectText("cvdLowCutFreqInA", " 198.4Hz");
    EXPECT_EQ(Control<ComboBox>("rzcLowCutSlopInA")->ItemIndex(), 4);
    ExpectDown("rzbLowCutBypassInA", false);
    ExpectPosition("isGainInA", -70);
    ExpectPosition("isGainBackupInA", -70);
    ExpectText("cvdGainInA", "-40.0dB");
    ExpectText("cvdGainBackupInA", "-40.0dB");
    EXPECT_EQ(Control<UpDown>("udLimitInA")->Position(), -59);
    EXPECT_EQ(Control<UpDown>("udLimitBackupInA")->Position(), -59);
    ExpectText("cvdLimitInA", "-29.5dB");
    ExpectText("cvdLimitBackupInA", "-29.5dB");
    ExpectDown("rzbGateInA", true);
    ExpectCaption("rzbGateInA", "SID_MUSIC_BBE_ON");

    // Effect output: limiter, level, polarity switches.
    EXPECT_EQ(Control<UpDown>("udLimitOut5")->Position(), 80);
    EXPECT_EQ(Control<UpDown>("udLimitBackupOut5")->Position(), 80);
    ExpectText("cvdLimitOut5", "   80");
    ExpectText("cvdLimitBackupOut5", "   80");
    ExpectPosition("isGainOut5", 60);
    ExpectPosition("isGainBackupOut5", 60);
    ExpectText("cvdGainBackupOut5", "60");
    ExpectDown("rzbInvEcho", true);
    ExpectDown("rzbInvRvb", false);
    ExpectCaption("rzbInvRvb", "SID_MIC_INV_OFF");

    // Music page.
    ExpectPosition("isLowCutFreqInB", 200);
    ExpectText("cvdLowCutFreqInB", "2.00KHz");
    ExpectDown("rzbLowCutBypassInB", true);
    EXPECT_EQ(Control<ComboBox>("rzcLowCutSlopInB")->ItemIndex(), 9);
    ExpectPosition("isGainInB", 10);
    ExpectText("cvdGainBackupInB", "+5.0dB");
    EXPECT_EQ(Control<UpDown>("udLimitInB")->Position(), -90);
    ExpectText("cvdLimitBackupInB", "-60.0dB");
    ExpectDown("rzbIn2", true);
    ExpectDown("rzbIn0", false);
    ExpectDown("rzbBackupIn2", true);
    ExpectDown("rzbBackupIn0", false);
    ExpectPosition("isDvdGain", -60);
    ExpectText("cvdDvdGain", " -30.0dB");
    ExpectPosition("isBgmGain", -1);
    ExpectText("cvdBgmGain", " -0.5dB");
    ExpectDown("rzbGateInB", false);
    ExpectCaption("rzbGateInB", "SID_MUSIC_BBE_OFF");

    // Out1.
    ExpectPosition("isBalOut1", -150);
    ExpectText("cvdBalOut1", " +050");
    ExpectPosition("isGainOut1", -10);
    ExpectText("cvdGainBackupOut1", "-5.0dB");
    ExpectPosition("isLDelayOut1", 300);
    ExpectText("cvdLDelayOut1", "6.25ms");
    ExpectText("cvdLMeterOut1", "2.15M");
    ExpectPosition("isRDelayOut1", 4800);
    ExpectText("cvdRDelayOut1", "100.00ms");
    ExpectText("cvdRMeterOut1", "34.40M");
    ExpectDown("rzbPhaseOut1", true);
    ExpectCaption("rzbPhaseOut1", "SID_OUT1_INV_ON");
    ExpectPosition("isCompThresholdOut1", -30);
    ExpectText("cvdCompThresholdOut1", " -15.0dB");
    ExpectDown("rzbGainMuteOut1", true);
    ExpectDown("rzbGainMuteBackupOut1", true);

    // Out2.
    ExpectPosition("isBalOut2", -20);
    ExpectText("cvdBalOut2", " -080");
    ExpectDown("rzbBalEffOut2", false);
    ExpectCaption("rzbBalEffOut2", "SID_OUT2_BAL_EFF_OFF");
    ExpectPosition("isDelayOut2", 48);
    ExpectText("cvdDelayOut2", "1.00ms");
    ExpectText("cvdMeterOut2", "0.34M");
    ExpectDown("rzbPhaseOut2", false);
    ExpectCaption("rzbPhaseOut2", "SID_OUT2_INV_OFF");
    ExpectDown("rzbGainMuteOut2", false);

    // Out3.
    ExpectPosition("isLowCutFreqOut3", 140);
    ExpectText("cvdLowCutFreqOut3", " 500.0Hz");
    EXPECT_EQ(Control<ComboBox>("rzcLowCutSlopOut3")->ItemIndex(), 3);
    ExpectPosition("isHighCutFreqOut3", 71);
    EXPECT_EQ(Control<ComboBox>("rzcHighCutSlopOut3")->ItemIndex(), 6);
    EXPECT_EQ(Control<UpDown>("udOut3Agc")->Position(), -20);
    ExpectText("edOut3Agc", " -10.0dB");
    EXPECT_EQ(Unit().GetOut3Agc(), 20);
    ExpectPosition("isGainOut3", 12);
    ExpectText("cvdGainOut3", "+6.0dB");
    ExpectPosition("isBalOut3", -200);
    ExpectText("cvdBalOut3", " +100");
    ExpectDown("rzbBalEffOut3", true);
    ExpectCaption("rzbBalEffOut3", "SID_OUT3_BAL_EFF_ON");
    ExpectPosition("isDelayOut3", 4800);
    ExpectText("cvdMeterOut3", "34.40M");

    // Out4.
    ExpectDown("rzbBalEffOut4", false);
    ExpectPosition("isLDelayOut4", 1000);
    ExpectText("cvdLDelayOut4", "20.83ms");
    ExpectPosition("isRDelayOut4", 2);
    ExpectText("cvdRMeterOut4", "0.01M");
    ExpectDown("rzbGainMuteOut4", true);
    ExpectDown("rzbGainMuteBackupOut4", true);

    // Band tables, where the window has them: every band active.
    if (auto* table = Main()->FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeqOut2"))) {
        EXPECT_EQ(table->FreqPosition(2), 200 - 170);
        EXPECT_EQ(table->GainPosition(2), 30 - 24);
        EXPECT_EQ(table->QPosition(2), 40);
        EXPECT_EQ(table->GetTypeValue(2), 2);
        for (int b = 0; b < 5; ++b) {
            EXPECT_FALSE(table->GetBypassValue(b)) << b;
        }
    }

    Main()->rzbMenuInAClick(Control<BitmapButton>("rzbMenuOut3"));
    Settle();
    EXPECT_FALSE(SaveScreenshot(Main(), QStringLiteral("refresh_out3")).isEmpty());
}

// Texts follow the model also where a position does not move, and the
// window sends again once the refresh is over.
TEST_F(RefreshTest, TextsOfUnmovedControlsAndSendingAfterwards)
{
    Control<ValueBox>("cvdGainOut2")->SetText(QStringLiteral("junk"));
    Control<ValueBox>("cvdBalOut4")->SetText(QStringLiteral("junk"));
    Control<ValueBox>("cvdDelayOut2")->SetText(QStringLiteral("junk"));
    Control<ValueBox>("edOut3Agc")->SetText(QStringLiteral("junk"));
    Main()->UpdateAll(&Unit());
    ExpectText("cvdGainOut2", "+0.0dB");
    ExpectText("cvdGainBackupOut2", "+0.0dB");
    ExpectText("cvdBalOut4", " +000");
    ExpectText("cvdDelayOut2", "0.00ms");
    ExpectText("edOut3Agc", "  +0.0dB");
    EXPECT_TRUE(Sent().empty());

    Control<Slider>("isGainOut2")->SetPosition(-2);
    EXPECT_EQ(Sent(QVT_GAIN).size(), 2u);
    EXPECT_EQ(Sent(QVT_GAIN).back(), Frame(QVT_GAIN, {1, 1, 88}));
}

// The preset name shows at most 7 characters and stops at a zero byte.
TEST_F(RefreshTest, PresetNameLabel)
{
    struct Case {
        uint8_t bytes[7];
        const char* shown;
    };
    const Case cases[] = {
        {{'A', 'B', 0, 'C', 'D', 'E', 'F'}, "AB"},
        {{'S', 'i', 'n', 'g', 'e', 'r', 's'}, "Singers"},
        {{0, 'x', 'x', 'x', 'x', 'x', 'x'}, ""},
    };
    for (const Case& c : cases) {
        Main()->SetSendSuppressed(1);
        Unit().SetPresetName(c.bytes);
        Main()->SetSendSuppressed(0);
        Main()->UpdateAll(&Unit());
        EXPECT_EQ(Control<Label>("lbPstName")->Caption(), QString::fromLatin1(c.shown));
        EXPECT_EQ(Control<Label>("lbPstNum")->Caption(), QStringLiteral("F01"));
    }
}

} // namespace
