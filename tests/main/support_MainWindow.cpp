#include "support_MainWindow.h"

#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "main/FMain.h"
#include "main/ProjectForms.h"
#include "widgets/Timer.h"

namespace {
int appArgc = 1;
char appName[] = "sorvanta-main-tests";
char* appArgv[] = {appName, nullptr};
QApplication* app = nullptr;

// The application is made before the first test and goes before the end of
// main, while Qt's own statics still exist.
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

QApplication& TestApp()
{
    if (app == nullptr) {
        TestSettingsFolder();
        app = new QApplication(appArgc, appArgv);
    }
    return *app;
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

void MainWindowTest::SetUp()
{
    TestApp();
    InitApplication();
    CreateProjectForms();
    ASSERT_NE(fmMain, nullptr);
    // Window tests work without a processor: the start-up timer still runs
    // as the window armed it, but its tick starts no port scan, whose modal
    // dialog would hold up every later wait of a test.
    fmMain->tmStartConnect->OnTimer = [](QObject* timer) { static_cast<Timer*>(timer)->SetEnabled(false); };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fmMain));
}

void MainWindowTest::TearDown()
{
    DestroyProjectForms();
}

TfmMain* MainWindowTest::Main() const
{
    return fmMain;
}

void MainWindowTest::Settle()
{
    QCoreApplication::processEvents();
    QTest::qWait(1);
}
