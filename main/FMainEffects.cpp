// The effect output page (Out5): echo and reverb sliders, the effect level
// held under the Out5 limiter, the echo mode switch with its two layouts,
// the delay-type sliders that send only on release, the effect templates,
// and the page's reload from the model.

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "controls/IndexScales.h"
#include "controls/LMyFFTDraw.h"
#include "controls/MyPEQHpLp.h"
#include "controls/Plot.h"
#include "link/CM_QVT.h"
#include "link/LUnitControl.h"
#include "main/FMain.h"
#include "main/WindowControls.h"
#include "resources/OwnTexts.h"
#include "widgets/BitmapButton.h"
#include "widgets/Slider.h"
#include "widgets/ValueBox.h"

namespace {

// Layout of the echo row: the first echo's repeat and delay move right when
// the second echo's groups are hidden.
struct EchoPlace {
    const char* group;
    int stereoLeft;
    // The group's x position in the stereo layout; monoLeft is its x in the mono layout. For
    // example, rzgEchoRepeat sits at 545 in stereo and moves to 595 in mono.
    int monoLeft;
    // Marks a group that ApplyEchoLayout shows in stereo and hides in mono; the layout moves the
    // first echo's groups and only hides these.
    bool secondEcho;
};
// The second echo's groups have the same left in both layouts, so for them only visibility
// changes.
constexpr EchoPlace kEchoPlaces[] = {
    {"rzgEchoRepeat", 545, 595, false},
    {"rzgEchoDelay", 620, 720, false},
    {"rzgEchoRepeat2", 696, 696, true},
    {"rzgEchoDelay2", 771, 771, true},
};

// The window channel of Out5. It is used for the limiter lookup, the page naming and the curve
// redraw.
constexpr int kEffectChannel = 6;
// The number of band rows that UpdateEffectPage reads from the model into the Out5 band table.
constexpr int kEffectBands = 5;

// The mono switch gives the processor time between its two echo commands.
void Pause100ms()
{
    // This blocks the calling thread for the whole 100 ms, so the window handles no events
    // meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

QString PercentText(int p)
{
    // The position is padded to four characters, so 50 becomes "  50%".
    return QString::asprintf("%4d", p) + QLatin1Char('%');
}

QString MsText(int p)
{
    // For example, 120 becomes " 120 ms".
    return QString::asprintf("%4d", p) + QStringLiteral(" ms");
}

// Reports the loss of the keyboard focus for any reason, also when the whole
// window loses it, which the slider's own exit event leaves out.
class FocusLossWatcher : public QObject {
public:
    // The slider is the watcher's parent, so the watcher is deleted with the slider; it needs no
    // other owner.
    FocusLossWatcher(Slider* slider, std::function<void(Slider*)> lost)
        : QObject(slider)
        , FSlider(slider)
        , FLost(std::move(lost))
    {
        slider->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Runs before the slider's own handler, which forgets the held key.
        if (watched == FSlider && event->type() == QEvent::FocusOut && FSlider->KeyHeld()) {
            FLost(FSlider);
        }
        // Always returns false, so the focus event still reaches the slider and its own handler.
        return false;
    }

private:
    Slider* FSlider;
    std::function<void(Slider*)> FLost;
};

} // namespace

// Shows a tenth of the square of position+1 as a time. For example, position 2 gives a=3 and
// t=0.9, shown as "0.9ms"; position 9 gives "10ms"; position 99 gives t=1000, shown as "1.00s".
QString TfmMain::ReverbTimeText(int position)
{
    const int a = position + 1;
    const float t = static_cast<float>(a * a * 0.1);
    if (t < 1) {
        // t is below 1 only while a*a is 9 or less, so a*a is a single digit and "0.%d" prints
        // exactly a tenth.
        return QString::asprintf("0.%dms", a * a);
    }
    if (t < 1000) {
        return QString::asprintf("%dms", static_cast<int>(t));
    }
    return QString::asprintf("%1.2fs", t * 0.001);
}

// Frequencies from 1000 Hz upward are shown in kHz with two decimals, so 2500 becomes "2.50K";
// lower ones are shown with one decimal.
QString TfmMain::ReverbCutText(int index, bool refresh)
{
    const float f = IndexToFreq(index);
    if (f >= 1000) {
        return QString::asprintf("%4.2f", f * 0.001) + QLatin1Char('K');
    }
    // The refresh form adds one leading space. UpdateEffectControls uses it, and the change
    // handlers use the plain form.
    return QString::asprintf(refresh ? " %4.1f" : "%4.1f", static_cast<double>(f));
}

void TfmMain::SetEffectFaderTexts()
{
    const auto plain = [](int p) { return QString::asprintf("%2d", p); };
    const auto cut = [](int p) { return ReverbCutText(p, false); };
    // Pairs each effect fader with the function that turns its position into the text it shows.
    const std::pair<const char*, Slider::TextAt> faders[] = {
        {"isEchoGain", plain},         {"isEchoRepeat", PercentText},  {"isEchoRepeat2", PercentText},
        {"isEchoDouble", PercentText}, {"isEchoDelay", MsText},        {"isEchoDelay2", MsText},
        {"isRvbPreDelay", MsText},     {"isRvbTime", ReverbTimeText},  {"isRvbExciter", plain},
        {"isRvbGain", plain},          {"isRvbLowCut", cut},           {"isRvbHighCut", cut},
        {"isGainOut5", [](int p) { return QString::number(p); }},
        {"isGainBackupOut5", [](int p) { return QString::number(p); }},
    };
    for (const auto& [name, text] : faders) {
        // A fader that is not on the window is skipped.
        if (auto* slider = FindComponent<Slider>(QString::fromLatin1(name))) {
            slider->SetTextAt(text);
        }
    }
}

// ---- Echo ----

// Both echo commands are built from the model's echo block as it stands.
void TfmMain::SendEcho(bool second, bool append)
{
    TEchoBlock echo;
    // Copies sizeof(TEchoBlock) bytes of the model's parameter array, starting at
    // ParamLayout::EchoMode. This only holds if the block's fields are laid out like those bytes.
    std::memcpy(&echo, FUnit->GetParams().data() + ParamLayout::EchoMode, sizeof echo);
    const uint8_t address = GetDeviceAddress();
    if (second) {
        // Both commands pass the caller's append flag through to SendCommand.
        SendCommand(CM_QVT_ECHO2(address, echo), append, true);
    } else {
        SendCommand(CM_QVT_ECHO(address, echo), append, true);
    }
}

// The slider's Tag picks the echo field. Tag 0 is repeat, 1 is double, 2 is gain and 3 is the
// second repeat. Only tag 3 sends the second echo command; an unknown Tag returns before any text
// is written or anything is sent.
void TfmMain::isEchoGainChange(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (!slider) {
        return;
    }
    const int p = slider->Position();
    // v is the value stored in the model, and p is the position shown in the box.
    const int v = ValueOf(slider).Value(p);
    const int tag = GetTag(slider);
    const char* box = nullptr;
    switch (tag) {
    case 0:
        FUnit->SetEchoRepeat(static_cast<uint8_t>(v));
        box = "cvdEchoRepeat";
        break;
    case 1:
        FUnit->SetEchoDouble(static_cast<uint8_t>(v));
        box = "cvdEchoDouble";
        break;
    case 2:
        FUnit->SetEchoGain(static_cast<uint8_t>(v));
        box = "cvdEchoGain";
        break;
    case 3:
        FUnit->SetEchoRepeat2(static_cast<uint8_t>(v));
        box = "cvdEchoRepeat2";
        break;
    default:
        return;
    }
    // This v is the box pointer; it shadows the value v above.
    if (auto* v = FindComponent<ValueBox>(QString::fromLatin1(box))) {
        // The gain shows its bare position in two digits, while the other three show their
        // position as a percentage.
        v->SetText(tag == 2 ? QString::asprintf("%2d", p) : PercentText(p));
    }
    // The model is updated even while sending is suppressed; only the command is skipped.
    if (FSendSuppressed) {
        return;
    }
    SendEcho(tag == 3, false);
}

// Tag 0 is the first delay; any other Tag is the second.
void TfmMain::isEchoDelayChange(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (!slider) {
        return;
    }
    const int p = slider->Position();
    const int v = ValueOf(slider).Value(p);
    const bool second = GetTag(slider) != 0;
    // A release without a move keeps the delay held.
    if (second) {
        FUnit->SetEchoDelay2(FUnit->Kept(ParamLayout::EchoDelay2, v));
    } else {
        FUnit->SetEchoDelay(FUnit->Kept(ParamLayout::EchoDelay, v));
    }
    if (auto* v = FindComponent<ValueBox>(second ? QStringLiteral("cvdEchoDelay2") : QStringLiteral("cvdEchoDelay"))) {
        v->SetText(MsText(p));
    }
    // While a key or the mouse holds a delay slider, each move updates the model and the text but
    // sends nothing. The KeyUp and MouseUp handlers clear their flag and call this again, so the
    // release sends once.
    if (FSendSuppressed || SliderKeyHeld || SliderMouseHeld) {
        return;
    }
    SendEcho(second, false);
}

void TfmMain::isEchoDelayKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    // This flag is shared with the reverb pre-delay slider, so holding either one holds back both.
    SliderKeyHeld = true;
}

