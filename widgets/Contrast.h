#pragma once
// Contrast of text against what lies behind it, as WCAG 2.x measures it:
// every text the program draws keeps at least 4.5:1 against its background
// in every state of its control. Where a colour is given from outside (the
// signal colours of the input buttons, the page button in front), the
// background moves until the text reads.

#include <QColor>
#include <QString>
#include <vector>

class QWidget;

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

// One text colour that a control draws on one background, in one state.
struct TextOnBackground {
    QString state;
    QColor text;
    QColor background;
};

// The text colours that a control of ours draws, with what lies behind
// them, in every state the control can be in; empty for a control that
// draws no text or is not one of ours.
std::vector<TextOnBackground> DrawnTextColours(const QWidget* control);

// The colour behind a control that paints no background of its own: that
// of the nearest enclosing widget that does.
QColor BackgroundBehind(const QWidget* control);
