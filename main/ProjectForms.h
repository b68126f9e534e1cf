#pragma once
// The program's windows: created once at start-up in a fixed order, the
// main window first, and reached through their global pointers (fmMain,
// fmExit, ...), which stay null until their window exists.

#include <QString>

class QApplication;
class QWidget;

// Gives the application its id, desktop entry and icon, and keeps the C
// library writing and reading numbers with "." whatever the user's locale;
// runs after the application object is made, before the windows are
// created.
void InitApplication();
// Creates every project window in order. The main window is shown right
// after its creation, before the dialogs are created.
void CreateProjectForms();
// The program's run in an application made by the caller: the title, every
// window in order, the message loop, then the windows deleted. An error on
// the way is shown in a message box. Returns the program's exit code.
int RunEditor(QApplication& app);
// Deletes the windows in reverse order and clears their pointers.
void DestroyProjectForms();
// The window of that global name ("fmExit"), or null when it has not been
// created or no such window is built.
QWidget* ProjectWindow(const QString& name);
// Shows a window modally and returns when it closes.
int ShowModal(QWidget* window);
