// Output delays, balance, effect switches, the Out3 AGC and the noise gates
// of the channel pages.
//
// The delay sliders show their time and distance on every move but store and
// send only when the key or mouse button that moves them is released, so a
// drag sends one command instead of hundreds over the slow serial line.

#include "main/FMain.h"

#include "link/LUnitControl.h"
#include "link/ParamLayout.h"
#include "main/LevelTexts.h"
#include "main/PressLossWatch.h"
#include "main/WindowControls.h"

#include <QPointer>

#include <algorithm>

using namespace LevelTexts;

namespace {

// The delay-type slider that set each hold flag, so that a slider that loses
// the focus or the mouse clears only a hold of its own.
QPointer<QObject> KeyHolder;
QPointer<QObject> MouseHolder;

bool DelayHeld()
{
    return SliderKeyHeld || SliderMouseHeld;
}

// The six delay sliders: the left and right delays of Out1 and Out4, and
// the delays of Out2 and Out3.
constexpr const char* kDelaySliders[] = {"isLDelayOut1", "isRDelayOut1", "isLDelayOut4", "isRDelayOut4",
                                         "isDelayOut2",  "isDelayOut3"};

} // namespace

// ---------------------------------------------------------------------------
// Wiring

// A delay slider that loses the focus or the mouse before the release of
// its key or button ends its hold and commits its position once.
void TfmMain::WireDelays()
{
    FDelayWatch.reset(new PressLossWatch([this](QWidget* slider) { DelaySliderPressLost(slider); }));
    for (const char* name : kDelaySliders) {
        if (auto* s = FindComponent<Slider>(QLatin1String(name))) {
            s->OnExit = [this](QObject* sender) { isLDelayOut1Exit(sender); };
            s->OnCaptureLost = [this](QObject* sender) { isLDelayOut1CaptureLost(sender); };
            FDelayWatch->Watch(s);
        }
    }
}

// ---------------------------------------------------------------------------
// Delays

void TfmMain::isLDelayOut1Change(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (slider == nullptr) {
        return;
    }
    const int t = GetTag(slider);
    if (t < 0 || t > 3) {
        return;
    }
    const QString side = (t == 0 || t == 2) ? QStringLiteral("L") : QStringLiteral("R");
    const QString out = t < 2 ? QStringLiteral("Out1") : QStringLiteral("Out4");
    static constexpr uint16_t kDelays[] = {ParamLayout::Out1DelayL, ParamLayout::Out1DelayR, ParamLayout::Out4DelayL,
                                           ParamLayout::Out4DelayR};
    ShowDelay(*slider, side, out, 0, unsigned(t + 7), kDelays[t]);
}

void TfmMain::isDelayOut2Change(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (slider == nullptr) {
        return;
    }
    const int c = GetTag(slider);
    if (c != 3 && c != 4) {
        return;
    }
    ShowDelay(*slider, QString(), ChannelSuffix(c), 1, unsigned(c - 2),
              c == 3 ? ParamLayout::Out2Delay : ParamLayout::Out3Delay);
}

// The slider's time and distance boxes ("cvd" + side + "Delay" + output,
// and "Meter") show its position, and the model stores it, which sends it,
// unless a delay slider is held. A release or a lost hold without a move
// sends the delay as the model holds it (record field `field`).
void TfmMain::ShowDelay(const Slider& slider, const QString& side, const QString& output, unsigned modelSide,
                        unsigned channel, std::size_t field)
{
    auto* timeBox = FindComponent<ValueBox>("cvd" + side + "Delay" + output);
    auto* distanceBox = FindComponent<ValueBox>("cvd" + side + "Meter" + output);
    if (timeBox == nullptr || distanceBox == nullptr) {
        return;
    }
    const ControlValue& delay = ValueOf(&slider);
    const int p = slider.Position();
    timeBox->SetText(delay.Text(p));
    distanceBox->SetText(DelayDistanceText(delay.Value(p)));
    if (!DelayHeld()) {
        FUnit->SetDelay(modelSide, channel, FUnit->Kept(field, delay.Value(p)));
    }
}

// One set of hold handlers serves the six delay sliders: a press holds, and
// a release, or a hold lost with the focus or the mouse, runs the slider's
// own change handler once more, which stores and sends the final position.

void TfmMain::isLDelayOut1KeyDown(QObject* Sender, int&, Qt::KeyboardModifiers)
{
    HoldDelaySlider(Sender, true);
}

void TfmMain::isLDelayOut1KeyUp(QObject* Sender, int&, Qt::KeyboardModifiers)
{
    ReleaseDelaySlider(Sender, true);
    RunDelayChange(Sender);
}

void TfmMain::isLDelayOut1MouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    HoldDelaySlider(Sender, false);
}

void TfmMain::isLDelayOut1MouseUp(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    ReleaseDelaySlider(Sender, false);
    RunDelayChange(Sender);
}

void TfmMain::isLDelayOut1Exit(QObject* Sender)
{
    if (LoseDelaySliderHold(Sender, true)) {
        RunDelayChange(Sender);
    }
}

void TfmMain::isLDelayOut1CaptureLost(QObject* Sender)
{
    if (LoseDelaySliderHold(Sender, false)) {
        RunDelayChange(Sender);
    }
}

void TfmMain::RunDelayChange(QObject* slider)
{
    auto* s = dynamic_cast<Slider*>(slider);
    if (s != nullptr && s->OnChange) {
        s->OnChange(s);
    }
}

