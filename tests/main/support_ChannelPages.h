#pragma once
// Shared by the channel-page tests: a main window whose sends are recorded
// frame by frame (RecordingMain), with the band tables loaded from the model and band 1
// selected on every page, as after a refresh; and helpers for the mouse on
// the plots and the 1 ms curve timers.

#include <QPoint>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "link/BSTM.h"
#include "RecordingMain.h"
#include "link/RecordPieces.h"
#include "main/FMain.h"
#include "ProcessorRequests.h"

class QWidget;
class LMyFFTDraw;
class TMyPEQHpLp;

class EqPageTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingMain* Main() const { return FWindow; }
    template <class T>
    T* Find(const QString& name) const
    {
        T* control = FWindow->FindComponent<T>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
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
    // Frames of one command code, in order.
    std::vector<SentFrame> FramesOf(uint8_t code) const { return FWindow->Of(code); }
    void ClearSent() { FWindow->sent.clear(); }

    // The mouse on a plot, in control pixels.
    void Press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);
    void Move(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::LeftButton);
    void Release(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);
    // Control pixels of a handle, and of a point at (Hz, dB).
    QPoint HandlePoint(LMyFFTDraw* plot, int n) const;
    QPoint PointAt(LMyFFTDraw* plot, double hz, double dB) const;

    // The request frames the pages must send, from the wire layout: the
    // window keeps device address 0 here.
    static constexpr uint8_t kAddress = 0;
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

private:
    RecordingMain* FWindow = nullptr;
};
