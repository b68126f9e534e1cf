/*
 * Starts a private D-Bus session bus (dbus-daemon) for one test and, on it, the AT-SPI bus
 * launcher, as two ChildProcess objects; the first step that fails is recorded in FError. The
 * constructor works in order. It checks the temporary folder and both programs. For a given user,
 * it writes a session configuration that includes the standard one and also admits root, and it
 * makes that user's runtime folder. It then starts the daemon and waits for its socket, starts the
 * launcher with the bus address and display, and polls the session bus until org.a11y.Bus is
 * registered. Every failure after the daemon has started calls Stop. One 10-second clock covers
 * both waits.
 */
#include "support_AccessibilityBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include "support_TestUser.h"

namespace {

// A single budget for both waits: the socket wait and the registration poll read the same clock,
// so together they last about 10 seconds at most.
constexpr int StartMilliseconds = 10000;
const char* const SessionConfig = "/usr/share/dbus-1/session.conf";
const char* const Launcher = "/usr/libexec/at-spi-bus-launcher";

// Gives the last 600 bytes of a log, trimmed, for error messages; a log that cannot be opened
// gives an empty string.
QString LogTail(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(log.readAll().right(600)).trimmed();
}

} // namespace

AccessibilityBus::AccessibilityBus(const QString& display, const TestUser* user)
{
    // Without the temporary folder nothing is started, and Ready() is false.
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
    // A user's buses live in its home; the session bus's configuration is
    // the standard one and lets root in as well (the accessibility bus's
    // own lets root in already).
    const QDir dir(user != nullptr ? user->Home() : FDir.path());
    std::string config = SessionConfig;
    std::vector<std::string> userEnvironment;
    if (user != nullptr) {
        QFile file(dir.filePath(QStringLiteral("session.conf")));
        // The file includes the standard session configuration and adds a default policy that
        // allows root; a negative write result counts as failure.
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                         "<busconfig>\n  <include>%1</include>\n"
                                         "  <policy context=\"default\"><allow user=\"root\"/></policy>\n</busconfig>\n")
                              .arg(QString::fromLatin1(SessionConfig))
                              .toUtf8())
                < 0) {
            FError = QStringLiteral("cannot write ") + file.fileName() + QStringLiteral(": ") + file.errorString();
            return;
        }
        file.close();
        config = file.fileName().toStdString();
        const QString runtime = dir.filePath(QStringLiteral("run"));
        // Following the XDG base directory rules, the runtime folder must belong to the user and
        // be 0700; any of the three steps failing stops the setup.
        if (!QDir().mkpath(runtime) || ::chown(runtime.toLocal8Bit().constData(), user->Uid(), user->Gid()) != 0
            || ::chmod(runtime.toLocal8Bit().constData(), 0700) != 0) {
            FError = QStringLiteral("cannot make the user's runtime folder ") + runtime;
            return;
        }
        userEnvironment = {"HOME=" + user->Home().toStdString(), "XDG_RUNTIME_DIR=" + runtime.toStdString()};
        // Only in this branch do both processes run with the user's uid and gid; without a user
        // they run as the test process does.
        FSession.RunAs(user->Uid(), user->Gid());
        FLauncher.RunAs(user->Uid(), user->Gid());
    }
    const QString socket = dir.filePath(QStringLiteral("bus"));
    // For example unix:path=<dir>/bus; the same string goes to the daemon, to the launcher and
    // into ClientEnvironment.
    FSessionAddress = QStringLiteral("unix:path=") + socket;
    // The logs always go to the temporary folder, even when the buses live in the user's home.
    const QString sessionLog = FDir.filePath(QStringLiteral("session.log"));
    // --nofork keeps the daemon as the process that ChildProcess started, so Stop can end it.
    if (!FSession.Start({"dbus-daemon", "--config-file=" + config, "--nofork", "--address=" + FSessionAddress.toStdString()},
                        userEnvironment, sessionLog)) {
        FError = FSession.Error();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The daemon makes its socket once it listens; the loop polls for it every 10 ms until it
    // appears or the budget runs out.
    while (!QFileInfo::exists(socket) && clock.elapsed() < StartMilliseconds) {
        QThread::msleep(10);
    }
    if (!QFileInfo::exists(socket)) {
        FError = QStringLiteral("the session bus did not start: ") + LogTail(sessionLog);
        Stop();
        return;
    }
    const QString launcherLog = FDir.filePath(QStringLiteral("launcher.log"));
    std::vector<std::string> launcherEnvironment = {"DBUS_SESSION_BUS_ADDRESS=" + FSessionAddress.toStdString(),
        "DISPLAY=" + display.toStdString()};
    // The user's HOME and XDG_RUNTIME_DIR are appended, so the launcher sees the same folders as
    // the daemon.
    launcherEnvironment.insert(launcherEnvironment.end(), userEnvironment.begin(), userEnvironment.end());
    if (!FLauncher.Start({Launcher, "--launch-immediately"}, launcherEnvironment, launcherLog)) {
        FError = FLauncher.Error();
        Stop();
        return;
    }
    // Ready once the launcher answers for the accessibility bus.
    bool registered = false;
    {
        // The probe is a named connection that stays in Qt's registry until disconnectFromBus. The
        // block ends first, so the local handle is gone before the name is dropped.
        QDBusConnection bus = QDBusConnection::connectToBus(FSessionAddress, QStringLiteral("accessibility-bus-probe"));
        while (bus.isConnected() && clock.elapsed() < StartMilliseconds) {
            // Polls every 20 ms on the clock already started for the socket wait; a dropped
            // connection also ends the loop, with registered still false.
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
    // Unlike the launcher's environment, this one has no DISPLAY or user entries;
    // QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 makes Qt expose its accessibility whether or not a screen
    // reader is flagged as running.
    return {"DBUS_SESSION_BUS_ADDRESS=" + FSessionAddress.toStdString(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
}

void AccessibilityBus::Stop()
{
    // The launcher is ended before the session bus it runs on.
    FLauncher.Stop();
    FSession.Stop();
}