void TfmMain::isEchoDelayKeyUp(QObject* Sender, int&, Qt::KeyboardModifiers)
{
    // The flag is cleared before the call so that the call can send.
    SliderKeyHeld = false;
    isEchoDelayChange(Sender);
}

void TfmMain::isEchoDelayMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    SliderMouseHeld = true;
}

void TfmMain::isEchoDelayMouseUp(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    SliderMouseHeld = false;
    isEchoDelayChange(Sender);
}

void TfmMain::ApplyEchoLayout(bool stereo)
{
    // A group missing from the window is skipped, and the other groups are still placed.
    for (const EchoPlace& place : kEchoPlaces) {
        auto* group = FindComponent<QWidget>(QString::fromLatin1(place.group));
        if (!group) {
            continue;
        }
        // Only the x position changes; each group keeps its y.
        group->move(stereo ? place.stereoLeft : place.monoLeft, group->y());
        if (place.secondEcho) {
            group->setVisible(stereo);
        }
    }
    ApplyCaption("lbEchoDelay", stereo ? "SID_OUT5_DELAY_STEREO" : "SID_OUT5_DELAY_MONO");
    ApplyCaption("lbEchoRepeat", stereo ? "SID_OUT5_REPEAT_STEREO" : "SID_OUT5_REPEAT_MONO");
    ApplyCaption("rzbEchoMode", stereo ? "SID_OUT5_ECHO_STEREO" : "SID_OUT5_ECHO_MONO");
    // The echo sliders' names follow their captions.
    NameChannelPage(kEffectChannel);
}

