// The mouse on the response plots: picking a handle, dragging a band's
// frequency and gain and a cut filter's frequency, the hover cursor, the
// release, and a release that never arrives; with the exact frames and
// model bytes of each drag step and the curves the timers draw.

#include <QTest>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>

#include "controls/CurvePointer.h"
#include "controls/CurveTexts.h"
#include "controls/IndexScales.h"
#include "controls/Plot.h"
#include "link/LCommOwner.h"
#include "link/LCommProc.h"
#include "link/LUnitControl.h"
#include "link/QvtCodes.h"
#include "main/WindowControls.h"
#include "support_ChannelPage.h"
#include "support_MainWindow.h"
#include "ProcessorEmulator.h"

namespace {

class CurveTest : public EqPageTest {
protected:
    // Puts band b of channel c at (hz, dB) with the window's band rule and
    // draws the channel's handles.
    void PlaceBand(int c, int b, double hz, double dB)
    {
        Main()->SetSendSuppressed(1);
        Table(c)->SetEqParamValue(b, float(hz), 16, float(dB), 0, false);
        Main()->SetSendSuppressed(0);
        Main()->UpdateEqCurve(PlotOf(c));
    }

    PlotAxes Axes(LMyFFTDraw* plot) const
    {
        PlotAxes a;
        a.W = plot->GetPlotWidth();
        a.H = plot->GetPlotHeight();
        a.Left = plot->GetPlotLeft();
        a.Top = plot->GetPlotTop() - 3;
        return a;
    }

