// The effect output page: what each slider stores and sends, the effect
// level held under the limiter, the delay-type sliders that send once on
// release (also when the release is lost), the echo mode switch with its
// two layouts, the effect templates and the page's reload from the model.

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <array>
#include <cstdlib>

#include "controls/IndexScales.h"
#include "controls/MyPEQHpLp.h"
#include "controls/Plot.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/FMain.h"
#include "RecordingMain.h"
#include "support_MainWindow.h"
#include "widgets/BitmapButton.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"
#include "widgets/UpDown.h"
#include "widgets/ValueBox.h"

namespace {

using namespace std::chrono_literals;

class EffectPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // The slider hold flags are process-wide and outlive any one window; a flag left set by an
        // earlier test would keep the delay sliders holding back their commands.
        SliderKeyHeld = false;
        SliderMouseHeld = false;
        main = new RecordingMain;
        // Global pointer set to the window under test; TearDown deletes the window first and then
        // sets this back to null.
        fmMain = main;
        main->show();
        // Geometry checks such as x() and isVisibleTo need a shown, laid-out window, and so do the
        // mouse presses of the hold tests.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        // Opens the effect output page, whose controls all carry the suffix Out5.
        Get<BitmapButton>("rzbMenuOut5")->Click();
        // Only main is deleted in TearDown; the fixture never deletes unit.
        unit = main->GetUnit();
        // The slider payloads of the tables below are built from this state, so it is stored only
        // after the page is open and the unit has been fetched.
        StoreKnownState();
    }

    // A known echo and limiter state, stored without sending.
    void StoreKnownState()
    {
        // Stored quietly so that the setup itself leaves nothing in the sent list.
        Quietly([this] {
            // 300 ms is stored as the 16-bit word 0x012C, which is why every first-echo payload in
            // the tables starts 0x2C, 0x01.
            unit->SetEchoDelay(300);
            unit->SetEchoRepeat(40);
            unit->SetEchoGain(50);
            unit->SetEchoDouble(20);
            // 261 is 0x0105, the 0x05, 0x01 at the start of the second-echo payloads.
            unit->SetEchoDelay2(261);
            unit->SetEchoRepeat2(30);
            // Mode 1 is the stereo layout, the one EchoModeSwitchLayoutsAndCommands expects after
            // its first reload.
            unit->SetEchoMode(1);
            // A limiter of 100 lies above every effect level the slider table sets (55), so no
            // slider case is clamped.
            unit->SetLimit(0, 6, 100);
        });
    }

    void TearDown() override
    {
        delete main;
        fmMain = nullptr;
        SliderKeyHeld = false;
        SliderMouseHeld = false;
    }

    template <class T>
    T* Get(const char* name) const
    {
        // Looks the control up by its object name.
        auto* c = main->FindComponent<T>(QString::fromLatin1(name));
        if (!c) {
            // The failure names the control first; aborting then stops the run instead of letting
            // a null pointer crash later without saying which control was missing.
            ADD_FAILURE() << "no control " << name;
            std::abort();
        }
        return c;
    }
    Slider* S(const char* name) const { return Get<Slider>(name); }
    QString Text(const char* box) const { return Get<ValueBox>(box)->Text(); }

    // Runs f with sending suppressed and forgets whatever it sent.
    template <class F>
    void Quietly(F f)
    {
        // The list is cleared only after suppression is switched off again, because some commands
        // still go out while sending is suppressed, as the switch to the stereo echo shows.
        main->SetSendSuppressed(1);
        f();
        main->SetSendSuppressed(0);
        main->sent.clear();
    }

    // One byte of the unit's parameter image at the given offset.
    int Byte(int offset) const { return unit->GetParams()[static_cast<std::size_t>(offset)]; }
    // Two bytes, low byte first: offset 124 holding 0x8F, 0x01 gives 0x8F | 0x01 << 8 = 399.
    int Word(int offset) const { return Byte(offset) | Byte(offset + 1) << 8; }
    QString Lang(const char* key) const { return main->GetLangText(QString::fromLatin1(key)); }

    RecordingMain* main = nullptr;
    LUnitControl* unit = nullptr;
};

