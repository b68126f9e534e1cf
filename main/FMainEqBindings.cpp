// The events of the channel pages' equaliser, cut-filter and plot controls
// and the handlers that serve them: one handler per family of controls.

#include "main/FMain.h"

#include "main/PlotMouseFilter.h"
#include "main/WindowControls.h"

// Each handler bound here is named after one page but is bound on every page where the control
// exists; only the sender passed in tells the handler which control fired.
void TfmMain::BindChannelPageHandlers()
{
    // The seven channels are numbered 0 to 6, and ChannelSuffix turns each into the suffix that
    // ends its controls' names. A control that FindComponent does not find is skipped, so a page
    // without a control simply gets no handler for it.
    for (int c = 0; c < 7; ++c) {
        const QString x = ChannelSuffix(c);
        // BandTable can return null for a channel; that channel's band table then gets no
        // handlers.
        if (TMyPEQHpLp* table = BandTable(c)) {
            table->OnChange = [this](QObject* s) { peqPeqInAChange(s); };
            table->OnEditMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int px, int py) {
                peqPeqInAEditMouseDown(s, b, k, px, py);
            };
            table->OnPeqTypeMouseWheel = [this](QObject* s, int d, bool& h) { peqPeqInAPeqTypeMouseWheel(s, d, h); };
        }
        // Band buttons are numbered from 1 up to the channel's count, inclusive: a count of 3
        // gives rzbEq1, rzbEq2 and rzbEq3, each followed by the suffix. Every one of them goes to
        // the same click handler.
        for (int n = 1; n <= EqBandCounts[std::size_t(c)]; ++n) {
            if (auto* b = FindComponent<BitmapButton>(QStringLiteral("rzbEq%1").arg(n) + x)) {
                b->OnClick = [this](QObject* s) { rzbEq1InAClick(s); };
            }
        }
        if (auto* s = FindComponent<Slider>(QStringLiteral("isEqFreq") + x)) {
            s->OnChange = [this](QObject* o) { isEqFreqInAChange(o); };
        }
        if (auto* s = FindComponent<Slider>(QStringLiteral("isEqBw") + x)) {
            s->OnChange = [this](QObject* o) { isEqBwInAChange(o); };
        }
        if (auto* s = FindComponent<Slider>(QStringLiteral("isEqGain") + x)) {
            s->OnChange = [this](QObject* o) { isEqGainInAChange(o); };
        }
        if (auto* v = FindComponent<ValueBox>(QStringLiteral("cvdEqFreq") + x)) {
            // The key is passed by reference, so the handler can change or clear it before the
            // value box acts on it.
            v->OnKeyDown = [this](QObject* o, int& key, Qt::KeyboardModifiers k) { cvdEqFreqInAKeyDown(o, key, k); };
            v->OnExit = [this](QObject* o) { cvdEqFreqInAExit(o); };
        }
        if (auto* b = FindComponent<BitmapButton>(QStringLiteral("vrbEqReset") + x)) {
            b->OnClick = [this](QObject* s) { vrbEqResetInAClick(s); };
        }
        if (auto* b = FindComponent<BitmapButton>(QStringLiteral("vrbEqShowAll") + x)) {
            b->OnClick = [this](QObject* s) { vrbEqShowAllInAClick(s); };
        }
    }

    // Low cuts of InA, InB and Out3; the high cut of Out3. Only the input
    // slope lists ignore the mouse wheel.
    for (const char* x : {"InA", "InB", "Out3"}) {
        const QString suffix = QString::fromLatin1(x);
        if (auto* c = FindComponent<ComboBox>(QStringLiteral("rzcLowCutSlop") + suffix)) {
            c->OnChange = [this](QObject* s) { rzcLowCutSlopInAChange(s); };
            if (suffix != QStringLiteral("Out3")) {
                c->OnMouseWheel = [this](QObject* s, int d, bool& h) { rzcLowCutSlopInAMouseWheel(s, d, h); };
            }
        }
        if (auto* b = FindComponent<BitmapButton>(QStringLiteral("rzbLowCutBypass") + suffix)) {
            b->OnClick = [this](QObject* s) { rzbLowCutBypassInAClick(s); };
        }
        if (auto* s = FindComponent<Slider>(QStringLiteral("isLowCutFreq") + suffix)) {
            s->OnChange = [this](QObject* o) { isLowCutFreqInAChange(o); };
        }
    }
    // Only Out3 has high-cut controls, so their names are fixed here rather than built in the
    // loop.
    if (auto* c = FindComponent<ComboBox>(QStringLiteral("rzcHighCutSlopOut3"))) {
        c->OnChange = [this](QObject* s) { rzcHighCutSlopOut3Change(s); };
    }
    if (auto* s = FindComponent<Slider>(QStringLiteral("isHighCutFreqOut3"))) {
        s->OnChange = [this](QObject* o) { isHighCutFreqOut3Change(o); };
    }

    // The three timer objects are used without a null check, so they must exist before this method
    // runs.
    tmEqCurve->OnTimer = [this](QObject* s) { tmEqCurveTimer(s); };
    tmHpLpCurve->OnTimer = [this](QObject* s) { tmHpLpCurveTimer(s); };
    tmMouseEqCurve->OnTimer = [this](QObject* s) { tmMouseEqCurveTimer(s); };

    // The mouse on the ten plots.
    FPlotMouse = new PlotMouseFilter(this);
    // One filter serves every plot. Down and up pass the single button involved, while move passes
    // the set of buttons held.
    FPlotMouse->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int px, int py) {
        fftDrawInAMouseDown(s, b, k, px, py);
    };
    FPlotMouse->OnMouseMove = [this](QObject* s, Qt::MouseButtons b, Qt::KeyboardModifiers k, int px, int py) {
        fftDrawInAMouseMove(s, b, k, px, py);
    };
    FPlotMouse->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers k, int px, int py) {
        fftDrawInAMouseUp(s, b, k, px, py);
    };
    FPlotMouse->OnCaptureLost = [this](QObject* s) { fftDrawCaptureLost(s); };
    for (const char* name : {"fftDrawInA", "fftDrawInB", "fftDrawOut1", "fftDrawOut2", "fftDrawOut3", "fftDrawOut4",
                             "fftDrawOut5", "fftGainInA", "fftGainInB", "fftGainOut5"}) {
        // The four output plots not named under InA and the three gain plots are watched by the
        // same filter, so the fftDrawInA handlers serve all ten plots.
        FPlotMouse->Watch(FindComponent<LMyFFTDraw>(QString::fromLatin1(name)));
    }
}
