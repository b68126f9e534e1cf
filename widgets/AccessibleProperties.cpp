#include "widgets/AccessibleProperties.h"

#include <QAccessible>
#include <QWidget>

void SetAccessibleName(QWidget* control, const QString& name)
{
    if (control->accessibleName() != name) {
        control->setAccessibleName(name);
    }
}

void SetAccessibleDescription(QWidget* control, const QString& description)
{
    if (control->accessibleDescription() != description) {
        control->setAccessibleDescription(description);
    }
}

void NotifyStateChange(QObject* control, QAccessible::State changed)
{
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}