void TfmMain::rzbEchoModeClick(QObject*)
{
    // Reads the button's state after the click has toggled it.
    const bool stereo = IsDown(FindComponent(QStringLiteral("rzbEchoMode")));
    // The model is updated first because SendEcho builds each command from the model's echo block.
    FUnit->SetEchoMode(stereo ? 1 : 0);
    ApplyEchoLayout(stereo);
    // Stereo sends only the second echo command. Mono sends the second and then the first, each
    // after a pause, so the click blocks for about 200 ms. All of them are appended to the queue.
    if (stereo) {
        SendEcho(true, true);
        return;
    }
    Pause100ms();
    SendEcho(true, true);
    Pause100ms();
    SendEcho(false, true);
}

// ---- Reverb and effect level ----

void TfmMain::isRvbPreDelayChange(QObject* Sender)
{
    // The slider's Tag picks the field. 0 is pre-delay, 1 is reverb time, 2 is the effect level, 4
    // is the reverb exciter and 5 is the reverb gain; any other Tag changes nothing.
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (!slider) {
        return;
    }
    const ControlValue& value = ValueOf(slider);
    const int p = slider->Position();
    const int v = value.Value(p);
    // Writes a value box's text when that box exists on the window.
    auto text = [this](const char* box, const QString& t) {
        if (auto* v = FindComponent<ValueBox>(QString::fromLatin1(box))) {
            v->SetText(t);
        }
    };
    switch (GetTag(slider)) {
    case 0:
        text("cvdRvbPreDelay", MsText(p));
        // The pre-delay text follows every move, but the model is written only once no key or
        // mouse holds the slider.
        if (SliderKeyHeld || SliderMouseHeld) {
            return;
        }
        FUnit->SetRvbPreDelay(static_cast<uint8_t>(FUnit->Kept(ParamLayout::RvbPreDelay, v)));
        break;
    case 1:
        FUnit->SetRvbTime(static_cast<uint8_t>(v));
        text("cvdRvbTime", ReverbTimeText(p));
        break;
    case 2: {
        // Both level boxes show the new position before the limiter check. If the limiter turns
        // the move back, the repeated call rewrites them.
        text("cvdGainOut5", QString::number(p));
        text("cvdGainBackupOut5", QString::number(p));
        const int limit = FUnit->GetLimit(0, kEffectChannel);
        // The model never receives an effect level above the Out5 limiter. The repeated call
        // stores the value at the limiter's position.
        if (v > limit) {
            // Runs this case again with the limiter value.
            slider->SetPosition(value.Position(limit));
            return;
        }
        FUnit->SetEffectGain(static_cast<uint8_t>(v));
        if (auto* twin = FindComponent<Slider>(QStringLiteral("isGainBackupOut5"))) {
            // The backup page's level slider takes the same position, so both pages show one
            // level.
            twin->SetPosition(p);
        }
        text("cvdGainBackupOut5", QString::number(p));
        break;
    }
    case 4:
        // The exciter and the reverb gain store the position itself, not the value it stands for.
        FUnit->SetRvbExciter(static_cast<uint8_t>(p));
        text("cvdRvbExciter", QString::asprintf("%2d", p));
        break;
    case 5:
        FUnit->SetRvb(static_cast<uint8_t>(p));
        text("cvdRvbGain", QString::asprintf("%2d", p));
        break;
    default:
        break;
    }
}

