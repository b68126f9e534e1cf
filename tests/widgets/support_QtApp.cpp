#include "support_QtApp.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "widgets/Accessibility.h"

namespace {
int appArgc = 1;
char appName[] = "sorvanta-tests";
char* appArgv[] = {appName, nullptr};
QApplication* app = nullptr;
} // namespace

QApplication& TestApp()
{
    if (app == nullptr) {
        app = new QApplication(appArgc, appArgv);
        // As the program does at start-up.
        InstallWidgetAccessibility();
    }
    return *app;
}

bool ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QString SaveScreenshot(QWidget* widget, const QString& name)
{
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

namespace {
// Makes the application before the first test, so fixtures may own widgets.
class QtAppEnvironment : public testing::Environment {
public:
    void SetUp() override { TestApp(); }
    // The application goes before the end of main, while Qt's own
    // statics still exist.
    void TearDown() override
    {
        delete app;
        app = nullptr;
    }
};
[[maybe_unused]] testing::Environment* const qtAppEnvironment =
    testing::AddGlobalTestEnvironment(new QtAppEnvironment);
} // namespace
