#pragma once
// Every dialog of the program, registered once, in the order the program
// creates them after its main window. The program creates and deletes them
// from this list, and a test walks it, so a dialog left out of it is found.

#include <span>

class DialogHost;
class QWidget;

struct DialogForm {
    // The name of its global pointer ("fmExit"), by which the main window
    // finds it.
    const char* name;
    // Creates the dialog into its global pointer; the main window is its
    // host and, for the windows that open centred over it, its parent.
    QWidget* (*create)(DialogHost& host, QWidget* mainWindow);
    // Clears the global pointer once the dialog is deleted.
    void (*clear)();
};

std::span<const DialogForm> ProjectDialogs();
