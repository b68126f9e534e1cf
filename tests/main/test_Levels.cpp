// Level blocks of the channel pages and the gain page: value texts, levels
// held at their limiters, limiter steps and their auto-repeat, mutes,
// polarity, FBT, music input and pre-gains, with the frames they send.

#include <QAction>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include "main/LevelTexts.h"
#include "main/WindowControls.h"
#include "support_ChannelPage.h"

namespace {

using namespace LevelTexts;

TEST(LevelTextsTest, TextsAtEveryRange)
{
    struct Case {
        QString (*text)(int);
        int position;
        const char* expected;
    };
    const Case cases[] = {
        {LevelText, 24, "+12.0dB"},         {LevelText, 12, "+6.0dB"},           {LevelText, 0, "+0.0dB"},
        {LevelText, -1, "-0.5dB"},          {LevelText, -60, "-30.0dB"},         {LevelText, -61, "-31.0dB"},
        {LevelText, -90, "-60.0dB"},        {InputLimiterText, 24, "+12.0dB"},   {InputLimiterText, 0, "+ 0.0dB"},
        {InputLimiterText, -1, "-0.5dB"},   {InputLimiterText, -59, "-29.5dB"},  {InputLimiterText, -60, "-30.0dB"},
        {InputLimiterText, -61, "-31.0dB"}, {InputLimiterText, -90, "-60.0dB"},  {Out5LimiterText, 100, "100"},
        {Out5LimiterText, 24, " 24"},       {Out5LimiterRefreshText, 100, "  100"}, {PreGainText, 0, "+0.0dB"},
        {PreGainText, -1, " -0.5dB"},       {PreGainText, -60, " -30.0dB"},      {PreGainText, -61, " -31.0dB"},
        {PreGainText, -90, " -60.0dB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(c.position), QString::fromLatin1(c.expected)) << c.position;
    }
}

using LevelsTest = ChannelPageTest;

// A level slider moved above its input's limiter jumps back to it; every
// frame that the move sends carries the capped level. Outputs have no cap.
TEST_F(LevelsTest, LevelHeldAtItsLimiter)
{
    struct Case {
        const char* slider;
        const char* twin;
        const char* box;
        const char* twinBox;
        int limit;      // model value of the input limiter
        int moveTo;     // position the user moves the slider to
        int position;   // where it ends
        const char* text;
        BSTM frame;     // every frame sent
        std::size_t frames;
    };
    const Case cases[] = {
        // From +0.0 dB with the limiter at position 0: back to 0, and the
        // level stored last is 90.
        {"isGainInA", "isGainBackupInA", "cvdGainInA", "cvdGainBackupInA", 90, 10, 0, "+0.0dB",
         Frame(QVT_GAIN, {0, 0, 90}), 2},
        // Moved on the gain page: the page slider follows and sends as well.
        {"isGainBackupInB", "isGainInB", "cvdGainBackupInB", "cvdGainInB", 100, 20, 10, "+5.0dB",
         Frame(QVT_GAIN, {0, 1, 100}), 3},
        {"isGainInA", "isGainBackupInA", "cvdGainInA", "cvdGainBackupInA", 114, -1, -1, "-0.5dB",
         Frame(QVT_GAIN, {0, 0, 89}), 2},
        {"isGainOut3", "isGainBackupOut3", "cvdGainOut3", "cvdGainBackupOut3", 0, 12, 12, "+6.0dB",
         Frame(QVT_GAIN, {1, 2, 102}), 2},
        {"isGainBackupOut1", "isGainOut1", "cvdGainBackupOut1", "cvdGainOut1", 0, -61, -61, "-31.0dB",
         Frame(QVT_GAIN, {1, 0, 29}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        Load([&](LUnitControl& u) {
            u.SetLimit(0, 0, uint8_t(c.limit));
            u.SetLimit(0, 1, uint8_t(c.limit));
            u.SetGain(0, 0, 90);
            u.SetGain(0, 1, 90);
            u.SetGain(1, 0, 90);
            u.SetGain(1, 2, 90);
        });
        Control<Slider>(c.slider)->SetPosition(c.moveTo);
        EXPECT_EQ(Control<Slider>(c.slider)->Position(), c.position);
        EXPECT_EQ(Control<Slider>(c.twin)->Position(), c.position);
        EXPECT_EQ(Control<ValueBox>(c.box)->Text(), QLatin1String(c.text));
        EXPECT_EQ(Control<ValueBox>(c.twinBox)->Text(), QLatin1String(c.text));
        EXPECT_EQ(Sent(), std::vector<BSTM>(c.frames, c.frame));
        const int c0 = GetTag(Control<Slider>(c.slider));
        EXPECT_EQ(Unit().GetGain(c0 < 2 ? 0 : 1, c0 < 2 ? c0 : c0 - 2), c.position + 90);
    }
}

// A limiter step never goes below the channel's level; page and gain-page
// buttons do the same, and both up-downs and boxes follow.
TEST_F(LevelsTest, LimiterSteps)
{
    struct Case {
        const char* button;
        int limit;   // model value before
        int level;   // model level of the channel
        int clicks;
        const char* ud;
        const char* twinUd;
        const char* box;
        const char* twinBox;
        int position;
        const char* text;
        BSTM lastFrame;
    };
    const Case cases[] = {
        // Limiter and level at -5 dB: "-" stores the same value again.
        {"rzsLimitSubInA", 80, 80, 1, "udLimitInA", "udLimitBackupInA", "cvdLimitInA", "cvdLimitBackupInA", -10,
         "-5.0dB", Frame(QVT_LIMIT, {0, 0, 80})},
        {"rzsLimitAddInB", 20, 0, 1, "udLimitInB", "udLimitBackupInB", "cvdLimitInB", "cvdLimitBackupInB", -69,
         "-39.0dB", Frame(QVT_LIMIT, {0, 1, 21})},
        {"rzsLimitAddBackupInB", 114, 0, 1, "udLimitInB", "udLimitBackupInB", "cvdLimitInB", "cvdLimitBackupInB", 24,
         "+12.0dB", Frame(QVT_LIMIT, {0, 1, 114})},
        // Effect output limiter 50 and level 40: ten "-" end at 40.
        {"rzsLimitSubOut5", 50, 40, 10, "udLimitOut5", "udLimitBackupOut5", "cvdLimitOut5", "cvdLimitBackupOut5", 40,
         " 40", Frame(QVT_LIMIT, {1, 4, 40})},
        {"rzsLimitSubBackupOut5", 100, 0, 1, "udLimitOut5", "udLimitBackupOut5", "cvdLimitOut5",
         "cvdLimitBackupOut5", 99, " 99", Frame(QVT_LIMIT, {1, 4, 99})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Load([&](LUnitControl& u) {
            for (unsigned ch : {0u, 1u}) {
                u.SetLimit(0, ch, uint8_t(c.limit));
                u.SetGain(0, ch, uint8_t(c.level));
            }
            u.SetLimit(1, 4, uint8_t(c.limit));
            u.SetEffectGain(uint8_t(c.level));
        });
        for (int i = 0; i < c.clicks; ++i) {
            Control<BitmapButton>(c.button)->Click();
        }
        EXPECT_EQ(Control<UpDown>(c.ud)->Position(), c.position);
        EXPECT_EQ(Control<UpDown>(c.twinUd)->Position(), c.position);
        EXPECT_EQ(Control<ValueBox>(c.box)->Text(), QLatin1String(c.text));
        EXPECT_EQ(Control<ValueBox>(c.twinBox)->Text(), QLatin1String(c.text));
        ASSERT_EQ(Sent().size(), std::size_t(c.clicks));
        EXPECT_EQ(Sent().back(), c.lastFrame);
    }
}

// A press held for five timer periods steps five times by the timer and
// once more by the click of its release; the release stops the timer.
TEST_F(LevelsTest, LimiterAutoRepeat)
{
    struct Case {
        const char* page;
        const char* button;
        const char* timer;
        const char* ud;
        int start;   // up-down position before
        int end;
    };
    const Case cases[] = {
        {"rzbMenuInB", "rzsLimitAddInB", "tmLimitUp", "udLimitBackupInB", -70, -64},
        {"rzbMenuInA", "rzsLimitSubInA", "tmLimitDown", "udLimitBackupInA", 0, -6},
        {"rzbMenuGain", "rzsLimitAddBackupOut5", "tmLimitUpBackup", "udLimitOut5", 50, 56},
        {"rzbMenuGain", "rzsLimitSubBackupInB", "tmLimitDownBackup", "udLimitInB", 10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Main()->rzbMenuInAClick(Control<BitmapButton>(c.page));
        Load([&](LUnitControl& u) {
            u.SetLimit(0, 0, uint8_t(c.start + 90));
            u.SetLimit(0, 1, uint8_t(c.start + 90));
            u.SetLimit(1, 4, uint8_t(c.start));
            u.SetGain(0, 0, 0);
            u.SetGain(0, 1, 0);
            u.SetEffectGain(0);
        });
        auto* button = Control<BitmapButton>(c.button);
        auto* timer = Control<Timer>(c.timer);
        ASSERT_TRUE(button->isVisible());
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_TRUE(timer->Enabled());
        EXPECT_EQ(timer->Interval(), 200);
        for (int tick = 0; tick < 5; ++tick) {
            timer->OnTimer(timer);
        }
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_FALSE(timer->Enabled());
        EXPECT_EQ(Control<UpDown>(c.ud)->Position(), c.end);
        EXPECT_EQ(Sent().size(), 6u);
    }
    EXPECT_EQ(Control<ValueBox>("cvdLimitInB")->Text(), QStringLiteral("+ 2.0dB"));
}

// The repeat of a held limiter button stops when the press can no longer
// end in a release on it: it is hidden with its group, disabled, or the
// window loses the mouse to another window.
TEST_F(LevelsTest, LimiterRepeatStopsWhenThePressIsLost)
{
    enum class Loss { HiddenGroup, Disabled, OtherWindow };
    for (Loss loss : {Loss::HiddenGroup, Loss::Disabled, Loss::OtherWindow}) {
        SCOPED_TRACE(int(loss));
        Load([](LUnitControl& u) { u.SetLimit(0, 0, 0); u.SetGain(0, 0, 0); });
        Main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main()));
        auto* button = Control<BitmapButton>("rzsLimitAddBackupInA");
        auto* timer = Control<Timer>("tmLimitUpBackup");
        QTest::mousePress(button, Qt::LeftButton);
        ASSERT_TRUE(timer->Enabled());
        QWidget other;
        switch (loss) {
        case Loss::HiddenGroup:
            Control<QWidget>("rzgStripBackupInA")->hide();
            break;
        case Loss::Disabled:
            button->setEnabled(false);
            break;
        case Loss::OtherWindow:
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            break;
        }
        EXPECT_FALSE(timer->Enabled());
        // A tick that was already due changes nothing either.
        const std::size_t sent = Sent().size();
        timer->OnTimer(timer);
        EXPECT_EQ(Sent().size(), sent);
        EXPECT_TRUE(Sent().empty());
        QTest::mouseRelease(button, Qt::LeftButton);
        button->setEnabled(true);
        Control<QWidget>("rzgStripBackupInA")->show();
    }
}

TEST_F(LevelsTest, MutesKeepTheirTwinsInStep)
{
    struct Case {
        const char* button;
        const char* twin;
        bool down;
        BSTM frame;
    };
    const Case cases[] = {
        {"rzbGainMuteOut3", "rzbGainMuteBackupOut3", true, Frame(QVT_MUTE, {1, 2, 1})},
        {"rzbGainMuteBackupOut3", "rzbGainMuteOut3", false, Frame(QVT_MUTE, {1, 2, 0})},
        {"rzbGainMuteBackupOut1", "rzbGainMuteOut1", true, Frame(QVT_MUTE, {1, 0, 1})},
        {"rzbGainMuteOut4", "rzbGainMuteBackupOut4", true, Frame(QVT_MUTE, {1, 3, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        recorder->sent.clear();
        Control<BitmapButton>(c.button)->Click();
        EXPECT_EQ(Control<BitmapButton>(c.button)->Down(), c.down);
        EXPECT_EQ(Control<BitmapButton>(c.twin)->Down(), c.down);
        EXPECT_EQ(Sent(), std::vector<BSTM>{c.frame});
    }
    EXPECT_EQ(Unit().GetMute(1, 2), 0);
    EXPECT_EQ(Unit().GetMute(1, 0), 1);

    recorder->sent.clear();
    Control<BitmapButton>("rzbAllMute")->Click();
    EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_MUTE, {1, 9, 1})});
    EXPECT_EQ(Unit().GetMute(1, 9), 1);
}

TEST_F(LevelsTest, PolarityAndFbt)
{
    Main()->ChineseSimplifiedClick(Control<QAction>("English"));
    struct Case {
        const char* button;
        bool startDown;
        BSTM frame;
        const char* caption;
    };
    const Case cases[] = {
        {"rzbPhaseOut2", false, Frame(QVT_POLARITY, {4, 1}), "Inverse"},
        {"rzbInvRvb", true, Frame(QVT_POLARITY, {2, 0}), "Normal"},
        {"rzbInvInA", false, Frame(QVT_POLARITY, {0, 1}), "Inverse"},
        {"rzbPhaseOut4", false, Frame(QVT_POLARITY, {6, 1}), "Inverse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = Control<BitmapButton>(c.button);
        b->SetDown(c.startDown);
        recorder->sent.clear();
        b->Click();
        EXPECT_EQ(b->Down(), !c.startDown);
        EXPECT_EQ(b->Caption(), QLatin1String(c.caption));
        EXPECT_EQ(Sent(), std::vector<BSTM>{c.frame});
    }

    recorder->sent.clear();
    Control<BitmapButton>("rzbFbtLevel3")->Click();
    EXPECT_TRUE(Control<BitmapButton>("rzbFbtLevel3")->Down());
    EXPECT_FALSE(Control<BitmapButton>("rzbFbtLevel1")->Down());
    EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_FBT, {3})});
    EXPECT_EQ(Unit().GetFbtLevel(), 3);
}

// A music input chosen on either page is sent once and pressed on the
// other page too.
TEST_F(LevelsTest, MusicInputOnBothPages)
{
    struct Case {
        const char* button;
        const char* twin;
        const char* twinReleased;
        uint8_t input;
    };
    const Case cases[] = {
        {"rzbBackupIn3", "rzbIn3", "rzbIn0", 3},
        {"rzbIn1", "rzbBackupIn1", "rzbBackupIn3", 1},
        {"rzbIn0", "rzbBackupIn0", "rzbBackupIn1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        recorder->sent.clear();
        Control<BitmapButton>(c.button)->Click();
        EXPECT_TRUE(Control<BitmapButton>(c.twin)->Down());
        EXPECT_FALSE(Control<BitmapButton>(c.twinReleased)->Down());
        EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_IN_SEL, {c.input})});
        EXPECT_EQ(Unit().GetMusicInput(), c.input);
        EXPECT_FALSE(Main()->IsSendSuppressed());
    }
}

