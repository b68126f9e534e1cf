/*
 * Sets a control's accessible name or description only when the text differs, and sends
 * state-change events to assistive technology. AccessibilityHold swaps Qt's update handler for one
 * that drops every event while any hold lives.
 */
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

namespace {

// Counts the live holds. The first hold installs HoldBack and keeps the handler it replaced; only
// the last one to end restores it, so nested holds swap the handler just once.
int holds = 0;
QAccessible::UpdateHandler handlerBefore = nullptr;

// Drops what the controls tell while a hold lives.
void HoldBack(QAccessibleEvent*) {}

} // namespace

AccessibilityHold::AccessibilityHold()
{
    if (holds++ == 0)
        handlerBefore = QAccessible::installUpdateHandler(HoldBack);
}

AccessibilityHold::~AccessibilityHold()
{
    if (--holds == 0)
        QAccessible::installUpdateHandler(handlerBefore);
}
