#include "support_AccessibilityBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

constexpr int StartMilliseconds = 10000;
const char* const SessionConfig = "/usr/share/dbus-1/session.conf";
const char* const Launcher = "/usr/libexec/at-spi-bus-launcher";

QString LogTail(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(log.readAll().right(600)).trimmed();
}

} // namespace

AccessibilityBus::AccessibilityBus(const QString& display)
{
    if (!FDir.isValid()) {
        FError = QStringLiteral("no folder for the session bus: ") + FDir.errorString();
        return;
    }
    for (const char* file : {SessionConfig, Launcher}) {
        if (!QFileInfo::exists(QString::fromLatin1(file))) {
            FError = QStringLiteral("%1 is missing (Debian packages dbus-daemon and at-spi2-core)").arg(file);
            return;
        }
    }
    const QString socket = FDir.filePath(QStringLiteral("bus"));
    FSessionAddress = QStringLiteral("unix:path=") + socket;
    const QString sessionLog = FDir.filePath(QStringLiteral("session.log"));
    if (!FSession.Start({"dbus-daemon", std::string("--config-file=") + SessionConfig, "--nofork",
                         "--address=" + FSessionAddress.toStdString()},
                        {}, sessionLog)) {
        FError = FSession.Error();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(socket) && clock.elapsed() < StartMilliseconds) {
        QThread::msleep(10);
    }
    if (!QFileInfo::exists(socket)) {
        FError = QStringLiteral("the session bus did not start: ") + LogTail(sessionLog);
        Stop();
        return;
    }
    const QString launcherLog = FDir.filePath(QStringLiteral("launcher.log"));
    if (!FLauncher.Start({Launcher, "--launch-immediately"},
                         {"DBUS_SESSION_BUS_ADDRESS=" + FSessionAddress.toStdString(), "DISPLAY=" + display.toStdString()},
                         launcherLog)) {
        FError = FLauncher.Error();
        Stop();
        return;
    }
    // Ready once the launcher answers for the accessibility bus.
    bool registered = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(FSessionAddress, QStringLiteral("accessibility-bus-probe"));
        while (bus.isConnected() && clock.elapsed() < StartMilliseconds) {
            if ((registered = bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")))) {
                break;
            }
            QThread::msleep(20);
        }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("accessibility-bus-probe"));
    if (!registered) {
        FError = QStringLiteral("the accessibility bus did not start: ") + LogTail(launcherLog);
        Stop();
    }
}

std::vector<std::string> AccessibilityBus::ClientEnvironment() const
{
    return {"DBUS_SESSION_BUS_ADDRESS=" + FSessionAddress.toStdString(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
}

void AccessibilityBus::Stop()
{
    FLauncher.Stop();
    FSession.Stop();
}
