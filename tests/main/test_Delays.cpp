// Delays that store and send only on release, balance, effect switches,
// noise gates and the Out3 AGC with its typed entry, with the frames they
// send.

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include "main/LevelTexts.h"
#include "main/WindowControls.h"
#include "support_ChannelPage.h"

namespace {

using namespace LevelTexts;

TEST(DelayTextsTest, TimeDistanceBalanceAndAgcTexts)
{
    struct Case {
        QString (*text)(int);
        int value;
        const char* expected;
    };
    const Case cases[] = {
        {DelayTimeText, 0, "0.00ms"},     {DelayDistanceText, 0, "0.00M"},     {DelayTimeText, 48, "1.00ms"},
        {DelayDistanceText, 48, "0.34M"}, {DelayTimeText, 2400, "50.00ms"},    {DelayDistanceText, 2400, "17.20M"},
        {DelayTimeText, 4800, "100.00ms"}, {DelayDistanceText, 4800, "34.40M"}, {BalanceText, -100, " +000"},
        {BalanceText, -150, " +050"},     {BalanceText, -50, " -050"},         {BalanceText, 0, " -100"},
        {BalanceText, -200, " +100"},     {AgcText, 0, "  +0.0dB"},            {AgcText, -1, "  -0.5dB"},
        {AgcText, -20, " -10.0dB"},       {AgcText, -120, " -60.0dB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(c.value), QString::fromLatin1(c.expected)) << c.value;
    }
    EXPECT_DOUBLE_EQ(MetresPerDelaySample, 344.0 / 48.0 / 1000.0);
}

// Typed AGC entries: the position taken, or nullopt for a refused entry,
// including entries that pass the character checks but are no numbers.
TEST(DelayTextsTest, AgcEntries)
{
    struct Case {
        const char* entry;
        std::optional<int> position;
    };
    const Case cases[] = {
        {"-12.3", -24}, {"-12.7", -25}, {"-12.5", -25}, {"-0.7", -1},       {"-70", -120},    {"5", 0},
        {"12dB", 0},    {"-12db", -24}, {"-12DB", -24}, {"-0.3", 0},        {".7", 0},        {"-.7", -1},
        {"-60", -120},  {"-5.", {}},    {"1.2.3", {}},  {"--5", {}},        {"  +0.0dB", {}}, {"5-", {}},
        {"1.-", {}},    {".3", {}},     {"-.3", {}},    {"", {}},           {"-", {}},        {".", {}},
        {"dB", {}},     {"abc", {}},    {"1e3", {}},    {"-1.5-", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseAgcEntry(QString::fromLatin1(c.entry)), c.position) << c.entry;
    }
}

class DelaysTest : public ChannelPageTest {
protected:
    void ShowPage(const char* page) { Main()->rzbMenuInAClick(Control<BitmapButton>(page)); }

    bool Activate()
    {
        Main()->activateWindow();
        return QTest::qWaitForWindowActive(Main());
    }

    // Mouse press on the slider's handle, which moves nothing by itself.
    static void PressHandle(Slider* s)
    {
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = s->sliderPosition();
        opt.sliderValue = s->value();
        opt.singleStep = s->singleStep();
        opt.pageStep = s->pageStep();
        opt.upsideDown = s->orientation() == Qt::Vertical ? !s->invertedAppearance() : s->invertedAppearance();
        const QRect handle = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
        QTest::mousePress(s, Qt::LeftButton, {}, handle.center());
    }

    static void Key(QWidget* w, QEvent::Type type, int key, bool autoRepeat)
    {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(w, &e);
    }
};

// A mouse drag shows the time and distance all the way and stores and
// sends one delay at the release.
TEST_F(DelaysTest, DragSendsOnceOnRelease)
{
    ShowPage("rzbMenuOut4");
    auto* s = Control<Slider>("isRDelayOut4");
    PressHandle(s);
    EXPECT_EQ(s->Position(), 0);
    for (int p = 100; p <= 2400; p += 100) {
        s->SetPosition(p);
        EXPECT_EQ(Control<ValueBox>("cvdRDelayOut4")->Text(), DelayTimeText(p));
    }
    EXPECT_EQ(Control<ValueBox>("cvdRDelayOut4")->Text(), QStringLiteral("50.00ms"));
    EXPECT_EQ(Control<ValueBox>("cvdRMeterOut4")->Text(), QStringLiteral("17.20M"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Unit().GetDelay(0, 10), 0);
    QTest::mouseRelease(s, Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_DELAY, {0, 10, 0x60, 0x09})});
    EXPECT_EQ(Unit().GetDelay(0, 10), 2400);
    EXPECT_FALSE(SliderMouseHeld);
}

// A held arrow key steps the delay with its texts; the key's release
// stores and sends the final delay once. Each slider sends to its own
// channel.
TEST_F(DelaysTest, HeldKeySendsOnceOnRelease)
{
    struct Case {
        const char* page;
        const char* slider;
        const char* timeBox;
        const char* distanceBox;
        int key;
        int start;
        int end;
        BSTM frame;
        unsigned side, channel;
    };
    const Case cases[] = {
        {"rzbMenuOut3", "isDelayOut3", "cvdDelayOut3", "cvdMeterOut3", Qt::Key_Down, 1000, 995,
         Frame(QVT_DELAY, {1, 2, 0xE3, 0x03}), 1, 2},
        {"rzbMenuOut2", "isDelayOut2", "cvdDelayOut2", "cvdMeterOut2", Qt::Key_Up, 0, 5,
         Frame(QVT_DELAY, {1, 1, 5, 0}), 1, 1},
        {"rzbMenuOut1", "isLDelayOut1", "cvdLDelayOut1", "cvdLMeterOut1", Qt::Key_Up, 300, 305,
         Frame(QVT_DELAY, {0, 7, 0x31, 0x01}), 0, 7},
        {"rzbMenuOut1", "isRDelayOut1", "cvdRDelayOut1", "cvdRMeterOut1", Qt::Key_PageUp, 0, 1200,
         Frame(QVT_DELAY, {0, 8, 0xB0, 0x04}), 0, 8},
        {"rzbMenuOut4", "isLDelayOut4", "cvdLDelayOut4", "cvdLMeterOut4", Qt::Key_Down, 4800, 4795,
         Frame(QVT_DELAY, {0, 9, 0xBB, 0x12}), 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        Load([&](LUnitControl& u) { u.SetDelay(c.side, c.channel, c.start); });
        ShowPage(c.page);
        auto* s = Control<Slider>(c.slider);
        ASSERT_EQ(s->Position(), c.start);
        for (int i = 0; i < 5; ++i) {
            Key(s, QEvent::KeyPress, c.key, i > 0);
            if (i < 4) {
                Key(s, QEvent::KeyRelease, c.key, true);
            }
            EXPECT_EQ(Control<ValueBox>(c.timeBox)->Text(), DelayTimeText(s->Position()));
            EXPECT_EQ(Control<ValueBox>(c.distanceBox)->Text(), DelayDistanceText(s->Position()));
        }
        EXPECT_EQ(s->Position(), c.end);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Unit().GetDelay(c.side, c.channel), c.start);
        Key(s, QEvent::KeyRelease, c.key, false);
        EXPECT_EQ(Sent(), std::vector<BSTM>{c.frame});
        EXPECT_EQ(Unit().GetDelay(c.side, c.channel), c.end);
    }
}

// The wheel raises no press, so each turn stores and sends at once.
TEST_F(DelaysTest, WheelSendsAtOnce)
{
    ShowPage("rzbMenuOut2");
    auto* s = Control<Slider>("isDelayOut2");
    QWheelEvent wheel(QPointF(10, 10), s->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s, &wheel);
    ASSERT_GT(s->Position(), 0);
    const int p = s->Position();
    EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_DELAY, {1, 1, uint8_t(p & 0xFF), uint8_t(p >> 8)})});
    EXPECT_EQ(Unit().GetDelay(1, 1), p);
}

