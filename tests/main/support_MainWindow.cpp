#include "support_MainWindow.h"

#include <QTimer>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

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

namespace {
bool screenChosen = false;

bool OnOffscreenPlatform()
{
    return qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0) == QLatin1String("offscreen");
}
} // namespace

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
    }
    return *app;
}

namespace {
QString ScreenshotPath(const QString& name)
{
    QString dir = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        dir = QStringLiteral(SORVANTA_DEFAULT_SCREENSHOT_DIR);
    }
    if (!QDir().mkpath(dir)) {
        return {};
    }
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}
} // namespace

QString SaveScreenshot(QWidget* widget, const QString& name)
{
    const QString path = ScreenshotPath(name);
    return !path.isEmpty() && widget->grab().save(path) ? path : QString();
}

QString SaveWindowScreenshot(QWidget* window, const QString& name)
{
    window->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QPixmap client = window->grab();
    constexpr int CaptionHeight = 26;
    QPixmap shot(client.width(), client.height() + CaptionHeight);
    shot.fill(QColor(0x3A, 0x44, 0x52));
    QPainter p(&shot);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, client.width() - 16, CaptionHeight), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    p.drawPixmap(0, CaptionHeight, client);
    p.end();
    window->hide();
    QCoreApplication::processEvents();
    const QString path = ScreenshotPath(name);
    return !path.isEmpty() && shot.save(path) ? path : QString();
}

void RequestCloseFromWindowSystem(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr) << "the window is not on screen";
    QCloseEvent request;
    QSpontaneKeyEvent::setSpontaneous(&request);
    QCoreApplication::sendEvent(handle, &request);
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

QAction* MainWindowTest::Item(const char* name) const
{
    QAction* a = fmMain->FindComponent<QAction>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

void MainWindowTest::ChooseLanguage(const char* item) const
{
    if (QAction* a = Item(item)) {
        a->trigger();
    }
}

void MainWindowTest::Settle()
{
    QCoreApplication::processEvents();
    // A precise timer of ours, due in 1 ms, fires after every timer of the
    // window due before it (the 1 ms curve and table timers among them),
    // however late the loop gets to them.
    QObject guard;
    bool due = false;
    QTimer::singleShot(1, Qt::PreciseTimer, &guard, [&due] { due = true; });
    EXPECT_TRUE(QTest::qWaitFor([&due] { return due; }, 30000));
}
