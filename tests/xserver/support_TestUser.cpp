/*
 * Makes a throwaway machine user for a test by running useradd as root, looks it up to learn its
 * uid and gid, and gives it the test's temporary home folder with mode 700; the destructor runs
 * userdel only if useradd succeeded. Each failing step leaves its reason in FError and stops, so
 * Made() is false from the first failure on.
 */
#include "support_TestUser.h"

#include <QProcess>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Runs a command to its end; its output when it failed.
bool Run(const QString& program, const QStringList& arguments, QString& error)
{
    QProcess p;
    // Stdout and stderr are merged, so the error message carries whatever the tool printed about
    // its failure.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // A program that never started has no output, so Qt's own error string gives the reason;
        // otherwise the tool's trimmed output does.
        error = program + QStringLiteral(" ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                (p.error() == QProcess::FailedToStart ? p.errorString() : QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}

} // namespace

TestUser::TestUser()
    : FName("sorvanta-test-" + std::to_string(::getpid()))
{
    if (::geteuid() != 0) {
        FError = QStringLiteral("only root can make a user for the test");
        return;
    }
    if (!FHome.isValid()) {
        FError = QStringLiteral("no home folder for the test's user: ") + FHome.errorString();
        return;
    }
    const QString name = QString::fromStdString(FName);
    if (!Run(QStringLiteral("useradd"),
            {QStringLiteral("--system"), QStringLiteral("--user-group"), QStringLiteral("--no-create-home"),
                QStringLiteral("--home-dir"), FHome.path(), QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), name},
            FError)) {
        return;
    }
    // Set right after useradd succeeds and before any later step can fail, so the destructor
    // removes the user even when the lookup or chown fails.
    FAdded = true;
    const passwd* entry = ::getpwnam(FName.c_str());
    if (entry == nullptr) {
        FError = QStringLiteral("useradd made no user %1").arg(name);
        return;
    }
    FUid = entry->pw_uid;
    FGid = entry->pw_gid;
    const QByteArray home = FHome.path().toLocal8Bit();
    if (::chown(home.constData(), FUid, FGid) != 0 || ::chmod(home.constData(), 0700) != 0) {
        FError = QStringLiteral("cannot give %1 to %2: %3").arg(FHome.path(), name, QString::fromLocal8Bit(std::strerror(errno)));
    }
}

TestUser::~TestUser()
{
    if (FAdded) {
        // A destructor cannot report a failure, so userdel's error is dropped.
        QString ignored;
        Run(QStringLiteral("userdel"), {QString::fromStdString(FName)}, ignored);
    }
}
