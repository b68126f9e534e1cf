// Level blocks of the channel pages and their twins on the gain page:
// channel levels against their limiters, the limiter step buttons with their
// auto-repeat, output mutes, polarity, FBT, music input selection and the
// music pre-gains.

#include "main/FMain.h"

#include "link/LUnitControl.h"
#include "link/ParamLayout.h"
#include "main/LevelTexts.h"
#include "main/ModelChannel.h"
#include "main/PressLossWatch.h"
#include "main/WindowControls.h"

#include <algorithm>

using namespace LevelTexts;

namespace {

// The four kinds of limiter button, each with its repeat timer.
struct LimitKind {
    const char* button;
    const char* timer;
};
constexpr LimitKind LimitKinds[] = {
    {"rzsLimitAdd", "tmLimitUp"},
    {"rzsLimitSub", "tmLimitDown"},
    {"rzsLimitAddBackup", "tmLimitUpBackup"},
    {"rzsLimitSubBackup", "tmLimitDownBackup"},
};
} // namespace

// ---------------------------------------------------------------------------
// Wiring

// The limiter buttons never keep the focus: a step hands it to the link
// button, and a button that lost the focus while held would swallow the
// click of its release. A held button whose release is lost stops its
// repeat.
void TfmMain::WireLevels()
{
    FLimitWatch.reset(new PressLossWatch([this](QWidget* button) { LimitButtonPressLost(button); }));
    for (const LimitKind& kind : LimitKinds) {
        for (int c : TfmMain::kLimiterChannels) {
            if (auto* b = FindComponent<BitmapButton>(QLatin1String(kind.button) + ChannelSuffix(c))) {
                b->setFocusPolicy(Qt::NoFocus);
                FLimitWatch->Watch(b);
            }
        }
    }
}

void TfmMain::PressLossWatchDeleter::operator()(PressLossWatch* watch) const
{
    delete watch;
}

// ---------------------------------------------------------------------------
// Channel levels

// The level slider of an input may not rise above the input's limiter; a
// move above it puts the slider back onto the limiter (its change event runs
// this handler again for the capped position first).
void TfmMain::isGainInAChange(QObject* Sender)
{
    MirrorGain(Sender, "isGainBackup", true);
}

void TfmMain::isGainBackupInAChange(QObject* Sender)
{
    MirrorGain(Sender, "isGain", false);
}

// Stores the level of a level slider and moves its twin (the same level on
// the other page) to it; the channel-page slider also writes the level text,
// which both pages show.
void TfmMain::MirrorGain(QObject* Sender, const char* twinPrefix, bool writeText)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (slider == nullptr) {
        return;
    }
    const int c = GetTag(slider);
    if (c < 0 || c > 5) {
        return;
    }
    const QString x = ChannelSuffix(c);
    auto* box = FindComponent<ValueBox>("cvdGain" + x);
    auto* twin = FindComponent<Slider>(QLatin1String(twinPrefix) + x);
    auto* twinBox = FindComponent<ValueBox>("cvdGainBackup" + x);
    if (box == nullptr || twin == nullptr || twinBox == nullptr) {
        return;
    }
    StoreLevel(slider, c);
    twin->SetPosition(slider->Position());
    if (writeText) {
        box->SetText(ValueOf(slider).Text(slider->Position()));
    }
    twinBox->SetText(box->Text());
}

// Caps an input level at its limiter and stores the level; nothing while the
// window loads its controls from the model.
void TfmMain::StoreLevel(Slider* slider, int c)
{
    if (FSendSuppressed) {
        return;
    }
    const ControlValue& level = ValueOf(slider);
    if (c < 2) {
        const int limit = FUnit->GetLimit(0, unsigned(c));
        if (limit < level.Value(slider->Position())) {
            slider->SetPosition(level.Position(limit));
        }
    }
    const ModelChannel mc = ModelChannelOf(c);
    FUnit->SetGain(mc.side, mc.channel, uint8_t(level.Value(slider->Position())));
}

void TfmMain::isGainBackupOut5Change(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (slider == nullptr) {
        return;
    }
    auto* box = FindComponent<ValueBox>(QStringLiteral("cvdGainBackupOut5"));
    auto* pageBox = FindComponent<ValueBox>(QStringLiteral("cvdGainOut5"));
    auto* pageSlider = FindComponent<Slider>(QStringLiteral("isGainOut5"));
    if (box == nullptr || pageBox == nullptr || pageSlider == nullptr) {
        return;
    }
    const ControlValue& level = ValueOf(slider);
    const int p = slider->Position();
    box->SetText(QString::asprintf("%d", p));
    pageBox->SetText(QString::number(p));
    const int limit = FUnit->GetLimit(0, 6);
    if (level.Value(p) > limit) {
        slider->SetPosition(level.Position(limit));
        return;
    }
    FUnit->SetEffectGain(uint8_t(level.Value(p)));
    pageSlider->SetPosition(p);
}

// ---------------------------------------------------------------------------
// Limiters

