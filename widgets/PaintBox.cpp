/*
 * Hands painting and mouse presses, moves and releases to callbacks, passing the widget and the
 * position in its own pixels.
 */
#include "widgets/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent)
{
    // Mouse tracking reports moves with no button held as well.
    setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent*)
{
    // With no OnPaint set, nothing is drawn here.
    if (OnPaint) {
        QPainter p(this);
        OnPaint(this, p);
    }
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint p = event->position().toPoint();
        OnMouseMove(this, event->modifiers(), p.x(), p.y());
    }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) {
        const QPoint p = event->position().toPoint();
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    }
}
