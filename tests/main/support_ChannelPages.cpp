/*
 * Builds EqPageTest on the recording main window at device address kAddress, together with the
 * equaliser reset dialog made on that window. It loads every band table from the model and empties
 * the window's log, so each test starts with no recorded frames. The helpers find controls by name
 * plus channel suffix, bring a page forward, wait for the curve timers and send mouse events at
 * plot pixels.
 */
#include "support_ChannelPages.h"

#include <QMouseEvent>
#include <QTest>

#include "controls/IndexScales.h"
#include "dialogs/FPeqRst.h"
#include "link/LUnitControl.h"
#include "main/ProjectForms.h"
#include "main/WindowControls.h"
#include "support_MainWindow.h"

void EqPageTest::SetUp()
{
    TestApp();
    InitApplication();
    FWindow = new RecordingMain;
    FWindow->SetDeviceAddress(kAddress);
    fmMain = FWindow;
    FWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow));
    fmPeqRst = new TfmPeqRst(*FWindow);
    LastPlotMouseX = -1;
    LastPlotMouseY = -1;
    LoadBandsFromModel();
    ClearSent();
}

void EqPageTest::TearDown()
{
    // The dialog, which was built on the window, is deleted before the window, so it never
    // outlives it.
    delete fmPeqRst;
    fmPeqRst = nullptr;
    delete FWindow;
    FWindow = nullptr;
    fmMain = nullptr;
}

TMyPEQHpLp* EqPageTest::Table(int c) const { return Find<TMyPEQHpLp>(QStringLiteral("peqPeq") + Suffix(c)); }

LMyFFTDraw* EqPageTest::PlotOf(int c) const { return Find<LMyFFTDraw>(QStringLiteral("fftDraw") + Suffix(c)); }

void EqPageTest::LoadBandsFromModel()
{
    LUnitControl* unit = FWindow->GetUnit();
    FWindow->ClearEqSelection();
    FWindow->SetSendSuppressed(1);
    // Pages 0 and 1 are side 0, channels 0 and 1, and pages 2 to 6 are side 1, channels 0 to 4; c
    // = 6 gives side 1, channel 4. The table setters run with sending suppressed, so loading
    // records nothing.
    for (int c = 0; c < 7; ++c) {
        TMyPEQHpLp* table = Table(c);
        const unsigned side = c < 2 ? 0 : 1;
        const unsigned channel = c < 2 ? unsigned(c) : unsigned(c - 2);
        for (int b = 0; b < TfmMain::EqBandCounts[std::size_t(c)]; ++b) {
            const TPeqBand band = unit->GetPeqBand(side, channel, unsigned(b));
            table->SetFreqValue(b, IndexToFreq(band.freqIndex));
            table->SetQValue(b, band.qIndex);
            table->SetGainValue(b, float(IndexToGain(band.gainIndex)));
            table->SetTypeValue(b, band.type);
            table->SetBypassValue(b, false);
        }
        FWindow->UpdateEqCurve(PlotOf(c));
    }
    FWindow->SetSendSuppressed(0);
    FWindow->SelectFirstEqBands();
}

void EqPageTest::ShowPage(int c)
{
    auto* menu = Find<BitmapButton>(QStringLiteral("rzbMenu") + Suffix(c));
    menu->Click();
    LMyFFTDraw* plot = PlotOf(c);
    plot->repaint();
    QCoreApplication::processEvents();
    // A zero-width plot has no usable pixels for HandlePoint or PointAt.
    ASSERT_GT(plot->GetPlotWidth(), 0);
}

void EqPageTest::RunCurveTimers()
{
    // Polls for up to 30 s until none of the three curve timers is enabled.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return !FWindow->tmEqCurve->Enabled() && !FWindow->tmHpLpCurve->Enabled() &&
                !FWindow->tmMouseEqCurve->Enabled();
        },
        30000));
}

namespace {
void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

void EqPageTest::Press(QWidget* w, QPoint p, Qt::MouseButton button)
{
    // Press reports its own button as held. Move holds the given buttons with no changed button,
    // and Release reports nothing held.
    SendMouse(w, QEvent::MouseButtonPress, p, button, button);
}

void EqPageTest::Move(QWidget* w, QPoint p, Qt::MouseButtons buttons)
{
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, buttons);
}

void EqPageTest::Release(QWidget* w, QPoint p, Qt::MouseButton button)
{
    SendMouse(w, QEvent::MouseButtonRelease, p, button, Qt::NoButton);
}

QPoint EqPageTest::HandlePoint(LMyFFTDraw* plot, int n) const
{
    // Block positions count from the plot area's corner.
    return QPoint(plot->GetPlotLeft(), plot->GetPlotTop()) + plot->GetBlockPos(n);
}

QPoint EqPageTest::PointAt(LMyFFTDraw* plot, double hz, double dB) const
{
    return QPoint(plot->GetPlotLeft() + int(plot->ScreenX(plot->FrequencyToAxis(hz))),
                  plot->GetPlotTop() + int(plot->ScreenY(dB)));
}
