// The whole-window refresh: every control shows the model, nothing is sent
// by the model's setters, and the model is left as it was.

#include <QAction>
#include <QTest>
#include <cmath>

#include "controls/IndexScales.h"
#include "controls/MyPEQHpLp.h"
#include "controls/Plot.h"
#include "main/WindowControls.h"
#include "RecordingMain.h"
#include "link/QvtCodes.h"
#include "support_ChannelPage.h"
#include "support_ConnectionRig.h"
#include "ProcessorRequests.h"

namespace {

// A parameter set unlike the defaults in every value the window shows.
void Party(LUnitControl& u)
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

class RefreshTest : public ChannelPageTest {
protected:
    void LoadParty()
    {
        Main()->SetSendSuppressed(1);
        Party(Unit());
        Main()->SetSendSuppressed(0);
        recorder->sent.clear();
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

    // The band table of Out2: band 3 as the model holds it, every band active.
    auto* table = Control<TMyPEQHpLp>("peqPeqOut2");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FreqPosition(2), 200 - 170);
    EXPECT_EQ(table->GainPosition(2), 30 - 24);
    EXPECT_EQ(table->QPosition(2), 40);
    EXPECT_EQ(table->GetTypeValue(2), 2);
    for (int b = 0; b < 5; ++b) {
        EXPECT_FALSE(table->GetBypassValue(b)) << b;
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

// The response of a slot at a frequency, read between the two points around it.
double ResponseAt(const Plot& plot, int slot, double hz)
{
    const double x = FrequencyToAxis(hz);
    const int i = int(std::floor(x));
    const auto& r = plot.Filter(slot)->Response();
    return r[std::size_t(i)] + (x - i) * (r[std::size_t(i) + 1] - r[std::size_t(i)]);
}

// After a refresh every band is active, band 1 is selected on every page
// with its values on the sliders, and every curve is drawn from the model:
// the band tables for the equalisers, the model for the cut filters, and
// the gain page's copies of the three equaliser sums.
TEST_F(RefreshTest, CurvesFollowTheModelAndBandOneIsSelected)
{
    // Bands switched off and a band other than 1 selected beforehand.
    Main()->SetSendSuppressed(1);
    for (int c = 0; c < 7; ++c) {
        auto* table = Main()->FindComponent<TMyPEQHpLp>("peqPeq" + TfmMain::ChannelSuffix(c));
        ASSERT_NE(table, nullptr) << c;
        for (int b = 0; b < TfmMain::EqBandCounts[std::size_t(c)]; ++b) {
            table->SetBypassValue(b, true);
        }
    }
    Main()->SetSendSuppressed(0);
    Control<BitmapButton>("rzbEq3Out2")->Click();

    Main()->SetSendSuppressed(1);
    Party(Unit());
    TPeqBand peak = Unit().GetPeqBand(0, 0, 2);
    peak.freqIndex = 200; // 2 kHz
    peak.gainIndex = 36;  // +6 dB
    peak.qIndex = 40;
    peak.type = 0;
    Unit().SetPeqBand(0, 0, 2, peak, 0);
    TPeqBand first = Unit().GetPeqBand(0, 0, 0);
    first.gainIndex = 30; // +3 dB
    first.type = 0;
    Unit().SetPeqBand(0, 0, 0, first, 0);
    TPeqBand dip = Unit().GetPeqBand(1, 4, 0);
    dip.freqIndex = 140;
    dip.gainIndex = 12; // -6 dB
    dip.qIndex = 40;
    dip.type = 0;
    Unit().SetPeqBand(1, 4, 0, dip, 0);
    Main()->SetSendSuppressed(0);
    recorder->sent.clear();

    Main()->UpdateAll(&Unit());
    EXPECT_TRUE(Sent().empty());

    for (int c = 0; c < 7; ++c) {
        const QString x = TfmMain::ChannelSuffix(c);
        auto* table = Main()->FindComponent<TMyPEQHpLp>("peqPeq" + x);
        for (int b = 0; b < TfmMain::EqBandCounts[std::size_t(c)]; ++b) {
            EXPECT_FALSE(table->GetBypassValue(b)) << x.toStdString() << " band " << b;
            auto* button = Main()->FindComponent<BitmapButton>(QStringLiteral("rzbEq%1").arg(b + 1) + x);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->Down(), b == 0) << x.toStdString() << " band " << b;
        }
        EXPECT_EQ(table->GetNowIndex(), 0) << x.toStdString();
        const unsigned side = c < 2 ? 0 : 1;
        const unsigned channel = c < 2 ? unsigned(c) : unsigned(c - 2);
        const TPeqBand band = Unit().GetPeqBand(side, channel, 0);
        for (const char* prefix : {"isEqFreq", "isEqBw", "isEqGain"}) {
            EXPECT_TRUE(Main()->FindComponent<Slider>(prefix + x)->isEnabled()) << prefix << x.toStdString();
        }
        EXPECT_EQ(Main()->FindComponent<Slider>("isEqFreq" + x)->Position(), band.freqIndex) << x.toStdString();
        EXPECT_EQ(Main()->FindComponent<Slider>("isEqBw" + x)->Position(), band.qIndex) << x.toStdString();
        EXPECT_EQ(Main()->FindComponent<Slider>("isEqGain" + x)->Position(), band.gainIndex) << x.toStdString();
    }
    ExpectText("cvdEqGainInA", "+3.0dB");

    // Equaliser bands from the tables, the sum of every slot in slot 14.
    const Plot& mic = *Main()->GetPlot(0);
    EXPECT_NEAR(ResponseAt(mic, 2, 2000.0), 6.0, 0.02);
    const double x2k = std::floor(FrequencyToAxis(2000.0));
    double sum = 0;
    for (int slot = 0; slot < PlotSlotSum; ++slot) {
        sum += mic.Filter(slot)->Response()[std::size_t(x2k)];
    }
    EXPECT_NEAR(mic.Filter(PlotSlotSum)->Response()[std::size_t(x2k)], sum, 1e-9);
    EXPECT_GT(mic.Filter(PlotSlotSum)->Response()[std::size_t(x2k)], 5.5);
    EXPECT_NEAR(ResponseAt(*Main()->GetPlot(6), 0, IndexToFreq(140)), -6.0, 0.02);
    // Out2's band 3, a high shelf of +3 dB at 2 kHz, lifts the top end.
    EXPECT_NEAR(Main()->GetPlot(3)->Filter(2)->Response()[ResponsePoints - 100], 3.0, 0.1);

    // Cut filters from the model: InA "LK -12" and Out3 "BL -12" low cuts,
    // Out3 "BL -18" high cut, InB's low cut bypassed.
    EXPECT_NEAR(ResponseAt(mic, PlotSlotLowCutTotal, IndexToFreq(100)), -6.02, 0.05);
    const Plot& sub = *Main()->GetPlot(4);
    EXPECT_NEAR(ResponseAt(sub, PlotSlotLowCutTotal, IndexToFreq(140)), -3.01, 0.05);
    EXPECT_NEAR(ResponseAt(sub, PlotSlotHighCutTotal, IndexToFreq(71)), -3.01, 0.05);
    EXPECT_GT(ResponseAt(sub, PlotSlotHighCutTotal, IndexToFreq(71 - 60)), -0.5);
    EXPECT_LT(ResponseAt(sub, PlotSlotHighCutTotal, IndexToFreq(71 + 60)), -20.0);
    for (double r : Main()->GetPlot(1)->Filter(PlotSlotLowCutTotal)->Response()) {
        ASSERT_NEAR(r, 0.0, 1e-12);
    }

    // The gain page carries the three equaliser sums.
    for (auto [source, copy] : {std::pair{0, 7}, std::pair{1, 8}, std::pair{6, 9}}) {
        EXPECT_EQ(Main()->GetPlot(copy)->Filter(0)->Response(),
                  Main()->GetPlot(source)->Filter(PlotSlotSum)->Response())
            << source;
    }

    Control<BitmapButton>("rzbMenuInA")->Click();
    Settle();
    EXPECT_FALSE(SaveScreenshot(Main(), QStringLiteral("refresh_curves_ina")).isEmpty());
}

// The working status: the label, the model byte, and command 106 sent
// straight to the link, whatever the suppress-send flag says. The window
// here records every frame it hands to its send function, as a window with
// a link object would pass it on.
class WorkStatusTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        main = new RecordingMain;
        fmMain = main;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        main->sent.clear();
    }
    void TearDown() override
    {
        delete main;
        fmMain = nullptr;
    }
    QString Label() const { return main->FindComponent<::Label>(QStringLiteral("lbWorkingStatus"))->Caption(); }
    QString Key(const char* key) const { return main->GetLangText(QString::fromLatin1(key)); }
    static BSTM StatusFrame(uint8_t status) { return RequestFrame(1, 106, BSTM{status}); }