void TfmMain::rzsLimitAddInAClick(QObject* Sender)
{
    StepLimit(Sender, +1);
}

void TfmMain::rzsLimitSubInAClick(QObject* Sender)
{
    StepLimit(Sender, -1);
}

void TfmMain::rzsLimitAddBackupInAClick(QObject* Sender)
{
    StepLimit(Sender, +1);
}

void TfmMain::rzsLimitSubBackupInAClick(QObject* Sender)
{
    StepLimit(Sender, -1);
}

// A click on a limiter button: the focus goes to the link button, and the
// limiter steps.
void TfmMain::StepLimit(QObject* Sender, int step)
{
    if (auto* link = FindComponent<QWidget>(QStringLiteral("rzbMenuLink"))) {
        link->setFocus(Qt::OtherFocusReason);
    }
    StepLimiter(GetTag(Sender), step);
}

// One step of a limiter. The limiter never goes below the channel's level
// as its slider shows it: a step below it snaps back up to the level.
void TfmMain::StepLimiter(int c, int step)
{
    if (c != 0 && c != 1 && c != 6) {
        return;
    }
    const QString x = ChannelSuffix(c);
    auto* ud = FindComponent<UpDown>("udLimit" + x);
    auto* box = FindComponent<ValueBox>("cvdLimit" + x);
    auto* twinBox = FindComponent<ValueBox>("cvdLimitBackup" + x);
    auto* twinUd = FindComponent<UpDown>("udLimitBackup" + x);
    if (ud == nullptr || box == nullptr || twinBox == nullptr || twinUd == nullptr) {
        return;
    }
    const ControlValue& limiter = ValueOf(ud);
    int p = std::clamp(ud->Position() + step, ud->Min(), ud->Max());
    const ModelChannel mc = ModelChannelOf(c);
    const int level = FUnit->AsShown().GetGain(mc.side, mc.channel);
    if (limiter.Value(p) < level) {
        // Held within the range also for a level beyond it (a foreign file).
        p = std::min(limiter.Position(level), ud->Max());
    }
    ud->SetPosition(p);
    twinUd->SetPosition(p);
    // A step at the end of the range keeps the value held.
    const std::size_t limit = c == 0 ? ParamLayout::InALimit : c == 1 ? ParamLayout::InBLimit : ParamLayout::Out5Limit;
    FUnit->SetLimit(mc.side, mc.channel, uint8_t(FUnit->Kept(limit, limiter.Value(p))));
    const QString text = limiter.Text(p);
    box->SetText(text);
    twinBox->SetText(text);
}

void TfmMain::rzsLimitAddInAMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StartLimitRepeat(Sender, "tmLimitUp");
}

void TfmMain::rzsLimitSubInAMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StartLimitRepeat(Sender, "tmLimitDown");
}

void TfmMain::rzsLimitAddBackupInAMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StartLimitRepeat(Sender, "tmLimitUpBackup");
}

void TfmMain::rzsLimitSubBackupInAMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StartLimitRepeat(Sender, "tmLimitDownBackup");
}

void TfmMain::rzsLimitAddInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StopLimitRepeat("tmLimitUp");
}

void TfmMain::rzsLimitSubInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StopLimitRepeat("tmLimitDown");
}

void TfmMain::rzsLimitAddBackupInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StopLimitRepeat("tmLimitUpBackup");
}

void TfmMain::rzsLimitSubBackupInAMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StopLimitRepeat("tmLimitDownBackup");
}

void TfmMain::StartLimitRepeat(QObject* Sender, const char* timer)
{
    FLimitChannel = GetTag(Sender);
    if (auto* t = FindComponent<Timer>(QLatin1String(timer))) {
        t->SetEnabled(true);
    }
}

void TfmMain::StopLimitRepeat(const char* timer)
{
    if (auto* t = FindComponent<Timer>(QLatin1String(timer))) {
        t->SetEnabled(false);
    }
}

void TfmMain::tmLimitUpTimer(QObject*)
{
    RepeatLimitClick(LimitKinds[0].button, LimitKinds[0].timer);
}

void TfmMain::tmLimitDownTimer(QObject*)
{
    RepeatLimitClick(LimitKinds[1].button, LimitKinds[1].timer);
}

void TfmMain::tmLimitUpBackupTimer(QObject*)
{
    RepeatLimitClick(LimitKinds[2].button, LimitKinds[2].timer);
}

void TfmMain::tmLimitDownBackupTimer(QObject*)
{
    RepeatLimitClick(LimitKinds[3].button, LimitKinds[3].timer);
}

// One auto-repeat tick: a click on the held button. A button that can no
// longer be held (hidden with its page, disabled) ends the repeat.
void TfmMain::RepeatLimitClick(const char* button, const char* timer)
{
    auto* t = FindComponent<Timer>(QLatin1String(timer));
    if (t == nullptr || !t->Enabled()) {
        return;
    }
    auto* b = FindComponent<BitmapButton>(QLatin1String(button) + ChannelSuffix(FLimitChannel));
    if (b == nullptr || !b->isVisible() || !b->isEnabled()) {
        StopLimitRepeat(timer);
        return;
    }
    b->Click();
}