// A key released after the focus left the slider: the slider commits its
// final position once when it loses the focus, and the other delay sliders
// keep storing and sending.
TEST_F(DelaysTest, LostKeyReleaseDoesNotBlockTheDelays)
{
    ShowPage("rzbMenuOut1");
    ASSERT_TRUE(Activate());
    auto* left = Control<Slider>("isLDelayOut1");
    auto* right = Control<Slider>("isRDelayOut1");
    left->setFocus();
    Key(left, QEvent::KeyPress, Qt::Key_PageUp, false);
    EXPECT_EQ(left->Position(), 240);
    EXPECT_TRUE(Sent().empty());
    right->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(SliderKeyHeld);
    EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_DELAY, {0, 7, 240, 0})});
    EXPECT_EQ(Unit().GetDelay(0, 7), 240);

    // The other slider works as ever: a drag sends once on release.
    recorder->sent.clear();
    PressHandle(right);
    right->SetPosition(48);
    EXPECT_TRUE(Sent().empty());
    QTest::mouseRelease(right, Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_DELAY, {0, 8, 48, 0})});
}

// A mouse hold that cannot end in a release on the slider (the page group
// hidden, the slider disabled, another window active) commits the final
// position once and clears the hold, so later moves store and send again.
TEST_F(DelaysTest, LostMouseReleaseCommitsOnce)
{
    enum class Loss { HiddenGroup, Disabled, OtherWindow };
    for (Loss loss : {Loss::HiddenGroup, Loss::Disabled, Loss::OtherWindow}) {
        SCOPED_TRACE(int(loss));
        Load([](LUnitControl& u) {
            u.SetDelay(1, 1, 0);
            u.SetDelay(1, 2, 0);
        });
        ShowPage("rzbMenuOut2");
        ASSERT_TRUE(Activate());
        auto* s = Control<Slider>("isDelayOut2");
        PressHandle(s);
        ASSERT_TRUE(SliderMouseHeld);
        s->SetPosition(480);
        EXPECT_TRUE(Sent().empty());
        QWidget other;
        switch (loss) {
        case Loss::HiddenGroup:
            Control<QWidget>("rzgParamOut2")->hide();
            break;
        case Loss::Disabled:
            s->setEnabled(false);
            break;
        case Loss::OtherWindow:
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            break;
        }
        EXPECT_FALSE(SliderMouseHeld);
        EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_DELAY, {1, 1, 0xE0, 0x01})});
        EXPECT_EQ(Unit().GetDelay(1, 1), 480);
        s->setEnabled(true);
        Control<QWidget>("rzgParamOut2")->show();
        QTest::mouseRelease(s, Qt::LeftButton);

        // Another delay slider stores and sends at once again.
        recorder->sent.clear();
        Control<Slider>("isDelayOut3")->SetPosition(96);
        EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_DELAY, {1, 2, 96, 0})});
    }
}