    RecordingMain* main = nullptr;
};

TEST_F(WorkStatusTest, SentAlsoWhileSendingIsSuppressed)
{
    main->SetSendSuppressed(1);
    main->SetWorkStatus(1);
    EXPECT_TRUE(main->IsSendSuppressed());
    ASSERT_EQ(main->sent.size(), 1u);
    EXPECT_EQ(main->sent[0].frame, StatusFrame(1));
    EXPECT_TRUE(main->sent[0].append);
    EXPECT_EQ(main->GetUnit()->GetWorkStatus(), 1);
    EXPECT_EQ(main->GetUnit()->GetParams()[496], 1);
}

TEST_F(WorkStatusTest, LabelNamesTheStatus)
{
    struct Case {
        int mode;
        const char* key; // none: the label ends after the colon
    };
    const Case cases[] = {{0, "SID_MEMORIZE"}, {1, "SID_FORGET"}, {2, "SID_U01"}, {3, nullptr}, {200, nullptr}};
    for (const Case& c : cases) {
        main->sent.clear();
        main->SetWorkStatus(c.mode);
        const QString expected = Key("SID_WORK_STATUS") + QStringLiteral(" : ") + (c.key ? Key(c.key) : QString());
        EXPECT_EQ(Label(), expected) << c.mode;
        EXPECT_EQ(main->GetUnit()->GetWorkStatus(), c.mode);
        ASSERT_EQ(main->sent.size(), 1u);
        EXPECT_EQ(main->sent[0].frame, StatusFrame(uint8_t(c.mode))) << c.mode;
    }
    EXPECT_NE(Key("SID_MEMORIZE"), Key("SID_FORGET"));
}

