#pragma once
// Value types of the response plot control: colours, axis and plot styles,
// the number format of the axis labels and the fonts of its texts.

#include <QColor>
#include <QFont>
#include <cstdint>

// A colour as 0x00BBGGRR; values with the top byte 0x80 or 0xFF name a
// system colour by its index in the low byte.
using TColor = std::uint32_t;

enum class TMyAxisStyle { Box, Centered, CenteredBox, LB, None };
enum class TMyAxisFormat { Linear, Log };
// The axis has 256 × 2^value points.
enum class TFFTNumber { n256, n512, n1024, n2048, n4096 };
// The axis' top frequency is 24000 × (1 + value) Hz.
enum class TSampleRate { n48000, n96000, n192000 };

enum TMyPlotStyle {
    mpsLine = 0,
    mpsPoints = 1,
    mpsHollowPoints = 2,
    mpsLinePoints = 3,
    mpsLineHollowPoints = 4,
};

enum TStringFloatFormat { sffGeneral, sffExponent, sffFixed, sffNumber, sffCurrency };

// A text font with its colour, as the plot's four font properties hold it.
struct TPlotFont {
    QFont Font;
    QColor Color;
};
