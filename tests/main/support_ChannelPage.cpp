/*
 * Builds the channel-page fixture on a recording main window that is also registered as the global
 * main window and the dialogs' owner, and then creates each project dialog on it. In
 * ChannelPageTest a UnitHostRecorder is the model's host, so Sent() reads only the model's frames.
 * EqPageTest puts the window back as host, drops the recorder and reloads the band tables. The
 * remaining helpers find controls by name plus the channel suffix, wait for the curve timers and
 * deliver mouse events at pixels taken from the plot's own layout.
 */
#include "support_ChannelPage.h"

#include <QMouseEvent>
#include <QTest>

#include "controls/IndexScales.h"
#include "dialogs/ProjectDialogs.h"
#include "main/ProjectForms.h"
#include "main/WindowControls.h"
#include "support_MainWindow.h"
#include "widgets/DialogOwner.h"

void ChannelPageTest::SetUp()
{
    TestApp();
    InitApplication();
    // The program's windows in the program's order (CreateProjectForms),
    // with the recording main window in place of the program's.
    FWindow = new RecordingMain;
    FWindow->SetDeviceAddress(kAddress);
    fmMain = FWindow;
    DialogOwner::SetMainWindow(FWindow);
    FWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow));
    for (const DialogForm& dialog : ProjectDialogs()) {
        FDialogs.push_back(dialog.create(*FWindow, FWindow));
    }
    // Both are reset in every SetUp, so a mouse position left by an earlier test does not carry
    // over.
    LastPlotMouseX = -1;
    LastPlotMouseY = -1;
    recorder = std::make_unique<UnitHostRecorder>(FWindow);
    Unit().SetHost(recorder.get());
}

void EqPageTest::SetUp()
{
    ChannelPageTest::SetUp();
    // Every frame goes to the window, as to the link.
    Unit().SetHost(Main());
    recorder.reset();
    LoadBandsFromModel();
    ClearSent();
}

void ChannelPageTest::TearDown()
{
    // Nothing is undone when SetUp ended before the window was made.
    if (FWindow == nullptr) {
        return;
    }
    // As in EqPageTest::SetUp, the window becomes host again before the recorder that was the host
    // is freed.
    Unit().SetHost(FWindow);
    recorder.reset();
    const auto dialogs = ProjectDialogs();
    // Walks backwards, so dialogs are deleted in the reverse order of their creation. For three
    // dialogs k takes 2, 1, 0, and for none the body never runs. Index k of FDialogs is paired
    // with entry k of ProjectDialogs().
    for (std::size_t k = FDialogs.size(); k-- > 0;) {
        delete FDialogs[k];
        dialogs[k].clear();
    }
    FDialogs.clear();
    delete FWindow;
    FWindow = nullptr;
    fmMain = nullptr;
}

void ChannelPageTest::Load(const std::function<void(LUnitControl&)>& change)
{
    // Sending stays suppressed while the test changes the model, so the change produces no frames.
    // UpdateAll then loads the window, and both logs are emptied, so what follows records only the
    // test's own actions.
    Main()->SetSendSuppressed(1);
    change(Unit());
    Main()->SetSendSuppressed(0);
    Main()->UpdateAll(&Unit());
    if (recorder) {
        recorder->sent.clear();
    }
    ClearSent();
}

std::vector<BSTM> ChannelPageTest::Sent() const
{
    std::vector<BSTM> out;
    // Reads the recorder, so it is only for ChannelPageTest; in EqPageTest the recorder is null.
    for (const SentFrame& f : recorder->sent) {
        out.push_back(f.frame);
    }
    return out;
}

std::vector<BSTM> ChannelPageTest::Sent(uint8_t code) const
{
    std::vector<BSTM> out;
    for (const SentFrame& f : recorder->Of(code)) {
        out.push_back(f.frame);
    }
    return out;
}

void ChannelPageTest::Settle()
{
    SettleWindows();
}

TMyPEQHpLp* ChannelPageTest::Table(int c) const { return Find<TMyPEQHpLp>(QStringLiteral("peqPeq") + Suffix(c)); }

LMyFFTDraw* ChannelPageTest::PlotOf(int c) const { return Find<LMyFFTDraw>(QStringLiteral("fftDraw") + Suffix(c)); }

void ChannelPageTest::LoadBandsFromModel()
{
    LUnitControl* unit = FWindow->GetUnit();
    FWindow->ClearEqSelection();
    FWindow->SetSendSuppressed(1);
    // Maps the seven pages to model addresses: pages 0 and 1 are side 0, channels 0 and 1, and
    // pages 2 to 6 are side 1, channels 0 to 4. For example, c = 4 gives side 1, channel 2. Each
    // page has its own band count, and every band is loaded unbypassed.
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

void ChannelPageTest::ShowPage(int c)
{
    auto* menu = Find<BitmapButton>(QStringLiteral("rzbMenu") + Suffix(c));
    menu->Click();
    LMyFFTDraw* plot = PlotOf(c);
    plot->repaint();
    QCoreApplication::processEvents();
    // A zero width would make HandlePoint and PointAt meaningless. A failure here returns only
    // from ShowPage, not from the test.
    ASSERT_GT(plot->GetPlotWidth(), 0);
}

void ChannelPageTest::RunCurveTimers()
{
    // Waits up to 30 s for all three curve timers to stop. EXPECT lets the test go on after a
    // timeout.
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
    // The event is delivered synchronously, with the widget position and its global equivalent.
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

void ChannelPageTest::Press(QWidget* w, QPoint p, Qt::MouseButton button)
{
    SendMouse(w, QEvent::MouseButtonPress, p, button, button);
}

void ChannelPageTest::Move(QWidget* w, QPoint p, Qt::MouseButtons buttons)
{
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, buttons);
}

void ChannelPageTest::Release(QWidget* w, QPoint p, Qt::MouseButton button)
{
    // buttons is empty because Qt reports the button state after the release.
    SendMouse(w, QEvent::MouseButtonRelease, p, button, Qt::NoButton);
}

QPoint ChannelPageTest::HandlePoint(LMyFFTDraw* plot, int n) const
{
    // Block positions are relative to the plot area, so the plot's left and top are added.
    return QPoint(plot->GetPlotLeft(), plot->GetPlotTop()) + plot->GetBlockPos(n);
}

QPoint ChannelPageTest::PointAt(LMyFFTDraw* plot, double hz, double dB) const
{
    // Frequency goes through the plot's axis mapping to an x pixel and dB to a y pixel. Both are
    // truncated toward zero by int.
    return QPoint(plot->GetPlotLeft() + int(plot->ScreenX(plot->FrequencyToAxis(hz))),
                  plot->GetPlotTop() + int(plot->ScreenY(dB)));
}