// Moving each slider of the page, from the echo state of the fixture.
struct SliderCase {
    const char* slider;
    int position;
    const char* box;
    const char* text;
    int offset; // model byte
    bool wide;  // 16 bits, low byte first
    // The command the move must send.
    uint8_t code;
    // For the first echo: delay word low byte first, then repeat, gain and double; for the second
    // echo: its delay word, repeat and mode. Whatever the move does not change comes from
    // StoreKnownState.
    BSTM payload;
};

// Each row is measured from StoreKnownState, so only the moved value differs: isEchoGain at 77
// gives {0x2C, 0x01, 40, 77, 20}, with delay 300, repeat 40 and double 20 left as they are.
// isEchoDelay at 399 = 0x018F gives 0x8F, 0x01. The cut sliders send their index as a word after
// two fixed bytes: 300 becomes 0x2C, 0x01.
const SliderCase kSliderCases[] = {
    {"isEchoGain", 77, "cvdEchoGain", "77", 137, false, QVT_ECHO, {0x2C, 0x01, 40, 77, 20}},
    {"isEchoRepeat", 66, "cvdEchoRepeat", "  66%", 128, false, QVT_ECHO, {0x2C, 0x01, 66, 50, 20}},
    {"isEchoDouble", 5, "cvdEchoDouble", "   5%", 138, false, QVT_ECHO, {0x2C, 0x01, 40, 50, 5}},
    {"isEchoRepeat2", 90, "cvdEchoRepeat2", "  90%", 136, false, QVT_ECHO2, {0x05, 0x01, 90, 1}},
    {"isEchoDelay", 399, "cvdEchoDelay", " 399 ms", 124, true, QVT_ECHO, {0x8F, 0x01, 40, 50, 20}},
    {"isEchoDelay2", 7, "cvdEchoDelay2", "   7 ms", 132, true, QVT_ECHO2, {7, 0, 30, 1}},
    {"isRvbPreDelay", 120, "cvdRvbPreDelay", " 120 ms", 140, false, QVT_RVB_PREDLY, {120}},
    {"isRvbTime", 98, "cvdRvbTime", "980ms", 141, false, QVT_RVB_TIME, {98}},
    {"isRvbGain", 33, "cvdRvbGain", "33", 142, false, QVT_RVB, {33}},
    {"isRvbExciter", 7, "cvdRvbExciter", " 7", 143, false, QVT_RVB_EXCITER, {7}},
    {"isRvbHighCut", 300, "cvdRvbHighCut", "20.16K", 148, true, QVT_LOW_PASS, {1, 4, 0x2C, 0x01, 0}},
    {"isRvbLowCut", 131, "cvdRvbLowCut", "406.1", 152, true, QVT_HIGH_PASS, {1, 4, 131, 0, 0}},
    {"isGainOut5", 55, "cvdGainOut5", "55", 118, false, QVT_EFFECT, {55}},
};

TEST_F(EffectPageTest, EachSliderStoresShowsAndSendsItsCommand)
{
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE(c.slider);
        // Restored for each case because every move writes the model: without it, the isEchoRepeat
        // payload after the isEchoGain case would carry gain 77 instead of 50.
        StoreKnownState();
        S(c.slider)->SetPosition(c.position);
        EXPECT_EQ(Text(c.box), QString::fromLatin1(c.text));
        EXPECT_EQ(c.wide ? Word(c.offset) : Byte(c.offset), c.position);
        ASSERT_FALSE(main->sent.empty());
        // One move may put out more than one frame; every one must be the same framed,
        // non-appended request.
        for (const auto& s : main->sent) {
            EXPECT_EQ(s.frame, RequestFrame(1, c.code, c.payload));
            EXPECT_FALSE(s.append);
            EXPECT_TRUE(s.framed);
        }
    }
}

