#include <gtest/gtest.h>

#include <cmath>

#include "controls/CurvePointer.h"
#include "controls/IndexScales.h"
#include "controls/Plot.h"

namespace {

// A channel plot: 1075 x 231 control, page 1023 x 204 from (42, 10).
PlotAxes ChannelAxes() { return PlotAxes{1023, 204, 1030, 4130, -18, 18}; }

// Page x of a frequency, as the plot control places a handle.
int HandleX(const PlotAxes& a, double hz) {
    return static_cast<int>(a.W * (FrequencyToAxis(hz) - a.XMin) / (a.XMax - a.XMin));
}
// Control coordinates of a point at (hz, dB), where a pointer on the handle lies.
int ControlX(const PlotAxes& a, double hz) { return PlotPageLeft + HandleX(a, hz); }
int ControlY(const PlotAxes& a, double dB) {
    return 10 + static_cast<int>(a.H - a.H * (dB - a.YMin) / (a.YMax - a.YMin));
}

// Handles as on a plot where only the given ones were placed; the others lie
// at axis position 0, far left of the page.
PlotHandles Unplaced(const PlotAxes& a) {
    PlotHandles h;
    h.X.fill(static_cast<int>(a.W * (0 - a.XMin) / (a.XMax - a.XMin)));
    return h;
}

}  // namespace

TEST(CurvePointer, PointerMapping) {
    const PlotAxes a = ChannelAxes();
    EXPECT_DOUBLE_EQ(PointerAxisX(a, PlotPageLeft), 1030);
    EXPECT_DOUBLE_EQ(PointerAxisX(a, PlotPageLeft + a.W), 4130);
    EXPECT_DOUBLE_EQ(PointerDepth(a, PlotPageTop), -18);
    EXPECT_DOUBLE_EQ(PointerDepth(a, PlotPageTop + a.H), 18);
}

TEST(CurvePointer, DraggedFrequencyStaysOnTheGridWithinTheBandLimits) {
    const PlotAxes a = ChannelAxes();
    struct Case {
        int x;
        int index;
    } cases[] = {
        {0, 0},                                   // left of the page
        {PlotPageLeft, 0},                        // left edge, 12.6 Hz
        {PlotPageLeft + a.W, 300},                // right edge, 26 kHz
        {2000, 300},                              // far right
        {ControlX(a, 1000.0), 170},
        {ControlX(a, 1000.0) + 1, 170},
    };
    for (const Case& c : cases) {
        const float f = DraggedFrequency(PointerAxisX(a, c.x));
        EXPECT_EQ(FreqToIndex(f), c.index) << c.x;
    }
    EXPECT_EQ(DraggedFrequency(PointerAxisX(a, 0)), 19.7f);
    EXPECT_EQ(DraggedFrequency(PointerAxisX(a, PlotPageLeft + a.W)), 20160.0f);
    // On the grid: the frequency of its own index.
    const float mid = DraggedFrequency(PointerAxisX(a, 500));
    EXPECT_EQ(mid, IndexToFreq(FreqToIndex(mid)));
    // Damaged geometry still gives a frequency within the limits.
    EXPECT_EQ(DraggedFrequency(std::nan("")), 19.7f);
    EXPECT_EQ(DraggedFrequency(1e300), 20160.0f);
}

