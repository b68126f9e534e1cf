#pragma once
// The mouse on a response plot, in numbers: where the pointer lies on the
// plot's axes, which band or cut-filter handle it reaches, and the frequency
// and gain that dragging a handle there gives. No widgets: the main window
// fills in the plot's geometry and the handles' positions.

#include <array>

// Where the pointer mapping takes the plot page to start inside the
// control, in control pixels: at its left edge, and 3 pixels above its top.
inline constexpr int PlotPageLeft = 42;
inline constexpr int PlotPageTop = 7;

// Geometry of one plot: the plot page's size and place in pixels, and the
// axis ranges.
struct PlotAxes {
    int W = 0;
    int H = 0;
    double XMin = 1030;
    double XMax = 4130;
    double YMin = -18;
    double YMax = 18;
    int Left = PlotPageLeft;
    int Top = PlotPageTop;
};

// Handles looked at: 0..11 equaliser bands, 12 low cut, 13 high cut, the
// rest never placed.
inline constexpr int PlotHandleCount = 21;
inline constexpr int PlotBandHandles = 12;
inline constexpr int PlotHandleLowCut = 12;
inline constexpr int PlotHandleHighCut = 13;

// What the hit tests need to know of a plot's handles.
struct PlotHandles {
    std::array<int, PlotHandleCount> X{};           // plot-page x of every handle
    std::array<double, PlotBandHandles> BandGain{};  // dB of band rows 0..11
};

// The pointer's x in axis units (a response point index).
double PointerAxisX(const PlotAxes& axes, int x);
// The pointer's height as a negated gain in dB (top of the page: YMin).
double PointerDepth(const PlotAxes& axes, int y);

// The handle that a press of the left button at (x, y) picks up, -1 for
// none. Bands 0..9 must lie within 2 dB, the others are reached by the
// horizontal distance alone; of several the lowest number wins.
int PickHandle(const PlotAxes& axes, const PlotHandles& handles, int x, int y, bool leftButton);

// Whether the pointer at (x, y) lies within reach of a handle (the cross
// cursor). `scale` widens the horizontal distances (1.5 on a 96 dpi screen).
bool HoverOverHandle(const PlotAxes& axes, const PlotHandles& handles, int x, int y, double scale);

// The frequency a handle dragged to axis position xv takes: on the
// frequency grid, within 19.7 Hz and 20160 Hz.
float DraggedFrequency(double xv);

// The gain a band dragged to depth d takes: -12..+12 dB in 0.5 dB steps, cut
// toward zero. A band below 0 dB is taken as if the pointer were 1 dB lower.
float DraggedGain(double depth, double bandGain);