TEST_F(LevelsTest, PreGains)
{
    struct Case {
        const char* slider;
        const char* box;
        int position;
        const char* text;
        BSTM frame;
    };
    const Case cases[] = {
        {"isDvdGain", "cvdDvdGain", -1, " -0.5dB", Frame(QVT_PRE_GAIN, {0, 89})},
        {"isDvdGain", "cvdDvdGain", -61, " -31.0dB", Frame(QVT_PRE_GAIN, {0, 29})},
        {"isBgmGain", "cvdBgmGain", -90, " -60.0dB", Frame(QVT_PRE_GAIN, {1, 0})},
        {"isBgmGain", "cvdBgmGain", 0, "+0.0dB", Frame(QVT_PRE_GAIN, {1, 90})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        recorder->sent.clear();
        Control<Slider>(c.slider)->SetPosition(c.position);
        EXPECT_EQ(Control<ValueBox>(c.box)->Text(), QLatin1String(c.text));
        EXPECT_EQ(Sent(), std::vector<BSTM>{c.frame});
    }
    EXPECT_EQ(Unit().GetPreGain(0), 29);
    EXPECT_EQ(Unit().GetPreGain(1), 90);
}

// The effect level of the gain page never rises above the effect limiter;
// the effect page's slider follows.
TEST_F(LevelsTest, EffectLevelOnTheGainPage)
{
    Load([](LUnitControl& u) { u.SetLimit(1, 4, 80); u.SetEffectGain(50); });
    Control<Slider>("isGainBackupOut5")->SetPosition(90);
    EXPECT_EQ(Control<Slider>("isGainBackupOut5")->Position(), 80);
    EXPECT_EQ(Control<Slider>("isGainOut5")->Position(), 80);
    EXPECT_EQ(Control<ValueBox>("cvdGainBackupOut5")->Text(), QStringLiteral("80"));
    EXPECT_EQ(Control<ValueBox>("cvdGainOut5")->Text(), QStringLiteral("80"));
    EXPECT_EQ(Unit().GetEffectGain(), 80);
    const std::vector<BSTM> effect = Sent(QVT_EFFECT);
    ASSERT_FALSE(effect.empty());
    for (const BSTM& f : effect) {
        EXPECT_EQ(f, Frame(QVT_EFFECT, {80}));
    }
}

} // namespace