void TfmMain::isRvbPreDelayKeyDown(QObject*, int&, Qt::KeyboardModifiers)
{
    SliderKeyHeld = true;
}

void TfmMain::isRvbPreDelayKeyUp(QObject* Sender, int&, Qt::KeyboardModifiers)
{
    SliderKeyHeld = false;
    isRvbPreDelayChange(Sender);
}

void TfmMain::isRvbPreDelayMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    SliderMouseHeld = true;
}

void TfmMain::isRvbPreDelayMouseUp(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    SliderMouseHeld = false;
    isRvbPreDelayChange(Sender);
}

void TfmMain::isRvbHighCutChange(QObject* Sender)
{
    auto* slider = dynamic_cast<Slider*>(Sender);
    if (!slider) {
        return;
    }
    const int p = slider->Position();
    const int v = ValueOf(slider).Value(p);
    // Tag 0 is the high cut; any other Tag is the low cut. The model gets the slider's value, and
    // the box gets the text for its position.
    const bool highCut = GetTag(slider) == 0;
    if (highCut) {
        FUnit->SetRvbHighCut(v);
    } else {
        FUnit->SetRvbLowCut(v);
    }
    if (auto* v = FindComponent<ValueBox>(highCut ? QStringLiteral("cvdRvbHighCut") : QStringLiteral("cvdRvbLowCut"))) {
        v->SetText(ReverbCutText(p, false));
    }
}

// ---- Effect templates ----