void TfmMain::HoldDelaySlider(QObject* slider, bool key)
{
    if (key) {
        SliderKeyHeld = true;
        KeyHolder = slider;
    } else {
        SliderMouseHeld = true;
        MouseHolder = slider;
    }
}

// A release ends the hold whichever delay slider it lands on.
void TfmMain::ReleaseDelaySlider(QObject*, bool key)
{
    if (key) {
        SliderKeyHeld = false;
        KeyHolder = nullptr;
    } else {
        SliderMouseHeld = false;
        MouseHolder = nullptr;
    }
}

// A slider that loses the focus (for a key hold) or the mouse (for a mouse
// hold) will not see the release: its hold ends here, and the caller stores
// and sends its final position once. Without this, a lost release would keep
// every delay-type slider from storing or sending for good.
bool TfmMain::LoseDelaySliderHold(QObject* slider, bool key)
{
    bool& held = key ? SliderKeyHeld : SliderMouseHeld;
    QPointer<QObject>& holder = key ? KeyHolder : MouseHolder;
    if (!held || holder != slider) {
        return false;
    }
    held = false;
    holder = nullptr;
    return true;
}

// A held delay slider that is hidden with its page, disabled, or left by
// the window before its release ends its holds and commits its position once.
void TfmMain::DelaySliderPressLost(QWidget* widget)
{
    const bool keyLost = LoseDelaySliderHold(widget, true);
    const bool mouseLost = LoseDelaySliderHold(widget, false);
    if (keyLost || mouseLost) {
        RunDelayChange(widget);
    }
}

// ---------------------------------------------------------------------------
// Balance, effect switches, noise gates

void TfmMain::isBalOut1Change(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (slider == nullptr) {
        return;
    }
    const int c = GetTag(slider);
    if (c < 2 || c > 5) {
        return;
    }
    auto* box = FindComponent<ValueBox>("cvdBal" + ChannelSuffix(c));
    if (box == nullptr) {
        return;
    }
    const ControlValue& balance = ValueOf(slider);
    box->SetText(balance.Text(slider->Position()));
    if (!FSendSuppressed) {
        FUnit->SetBalance(1, unsigned(c - 2), uint8_t(balance.Value(slider->Position())));
    }
}

void TfmMain::rzbBalEffOut2Click(QObject* Sender)
{
    auto* button = dynamic_cast<BitmapButton*>(Sender);
    if (button == nullptr) {
        return;
    }
    const int c = GetTag(button);
    if (c < 3 || c > 5) {
        return;
    }
    button->SetCaption(
        GetLangText(button->Down() ? QStringLiteral("SID_OUT2_BAL_EFF_ON") : QStringLiteral("SID_OUT2_BAL_EFF_OFF")));
    FUnit->SetMicEffect(1, unsigned(c - 2), button->Down() ? 1 : 0);
}

void TfmMain::rzbGateInAClick(QObject* Sender)
{
    auto* button = dynamic_cast<BitmapButton*>(Sender);
    if (button == nullptr) {
        return;
    }
    const int k = GetTag(button);
    if (k != 0 && k != 1) {
        return;
    }
    button->SetCaption(GetLangText(button->Down() ? QStringLiteral("SID_MUSIC_BBE_ON") : QStringLiteral("SID_MUSIC_BBE_OFF")));
    FUnit->SetAutoMute(unsigned(k), button->Down() ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Out3 AGC

void TfmMain::udOut3AgcChangingEx(QObject* Sender, bool& AllowChange, int NewValue, int)
{
    AllowChange = true;
    auto* ud = dynamic_cast<UpDown*>(Sender);
    auto* ed = FindComponent<ValueBox>(QStringLiteral("edOut3Agc"));
    if (ud == nullptr || ed == nullptr) {
        return;
    }
    const ControlValue& agc = ValueOf(ud);
    const int v = std::clamp(NewValue, ud->Min(), ud->Max());
    FUnit->SetOut3Agc(uint8_t(FUnit->Kept(ParamLayout::Out3Agc, agc.Value(v))));
    ed->SetText(agc.Text(v));
}

// Leaving the box takes what the user typed into it; leaving a box that was
// only passed through confirms nothing.
void TfmMain::edOut3AgcExit(QObject*)
{
    auto* ed = FindComponent<ValueBox>(QStringLiteral("edOut3Agc"));
    ApplyAgcEntry(ed != nullptr && ed->isModified());
}

void TfmMain::edOut3AgcKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        ApplyAgcEntry(true);
    }
}

// Takes the typed AGC entry, or restores the shown value when the entry is
// refused; a refused entry stores and sends nothing. An entry the user
// confirmed goes out as the box shows it, also where the processor holds a
// value beyond the end the box shows; one that was not confirmed and leaves
// the shown value as it was keeps the value held.
void TfmMain::ApplyAgcEntry(bool confirmed)
{
    auto* ud = FindComponent<UpDown>(QStringLiteral("udOut3Agc"));
    auto* ed = FindComponent<ValueBox>(QStringLiteral("edOut3Agc"));
    if (ud == nullptr || ed == nullptr) {
        return;
    }
    ed->setModified(false);
    const ControlValue& agc = ValueOf(ud);
    const std::optional<int> position = ParseAgcEntry(ed->Text());
    if (!position) {
        ed->SetText(agc.Text(ud->Position()));
        ed->MoveCaretToEnd();
        return;
    }
    ud->SetPosition(*position);
    ed->SetText(agc.Text(ud->Position()));
    const int shown = agc.Value(ud->Position());
    FUnit->SetOut3Agc(uint8_t(confirmed ? shown : FUnit->Kept(ParamLayout::Out3Agc, shown)));
}
