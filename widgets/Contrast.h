#pragma once
// Contrast of text against what lies behind it, as WCAG 2.x measures it:
// every text the program draws keeps at least 4.5:1 against its background
// in every state of its control. Where a colour is given from outside (the
// signal colours of the input buttons, the page button in front), the
// background moves until the text reads.

#include <QColor>

// The smallest ratio that text must keep against its background.
constexpr double kMinTextContrast = 4.5;

// The relative luminance of a colour (0 black, 1 white).
double RelativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// A face for text of this colour: the face itself when the text reads on
// it, else the face made darker (light text) or lighter (dark text) until it
// does. `top` and `bottom` are the shades that the face is drawn with
// (QColor::lighter / darker factors), so that the text reads on the
// lightest and the darkest part of a shaded face alike.
QColor FaceForText(const QColor& face, const QColor& text, int top = 100, int bottom = 100);