TEST(CurvePointer, DraggedGain) {
    struct Case {
        double depth;
        double bandGain;
        float gain;
    } cases[] = {
        {-3.7, 0.0, 3.5},    // at or above 0 dB: as the pointer says
        {-3.7, 2.0, 3.5},
        {3.7, -1.0, -4.5},   // below 0 dB: 1 dB lower
        {3.7, 0.0, -3.5},
        {-30, 0.0, 12.0},    // above the top of the plot
        {30, 0.0, -12.0},    // below the bottom
        {30, -6.0, -12.0},
        {-12.9, -5.0, 11.5},
        {0.2, 0.0, 0.0},
        {0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const float g = DraggedGain(c.depth, c.bandGain);
        EXPECT_EQ(g, c.gain) << c.depth << " " << c.bandGain;
        EXPECT_FALSE(std::signbit(g) && g == 0) << "negative zero at " << c.depth;
    }
}

TEST(CurvePointer, PickingAHandle) {
    const PlotAxes a = ChannelAxes();
    PlotHandles h = Unplaced(a);
    h.X[2] = HandleX(a, 1000.0);  // band 3 at 0 dB
    h.BandGain[2] = 0;
    h.X[5] = HandleX(a, 200.0);  // band 6 at -6 dB
    h.BandGain[5] = -6;
    const int y0 = ControlY(a, 0);
    const int x1k = ControlX(a, 1000.0);

    struct Case {
        const char* what;
        int x, y;
        bool left;
        int handle;
    } cases[] = {
        {"on band 3", x1k, y0, true, 2},
        {"4 pixels to the side", x1k + 4, y0, true, 2},
        {"6 pixels to the side", x1k + 6, y0, true, -1},
        {"6 pixels to the other side", x1k - 6, y0, true, -1},
        {"right button", x1k, y0, false, -1},
        {"3 dB above", x1k, ControlY(a, 3), true, -1},
        {"on band 6 below 0 dB", ControlX(a, 200.0), ControlY(a, -6), true, 5},
        // A band below 0 dB is reached as if the pointer were 1 dB lower.
        {"band 6 from 1 dB below", ControlX(a, 200.0), ControlY(a, -7), true, -1},
        {"band 6 from 2 dB above", ControlX(a, 200.0), ControlY(a, -4), true, 5},
        {"band 6 from 3 dB above", ControlX(a, 200.0), ControlY(a, -3), true, -1},
        {"nowhere", ControlX(a, 5000.0), y0, true, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PickHandle(a, h, c.x, c.y, c.left), c.handle) << c.what;
}

TEST(CurvePointer, LowerHandleWinsAndCutHandlesAreReachedAtAnyHeight) {
    const PlotAxes a = ChannelAxes();
    PlotHandles h = Unplaced(a);
    h.X[1] = HandleX(a, 1000.0);
    h.X[4] = HandleX(a, 1000.0);
    EXPECT_EQ(PickHandle(a, h, ControlX(a, 1000.0), ControlY(a, 0), true), 1);

    h = Unplaced(a);
    h.X[PlotHandleLowCut] = HandleX(a, 80.0);  // "HPF"
    h.X[10] = HandleX(a, 16000.0);             // band 11 of the microphone input
    h.BandGain[10] = 9;
    for (double dB : {15.0, 0.0, -15.0}) {
        EXPECT_EQ(PickHandle(a, h, ControlX(a, 80.0), ControlY(a, dB), true), PlotHandleLowCut) << dB;
        EXPECT_EQ(PickHandle(a, h, ControlX(a, 16000.0), ControlY(a, dB), true), 10) << dB;
    }
    // Handles that were never placed cannot be hit, even at the page's left edge.
    const PlotHandles none = Unplaced(a);
    for (int x = 0; x < 80; ++x) EXPECT_EQ(PickHandle(a, none, x, ControlY(a, 0), true), -1) << x;
}

TEST(CurvePointer, HoverReach) {
    const PlotAxes a = ChannelAxes();
    PlotHandles h = Unplaced(a);
    h.X[2] = HandleX(a, 1000.0);
    h.X[PlotHandleHighCut] = HandleX(a, 300.0);
    const int y0 = ControlY(a, 0);
    const int x1k = ControlX(a, 1000.0);
    EXPECT_TRUE(HoverOverHandle(a, h, x1k, y0, 1.0));
    EXPECT_TRUE(HoverOverHandle(a, h, x1k, y0, 1.5));
    // 96 dpi widens the distances by half.
    EXPECT_FALSE(HoverOverHandle(a, h, x1k + 7, y0, 1.5));
    EXPECT_TRUE(HoverOverHandle(a, h, x1k + 6, y0, 1.0));
    EXPECT_FALSE(HoverOverHandle(a, h, x1k + 9, y0, 1.0));
    // Within 1 dB only, cut handles as well.
    EXPECT_FALSE(HoverOverHandle(a, h, x1k, ControlY(a, 2), 1.0));
    EXPECT_TRUE(HoverOverHandle(a, h, ControlX(a, 300.0), y0, 1.0));
    EXPECT_FALSE(HoverOverHandle(a, h, ControlX(a, 300.0), ControlY(a, 6), 1.0));
}

TEST(CurvePointer, EmptyPlotPageReachesNothing) {
    PlotHandles h;  // every handle at page x 0
    for (PlotAxes a : {PlotAxes{0, 204}, PlotAxes{1023, 0}, PlotAxes{1023, 204, 5, 5}}) {
        EXPECT_EQ(PickHandle(a, h, 42, 100, true), -1);
        EXPECT_FALSE(HoverOverHandle(a, h, 42, 100, 1.0));
    }
}
