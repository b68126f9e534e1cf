#pragma once

#include <QApplication>
#include <QString>

// The application: the one of the test support.
#include "TestApp.h"

class QWidget;

// Shows the window and waits until it has the focus, so that focus and key
// events reach its controls.
bool ShowActive(QWidget* window);

// Renders the widget into a PNG under the screenshot folder; returns the path
// or an empty string when it could not be written.
QString SaveScreenshot(QWidget* widget, const QString& name);