// With sending suppressed, moves still write the model and the box texts; since no case here
// restores the state, three bytes are spot-checked after all cases.
TEST_F(EffectPageTest, WhileSendingIsSuppressedSlidersStoreAndShowOnly)
{
    main->SetSendSuppressed(1);
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE(c.slider);
        S(c.slider)->SetPosition(c.position);
        EXPECT_EQ(Text(c.box), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(Byte(137), 77);
    EXPECT_EQ(Word(124), 399);
    EXPECT_EQ(Byte(118), 55);
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(EffectPageTest, EffectLevelNeverRisesAboveTheLimiter)
{
    // The limiter drops to 60 without sending, below the effect level of 80 set next.
    Quietly([this] { unit->SetLimit(0, 6, 60); });
    S("isGainOut5")->SetPosition(80);
    // 80 is held at 60 on the effect slider and its backup slider, in both boxes and in model byte
    // 118.
    EXPECT_EQ(S("isGainOut5")->Position(), 60);
    EXPECT_EQ(Text("cvdGainOut5"), QStringLiteral("60"));
    EXPECT_EQ(Text("cvdGainBackupOut5"), QStringLiteral("60"));
    EXPECT_EQ(S("isGainBackupOut5")->Position(), 60);
    EXPECT_EQ(Byte(118), 60);
    const auto effect = main->Of(QVT_EFFECT);
    ASSERT_FALSE(effect.empty());
    EXPECT_EQ(effect.back().frame, RequestFrame(1, QVT_EFFECT, {60}));
    // No effect frame carries the unclamped 80, not even one sent before the clamp.
    for (const auto& s : effect) {
        EXPECT_NE(s.payload, BSTM{80});
    }
}

TEST_F(EffectPageTest, ReloadHoldsTheLevelAtTheLimiterWithoutSending)
{
    // The model holds an effect gain of 90 above a limiter of 60, and the reload has to clamp it
    // to 60 in the sliders and the model.
    Quietly([this] {
        unit->SetLimit(0, 6, 60);
        unit->SetEffectGain(90);
    });
    main->UpdateEffectPage(unit);
    EXPECT_EQ(S("isGainOut5")->Position(), 60);
    EXPECT_EQ(S("isGainBackupOut5")->Position(), 60);
    EXPECT_EQ(Byte(118), 60);
    // The limit box shows 60 right-aligned in five places.
    EXPECT_EQ(Text("cvdLimitOut5"), QStringLiteral("   60"));
    EXPECT_TRUE(main->sent.empty());
    // The reload leaves sending switched on afterwards.
    EXPECT_FALSE(main->IsSendSuppressed());
}

// Delay-type sliders: the model follows the echo delays on every move (the
// pre-delay only on release), and exactly one command goes out, on release.
struct HoldCase {
    const char* slider;
    const char* box;
    int offset;
    // True when the model changes on every move rather than only on release.
    bool modelFollows;
    uint8_t code;
    // The frame for position 250 = 0xFA: the echo delays send it as the word 0xFA, 0x00 along with
    // the fixture's other echo values, the pre-delay as a single byte.
    BSTM payloadOf250;
};
const HoldCase kHoldCases[] = {
    {"isEchoDelay", "cvdEchoDelay", 124, true, QVT_ECHO, {0xFA, 0x00, 40, 50, 20}},
    {"isEchoDelay2", "cvdEchoDelay2", 132, true, QVT_ECHO2, {0xFA, 0x00, 30, 1}},
    {"isRvbPreDelay", "cvdRvbPreDelay", 140, false, QVT_RVB_PREDLY, {250}},
};

TEST_F(EffectPageTest, MouseDragSendsOnceOnRelease)
{
    for (const HoldCase& c : kHoldCases) {
        SCOPED_TRACE(c.slider);
        Slider* s = S(c.slider);
        // Starts at 10 quietly, so that each later position is a real move.
        Quietly([s] { s->SetPosition(10); });
        // The pre-delay at offset 140 is one byte; the two echo delays are words.
        const int before = c.offset == 140 ? Byte(c.offset) : Word(c.offset);
        QTest::mousePress(s, Qt::LeftButton, {}, s->rect().center());
        EXPECT_TRUE(SliderMouseHeld);
        for (int v : {40, 120, 250}) {
            s->SetPosition(v);
            // The box follows every move while the button is down: 40 shows as "  40 ms".
            EXPECT_EQ(Text(c.box), QString::asprintf("%4d ms", v));
            const int model = c.offset == 140 ? Byte(c.offset) : Word(c.offset);
            // The echo delays write each move to the model; the pre-delay keeps its value from
            // before the press until release.
            EXPECT_EQ(model, c.modelFollows ? v : before);
        }
        // Nothing of this slider's command goes out while the button is down.
        EXPECT_TRUE(main->Of(c.code).empty());
        QTest::mouseRelease(s, Qt::LeftButton, {}, s->rect().center());
        EXPECT_FALSE(SliderMouseHeld);
        EXPECT_EQ(s->Position(), 250);
        const auto sent = main->Of(c.code);
        EXPECT_EQ(sent.size(), 1u);
        if (!sent.empty()) {
            EXPECT_EQ(sent.front().frame, RequestFrame(1, c.code, c.payloadOf250));
            EXPECT_FALSE(sent.front().append);
        }
        EXPECT_EQ(c.offset == 140 ? Byte(c.offset) : Word(c.offset), 250);
        // Empties the list so the next case's "nothing sent while held" check starts clean.
        main->sent.clear();
    }
}

TEST_F(EffectPageTest, HeldKeySendsOnceOnRelease)
{
    for (const HoldCase& c : kHoldCases) {
        SCOPED_TRACE(c.slider);
        Slider* s = S(c.slider);
        // From 247, three Up presses with no release step to 250, each while the key counts as
        // held.
        Quietly([s] { s->SetPosition(247); });
        QTest::keyPress(s, Qt::Key_Up);
        QTest::keyPress(s, Qt::Key_Up);
        QTest::keyPress(s, Qt::Key_Up);
        EXPECT_EQ(s->Position(), 250);
        // A held key holds the command back just as the mouse button does.
        EXPECT_TRUE(main->Of(c.code).empty());
        QTest::keyRelease(s, Qt::Key_Up);
        // The release clears the key flag and sends the final 250 once.
        EXPECT_FALSE(SliderKeyHeld);
        const auto sent = main->Of(c.code);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().frame, RequestFrame(1, c.code, c.payloadOf250));
        main->sent.clear();
    }
}

// A release that never comes (the window lost the focus while a key was
// held, or the slider lost the mouse) counts as the release: the flag is
// cleared, the final position goes out once, and every delay-type slider
// sends again afterwards.
TEST_F(EffectPageTest, LostReleaseCommitsOnceAndFreesTheOtherSliders)
{
    struct LostCase {
        const char* slider;
        bool mouse;
    };
    const LostCase cases[] = {{"isEchoDelay", true}, {"isEchoDelay2", false}, {"isRvbPreDelay", true},
                              {"isRvbPreDelay", false}};
    // Each probe moves isEchoDelay to a fresh value (301, 302, ...), so every probe is a real move
    // that has to send.
    int other = 300;
    for (const LostCase& lc : cases) {
        // Dereferenced without a check: every LostCase slider must be one of kHoldCases.
        const HoldCase& c = *std::find_if(std::begin(kHoldCases), std::end(kHoldCases),
                                          [&](const HoldCase& h) { return std::string(h.slider) == lc.slider; });
        SCOPED_TRACE(std::string(lc.slider) + (lc.mouse ? " mouse" : " key"));
        Slider* s = S(c.slider);
        Quietly([s] { s->SetPosition(10); });
        if (lc.mouse) {
            QTest::mousePress(s, Qt::LeftButton, {}, s->rect().center());
            s->SetPosition(250);
            EXPECT_TRUE(main->Of(c.code).empty());
            // Disabling and re-enabling the slider takes the mouse from it without any release
            // event.
            s->setEnabled(false);
            s->setEnabled(true);
        } else {
            // From 249 a single Up press reaches 250.
            Quietly([s] { s->SetPosition(249); });
            QTest::keyPress(s, Qt::Key_Up);
            EXPECT_TRUE(main->Of(c.code).empty());
            // A focus-out for the window losing the focus, delivered while the key is still down.
            QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(s, &lost);
        }
        EXPECT_FALSE(SliderKeyHeld);
        EXPECT_FALSE(SliderMouseHeld);
        const auto sent = main->Of(c.code);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().frame, RequestFrame(1, c.code, c.payloadOf250));

        main->sent.clear();
        // Had the held flag stayed set, this other delay slider would hold back its command too.
        S("isEchoDelay")->SetPosition(++other);
        EXPECT_EQ(main->Of(QVT_ECHO).size(), 1u) << "the other delay sliders send again";
        main->sent.clear();
    }
}

