#pragma once
// The contrast of a control's text, measured on the pixels the window
// paints, as WCAG 2.x defines it: the window is grabbed over the control
// with its text and again with the text taken away; the pixels that differ
// are the text's, the same pixels of the second grab what lies behind it.
// While it is measured the text is drawn without smoothing, so that every
// text pixel carries the text's own colour. Nothing of the program's colour
// code is asked: the colours are read off the screen.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <string>

class QWidget;

// The least contrast that normal text must keep (WCAG 2.x, level AA).
inline constexpr double kWcagTextContrast = 4.5;

// WCAG's relative luminance of an sRGB colour (0 black, 1 white), and the
// contrast of two colours: (lighter + 0.05) / (darker + 0.05).
double WcagLuminance(const QColor& colour);
double WcagContrast(const QColor& a, const QColor& b);

struct TextOnScreen {
    QColor text;       // the colour of the text's pixels
    QColor background; // the pixel behind the text that reads worst against it
    double ratio = 0;  // their contrast
    int pixels = 0;    // how many pixels the text covers
    double backgroundLuminance = 0; // the mean luminance behind the text
    QImage shown;      // the grab with the text, for a person to look at
};

// The text of a button, label, value box, combo box or group box as the
// window shows it now; nothing when the control shows no text on screen.
// The control is left as it was.
std::optional<TextOnScreen> MeasureText(QWidget* control);

// A line that says what was measured, for a failure message.
std::string Describe(const TextOnScreen& measured);
