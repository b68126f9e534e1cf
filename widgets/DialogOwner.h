#pragma once
// The window a dialog belongs to, chosen as the dialog comes up: the window
// it is opened from. The window manager keeps the dialog above that window
// and gives it no taskbar entry of its own (see WindowManagerHints), and
// that window's modality does not block it: the name dialog belongs to its
// list, a message box to the scan dialog. Every dialog of the program is
// prepared here when it is shown, the program's own (ModalForm) and Qt's
// message boxes alike.
//
// The window in front is, in this order:
//   1. the modal window the user is in (the top of Qt's modal stack);
//   2. else, of the visible windows that stay on top (the progress window
//      of a download, the scan dialog), the one shown last;
//   3. else the program's main window.
// A dialog never belongs to itself, nor to a window that belongs to it.

class QDialog;
class QWidget;

namespace DialogOwner {

// The window that a dialog belongs to when no other window of the program
// is in front. Kept until that window is gone or another is named.
void SetMainWindow(QWidget* window);

// The window in front of the others as `shown` comes up; null when there
// is none and no main window was named.
QWidget* FrontWindow(const QWidget* shown);

// Gives `dialog` to the window in front and asks the window manager for
// what a dialog is (WindowManagerHints::PrepareDialog); it is then the
// dialog shown last. Runs as the dialog is shown, before it is mapped.
void Prepare(QWidget* dialog);

// Runs a dialog of Qt's own (a message box) modally, prepared as the
// program's dialogs are when it is shown; returns its result.
int Exec(QDialog& dialog);

} // namespace DialogOwner
