/*
 * Keeps the set of watched controls on which a press is held. When such a control is hidden or
 * disabled, or its window is deactivated, it calls the loss handler once.
 */
#include "main/PressLossWatch.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

PressLossWatch::PressLossWatch(LostEvent onLost)
    : FOnLost(std::move(onLost))
{
}

void PressLossWatch::Watch(QWidget* control)
{
    if (control != nullptr) {
        control->installEventFilter(this);
    }
}

bool PressLossWatch::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    bool lost = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        FHeld.insert(control);
        break;
    case QEvent::MouseButtonRelease:
        // Here buttons() is what stays held after the release, so the control stays held until its
        // last button is up.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            FHeld.remove(control);
        }
        break;
    case QEvent::KeyPress:
        FHeld.insert(control);
        break;
    case QEvent::KeyRelease:
        // While a key is down, auto-repeat sends releases too, so only the real release ends the
        // hold.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            FHeld.remove(control);
        }
        break;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        lost = true;
        break;
    case QEvent::EnabledChange:
        lost = !control->isEnabled();
        break;
    default:
        break;
    }
    // remove() is true only for a held control, so each loss is reported once, and the hold is
    // cleared before the handler runs.
    if (lost && FHeld.remove(control) && FOnLost) {
        FOnLost(control);
    }
    return QObject::eventFilter(watched, event);
}
