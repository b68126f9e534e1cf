/*
 * Turns the mouse and visibility events of watched plots into the main window's callbacks, and
 * still lets each event reach the plot; a callback left empty is skipped.
 */
#include "main/PlotMouseFilter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

PlotMouseFilter::PlotMouseFilter(QObject* parent)
    : QObject(parent)
{
}

void PlotMouseFilter::Watch(QObject* plot)
{
    // A null plot is ignored.
    if (plot != nullptr) {
        plot->installEventFilter(this);
        if (auto* w = qobject_cast<QWidget*>(plot)) {
            // Moves without a button held drive the hover cursor.
            w->setMouseTracking(true);
        }
    }
}

bool PlotMouseFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double-click is reported as one more press, carrying the single button that changed.
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (OnMouseDown) {
            const QPoint p = e->position().toPoint();
            OnMouseDown(watched, e->button(), e->modifiers(), p.x(), p.y());
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (OnMouseMove) {
            const QPoint p = e->position().toPoint();
            // Moves pass the mask of every button held rather than a single button, so a hover
            // carries none.
            OnMouseMove(watched, e->buttons(), e->modifiers(), p.x(), p.y());
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (OnMouseUp) {
            const QPoint p = e->position().toPoint();
            OnMouseUp(watched, e->button(), e->modifiers(), p.x(), p.y());
        }
        break;
    }
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        // This is reported whether or not a button is held, so the handler must accept a loss when
        // no drag is under way.
        if (OnCaptureLost) {
            OnCaptureLost(watched);
        }
        break;
    case QEvent::EnabledChange: {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only the change to disabled counts; enabling the plot again reports nothing.
        if (w != nullptr && !w->isEnabled() && OnCaptureLost) {
            OnCaptureLost(watched);
        }
        break;
    }
    default:
        break;
    }
    // The base filter does not consume the event, so the plot still receives it after the
    // callbacks.
    return QObject::eventFilter(watched, event);
}