TEST_F(EffectPageTest, EchoModeSwitchLayoutsAndCommands)
{
    // Reloads from the fixture's stereo model so that layout and model agree before the switch.
    main->UpdateEffectPage(unit);
    auto* mode = Get<BitmapButton>("rzbEchoMode");
    // Checks one layout: button state, positions of the first-echo groups, visibility of the
    // second echo, the three captions and mode byte 120 (1 stereo, 0 mono).
    auto expectLayout = [this, mode](bool stereo) {
        EXPECT_EQ(mode->Down(), stereo);
        // In stereo the first-echo groups sit further left, leaving room for the second echo.
        EXPECT_EQ(Get<QWidget>("rzgEchoRepeat")->x(), stereo ? 545 : 595);
        EXPECT_EQ(Get<QWidget>("rzgEchoDelay")->x(), stereo ? 620 : 720);
        EXPECT_EQ(Get<QWidget>("rzgEchoRepeat2")->isVisibleTo(Get<QWidget>("rzgParamOut5")), stereo);
        EXPECT_EQ(Get<QWidget>("rzgEchoDelay2")->isVisibleTo(Get<QWidget>("rzgParamOut5")), stereo);
        EXPECT_EQ(Get<Label>("lbEchoDelay")->Caption(), Lang(stereo ? "SID_OUT5_DELAY_STEREO" : "SID_OUT5_DELAY_MONO"));
        EXPECT_EQ(Get<Label>("lbEchoRepeat")->Caption(),
                  Lang(stereo ? "SID_OUT5_REPEAT_STEREO" : "SID_OUT5_REPEAT_MONO"));
        EXPECT_EQ(mode->Caption(), Lang(stereo ? "SID_OUT5_ECHO_STEREO" : "SID_OUT5_ECHO_MONO"));
        EXPECT_EQ(Byte(120), stereo ? 1 : 0);
    };
    expectLayout(true);
    // The reload itself sends nothing.
    ASSERT_TRUE(main->sent.empty());

    // To mono: the second echo first, the first echo after it, 100 ms apart.
    const auto clicked = std::chrono::steady_clock::now();
    mode->Click();
    expectLayout(false);
    ASSERT_EQ(main->sent.size(), 2u);
    // The second echo goes out first with mode 0, then the first echo with the fixture's values,
    // both appended.
    EXPECT_EQ(main->sent[0].frame, RequestFrame(1, QVT_ECHO2, {0x05, 0x01, 30, 0}));
    EXPECT_EQ(main->sent[1].frame, RequestFrame(1, QVT_ECHO, {0x2C, 0x01, 40, 50, 20}));
    EXPECT_TRUE(main->sent[0].append);
    EXPECT_TRUE(main->sent[1].append);
    EXPECT_GE(main->sent[0].at - clicked, 100ms);
    EXPECT_GE(main->sent[1].at - main->sent[0].at, 100ms);

    // To stereo: the second echo alone, also while sending is suppressed.
    main->sent.clear();
    // The switch to stereo is sent even with sending suppressed, and only the second echo goes
    // out, with mode 1.
    main->SetSendSuppressed(1);
    mode->Click();
    main->SetSendSuppressed(0);
    expectLayout(true);
    ASSERT_EQ(main->sent.size(), 1u);
    EXPECT_EQ(main->sent[0].frame, RequestFrame(1, QVT_ECHO2, {0x05, 0x01, 30, 1}));
    EXPECT_TRUE(main->sent[0].append);

    // A reload from a mono model hides the second echo again.
    Quietly([this] { unit->SetEchoMode(0); });
    main->UpdateEffectPage(unit);
    expectLayout(false);
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(EffectPageTest, ReverbTimeAndCutTexts)
{
    // Reverb time texts by slider position: 98 still reads "980ms", 99 already "1.00s".
    const std::pair<int, const char*> times[] = {{0, "0.1ms"}, {1, "0.4ms"},   {2, "0.9ms"},  {3, "1ms"},
                                                 {98, "980ms"}, {99, "1.00s"}, {199, "4.00s"}};
    for (const auto& [p, text] : times) {
        EXPECT_EQ(TfmMain::ReverbTimeText(p), QString::fromLatin1(text)) << p;
    }
    struct Cut {
        int index;
        const char* handler;
        const char* refresh;
    };
    // The handler's text and the refresh text differ only below 1 kHz, where the refresh adds a
    // leading blank: 131 gives "406.1" against " 406.1", while 200 gives "2.00K" either way.
    const Cut cuts[] = {{0, "19.7", " 19.7"}, {131, "406.1", " 406.1"}, {200, "2.00K", "2.00K"}, {300, "20.16K", "20.16K"}};
    for (const Cut& c : cuts) {
        EXPECT_EQ(TfmMain::ReverbCutText(c.index, false), QString::fromLatin1(c.handler)) << c.index;
        EXPECT_EQ(TfmMain::ReverbCutText(c.index, true), QString::fromLatin1(c.refresh)) << c.index;
    }

    // On the page: the handler writes the low cut without a blank, the
    // reload of the same value with one.
    S("isRvbLowCut")->SetPosition(131);
    EXPECT_EQ(Text("cvdRvbLowCut"), QStringLiteral("406.1"));
    main->UpdateEffectPage(unit);
    EXPECT_EQ(Text("cvdRvbLowCut"), QStringLiteral(" 406.1"));
    // The top of the time range, 199, reads "4.00s" when written by the handler.
    S("isRvbTime")->SetPosition(199);
    EXPECT_EQ(Text("cvdRvbTime"), QStringLiteral("4.00s"));
}

TEST_F(EffectPageTest, TemplateReloadsThePageAndEchoCommandsCarryItsValues)
{
    // Another band selected beforehand on the effect page and on a channel page.
    Get<BitmapButton>("rzbEq4Out5")->Click();
    Get<BitmapButton>("rzbEq3Out2")->Click();
    main->sent.clear();
    // Loads the template the page then shows; every one of the 17 frames it sends is appended.
    auto* effect4 = Get<QAction>("Effect4");
    effect4->trigger();
    ASSERT_EQ(main->sent.size(), 17u);
    for (const auto& s : main->sent) {
        EXPECT_TRUE(s.append);
    }
    // The page shows template 3 (mono echo, inverted echo polarity).
    EXPECT_EQ(S("isEchoDelay")->Position(), 190);
    EXPECT_EQ(S("isEchoRepeat")->Position(), 50);
    EXPECT_EQ(S("isEchoGain")->Position(), 55);
    EXPECT_EQ(S("isEchoDouble")->Position(), 10);
    EXPECT_EQ(S("isEchoDelay2")->Position(), 189);
    EXPECT_EQ(S("isEchoRepeat2")->Position(), 56);
    EXPECT_FALSE(Get<BitmapButton>("rzbEchoMode")->Down());
    EXPECT_FALSE(Get<QWidget>("rzgEchoDelay2")->isVisibleTo(Get<QWidget>("rzgParamOut5")));
    EXPECT_TRUE(Get<BitmapButton>("rzbInvEcho")->Down());
    EXPECT_EQ(Get<BitmapButton>("rzbInvEcho")->Caption(), Lang("SID_MIC_INV_ON"));
    EXPECT_FALSE(Get<BitmapButton>("rzbInvRvb")->Down());
    EXPECT_EQ(Get<BitmapButton>("rzbInvRvb")->Caption(), Lang("SID_MIC_INV_OFF"));
    EXPECT_EQ(S("isRvbGain")->Position(), 20);
    EXPECT_EQ(S("isRvbPreDelay")->Position(), 140);
    EXPECT_EQ(S("isRvbTime")->Position(), 93);
    EXPECT_EQ(S("isRvbExciter")->Position(), 30);
    EXPECT_EQ(S("isRvbHighCut")->Position(), 278);
    EXPECT_EQ(S("isRvbLowCut")->Position(), 110);
    EXPECT_EQ(S("isGainOut5")->Position(), 50);
    EXPECT_EQ(S("isGainBackupOut5")->Position(), 50);
    // The template's limiter of 100 lies above its effect level of 50, so the level is not
    // clamped.
    EXPECT_EQ(Get<UpDown>("udLimitOut5")->Position(), 100);
    EXPECT_EQ(Text("cvdLimitOut5"), QStringLiteral("  100"));
    EXPECT_EQ(Text("cvdLimitBackupOut5"), QStringLiteral("  100"));
    EXPECT_FALSE(main->IsSendSuppressed());

    // The band table shows the template's bands, all active, and the curves
    // of the page and of the gain page follow them.
    auto* table = Get<TMyPEQHpLp>("peqPeqOut5");
    struct Band {
        double hz;
        double q;
        double gain;
        int type;
    };
    const Band bands[] = {{54.4, 0.71, 0, 3}, {203.1, 0.56, 1.5, 0}, {1000, 0.4, 0, 0}, {2700, 0.71, 0, 0}, {9850, 0.71, 0, 4}};
    for (int r = 0; r < 5; ++r) {
        // Frequencies within 0.2 % and Q within 0.006 of the template's values; gains must match
        // exactly.
        EXPECT_NEAR(table->GetFreqValue(r), bands[r].hz, bands[r].hz * 0.002) << r;
        EXPECT_NEAR(table->GetQValue(r), bands[r].q, 0.006) << r;
        EXPECT_DOUBLE_EQ(table->GetGainValue(r), bands[r].gain) << r;
        EXPECT_EQ(table->GetTypeValue(r), bands[r].type) << r;
        EXPECT_FALSE(table->GetBypassValue(r)) << r;
    }
    // Plot 6 is the effect page's curve and plot 9 the gain page's; both carry the same summed
    // response.
    const auto& sum = main->GetPlot(6)->Filter(PlotSlotSum)->Response();
    EXPECT_LT(sum[0], -20.0) << "the low cut of band 1";
    EXPECT_LT(sum[ResponsePoints - 1], -20.0) << "the high cut of band 5";
    EXPECT_EQ(main->GetPlot(9)->Filter(0)->Response(), sum);
    // The band table's values are in the band slots of the curve.
    EXPECT_NEAR(main->GetPlot(6)->Filter(1)->Gain(), 1.5, 1e-9);
    EXPECT_NEAR(main->GetPlot(6)->Filter(1)->Freq(), table->GetFreqValue(1), 1e-9);

    // Band 1 is selected again on every page, and the effect page's sliders
    // show the template's band 1.
    for (int c = 0; c < 7; ++c) {
        const QString x = TfmMain::ChannelSuffix(c);
        EXPECT_EQ(main->FindComponent<TMyPEQHpLp>("peqPeq" + x)->GetNowIndex(), 0) << c;
        EXPECT_TRUE(main->FindComponent<BitmapButton>("rzbEq1" + x)->Down()) << c;
    }
    EXPECT_FALSE(Get<BitmapButton>("rzbEq4Out5")->Down());
    EXPECT_FALSE(Get<BitmapButton>("rzbEq3Out2")->Down());
    // Band 1's frequency turned back into a slider index.
    EXPECT_EQ(S("isEqFreqOut5")->Position(), FreqToIndex(table->GetFreqValue(0)));
    EXPECT_TRUE(S("isEqFreqOut5")->isEnabled());
    // Position 24 is the middle of the gain scale, 0 dB.
    EXPECT_EQ(S("isEqGainOut5")->Position(), 24);

    main->sent.clear();
    S("isEchoGain")->SetPosition(60);
    ASSERT_EQ(main->sent.size(), 1u);
    // The echo frame carries the template's other echo values: delay 190 = 0xBE, 0x00, repeat 50 =
    // 0x32, then the new gain 60 and double 10 = 0x0A.
    EXPECT_EQ(main->sent[0].frame, RequestFrame(1, QVT_ECHO, {0xBE, 0x00, 0x32, 60, 0x0A}));

    // The stereo template shows the stereo layout.
    Get<QAction>("Effect2")->trigger();
    EXPECT_TRUE(Get<BitmapButton>("rzbEchoMode")->Down());
    EXPECT_EQ(Get<QWidget>("rzgEchoDelay")->x(), 620);
}

TEST_F(EffectPageTest, SendersThatNameNothingChangeNothing)
{
    // A copy of the model bytes, to compare after the stray calls.
    const auto before = std::vector<uint8_t>(unit->GetParams().begin(), unit->GetParams().end());
    // A slider that belongs to no page.
    Slider stray(nullptr);
    stray.SetRange(0, 250);
    stray.SetPosition(99);
    // Tags that name none of the page's controls.
    for (int tag : {3, 6, -1}) {
        SetTag(&stray, tag);
        main->isRvbPreDelayChange(&stray);
    }
    QAction noTemplate(nullptr);
    SetTag(&noTemplate, 5);
    // An action whose tag names no template, then a sender that is not an action at all.
    main->Effect1Click(&noTemplate);
    main->Effect1Click(&stray);
    const auto after = std::vector<uint8_t>(unit->GetParams().begin(), unit->GetParams().end());
    EXPECT_EQ(before, after);
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(EffectPageTest, ScreenshotsInChineseAndEnglish)
{
    // The window starts in Chinese; the stereo template gives the stereo layout for the first
    // shot.
    Get<QAction>("Effect2")->trigger();
    // Lets pending layout and paint events run before captions are read and the screen is grabbed.
    QCoreApplication::processEvents();
    const QString echo = Get<Label>("lbEchoGain")->Caption();
    ASSERT_FALSE(echo.isEmpty());
    // A first character above U+2E80 counts as Chinese.
    EXPECT_GT(echo.at(0).unicode(), 0x2E80) << "Chinese caption";
    EXPECT_FALSE(SaveScreenshot(main, QStringLiteral("effect_page_stereo_zh")).isEmpty());

    // English next, with the mono template for the second shot.
    Get<QAction>("English")->trigger();
    Get<QAction>("Effect4")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Get<Label>("lbEchoGain")->Caption(), Lang("SID_OUT5_ECHO"));
    EXPECT_FALSE(SaveScreenshot(main, QStringLiteral("effect_page_mono_en")).isEmpty());
}

} // namespace
