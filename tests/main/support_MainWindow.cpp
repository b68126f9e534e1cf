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
    SettleWindows();
}

void SettleWindows()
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
