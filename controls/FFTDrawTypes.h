#pragma once
// Value types of the response plot control: colours, axis and plot styles,
// the number format of the axis labels and the fonts of its texts.

#include "controls/PlotCanvas.h"

#include <QColor>
#include <QFont>

// TColor (0x00BBGGRR; the top byte 0x80 or 0xFF names a system colour by the
// index in the low byte) and TMyPlotStyle come with the calculator's view of
// the plot.

enum class TMyAxisStyle { Box, Centered, CenteredBox, LB, None };
enum class TMyAxisFormat { Linear, Log };
// The axis has 256 × 2^value points.
enum class TFFTNumber { n256, n512, n1024, n2048, n4096 };
// The axis' top frequency is 24000 × (1 + value) Hz.
enum class TSampleRate { n48000, n96000, n192000 };

enum TStringFloatFormat { sffGeneral, sffExponent, sffFixed, sffNumber, sffCurrency };

// A text font with its colour, as the plot's four font properties hold it.
struct TPlotFont {
    QFont Font;
    QColor Color;
};