// A refresh sends the model's working status and nothing else: the model's
// setters that the controls' handlers call store without sending. The menu
// check follows the status; another status leaves all three unchecked.
TEST_F(WorkStatusTest, RefreshSendsOnlyTheWorkingStatus)
{
    struct Case {
        uint8_t status;
        bool memorize, forget, u01;
    };
    const Case cases[] = {
        {2, false, false, true}, {0, true, false, false}, {1, false, true, false}, {3, false, false, false}};
    LUnitControl& unit = *main->GetUnit();
    main->SetSendSuppressed(1);
    Party(unit);
    main->SetSendSuppressed(0);
    for (const Case& c : cases) {
        main->SetSendSuppressed(1);
        unit.SetWorkStatus(c.status);
        main->SetSendSuppressed(0);
        main->sent.clear();
        main->UpdateAll(&unit);
        ASSERT_EQ(main->sent.size(), 1u) << int(c.status);
        EXPECT_EQ(main->sent[0].frame, StatusFrame(c.status));
        EXPECT_TRUE(main->sent[0].append);
        EXPECT_FALSE(main->IsSendSuppressed());
        EXPECT_EQ(main->FindComponent<QAction>(QStringLiteral("Memorize"))->isChecked(), c.memorize) << int(c.status);
        EXPECT_EQ(main->FindComponent<QAction>(QStringLiteral("Forget"))->isChecked(), c.forget) << int(c.status);
        EXPECT_EQ(main->FindComponent<QAction>(QStringLiteral("U01"))->isChecked(), c.u01) << int(c.status);
    }
    EXPECT_EQ(Label(), Key("SID_WORK_STATUS") + QStringLiteral(" : "));

    // A menu item sets the status the same way.
    main->sent.clear();
    main->FindComponent<QAction>(QStringLiteral("Forget"))->trigger();
    ASSERT_EQ(main->sent.size(), 1u);
    EXPECT_EQ(main->sent[0].frame, StatusFrame(1));
    EXPECT_EQ(Label(), Key("SID_WORK_STATUS") + QStringLiteral(" : ") + Key("SID_FORGET"));
}

// With a processor on the line, through the real link: the refresh that
// ends the parameter read, and every later one, passes the working status
// on and nothing else; while no link object exists a refresh sends nothing.
using RefreshOnTheLine = ConnectionTest;

TEST_F(RefreshOnTheLine, SendsTheWorkingStatusOnlyWhileALinkExists)
{
    using namespace std::chrono_literals;
    ProcessorEmulator& unit = AddEmulator("ttyUSB0");
    LUnitControl party;
    Party(party);
    const BSTM image = party.PackImage();
    ProcessorState::DeviceImage device{};
    device[0] = 0xFF;
    std::copy(image.begin(), image.end(), device.begin() + 1);
    device[347] = 1; // forget
    unit.UpdateState([&](ProcessorState& s) { s.image = device; });

    ASSERT_EQ(fmMain->GetLink(), nullptr);
    fmMain->UpdateAll(fmMain->GetUnit());
    EXPECT_EQ(fmMain->GetLink(), nullptr);
    ASSERT_TRUE(unit.WaitForInputRead(30s));
    EXPECT_TRUE(unit.LoggedBytes().empty());

    ASSERT_TRUE(ConnectAndRead()) << ScanState();
    EXPECT_EQ(fmMain->GetUnit()->GetWorkStatus(), 1);
    std::vector<BSTM> expected = SequenceFrames(1);
    expected.push_back(ProcessorRequests::Command(1, ProcessorRequests::Code::kWorkStatus, {1}));
    // Requests other than the status polls, up to a settled line. The
    // status is queued behind the last block's reply, so it may reach the
    // line after the read ends.
    EXPECT_EQ(SettledRequests(unit), expected);

    // A later refresh of a changed model: the controls' handlers store the
    // values without sending; only the status goes out.
    unit.ClearLog();
    fmMain->SetSendSuppressed(1);
    fmMain->GetUnit()->SetGain(0, 0, 44);
    fmMain->GetUnit()->SetWorkStatus(2);
    fmMain->SetSendSuppressed(0);
    fmMain->UpdateAll(fmMain->GetUnit());
    EXPECT_EQ(SettledRequests(unit), std::vector<BSTM>{ProcessorRequests::Command(1, ProcessorRequests::Code::kWorkStatus, {2})});
    EXPECT_EQ(fmMain->FindComponent<Slider>(QStringLiteral("isGainInA"))->Position(), 44 - 90);
}

} // namespace
