// The events of the window's controls and the handlers that serve them, as
// the layout binds them: one handler per family of controls, which reads
// the channel, band or choice from the Sender's Tag.

#include <QAction>

#include "main/FMain.h"
#include "main/WindowControls.h"

namespace {

// The seven channel suffixes. BandButtons indexes this list by the same number it uses for
// TfmMain::EqBandCounts, so the order here must match that array, and kChannelCount must not
// exceed these seven entries.
const QStringList kChannels = {"InA", "InB", "Out1", "Out2", "Out3", "Out4", "Out5"};
// The menu pages are the "Gain" page followed by the seven channels, so Names("rzbMenu", kPages)
// yields eight buttons, from rzbMenuGain to rzbMenuOut5.
const QStringList kPages = {"Gain", "InA", "InB", "Out1", "Out2", "Out3", "Out4", "Out5"};

// prefix + each suffix.
QStringList Names(const char* prefix, const QStringList& suffixes)
{
    // The names come out in the order of the suffixes. For example, Names("isEqBw", {"InA",
    // "InB"}) gives isEqBwInA and isEqBwInB. An empty suffix list gives an empty list, so Bind
    // then binds nothing.
    QStringList names;
    for (const QString& s : suffixes) {
        names << QLatin1String(prefix) + s;
    }
    return names;
}

// Each band button's name is the band number followed by the channel suffix. If InA had a band
// count of 3, it would yield rzbEq1InA, rzbEq2InA and rzbEq3InA before the InB buttons start.
QStringList BandButtons()
{
    QStringList names;
    for (int c = 0; c < TfmMain::kChannelCount; ++c) {
        // Bands count from 1 up to and including the channel's count. A count of 0 adds no buttons
        // for that channel.
        for (int n = 1; n <= TfmMain::EqBandCounts[static_cast<std::size_t>(c)]; ++n) {
            names << QStringLiteral("rzbEq%1%2").arg(n).arg(kChannels[c]);
        }
    }
    return names;
}

// Binds one event of every named control of class W to a handler of the
// window. A missing control is a fault of the layout tables.
template <class W, class Event, class Handler>
void Bind(TfmMain* window, const QStringList& names, Event W::*event, Handler handler)
{
    for (const QString& name : names) {
        // A null result makes qFatal end the program at start-up, so a name in the tables without
        // a matching control of class W shows up at once rather than leaving an event silently
        // unbound.
        W* control = window->FindComponent<W>(name);
        if (!control) {
            qFatal("binding: no control %s of the expected class", qPrintable(name));
        }
        // Assigning the event replaces whatever it held before. Binding a second event of the same
        // control, as is done for OnChange and OnMouseDown, leaves the first one in place. Every
        // argument of the event reaches the handler, so one handler serves each named control and
        // tells them apart by the sender it receives.
        control->*event = [window, handler](auto&&... args) { (window->*handler)(args...); };
    }
}

} // namespace