    // The band a drag to point p gives, from a band at bandGain.
    TPeqBand Dragged(LMyFFTDraw* plot, QPoint p, double bandGain, int qIndex, int type, int c) const
    {
        const PlotAxes a = Axes(plot);
        float f = DraggedFrequency(PointerAxisX(a, p.x()));
        if (c == 4 && f > 300.8f) {
            f = 300.8f;
        }
        TPeqBand band;
        band.freqIndex = uint16_t(FreqToIndex(f));
        band.gainIndex = uint8_t(GainToIndex(DraggedGain(PointerDepth(a, p.y()), bandGain)));
        band.qIndex = uint8_t(qIndex);
        band.type = uint8_t(type);
        return band;
    }
};

TEST_F(CurveTest, PickingHandles)
{
    ShowPage(0);
    LMyFFTDraw* plot = PlotOf(0);
    PlaceBand(0, 2, 1000, 0);
    PlaceBand(0, 10, 16000, 9);
    Main()->UpdateHpCurve(plot);
    const QPoint band3 = HandlePoint(plot, 2);
    struct Case {
        const char* what;
        QPoint at;
        Qt::MouseButton button;
        int handle;
    } cases[] = {
        {"on band 3", band3, Qt::LeftButton, 2},
        {"4 pixels aside", band3 + QPoint(4, 0), Qt::LeftButton, 2},
        {"6 pixels aside", band3 + QPoint(6, 0), Qt::LeftButton, -1},
        {"right button", band3, Qt::RightButton, -1},
        {"low cut, high up", QPoint(HandlePoint(plot, 12).x(), PointAt(plot, 100, 15).y()), Qt::LeftButton, 12},
        {"low cut, far down", QPoint(HandlePoint(plot, 12).x(), PointAt(plot, 100, -15).y()), Qt::LeftButton, 12},
        {"band 11, far down", QPoint(HandlePoint(plot, 10).x(), PointAt(plot, 100, -15).y()), Qt::LeftButton, 10},
    };
    for (const Case& c : cases) {
        Press(plot, c.at, c.button);
        EXPECT_EQ(Main()->GetDragHandle(), c.handle) << c.what;
        Release(plot, c.at, c.button);
        EXPECT_EQ(Main()->GetDragHandle(), -1) << c.what;
    }
    // Of two handles in reach the lower number wins.
    PlaceBand(0, 4, 1000, 0);
    Press(plot, band3);
    EXPECT_EQ(Main()->GetDragHandle(), 2);
    Release(plot, band3);
    // The gain page's plots have no handles.
    Press(Find<LMyFFTDraw>(QStringLiteral("fftGainInA")), QPoint(100, 100));
    EXPECT_EQ(Main()->GetDragHandle(), -1);
    EXPECT_TRUE(Main()->sent.empty());
}

TEST_F(CurveTest, DraggingBand3)
{
    ShowPage(0);
    LMyFFTDraw* plot = PlotOf(0);
    PlaceBand(0, 2, 1000, 0);
    TMyPEQHpLp* table = Table(0);
    ClearSent();
    Press(plot, HandlePoint(plot, 2));
    ASSERT_EQ(Main()->GetDragHandle(), 2);

    const QPoint to = PointAt(plot, 2000, 6);
    Move(plot, to);
    const TPeqBand band = Dragged(plot, to, 0, 16, 0, 0);
    EXPECT_NEAR(band.freqIndex, FreqToIndex(2000), 1);
    EXPECT_NEAR(band.gainIndex, 36, 1);
    // One frame per step: the table's own change path stands aside.
    ASSERT_EQ(Main()->sent.size(), 1u);
    EXPECT_EQ(Main()->sent[0].frame, Peq(0, 0, 2, band));
    EXPECT_FALSE(Main()->sent[0].append);
    const TPeqBand stored = Main()->GetUnit()->GetPeqBand(0, 0, 2);
    EXPECT_EQ(stored.freqIndex, band.freqIndex);
    EXPECT_EQ(stored.gainIndex, band.gainIndex);
    EXPECT_EQ(table->FreqPosition(2) + 170, band.freqIndex);
    EXPECT_EQ(table->GainPosition(2) + 24, band.gainIndex);
    EXPECT_EQ(table->GetNowIndex(), 2);
    EXPECT_TRUE(Find<BitmapButton>(QStringLiteral("rzbEq3InA"))->Down());

    // The sliders and the curve follow with the timer.
    RunCurveTimers();
    EXPECT_EQ(Find<Slider>(QStringLiteral("isEqFreqInA"))->Position(), band.freqIndex);
    EXPECT_EQ(Find<Slider>(QStringLiteral("isEqGainInA"))->Position(), band.gainIndex);
    EXPECT_EQ(Main()->focusWidget(), Find<ValueBox>(QStringLiteral("cvdEqFreqInA")));
    const PlotFilter* slot = Main()->GetPlot(0)->Filter(2);
    EXPECT_FLOAT_EQ(float(slot->Freq()), IndexToFreq(band.freqIndex));
    EXPECT_DOUBLE_EQ(slot->Gain(), IndexToGain(band.gainIndex));
    EXPECT_TRUE(PlotOf(0)->CurveDisplay());
    plot->repaint();
    SaveScreenshot(Main(), QStringLiteral("curves_band3_drag"));

    // While the handle is held, band table changes store and send nothing.
    ClearSent();
    table->SetGainValue(0, 5.0f);
    EXPECT_TRUE(Main()->sent.empty());
    Release(plot, to);
    EXPECT_EQ(Main()->GetDragHandle(), -1);
    // A move at the position already handled, on this or another plot, does nothing.
    Move(plot, to, Qt::NoButton);
    Move(PlotOf(1), to, Qt::NoButton);
    EXPECT_TRUE(Main()->sent.empty());
}

TEST_F(CurveTest, DragLimits)
{
    struct Case {
        const char* what;
        int c;
        double hz, dB; // where the pointer goes, beyond the page where needed
        int freqIndex;
        int gainIndex; // -1: not checked
    } cases[] = {
        {"left edge", 0, 12.0, 0, 0, -1},
        {"right edge", 0, 26000.0, 0, 300, -1},
        {"above the top", 0, 1000.0, 30, -1, 48},
        {"below the bottom", 0, 1000.0, -30, -1, 0},
        {"Out3 at 1 kHz", 4, 1000.0, 0, 118, -1},
    };
    for (const Case& k : cases) {
        ShowPage(k.c);
        LMyFFTDraw* plot = PlotOf(k.c);
        PlaceBand(k.c, 1, 100, 0);
        Press(plot, HandlePoint(plot, 1));
        ASSERT_EQ(Main()->GetDragHandle(), 1) << k.what;
        ClearSent();
        Move(plot, PointAt(plot, k.hz, k.dB));
        Release(plot, PointAt(plot, k.hz, k.dB));
        const std::vector<SentFrame> sent = FramesOf(QVT_PEQ);
        ASSERT_EQ(sent.size(), 1u) << k.what;
        const uint8_t side = k.c < 2 ? 0 : 1;
        const uint8_t ch = uint8_t(k.c < 2 ? k.c : k.c - 2);
        const TPeqBand stored = Main()->GetUnit()->GetPeqBand(side, ch, 1);
        if (k.freqIndex >= 0) {
            EXPECT_EQ(stored.freqIndex, k.freqIndex) << k.what;
            EXPECT_EQ(Table(k.c)->FreqPosition(1) + 170, k.freqIndex) << k.what;
        }
        if (k.gainIndex >= 0) {
            EXPECT_EQ(stored.gainIndex, k.gainIndex) << k.what;
        }
        EXPECT_EQ(sent[0].frame, Peq(side, ch, 1, stored)) << k.what;
        RunCurveTimers();
    }
}

TEST_F(CurveTest, DraggingTheSubwooferLowCutStopsAt500Hz)
{
    ShowPage(4);
    LMyFFTDraw* plot = PlotOf(4);
    // The bands keep clear of the 0 dB line, where the cut handles sit.
    for (int b = 0; b < 5; ++b) {
        PlaceBand(4, b, 100.0 + 40 * b, 10);
    }
    Main()->SetSendSuppressed(1);
    Find<Slider>(QStringLiteral("isLowCutFreqOut3"))->SetPosition(60);
    Find<Slider>(QStringLiteral("isHighCutFreqOut3"))->SetPosition(120);
    Find<ComboBox>(QStringLiteral("rzcLowCutSlopOut3"))->SetItemIndex(8); // "BL -24"
    Main()->GetUnit()->SetHighPass(1, 2, 9, 60);
    Main()->GetUnit()->SetLowPass(1, 2, 9, 120);
    Main()->SetSendSuppressed(0);
    Main()->UpdateHpCurve(plot);
    Main()->UpdateLpCurve(plot);
    ClearSent();

    Press(plot, HandlePoint(plot, 12));
    ASSERT_EQ(Main()->GetDragHandle(), 12);
    Move(plot, PointAt(plot, 2000, 3));
    auto* box = Find<ValueBox>(QStringLiteral("cvdLowCutFreqOut3"));
    EXPECT_EQ(Find<Slider>(QStringLiteral("isLowCutFreqOut3"))->Position(), 140);
    EXPECT_EQ(box->Text(), QStringLiteral(" 500.0Hz"));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0x80, 0));
    // The slider's own handler and the drag step both send; the model's
    // slope goes with the last one.
    const std::vector<SentFrame> sent = FramesOf(QVT_HIGH_PASS);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().frame, HighPass(1, 2, 140, 9));
    EXPECT_EQ(Main()->GetUnit()->GetHighPass(1, 2).freqIndex, 140u);
    RunCurveTimers();
    EXPECT_FLOAT_EQ(float(Main()->GetPlot(4)->Filter(PlotSlotLowCutTotal)->Freq()), 500.0f);

    Release(plot, PointAt(plot, 2000, 3));
    EXPECT_EQ(Main()->GetDragHandle(), -1);
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
}