// A held limiter button whose release will not come (its page was switched
// away, it was disabled, or the window lost the mouse to another one) stops
// its repeat, so the limiter does not keep stepping and sending.
void TfmMain::LimitButtonPressLost(QWidget* button)
{
    if (GetTag(button) != FLimitChannel) {
        return;
    }
    const QString name = button->objectName();
    for (const LimitKind& kind : LimitKinds) {
        if (name == QLatin1String(kind.button) + ChannelSuffix(FLimitChannel)) {
            StopLimitRepeat(kind.timer);
        }
    }
}

// ---------------------------------------------------------------------------
// Mutes, polarity, FBT

void TfmMain::rzbGainMuteOut1Click(QObject* Sender)
{
    MuteClick(Sender, "rzbGainMuteBackup");
}

void TfmMain::rzbGainMuteBackupOut1Click(QObject* Sender)
{
    MuteClick(Sender, "rzbGainMute");
}

void TfmMain::MuteClick(QObject* Sender, const char* twinPrefix)
{
    auto* button = dynamic_cast<BitmapButton*>(Sender);
    if (button == nullptr) {
        return;
    }
    const int c = GetTag(button);
    if (c < 2 || c > 5) {
        return;
    }
    auto* twin = FindComponent<BitmapButton>(QLatin1String(twinPrefix) + ChannelSuffix(c));
    if (twin == nullptr) {
        return;
    }
    FUnit->SetMute(1, unsigned(c - 2), button->Down() ? 1 : 0);
    twin->SetDown(button->Down());
}

void TfmMain::rzbAllMuteClick(QObject* Sender)
{
    auto* button = dynamic_cast<BitmapButton*>(Sender);
    if (button == nullptr) {
        return;
    }
    FUnit->SetMute(1, 9, button->Down() ? 1 : 0);
}

void TfmMain::rzbInvInAClick(QObject* Sender)
{
    auto* button = dynamic_cast<BitmapButton*>(Sender);
    if (button == nullptr) {
        return;
    }
    const int index = GetTag(button);
    if (index < 0 || index > 2) {
        return;
    }
    button->SetCaption(GetLangText(button->Down() ? QStringLiteral("SID_MIC_INV_ON") : QStringLiteral("SID_MIC_INV_OFF")));
    FUnit->SetPolarity(uint8_t(index), button->Down() ? 1 : 0);
}

void TfmMain::rzbPhaseOut1Click(QObject* Sender)
{
    auto* button = dynamic_cast<BitmapButton*>(Sender);
    if (button == nullptr) {
        return;
    }
    const int c = GetTag(button);
    if (c < 2 || c > 5) {
        return;
    }
    button->SetCaption(GetLangText(button->Down() ? QStringLiteral("SID_OUT1_INV_ON") : QStringLiteral("SID_OUT1_INV_OFF")));
    FUnit->SetPolarity(uint8_t(c + 1), button->Down() ? 1 : 0);
}

void TfmMain::rzbFbtLevel0Click(QObject* Sender)
{
    const int level = GetTag(Sender);
    if (level < 0 || level > 6) {
        return;
    }
    FUnit->SetFbt(uint8_t(level));
}

// ---------------------------------------------------------------------------
// Music input and pre-gains

void TfmMain::rzbIn0Click(QObject* Sender)
{
    SelectMusicInput(Sender, "rzbBackupIn");
}

void TfmMain::rzbBackupIn0Click(QObject* Sender)
{
    SelectMusicInput(Sender, "rzbIn");
}

// The twin on the other page is pressed with sending suppressed: pressing a
// button from code runs no click handler, and the suppression keeps the
// twin's handler from acting in any case.
void TfmMain::SelectMusicInput(QObject* Sender, const char* twinPrefix)
{
    if (FSendSuppressed) {
        return;
    }
    const int k = GetTag(Sender);
    if (k < 0 || k > 4) {
        return;
    }
    auto* twin = FindComponent<BitmapButton>(QLatin1String(twinPrefix) + QString::number(k));
    if (twin == nullptr) {
        return;
    }
    FUnit->SetMusicInput(uint8_t(k));
    FSendSuppressed = true;
    twin->SetDown(true);
    FSendSuppressed = false;
}

void TfmMain::isDvdGainChange(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (slider == nullptr) {
        return;
    }
    const int k = GetTag(slider);
    if (k != 0 && k != 1) {
        return;
    }
    auto* box = FindComponent<ValueBox>(k == 0 ? QStringLiteral("cvdDvdGain") : QStringLiteral("cvdBgmGain"));
    if (box == nullptr) {
        return;
    }
    const ControlValue& gain = ValueOf(slider);
    if (!FSendSuppressed) {
        FUnit->SetPreGain(unsigned(k), uint8_t(gain.Value(slider->Position())));
    }
    box->SetText(gain.Text(slider->Position()));
}
