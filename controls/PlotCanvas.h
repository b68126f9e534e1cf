#pragma once
// What a response calculator (Plot) needs from the plot control it draws on.
// The response plot control implements this; tests implement it with a
// recorder, so the curve maths links without any widgets.

#include <cstdint>

// A colour as 0x00BBGGRR.
using TColor = std::uint32_t;

// How one curve of a plot is drawn.
enum TMyPlotStyle { mpsLine, mpsPoints, mpsHollowPoints, mpsLinePoints, mpsLineHollowPoints };

// Shapes of a band handle ("block").
enum PlotBlockShape { BlockSquare = 0, BlockCircle = 1, BlockLowPass = 2, BlockHighPass = 3 };

class PlotCanvas {
public:
    virtual ~PlotCanvas() = default;

    // Places block n at plot coordinates: x on the 4096-point frequency
    // axis, y in dB.
    virtual void DrawBlock(double y, double x, TColor colour, int n, bool hidden, int shape) = 0;
    // The values shown in block n's parameter text.
    virtual void SetBlockParameter(int n, double freq, double gain, double q, int type) = 0;
    // Adds curve `id` (or replaces its data) drawn against x = 0..count-1; the
    // values are copied. True when an existing curve was replaced.
    virtual bool FFTDraw(const double* values, int count, int id, TColor colour, TMyPlotStyle style) = 0;
    // Makes a band the selected one and writes its parameter text.
    virtual void DrawParam(int type, double gain, double x, float freq, double q, TColor colour) = 0;
    // The selected band's own response, drawn as a filled area; copied.
    virtual void DrawCurveFill(int type, const double* values, int count) = 0;
    // Shows or hides the selected band's filled curve and text.
    virtual void SetCurveDisplay(bool on) = 0;
};
