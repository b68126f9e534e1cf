#pragma once
// The one fixture of the channel-page tests: the program's windows, made in
// the program's order, with a main window whose link is the recorder of
// sent frames (RecordingMain); helpers for the pages' controls, the band
// tables, the mouse on the plots and the 1 ms curve timers.
//
// For the tests of a page's handlers (ChannelPageTest), a second recorder
// stands as the model's host in front of the window, so that `Sent()`
// holds what the model sends and nothing of the window's own. The
// equaliser tests (EqPageTest) take every frame at the window, as the link
// would, with the band tables loaded from the model and band 1 selected
// on every page, as after a refresh.

#include <QPoint>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

#include "ProcessorRequests.h"
#include "RecordingMain.h"
#include "SentFrames.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "link/RecordPieces.h"
#include "main/FMain.h"
#include "support_MainWindow.h"

class QWidget;
class LMyFFTDraw;
class TMyPEQHpLp;

class ChannelPageTest : public testing::Test {
protected:
    static constexpr uint8_t kAddress = 1;

    void SetUp() override;
    void TearDown() override;

    RecordingMain* Main() const { return FWindow; }
    LUnitControl& Unit() const { return *FWindow->GetUnit(); }

    // The control of that name; fails the test when there is none.
    template <class T>
    T* Control(const char* name) const
    {
        return Find<T>(QString::fromLatin1(name));
    }
    template <class T>
    T* Find(const QString& name) const
    {
        T* control = FWindow->FindComponent<T>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    // Changes the model without sending, loads the window from it and
    // forgets what was recorded so far.
    void Load(const std::function<void(LUnitControl&)>& change);
    // The model's frames recorded so far, and those of one code.
    std::vector<BSTM> Sent() const;
    std::vector<BSTM> Sent(uint8_t code) const;

    TMyPEQHpLp* Table(int c) const;
    LMyFFTDraw* PlotOf(int c) const;
    static QString Suffix(int c) { return TfmMain::ChannelSuffix(c); }

    // Loads every band table from the model with sending suppressed and
    // selects band 1 everywhere, as the whole-window refresh does.
    void LoadBandsFromModel();
    // Brings channel c's page to the front and lays its plot out.
    void ShowPage(int c);
    // Lets the 1 ms curve timers run.
    void RunCurveTimers();
    // Lets the window system deliver what is pending (resizes, paints).
    static void Settle();
    // The window's frames of one command code, in order.
    std::vector<SentFrame> FramesOf(uint8_t code) const { return FWindow->Of(code); }
    void ClearSent() { FWindow->sent.clear(); }

    // The mouse on a plot, in control pixels.
    void Press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);
    void Move(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::LeftButton);
    void Release(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);
    // Control pixels of a handle, and of a point at (Hz, dB).
    QPoint HandlePoint(LMyFFTDraw* plot, int n) const;
    QPoint PointAt(LMyFFTDraw* plot, double hz, double dB) const;

    // The request frames the pages must send, from the wire layout.
    static BSTM Frame(uint8_t code, std::initializer_list<uint8_t> payload)
    {
        return RequestFrame(kAddress, code, payload);
    }
    static BSTM Peq(uint8_t side, uint8_t channel, uint8_t band, const TPeqBand& b)
    {
        return ProcessorRequests::Equaliser(kAddress, side, channel, band, {b.gainIndex, b.freqIndex, b.qIndex, b.type});
    }
    static BSTM HighPass(uint8_t side, uint8_t channel, int frequency, uint8_t slope)
    {
        return ProcessorRequests::HighPass(kAddress, side, channel, uint16_t(frequency), slope);
    }
    static BSTM LowPass(uint8_t side, uint8_t channel, int frequency, uint8_t slope)
    {
        return ProcessorRequests::LowPass(kAddress, side, channel, uint16_t(frequency), slope);
    }

    // The model's host while a test of the handlers runs; null in the
    // equaliser tests.
    std::unique_ptr<UnitHostRecorder> recorder;

private:
    RecordingMain* FWindow = nullptr;
    std::vector<QWidget*> FDialogs; // in the order of their creation
};

class EqPageTest : public ChannelPageTest {
protected:
    void SetUp() override;
};
