#pragma once
// What a control tells assistive technology of itself beyond its class's
// interface: its name and description in the interface language, and the
// changes of its states. Every control that sets these calls here; the
// interfaces that read them (Accessibility.h) know the control classes,
// so these calls stand apart from them.

#include <QAccessible>

class QObject;
class QString;
class QWidget;

// Sets a control's accessible name or description, only where it differs
// from the one it has: every change reaches a screen reader as an event
// that it queues, so a refresh that sets the same text must send none.
void SetAccessibleName(QWidget* control, const QString& name);
void SetAccessibleDescription(QWidget* control, const QString& description);

// Announces to assistive technology that these states of the control changed.
void NotifyStateChange(QObject* control, QAccessible::State changed);

// While one lives, no control of the program tells assistive technology of
// its changes one by one: for windows being built, whose controls a screen
// reader has never seen (it reads them as they come to the front), and for
// a window whose texts are all replaced at once (a screen reader reads the
// new texts as it comes to each control). What changes while it lives is
// never announced, so it lives only for that work; the start-up lets the
// new main window's pending events run inside it, before anyone has heard
// the window. Scopes nest; the last one to end lets the events through.
class AccessibilityHold {
public:
    AccessibilityHold();
    ~AccessibilityHold();
    AccessibilityHold(const AccessibilityHold&) = delete;
    AccessibilityHold& operator=(const AccessibilityHold&) = delete;
};
