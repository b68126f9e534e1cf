#pragma once
// Shared by the main window's tests: a fixture that builds the project
// windows as the program does, and screenshots; the application is the one
// of the test support (TestApp.h).

#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

#include "TestApp.h"

class QAction;
class QWidget;
class TfmMain;

// Renders the widget into <screenshot folder>/<name>.png; returns the path,
// or an empty string when it could not be written.
QString SaveScreenshot(QWidget* widget, const QString& name);

// Shows the window without modality, saves it as <name>.png with its
// caption drawn above the client area (the offscreen window system draws no
// frame), and hides it again; returns the path, or an empty string.
QString SaveWindowScreenshot(QWidget* window, const QString& name);

// Sends the window the close request that the window system sends for its
// close box or Alt+F4: a spontaneous close event, unlike close() in code.
void RequestCloseFromWindowSystem(QWidget* window);

// Lets the window system deliver what is pending (resizes, paints) and the
// timers due within 1 ms run.
void SettleWindows();

// Builds every project window in order before each test and deletes them
// after it.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TfmMain* Main() const;
    // A menu item of the main window by name; a failure when there is none.
    QAction* Item(const char* name) const;
    // Chooses a language from the Language menu, as a user does.
    void ChooseLanguage(const char* item) const;
    // Lets the window system deliver what is pending (resizes, paints).
    static void Settle();
};
