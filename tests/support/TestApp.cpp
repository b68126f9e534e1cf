#include "TestApp.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "widgets/Accessibility.h"

namespace {
int appArgc = 1;
char appName[] = "sorvanta-tests";
char* appArgv[] = {appName, nullptr};
QApplication* app = nullptr;
bool screenChosen = false;

bool OnOffscreenPlatform()
{
    return qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0) == QLatin1String("offscreen");
}

// Makes the application before the first test, so that fixtures may own
// widgets, and deletes it after the last.
class QtAppEnvironment : public testing::Environment {
public:
    void SetUp() override { TestApp(); }
    void TearDown() override
    {
        delete app;
        app = nullptr;
    }
};
[[maybe_unused]] testing::Environment* const qtAppEnvironment =
    testing::AddGlobalTestEnvironment(new QtAppEnvironment);
} // namespace

QString TestSettingsFolder()
{
    // Settings of the tests' own, made before the first QSettings object
    // is: what the machine's user has set never reaches a test.
    static QTemporaryDir folder;
    static const bool pointed = [] {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder.path());
            QSettings::setPath(format, QSettings::SystemScope, folder.path() + QStringLiteral("/system"));
        }
        return true;
    }();
    (void)pointed;
    return folder.path();
}

bool UseOffscreenScreen(int width, int height, double scale)
{
    if (!OnOffscreenPlatform()) {
        return false;
    }
    static QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/screen.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "TestScreen", "x": 0, "y": 0, )"
                              R"("width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'f', 2));
    screenChosen = true;
    return true;
}

QApplication& TestApp()
{
    if (app == nullptr) {
        TestSettingsFolder();
        if (!screenChosen) {
            UseOffscreenScreen(1920, 1080, 1.0);
        }
        app = new QApplication(appArgc, appArgv);
        // As the program does at start-up.
        InstallWidgetAccessibility();
    }
    return *app;
}
