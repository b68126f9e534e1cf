#pragma once

#include <QColor>

class QPainter;
class QRect;

// The mark that shows which control the keys go to: a thin outline in the
// program's amber, the colour that also lights a button that stays down, so
// that it stands out on the window's dark panels and on the light value
// boxes alike.
QColor FocusMarkColour();

// Draws the mark along the inside of `rect`.
void DrawFocusMark(QPainter& painter, const QRect& rect);
