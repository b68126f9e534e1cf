#pragma once
// Shared by the channel-page tests: a main window whose sends are recorded
// frame by frame, with the band tables loaded from the model and band 1
// selected on every page, as after a refresh; and helpers for the mouse on
// the plots and the 1 ms curve timers.

#include <QPoint>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "link/BSTM.h"
#include "link/LCmd.h"
#include "main/FMain.h"

class QWidget;
class LMyFFTDraw;
class TMyPEQHpLp;

// One submission to the link: the frame's bytes and the append flag.
struct SentFrame {
    BSTM frame;
    bool append = false;
    bool resetDialogVisible = false; // the EQ reset confirmation was on screen
    bool operator==(const SentFrame&) const = default;
};

class EqRecordingMain : public TfmMain {
public:
    void SendCommand(const LCmd& cmd, bool append, bool framed) override;
    std::vector<SentFrame> Sent;
    // When set, every frame also goes on to a link.
    std::function<void(const BSTM& frame, bool append)> forward;
};

class EqPageTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    EqRecordingMain* Main() const { return FWindow; }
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
    std::vector<SentFrame> FramesOf(uint8_t code) const;
    void ClearSent() { FWindow->Sent.clear(); }

    // The mouse on a plot, in control pixels.
    void Press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);
    void Move(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::LeftButton);
    void Release(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);
    // Control pixels of a handle, and of a point at (Hz, dB).
    QPoint HandlePoint(LMyFFTDraw* plot, int n) const;
    QPoint PointAt(LMyFFTDraw* plot, double hz, double dB) const;

    static BSTM Frame(const LCmd& cmd) { return LCmd::BuildFrame(cmd, true); }

private:
    EqRecordingMain* FWindow = nullptr;
};
