#pragma once
// Shared by the main window's tests: the application object, a fixture that
// builds the project windows as the program does, and screenshots.

#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

class QWidget;
class TfmMain;

// Makes the application once; before that, points every settings file at
// TestSettingsFolder().
QApplication& TestApp();
// A folder of the tests' own that holds the program's settings.
QString TestSettingsFolder();

// Renders the widget into <screenshot folder>/<name>.png; returns the path,
// or an empty string when it could not be written.
QString SaveScreenshot(QWidget* widget, const QString& name);

// Builds every project window in order before each test and deletes them
// after it.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TfmMain* Main() const;
    // Lets the window system deliver what is pending (resizes, paints).
    static void Settle();
};