void TfmMain::Effect1Click(QObject* Sender)
{
    // Each template is a menu action whose Tag is the template number.
    auto* item = qobject_cast<QAction*>(Sender);
    if (!item) {
        return;
    }
    // The model refuses a number that names no template; nothing to reload then.
    if (!FUnit->ApplyEffectTemplate(GetTag(item))) {
        return;
    }
    UpdateEffectPage(FUnit.get());
    // The message uses the action's text with its '&' mnemonic markers removed.
    TellOutcome(OwnText(FLanguage, "done.template").arg(item->text().remove(u'&')));
}

// ---- Reload from the model ----

void TfmMain::UpdateEffectControls(LUnitControl* unit)
{
    // Without a model, no control is touched.
    if (!unit) {
        return;
    }
    // A slider takes the position of the value, as its row places it.
    auto setSlider = [this](const char* name, int value) {
        if (auto* s = FindComponent<Slider>(QString::fromLatin1(name))) {
            s->SetPosition(ValueOf(s).Position(value));
        }
    };
    // Index 1 is the echo's polarity and index 2 the reverb's. The caption follows the button's
    // down state.
    auto setPolarity = [this, unit](const char* name, unsigned index) {
        if (auto* b = FindComponent<BitmapButton>(QString::fromLatin1(name))) {
            b->SetDown(unit->GetPolarity(index) != 0);
            b->SetCaption(
                GetLangText(b->Down() ? QStringLiteral("SID_MIC_INV_ON") : QStringLiteral("SID_MIC_INV_OFF")));
        }
    };
    setSlider("isEchoDelay", unit->GetEchoDelay());
    setSlider("isEchoDelay2", unit->GetEchoDelay2());
    setSlider("isEchoGain", unit->GetEchoGain());
    setSlider("isEchoRepeat", unit->GetEchoRepeat());
    setSlider("isEchoRepeat2", unit->GetEchoRepeat2());
    setSlider("isEchoDouble", unit->GetEchoDouble());
    setPolarity("rzbInvEcho", 1);
    // Any nonzero echo mode counts as stereo.
    const bool stereo = unit->GetEchoMode() != 0;
    if (auto* mode = FindComponent<BitmapButton>(QStringLiteral("rzbEchoMode"))) {
        mode->SetDown(stereo);
    }
    ApplyEchoLayout(stereo);
    setPolarity("rzbInvRvb", 2);
    setSlider("isRvbGain", unit->GetRvb());
    setSlider("isRvbPreDelay", unit->GetRvbPreDelay());
    setSlider("isRvbTime", unit->GetRvbTime());
    setSlider("isRvbExciter", unit->GetRvbExciter());
    // The names combine into isRvbHighCut/cvdRvbHighCut and isRvbLowCut/cvdRvbLowCut. The text
    // uses the refresh form of the cut.
    const std::pair<const char*, int> cuts[] = {{"HighCut", unit->GetRvbHighCut()}, {"LowCut", unit->GetRvbLowCut()}};
    for (const auto& [name, index] : cuts) {
        auto* s = FindComponent<Slider>(QStringLiteral("isRvb") + QLatin1String(name));
        auto* v = FindComponent<ValueBox>(QStringLiteral("cvdRvb") + QLatin1String(name));
        // A cut is set only when both its slider and its box are found.
        if (s && v) {
            s->SetPosition(ValueOf(s).Position(index));
            v->SetText(ReverbCutText(s->Position(), true));
        }
    }
    auto* level = FindComponent<Slider>(QStringLiteral("isGainOut5"));
    auto* twin = FindComponent<Slider>(QStringLiteral("isGainBackupOut5"));
    if (level) {
        level->SetPosition(ValueOf(level).Position(unit->GetEffectGain()));
        if (twin) {
            // The backup slider copies the level slider's resulting position instead of
            // recomputing it from the model.
            twin->SetPosition(level->Position());
        }
    }
}