TEST_F(DelaysTest, Balance)
{
    struct Case {
        const char* slider;
        const char* box;
        int position;
        const char* text;
        BSTM frame;
    };
    const Case cases[] = {
        {"isBalOut2", "cvdBalOut2", -150, " +050", Frame(QVT_BAL, {1, 1, 150})},
        {"isBalOut2", "cvdBalOut2", -50, " -050", Frame(QVT_BAL, {1, 1, 50})},
        {"isBalOut3", "cvdBalOut3", -200, " +100", Frame(QVT_BAL, {1, 2, 200})},
        {"isBalOut4", "cvdBalOut4", 0, " -100", Frame(QVT_BAL, {1, 3, 0})},
        {"isBalOut4", "cvdBalOut4", -100, " +000", Frame(QVT_BAL, {1, 3, 100})},
        {"isBalOut1", "cvdBalOut1", -120, " +020", Frame(QVT_BAL, {1, 0, 120})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        recorder->sent.clear();
        Control<Slider>(c.slider)->SetPosition(c.position);
        EXPECT_EQ(Control<ValueBox>(c.box)->Text(), QLatin1String(c.text));
        EXPECT_EQ(Sent(), std::vector<BSTM>{c.frame});
    }
    EXPECT_EQ(Unit().GetBalance(1, 1), 50);
    EXPECT_EQ(Unit().GetBalance(1, 3), 100);
}

TEST_F(DelaysTest, EffectSwitchesAndGates)
{
    Main()->ChineseSimplifiedClick(Control<QAction>("English"));
    Load([](LUnitControl& u) {
        u.SetMicEffect(1, 1, 0);
        u.SetMicEffect(1, 2, 0);
        u.SetMicEffect(1, 3, 1);
        u.SetAutoMute(0, 0);
        u.SetAutoMute(1, 0);
    });
    struct Case {
        const char* button;
        bool down;
        const char* caption;
        BSTM frame;
    };
    const Case cases[] = {
        {"rzbBalEffOut3", true, "Eff On", Frame(QVT_MIC_EFFECT, {1, 2, 1})},
        {"rzbBalEffOut2", true, "Eff On", Frame(QVT_MIC_EFFECT, {1, 1, 1})},
        {"rzbBalEffOut4", false, "Eff Off", Frame(QVT_MIC_EFFECT, {1, 3, 0})},
        {"rzbGateInB", true, "ON", Frame(QVT_AUTO_MUTE, {1, 1})},
        {"rzbGateInA", true, "ON", Frame(QVT_AUTO_MUTE, {0, 1})},
        {"rzbGateInA", false, "OFF", Frame(QVT_AUTO_MUTE, {0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        recorder->sent.clear();
        auto* b = Control<BitmapButton>(c.button);
        b->Click();
        EXPECT_EQ(b->Down(), c.down);
        EXPECT_EQ(b->Caption(), QLatin1String(c.caption));
        EXPECT_EQ(Sent(), std::vector<BSTM>{c.frame});
    }
    EXPECT_EQ(Unit().GetMicEffect(1, 2), 1);
    EXPECT_EQ(Unit().GetAutoMute(1), 1);
}

// Entries taken by Enter: an accepted one moves the up-down, shows and
// stores the value; a refused one restores the shown value and stores and
// sends nothing.
TEST_F(DelaysTest, AgcTypedEntry)
{
    struct Case {
        const char* entry;
        int position;   // the up-down afterwards; -20 (unchanged) when refused
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"-12.3", -24, " -12.0dB", true}, {"-12.7", -25, " -12.5dB", true}, {"-0.7", -1, "  -0.5dB", true},
        {"-70", -120, " -60.0dB", true},  {"12dB", 0, "  +0.0dB", true},    {"-10", -20, " -10.0dB", true},
        {"-5.", -20, " -10.0dB", false},  {"5-", -20, " -10.0dB", false},   {"1.-", -20, " -10.0dB", false},
        {".3", -20, " -10.0dB", false},   {"-.3", -20, " -10.0dB", false},  {"--5", -20, " -10.0dB", false},
    };
    ShowPage("rzbMenuOut3");
    auto* ed = Control<ValueBox>("edOut3Agc");
    auto* ud = Control<UpDown>("udOut3Agc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Load([](LUnitControl& u) { u.SetOut3Agc(20); });
        ASSERT_EQ(ud->Position(), -20);
        ASSERT_EQ(ed->Text(), QStringLiteral(" -10.0dB"));
        ed->SetText(QString::fromLatin1(c.entry));
        ed->setCursorPosition(0);
        QTest::keyClick(ed, Qt::Key_Return);
        EXPECT_EQ(ud->Position(), c.position);
        EXPECT_EQ(ed->Text(), QLatin1String(c.text));
        EXPECT_EQ(Unit().GetOut3Agc(), -c.position);
        if (c.accepted) {
            ASSERT_FALSE(Sent().empty());
            for (const BSTM& f : Sent()) {
                EXPECT_EQ(f, Frame(QVT_AGC, {uint8_t(-c.position)}));
            }
        } else {
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(ed->cursorPosition(), ed->Text().size());
        }
    }

    // Leaving the box takes the entry as Enter does; the shown text itself
    // is refused and stores nothing.
    ASSERT_TRUE(Activate());
    Load([](LUnitControl& u) { u.SetOut3Agc(20); });
    ed->setFocus();
    ed->SetText(QStringLiteral("-3"));
    Control<Slider>("isDelayOut3")->setFocus();
    EXPECT_EQ(ud->Position(), -6);
    EXPECT_EQ(ed->Text(), QStringLiteral("  -3.0dB"));
    recorder->sent.clear();
    ed->setFocus();
    Control<Slider>("isDelayOut3")->setFocus();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Unit().GetOut3Agc(), 6);
}

TEST_F(DelaysTest, AgcUpDown)
{
    auto* ud = Control<UpDown>("udOut3Agc");
    auto* ed = Control<ValueBox>("edOut3Agc");
    ud->Step(-1);
    EXPECT_EQ(ed->Text(), QStringLiteral("  -0.5dB"));
    EXPECT_EQ(Unit().GetOut3Agc(), 1);
    EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_AGC, {1})});
    ud->SetPosition(-119);
    recorder->sent.clear();
    ud->Step(-1);
    EXPECT_EQ(ed->Text(), QStringLiteral(" -60.0dB"));
    EXPECT_EQ(Unit().GetOut3Agc(), 120);
    EXPECT_EQ(Sent(), std::vector<BSTM>{Frame(QVT_AGC, {120})});
    recorder->sent.clear();
    ud->Step(-1);
    EXPECT_TRUE(Sent().empty());
}

