#pragma once
// The one application object of a test program, for every folder of window
// tests: made before the first test (or at the first call) and deleted
// before the end of main, while Qt's own statics still exist.

#include <QApplication>
#include <QString>

// Makes the application once; before that, points every settings file at
// TestSettingsFolder(). On the offscreen platform the window system shows
// one screen of 1920 x 1080 pixels unless the test program chose another
// with UseOffscreenScreen. Widget accessibility is installed as the
// program installs it at start-up.
QApplication& TestApp();

// Before the application is made: the offscreen platform shows one screen
// of this many device pixels, at this scale, with window frames. Returns
// false when the tests do not run on the offscreen platform.
bool UseOffscreenScreen(int width, int height, double scale);

// A folder of the tests' own that holds the program's settings.
QString TestSettingsFolder();