// Clears the EQ selection, then suppresses sending while it fills the band table, the limiter
// boxes and the effect controls. It lifts the suppression and then redraws the curves. It always
// ends with sending enabled, whatever the state was before.
void TfmMain::UpdateEffectPage(LUnitControl* unit)
{
    if (!unit) {
        return;
    }
    ClearEqSelection();
    FSendSuppressed = true;

    if (auto* table = FindComponent<TMyPEQHpLp>(QStringLiteral("peqPeqOut5"))) {
        for (int b = 0; b < kEffectBands; ++b) {
            // Read once: the table's change path writes the model back row by row.
            const TPeqBand band = unit->GetPeqBand(1, 4, static_cast<unsigned>(b));
            // The frequency is 1000 Hz at index FreqIndexOf1kHz and is multiplied by FreqStepRatio
            // for each index step above it.
            table->SetFreqValue(b, static_cast<float>(1000.0 * std::pow(FreqStepRatio, band.freqIndex - FreqIndexOf1kHz)));
            table->SetQValue(b, band.qIndex);
            // Gain runs in half-dB steps around GainIndexOf0dB, so six steps above it gives +3.0
            // dB.
            table->SetGainValue(b, static_cast<float>((band.gainIndex - GainIndexOf0dB) * 0.5));
            table->SetTypeValue(b, band.type);
            // Every Out5 row is shown un-bypassed, whatever the model holds.
            table->SetBypassValue(b, false);
        }
    }

    // One limiter value feeds both the Out5 up-down and its backup-page twin.
    const int limit = unit->GetLimit(0, kEffectChannel);
    for (const char* suffix : {"Out5", "BackupOut5"}) {
        auto* ud = FindComponent<UpDown>(QStringLiteral("udLimit") + QLatin1String(suffix));
        auto* v = FindComponent<ValueBox>(QStringLiteral("cvdLimit") + QLatin1String(suffix));
        if (ud) {
            ud->SetPosition(ValueOf(ud).Position(limit));
            if (v) {
                // The text comes from the up-down's own position, padded as " %4d".
                v->SetText(QString::asprintf(" %4d", ud->Position()));
            }
        }
    }

    UpdateEffectControls(unit);
    FSendSuppressed = false;
    // Redrawn only after the suppression is lifted.
    RedrawEffectCurves();
}

// The Out5 equaliser curve from its band table with band 1 selected, and its
// copy on the gain page.
void TfmMain::RedrawEffectCurves() { RedrawChannelCurves({kEffectChannel}); }

// ---- Lost releases of the delay-type sliders ----

// A release that never arrives (the focus or the mouse went elsewhere while
// held) would leave the program-wide flag set, and no delay-type slider
// would store or send again: the loss counts as the release.
void TfmMain::CommitLostEffectDelayHold(QObject* Sender, bool mouse)
{
    (mouse ? SliderMouseHeld : SliderKeyHeld) = false;
    // The slider's object name decides which handler stores and sends. Any sender other than the
    // pre-delay slider goes to the echo delay path.
    if (Sender && Sender->objectName() == QLatin1String("isRvbPreDelay")) {
        isRvbPreDelayChange(Sender);
    } else {
        isEchoDelayChange(Sender);
    }
}

// Each call adds a further watcher to each slider, so it is meant to run once per window.
void TfmMain::WatchEffectDelaySliders()
{
    for (const char* name : {"isEchoDelay", "isEchoDelay2", "isRvbPreDelay"}) {
        auto* s = FindComponent<Slider>(QString::fromLatin1(name));
        if (!s) {
            continue;
        }
        // This replaces any capture-loss handler the slider already had.
        s->OnCaptureLost = [this](QObject* o) { CommitLostEffectDelayHold(o, true); };
        new FocusLossWatcher(s, [this](Slider* o) {
            // Checked again at the time of the loss, because a release on another slider may
            // already have cleared the shared flag.
            if (SliderKeyHeld) {
                CommitLostEffectDelayHold(o, false);
            }
        });
    }
}