// The columns that hold dark ink (the text) in an image, as [first, last];
// an empty range when there is none.
std::pair<int, int> InkColumns(const QImage& image, const QRect& area)
{
    int first = area.right() + 1;
    int last = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// The widest AGC texts are drawn whole in the box: as wide as the same text
// drawn freely in the box's font, and clear of the box's edges.
TEST_F(DelaysTest, AgcBoxShowsItsWidestTextsWhole)
{
    auto* ed = Control<ValueBox>("edOut3Agc");
    auto* ud = Control<UpDown>("udOut3Agc");
    Control<BitmapButton>("rzbMenuOut3")->Click();
    for (const int position : {-120, -24, -119}) {
        ud->SetPosition(position);
        const QString text = ed->Text();
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(text, AgcText(position));
        const QImage box = ed->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Inside the box's frame, two pixels wide.
        const auto [first, last] = InkColumns(box, QRect(2, 3, box.width() - 4, box.height() - 6));

        const QFontMetrics metrics(ed->font());
        QImage free(metrics.horizontalAdvance(text) + 20, metrics.height() + 8, QImage::Format_RGB32);
        free.fill(Qt::white);
        QPainter painter(&free);
        painter.setFont(ed->font());
        painter.setPen(Qt::black);
        painter.drawText(10, 4 + metrics.ascent(), text);
        painter.end();
        const auto [freeFirst, freeLast] = InkColumns(free, free.rect());

        ASSERT_LE(first, last) << "no text drawn";
        EXPECT_GT(first, 2) << "the text runs into the left edge";
        EXPECT_LT(last, box.width() - 3) << "the text runs into the right edge";
        EXPECT_GE(last - first, freeLast - freeFirst - 1) << "part of the text is cut off";
    }
    SaveScreenshot(ed->parentWidget(), QStringLiteral("agc_box_widest_text"));
}

} // namespace
