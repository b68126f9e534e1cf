/*
 * Test helpers that show a window and wait until it is active, and that save a widget's rendering
 * as a PNG.
 */
#include "support_QtApp.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

bool ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QString SaveScreenshot(QWidget* widget, const QString& name)
{
    // The environment variable, when set, overrides the built-in folder; mkpath also succeeds when
    // the folder already exists.
    QString dir = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QStringLiteral(SORVANTA_DEFAULT_SCREENSHOT_DIR);
    }
    if (!QDir().mkpath(dir)) {
        return {};
    }
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget->grab().save(path) ? path : QString();
}
