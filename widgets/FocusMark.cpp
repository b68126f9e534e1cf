/*
 * Draws the focus outline as a crisp one-pixel rectangle, then restores the caller's painter
 * state.
 */
#include "widgets/FocusMark.h"

#include <QPainter>
#include <QRect>

QColor FocusMarkColour()
{
    return QColor(0xFF, 0xC8, 0x40);
}

void DrawFocusMark(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(FocusMarkColour(), 1));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the right and bottom edges inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}
