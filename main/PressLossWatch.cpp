#include "main/PressLossWatch.h"

#include <QEvent>
#include <QWidget>

PressLossWatch::PressLossWatch(QObject* parent, LostEvent onLost)
    : QObject(parent)
    , FOnLost(std::move(onLost))
{
}

void PressLossWatch::Watch(QWidget* button)
{
    if (button != nullptr) {
        button->installEventFilter(this);
    }
}

bool PressLossWatch::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QWidget*>(watched);
    if (button != nullptr && FOnLost) {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            FOnLost(button);
            break;
        case QEvent::EnabledChange:
            if (!button->isEnabled()) {
                FOnLost(button);
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