// This looks up every control by name and sets the timers' OnTimer, so it can only run once the
// layout's controls and the timer members exist.
void TfmMain::BindHandlers()
{
    using T = TfmMain;
    auto* w = this;

    // Top bar and preset bar.
    Bind(w, Names("rzbMenu", kPages), &BitmapButton::OnClick, &T::rzbMenuInAClick);
    Bind(w, {"rzbMenuLink"}, &BitmapButton::OnClick, &T::rzbMenuLinkClick);
    Bind(w, {"bStore"}, &BitmapButton::OnClick, &T::bStoreClick);
    Bind(w, {"bRecall"}, &BitmapButton::OnClick, &T::bRecallClick);
    Bind(w, {"rzbAllMute"}, &BitmapButton::OnClick, &T::rzbAllMuteClick);

    // Timers.
    struct TimerBinding {
        // Timers are bound directly through their member pointers instead of by name through Bind.
        Timer* timer;
        void (TfmMain::*handler)(QObject*);
    };
    // Each entry pairs one timer with its own handler; unlike the control families, no two timers
    // share a handler.
    const TimerBinding timers[] = {
        {tmCheckLink, &T::tmCheckLinkTimer},       {tmStartConnect, &T::tmStartConnectTimer},
        {tmDisconnect, &T::tmDisconnectTimer},     {tmInLevelDet, &T::tmInLevelDetTimer},
        {tmUpload, &T::tmUploadTimer},             {tmLockPrompt, &T::tmLockPromptTimer},
        {tmProcessShow, &T::tmProcessShowTimer},   {tmComScan, &T::tmComScanTimer},
        {tmEqCurve, &T::tmEqCurveTimer},           {tmHpLpCurve, &T::tmHpLpCurveTimer},
        {tmMouseEqCurve, &T::tmMouseEqCurveTimer}, {tmLimitUp, &T::tmLimitUpTimer},
        {tmLimitDown, &T::tmLimitDownTimer},       {tmLimitUpBackup, &T::tmLimitUpBackupTimer},
        {tmLimitDownBackup, &T::tmLimitDownBackupTimer},
    };
    for (const TimerBinding& b : timers) {
        // The member pointer is copied into the lambda, so the lambda does not refer to the timers
        // array, which ends when this function returns.
        const auto handler = b.handler;
        // As with Bind, this assignment replaces any OnTimer the timer already had.
        b.timer->OnTimer = [this, handler](QObject* s) { (this->*handler)(s); };
    }

    // Equalisers.
    Bind(w, BandButtons(), &BitmapButton::OnClick, &T::rzbEq1InAClick);
    // The PEQ controls get three bindings on three distinct events, OnChange, OnEditMouseDown and
    // OnPeqTypeMouseWheel, so none of them overrides another.
    Bind(w, Names("peqPeq", kChannels), &TMyPEQHpLp::OnChange, &T::peqPeqInAChange);
    Bind(w, Names("peqPeq", kChannels), &TMyPEQHpLp::OnEditMouseDown, &T::peqPeqInAEditMouseDown);
    Bind(w, Names("peqPeq", kChannels), &TMyPEQHpLp::OnPeqTypeMouseWheel, &T::peqPeqInAPeqTypeMouseWheel);
    Bind(w, Names("isEqFreq", kChannels), &Slider::OnChange, &T::isEqFreqInAChange);
    Bind(w, Names("isEqBw", kChannels), &Slider::OnChange, &T::isEqBwInAChange);
    Bind(w, Names("isEqGain", kChannels), &Slider::OnChange, &T::isEqGainInAChange);
    // Out3 and Out5 show their band values in labels: their band's
    // frequency fader has the focus of the selected band there, and takes
    // the band keys as the frequency box does on the other pages.
    const QStringList boxChannels = {"InA", "InB", "Out1", "Out2", "Out4"};
    // Only the five channels that have a frequency box get key and exit handlers here; Out3 and
    // Out5 have no cvdEqFreq control to find.
    Bind(w, Names("cvdEqFreq", boxChannels), &ValueBox::OnKeyDown, &T::cvdEqFreqInAKeyDown);
    Bind(w, Names("cvdEqFreq", boxChannels), &ValueBox::OnExit, &T::cvdEqFreqInAExit);
    // The same key handler is bound to a Slider's OnKeyDown here, so the sender it receives can be
    // either a ValueBox or a Slider.
    Bind(w, {"isEqFreqOut3", "isEqFreqOut5"}, &Slider::OnKeyDown, &T::cvdEqFreqInAKeyDown);
    Bind(w, Names("vrbEqReset", kChannels), &BitmapButton::OnClick, &T::vrbEqResetInAClick);
    Bind(w, Names("vrbEqShowAll", kChannels), &BitmapButton::OnClick, &T::vrbEqShowAllInAClick);

    // Levels, limiters, mutes, polarity and input selection.
    const QStringList levels = {"InA", "InB", "Out1", "Out2", "Out3", "Out4"};
    const QStringList limited = {"InA", "InB", "Out5"};
    const QStringList outputs = {"Out1", "Out2", "Out3", "Out4"};
    Bind(w, Names("isGain", levels), &Slider::OnChange, &T::isGainInAChange);
    Bind(w, Names("isGainBackup", levels), &Slider::OnChange, &T::isGainBackupInAChange);
    Bind(w, {"isGainBackupOut5"}, &Slider::OnChange, &T::isGainBackupOut5Change);
    Bind(w, Names("rzsLimitAdd", limited), &BitmapButton::OnClick, &T::rzsLimitAddInAClick);
    Bind(w, Names("rzsLimitSub", limited), &BitmapButton::OnClick, &T::rzsLimitSubInAClick);
    Bind(w, Names("rzsLimitAddBackup", limited), &BitmapButton::OnClick, &T::rzsLimitAddBackupInAClick);
    Bind(w, Names("rzsLimitSubBackup", limited), &BitmapButton::OnClick, &T::rzsLimitSubBackupInAClick);
    // Each limiter button gets a press and a release handler on top of its click handler, bound to
    // separate events.
    Bind(w, Names("rzsLimitAdd", limited), &BitmapButton::OnMouseDown, &T::rzsLimitAddInAMouseDown);
    Bind(w, Names("rzsLimitAdd", limited), &BitmapButton::OnMouseUp, &T::rzsLimitAddInAMouseUp);
    Bind(w, Names("rzsLimitSub", limited), &BitmapButton::OnMouseDown, &T::rzsLimitSubInAMouseDown);
    Bind(w, Names("rzsLimitSub", limited), &BitmapButton::OnMouseUp, &T::rzsLimitSubInAMouseUp);
    Bind(w, Names("rzsLimitAddBackup", limited), &BitmapButton::OnMouseDown, &T::rzsLimitAddBackupInAMouseDown);
    Bind(w, Names("rzsLimitAddBackup", limited), &BitmapButton::OnMouseUp, &T::rzsLimitAddBackupInAMouseUp);
    Bind(w, Names("rzsLimitSubBackup", limited), &BitmapButton::OnMouseDown, &T::rzsLimitSubBackupInAMouseDown);
    Bind(w, Names("rzsLimitSubBackup", limited), &BitmapButton::OnMouseUp, &T::rzsLimitSubBackupInAMouseUp);
    Bind(w, Names("rzbGainMute", outputs), &BitmapButton::OnClick, &T::rzbGainMuteOut1Click);
    Bind(w, Names("rzbGainMuteBackup", outputs), &BitmapButton::OnClick, &T::rzbGainMuteBackupOut1Click);
    // These three buttons do not follow the prefix-plus-suffix pattern, so they are listed by
    // name.
    Bind(w, {"rzbInvInA", "rzbInvEcho", "rzbInvRvb"}, &BitmapButton::OnClick, &T::rzbInvInAClick);
    Bind(w, Names("rzbPhase", outputs), &BitmapButton::OnClick, &T::rzbPhaseOut1Click);
    // Digit suffixes give rzbFbtLevel0 through rzbFbtLevel6, seven buttons sharing one handler.
    Bind(w, Names("rzbFbtLevel", {"0", "1", "2", "3", "4", "5", "6"}), &BitmapButton::OnClick, &T::rzbFbtLevel0Click);
    Bind(w, Names("rzbIn", {"0", "1", "2", "3", "4"}), &BitmapButton::OnClick, &T::rzbIn0Click);
    Bind(w, Names("rzbBackupIn", {"0", "1", "2", "3", "4"}), &BitmapButton::OnClick, &T::rzbBackupIn0Click);
    // Both the DVD and BGM gain sliders go to isDvdGainChange.
    Bind(w, {"isDvdGain", "isBgmGain"}, &Slider::OnChange, &T::isDvdGainChange);

    // Cut filters. The Out3 slope boxes keep the plain wheel behaviour.
    const QStringList lowCuts = {"InA", "InB", "Out3"};
    Bind(w, Names("rzcLowCutSlop", lowCuts), &ComboBox::OnChange, &T::rzcLowCutSlopInAChange);
    Bind(w, Names("rzbLowCutBypass", lowCuts), &BitmapButton::OnClick, &T::rzbLowCutBypassInAClick);
    Bind(w, {"rzcHighCutSlopOut3"}, &ComboBox::OnChange, &T::rzcHighCutSlopOut3Change);
    Bind(w, Names("isLowCutFreq", lowCuts), &Slider::OnChange, &T::isLowCutFreqInAChange);
    Bind(w, {"isHighCutFreqOut3"}, &Slider::OnChange, &T::isHighCutFreqOut3Change);
    // The wheel handler is bound only for InA and InB, so Out3's slope box keeps no OnMouseWheel
    // set by this code.
    Bind(w, {"rzcLowCutSlopInA", "rzcLowCutSlopInB"}, &ComboBox::OnMouseWheel, &T::rzcLowCutSlopInAMouseWheel);

    // Delays, balance, effect switches, AGC and noise gates.
    const QStringList sideDelays = {"isLDelayOut1", "isRDelayOut1", "isLDelayOut4", "isRDelayOut4"};
    const QStringList delays = {"isDelayOut2", "isDelayOut3"};
    // Out1 and Out4 each have a left and a right delay slider, and all four share one change
    // handler. Out2 and Out3 have a single delay slider each, which share the next handler.
    Bind(w, sideDelays, &Slider::OnChange, &T::isLDelayOut1Change);
    Bind(w, delays, &Slider::OnChange, &T::isDelayOut2Change);
    // One set of hold handlers for all six; a release runs the slider's own
    // change handler.
    const QStringList allDelays = sideDelays + delays;
    // Key and mouse press and release are bound on all six delay sliders, side and single alike.
    Bind(w, allDelays, &Slider::OnKeyDown, &T::isLDelayOut1KeyDown);
    Bind(w, allDelays, &Slider::OnKeyUp, &T::isLDelayOut1KeyUp);
    Bind(w, allDelays, &Slider::OnMouseDown, &T::isLDelayOut1MouseDown);
    Bind(w, allDelays, &Slider::OnMouseUp, &T::isLDelayOut1MouseUp);
    Bind(w, Names("isBal", outputs), &Slider::OnChange, &T::isBalOut1Change);
    Bind(w, Names("rzbBalEff", {"Out2", "Out3", "Out4"}), &BitmapButton::OnClick, &T::rzbBalEffOut2Click);
    Bind(w, {"udOut3Agc"}, &UpDown::OnChangingEx, &T::udOut3AgcChangingEx);
    Bind(w, {"edOut3Agc"}, &ValueBox::OnExit, &T::edOut3AgcExit);
    Bind(w, {"edOut3Agc"}, &ValueBox::OnKeyDown, &T::edOut3AgcKeyDown);
    Bind(w, {"rzbGateInA", "rzbGateInB"}, &BitmapButton::OnClick, &T::rzbGateInAClick);

    // Curve interaction: the ten plots share the mouse handlers.
    QStringList plots = Names("fftDraw", kChannels);
    // Seven fftDraw plots plus these three gain plots make the ten plots that share the mouse
    // handlers.
    plots << "fftGainInA" << "fftGainInB" << "fftGainOut5";
    BindPlotMouse(plots);

    // Effect output page.
    Bind(w, {"isEchoGain", "isEchoRepeat", "isEchoDouble", "isEchoRepeat2"}, &Slider::OnChange, &T::isEchoGainChange);
    Bind(w, {"isEchoDelay", "isEchoDelay2"}, &Slider::OnChange, &T::isEchoDelayChange);
    Bind(w, {"isEchoDelay", "isEchoDelay2"}, &Slider::OnKeyDown, &T::isEchoDelayKeyDown);
    Bind(w, {"isEchoDelay", "isEchoDelay2"}, &Slider::OnKeyUp, &T::isEchoDelayKeyUp);
    Bind(w, {"isEchoDelay", "isEchoDelay2"}, &Slider::OnMouseDown, &T::isEchoDelayMouseDown);
    Bind(w, {"isEchoDelay", "isEchoDelay2"}, &Slider::OnMouseUp, &T::isEchoDelayMouseUp);
    // isGainOut5 is grouped with the reverb sliders and goes to isRvbPreDelayChange.
    Bind(w, {"isRvbPreDelay", "isRvbTime", "isGainOut5", "isRvbExciter", "isRvbGain"}, &Slider::OnChange,
         &T::isRvbPreDelayChange);
    Bind(w, {"isRvbHighCut", "isRvbLowCut"}, &Slider::OnChange, &T::isRvbHighCutChange);
    // Of the reverb sliders, only the pre-delay gets the key and mouse hold handlers.
    Bind(w, {"isRvbPreDelay"}, &Slider::OnKeyDown, &T::isRvbPreDelayKeyDown);
    Bind(w, {"isRvbPreDelay"}, &Slider::OnKeyUp, &T::isRvbPreDelayKeyUp);
    Bind(w, {"isRvbPreDelay"}, &Slider::OnMouseDown, &T::isRvbPreDelayMouseDown);
    Bind(w, {"isRvbPreDelay"}, &Slider::OnMouseUp, &T::isRvbPreDelayMouseUp);
    Bind(w, {"rzbEchoMode"}, &BitmapButton::OnClick, &T::rzbEchoModeClick);

    // Compressor, BBE and exciter blocks; the lamps of Out2-Out4 share the
    // compressor button's handler, which acts only for a button.
    Bind(w, Names("isCompThreshold", outputs), &Slider::OnChange, &T::isCompThresholdOut1Change);
    Bind(w, Names("rzbComp", outputs), &BitmapButton::OnClick, &T::rzbCompOut1Click);
    // The three lamps exist only for Out2 to Out4, and a click on one reaches rzbCompOut1Click
    // with the Led as the sender.
    Bind(w, {"ilrCompLedOut2", "ilrCompLedOut3", "ilrCompLedOut4"}, &Led::OnClick, &T::rzbCompOut1Click);
    Bind(w, {"rzsBBESetup"}, &BitmapButton::OnClick, &T::rzsBBESetupClick);
    Bind(w, {"rzsExciterSetup"}, &BitmapButton::OnClick, &T::rzsExciterSetupClick);

    // Held limiter buttons and delay sliders whose release may be lost.
    WireLevels();
    WireDelays();
    WatchEffectDelaySliders();
    SetUpAccessibility();
}