// The high cut of the subwoofer (handle 13) stops at 500 Hz and sends the
// low-pass command with the slope the model holds: where the slider does not
// move that is the stored slope, not the list's; where it moves, the slider's
// own handler has stored the list's slope first.
TEST_F(CurveTest, DraggingTheSubwooferHighCutSendsTheModelsSlope)
{
    ShowPage(4);
    LMyFFTDraw* plot = PlotOf(4);
    for (int b = 0; b < 5; ++b) {
        PlaceBand(4, b, 40.0 + 10 * b, 10);
    }
    Main()->SetSendSuppressed(1);
    Find<Slider>(QStringLiteral("isLowCutFreqOut3"))->SetPosition(20);
    Find<Slider>(QStringLiteral("isHighCutFreqOut3"))->SetPosition(140);
    Find<ComboBox>(QStringLiteral("rzcHighCutSlopOut3"))->SetItemIndex(9); // "LK -24", slope type 10
    Main()->GetUnit()->SetHighPass(1, 2, 9, 20);
    Main()->GetUnit()->SetLowPass(1, 2, 6, 140);
    Main()->SetSendSuppressed(0);
    Main()->UpdateHpCurve(plot);
    Main()->UpdateLpCurve(plot);
    ClearSent();

    Press(plot, HandlePoint(plot, 13));
    ASSERT_EQ(Main()->GetDragHandle(), 13);
    Move(plot, PointAt(plot, 3000, 0));
    auto* slider = Find<Slider>(QStringLiteral("isHighCutFreqOut3"));
    auto* box = Find<ValueBox>(QStringLiteral("cvdHighCutFreqOut3"));
    EXPECT_EQ(slider->Position(), 140);
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0x80, 0));
    std::vector<SentFrame> sent = FramesOf(QVT_LOW_PASS);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().frame, LowPass(1, 2, 140, 6));

    ClearSent();
    Move(plot, PointAt(plot, 200, 0));
    const int position = slider->Position();
    EXPECT_NEAR(position, FreqToIndex(200), 1);
    EXPECT_EQ(box->Text(), QString::fromStdString(FreqIndexText(position)));
    sent = FramesOf(QVT_LOW_PASS);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().frame, LowPass(1, 2, position, 10));
    EXPECT_EQ(Main()->GetUnit()->GetLowPass(1, 2).slopeType, 10u);
    EXPECT_EQ(Main()->GetUnit()->GetLowPass(1, 2).freqIndex, unsigned(position));
    EXPECT_TRUE(FramesOf(QVT_HIGH_PASS).empty());

    Release(plot, PointAt(plot, 200, 0));
    EXPECT_EQ(Main()->GetDragHandle(), -1);
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(CurveTest, CutDragTakesTheHighlightOffTheSelectedBand)
{
    ShowPage(0);
    LMyFFTDraw* plot = PlotOf(0);
    Main()->UpdateHpCurve(plot);
    Find<BitmapButton>(QStringLiteral("rzbEq4InA"))->Click();
    TMyPEQHpLp* table = Table(0);
    ASSERT_EQ(table->FrequencyEdit(3)->palette().color(QPalette::Text),
              ColorFromTColor(TMyPEQHpLp::HighlightColor));
    Press(plot, HandlePoint(plot, 12));
    ASSERT_EQ(Main()->GetDragHandle(), 12);
    Move(plot, HandlePoint(plot, 12) + QPoint(30, 0));
    EXPECT_FALSE(Find<BitmapButton>(QStringLiteral("rzbEq4InA"))->Down());
    EXPECT_NE(table->FrequencyEdit(3)->palette().color(QPalette::Text), ColorFromTColor(TMyPEQHpLp::HighlightColor));
    EXPECT_EQ(table->GetNowIndex(), 3);
    Release(plot, HandlePoint(plot, 12) + QPoint(30, 0));
    EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdLowCutFreqInA"))->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(CurveTest, HoverCursor)
{
    ShowPage(0);
    LMyFFTDraw* plot = PlotOf(0);
    // Band 3 at 0 dB, 26 grid steps from its neighbours.
    PlaceBand(0, 2, IndexToFreq(104), 0);
    const QPoint on = HandlePoint(plot, 2);
    struct Case {
        int dpi;
        int aside;
        Qt::CursorShape cursor;
    } cases[] = {
        {96, 0, Qt::CrossCursor},  {96, 7, Qt::ArrowCursor}, {120, 6, Qt::CrossCursor},
        {72, 0, Qt::CrossCursor},  {120, 9, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        Main()->SetScreenDpiX(c.dpi);
        Move(plot, on + QPoint(c.aside, 0), Qt::NoButton);
        EXPECT_EQ(plot->cursor().shape(), c.cursor) << c.dpi << " dpi, " << c.aside << " pixels aside";
        Move(plot, QPoint(1, 1), Qt::NoButton);
        EXPECT_EQ(plot->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_TRUE(Main()->sent.empty());
}

// A release that never reaches the plot must not leave the drag running,
// which would keep every band table edit from reaching the model.
TEST_F(CurveTest, LostReleaseEndsTheDrag)
{
    ShowPage(0);
    LMyFFTDraw* plot = PlotOf(0);
    PlaceBand(0, 2, 1000, 0);
    Main()->UpdateHpCurve(plot);
    TMyPEQHpLp* table = Table(0);

    struct Case {
        const char* what;
        int handle;
        std::function<void()> lose;
    } cases[] = {
        {"move without the button", 2, [&] { Move(plot, PointAt(plot, 3000, 2), Qt::NoButton); }},
        {"window deactivated", 2,
         [&] {
             QEvent e(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(plot, &e);
         }},
        {"plot hidden", 12,
         [&] {
             plot->hide();
             plot->show();
         }},
        {"cut drag, move without the button", 12, [&] { Move(plot, PointAt(plot, 3000, 2), Qt::NoButton); }},
    };
    for (const Case& c : cases) {
        Press(plot, HandlePoint(plot, c.handle));
        ASSERT_EQ(Main()->GetDragHandle(), c.handle) << c.what;
        Move(plot, HandlePoint(plot, c.handle) + QPoint(20, -10));
        c.lose();
        EXPECT_EQ(Main()->GetDragHandle(), -1) << c.what;
        EXPECT_EQ(Find<ValueBox>(QStringLiteral("cvdLowCutFreqInA"))->palette().color(QPalette::Text),
                  QColor(Qt::black))
            << c.what;
        RunCurveTimers();
        // The table's change path works again.
        Find<BitmapButton>(QStringLiteral("rzbEq3InA"))->Click();
        ClearSent();
        table->SetGainValue(2, 4.5f);
        const std::vector<SentFrame> sent = FramesOf(QVT_PEQ);
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(Main()->GetUnit()->GetPeqBand(0, 0, 2).gainIndex, 33) << c.what;
        PlaceBand(0, 2, 1000, 0);
        ClearSent();
    }
}

} // namespace

// ---- A long drag against the processor emulator over a pseudo-terminal ----

namespace {

// The link's owner: replies need no handling here.
class QuietOwner : public LCommOwner {
public:
    void OnReply(const BSTM&, uint32_t) override {}
    void OnCommEvent(LinkEvent event, uint8_t) override { events.push_back(event); }
    std::vector<LinkEvent> events;
};

// The band values the emulated processor was last sent, by band.
struct ProcessorBands {
    std::mutex lock;
    std::map<int, std::vector<uint8_t>> peq; // band -> payload of its last equaliser command
    int received = 0;
};

class LinkedDragTest : public CurveTest {
protected:
    void SetUp() override
    {
        CurveTest::SetUp();
        ASSERT_TRUE(emulator.Start());
        emulator.SetReply({QVT_PEQ, ProcessorEmulator::kAckCode,
                           [this](ProcessorState&, std::span<const uint8_t> payload) {
                               std::lock_guard<std::mutex> guard(bands.lock);
                               if (payload.size() >= 3) {
                                   bands.peq[payload[2]] = std::vector<uint8_t>(payload.begin(), payload.end());
                               }
                               ++bands.received;
                               return ProcessorEmulator::Bytes{};
                           }});
        link = std::make_unique<LCommProc>(&owner);
        ASSERT_TRUE(link->Open(emulator.SlavePath(), 9600, 8, 0, 0)) << link->LastError();
        // The processor answers when the test lets it; the link waits for
        // it rather than writing its frame again.
        link->SetTimeout(60000);
        Main()->SetDeviceAddress(emulator.State().address);
        Main()->onSend = [this](const SentFrame& s) { link->Submit(s.frame, s.append); };
    }
    void TearDown() override
    {
        Main()->onSend = nullptr;
        if (link) {
            link->Close();
        }
        link.reset();
        emulator.Stop();
        CurveTest::TearDown();
    }

    // Waiting frames of each band in the link's queue.
    std::map<int, int> QueuedPerBand() const
    {
        std::map<int, int> counts;
        for (const BSTM& f : link->QueuedFrames()) {
            if (f.size() > 8 && f[5] == QVT_PEQ) {
                ++counts[f[8]];
            }
        }
        return counts;
    }

    ProcessorEmulator emulator;
    QuietOwner owner;
    ProcessorBands bands;
    std::unique_ptr<LCommProc> link;
};

TEST_F(LinkedDragTest, TwoHundredMovesLeaveTheProcessorWithTheFinalBand)
{
    ShowPage(0);
    LMyFFTDraw* plot = PlotOf(0);
    PlaceBand(0, 2, 1000, 0);
    // The processor holds its answer to the drag's first frame until the
    // drag is over: every later step waits in the link's queue, however
    // fast or slow the machine moves the mouse.
    emulator.HoldAnswers();
    Press(plot, HandlePoint(plot, 2));
    ASSERT_EQ(Main()->GetDragHandle(), 2);

    int mostWaiting = 0;
    QPoint at;
    for (int i = 0; i < 200; ++i) {
        // Across the plot and back, up and down.
        const double hz = 100.0 * std::pow(2.0, 6.0 * (i < 100 ? i : 200 - i) / 100.0);
        const double dB = 10.0 * std::sin(i / 15.0);
        at = PointAt(plot, hz, dB);
        Move(plot, at);
        for (const auto& [band, count] : QueuedPerBand()) {
            mostWaiting = std::max(mostWaiting, count);
            EXPECT_LE(count, 1) << "band " << band << " after move " << i;
        }
        QCoreApplication::processEvents();
    }
    Release(plot, at);
    RunCurveTimers();
    ASSERT_TRUE(emulator.WaitForHeld(1, std::chrono::seconds(30)));
    emulator.ReleaseAnswers();

    // Everything written, the last frame answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link->IsBusy() && link->QueuedFrames().empty(); }, 30000));
    EXPECT_EQ(mostWaiting, 1);
    EXPECT_TRUE(owner.events.empty());

    const TPeqBand model = Main()->GetUnit()->GetPeqBand(0, 0, 2);
    const TMyPEQHpLp* table = Table(0);
    EXPECT_EQ(model.freqIndex, table->FreqPosition(2) + 170);
    EXPECT_EQ(model.gainIndex, table->GainPosition(2) + 24);
    std::lock_guard<std::mutex> guard(bands.lock);
    ASSERT_EQ(bands.peq.count(2), 1u);
    const std::vector<uint8_t> expected = {0,           0, 2, model.gainIndex, uint8_t(model.freqIndex & 0xFF),
                                           uint8_t(model.freqIndex >> 8), model.qIndex, model.type, 0};
    EXPECT_EQ(bands.peq[2], expected);
    // The queue let newer steps replace the waiting one: the first step's
    // frame, then the final band's.
    EXPECT_EQ(bands.received, 2);
}

} // namespace
