#include "support_ScreenReader.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

#include "support_XServer.h"

namespace {

constexpr int StartMilliseconds = 30000;
const char* const SpeechMark = "SPEECH OUTPUT: '";
// Orca's line for an event taken from its queue to be handled.
const char* const TakenMark = "EVENT MANAGER: Dequeued ";
// Orca's line for each event it receives: "EVENT MANAGER: <type> for <source> in <application> (...)".
const char* const ReceivedPattern = "EVENT MANAGER: [a-z-]+:\\S* for ";
// Orca's line for an event put into its queue.
const char* const QueuedMark = "EVENT MANAGER: Queueing ";

// Orca's settings for the test: no speech server at all (an empty factory
// leaves speech "not available", yet every utterance is still logged), no
// braille display to look for, no echo of typed keys and no tutorial
// hints, so the log holds what the application makes Orca say.
const char* const Settings = R"({
  "general": {"speechServerFactory": "", "enableKeyEcho": false, "enableEchoByCharacter": false,
              "enableEchoByWord": false, "enableTutorialMessages": false,
                           "enableBraille": false, "enableBrailleMonitor": false},
  "pronunciations": {},
  "keybindings": {},
  "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": "",
                           "enableKeyEcho": false, "enableEchoByCharacter": false,
                           "enableEchoByWord": false, "enableTutorialMessages": false,
                           "enableBraille": false, "enableBrailleMonitor": false}}
})";

// Orca started as /usr/bin/orca starts it, less two steps: that command
// refuses to run beside another Orca of the same user, and with --replace
// it kills every other one, whoever started it, so tests side by side (and
// anyone else's Orca) would end each other. This starts Orca's own main
// with the test's settings folder and a debug log written out line by line
// (the command's log goes through a buffer of a few kilobytes, so the last
// words said would reach the file only with later ones). Arguments: the
// settings folder and the log's path.
const char* const Launcher = R"(import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[2], 'w', buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
)";

QString ReadAll(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(log.readAll());
}

} // namespace

ScreenReader::ScreenReader(const QString& display, const AccessibilityBus& bus)
{
    // Orca's modules belong to the Python that its command names on its
    // first line ("#!/usr/bin/python3"), which need not be the first on the
    // PATH.
    QFile command(QStandardPaths::findExecutable(QStringLiteral("orca")));
    if (command.fileName().isEmpty() || !command.open(QIODevice::ReadOnly)) {
        FError = QStringLiteral("orca is missing (Debian package orca)");
        return;
    }
    const QString python = QString::fromLocal8Bit(command.readLine()).trimmed().remove(0, 2).trimmed();
    if (python.isEmpty() || !QFileInfo(python).isExecutable()) {
        FError = QStringLiteral("no Python to run Orca with: ") + command.fileName();
        return;
    }
    if (!FDir.isValid()) {
        FError = QStringLiteral("no folder for the screen reader: ") + FDir.errorString();
        return;
    }
    const QString prefs = FDir.filePath(QStringLiteral("prefs"));
    const QString home = FDir.filePath(QStringLiteral("home"));
    const QString launcherPath = FDir.filePath(QStringLiteral("start-orca.py"));
    QFile settings(prefs + QStringLiteral("/user-settings.conf"));
    QFile launcher(launcherPath);
    if (!QDir().mkpath(prefs) || !QDir().mkpath(home) || !settings.open(QIODevice::WriteOnly)
        || settings.write(Settings) < 0 || !launcher.open(QIODevice::WriteOnly) || launcher.write(Launcher) < 0) {
        FError = QStringLiteral("cannot write the screen reader's settings in ") + prefs;
        return;
    }
    settings.close();
    launcher.close();
    // Orca speaks its own words (roles, states) in English; its home and
    // runtime folders are the test's, so nothing of the machine's user is
    // read or written.
    if (!FOrca.Start({python.toStdString(), launcherPath.toStdString(), prefs.toStdString(), LogPath().toStdString()},
                     {"DISPLAY=" + display.toStdString(), "DBUS_SESSION_BUS_ADDRESS=" + bus.SessionAddress().toStdString(),
                      "HOME=" + home.toStdString(), "XDG_CONFIG_HOME=" + home.toStdString() + "/.config",
                      "XDG_DATA_HOME=" + home.toStdString() + "/.local/share", "LANG=C.UTF-8", "LANGUAGE=",
                      "LC_ALL=C.UTF-8"},
                     FDir.filePath(QStringLiteral("orca.out")))) {
        FError = FOrca.Error();
        return;
    }
    if (!XServer::WaitUntil([this] { return FindFrom(0, {QStringLiteral("Screen reader on")}) >= 0 || !FOrca.Running(); },
                            StartMilliseconds)
        || !FOrca.Running()) {
        FError = QStringLiteral("Orca did not start: ") + ReadAll(FDir.filePath(QStringLiteral("orca.out"))).right(800);
        Stop();
    }
}

QString ScreenReader::LogPath() const
{
    return FDir.filePath(QStringLiteral("orca-debug.log"));
}

QStringList ScreenReader::Spoken() const
{
    // The log only grows: read what came since the last look, up to its
    // last whole line.
    QFile log(LogPath());
    if (log.open(QIODevice::ReadOnly) && log.size() > FRead && log.seek(FRead)) {
        const QByteArray more = log.readAll();
        const qsizetype lastLine = more.lastIndexOf('\n');
        if (lastLine >= 0) {
            FRead += lastLine + 1;
            const QString mark = QString::fromLatin1(SpeechMark);
            const QString taken = QString::fromLatin1(TakenMark);
            const QString queued = QString::fromLatin1(QueuedMark);
            static const QRegularExpression received(QString::fromLatin1(ReceivedPattern));
            for (const QString& line : QString::fromUtf8(more.left(lastLine)).split(QLatin1Char('\n'))) {
                if (line.contains(taken)) {
                    FHandled << line;
                    FQueueLength = std::max(0, FQueueLength - 1);
                    continue;
                }
                if (line.contains(received)) {
                    FReceived << line;
                    continue;
                }
                if (line.contains(queued)) {
                    FLengthAtQueued.push_back(++FQueueLength);
                    continue;
                }
                const qsizetype at = line.indexOf(mark);
                if (at < 0) {
                    continue;
                }
                // The utterance ends at the quote before the voice that Orca
                // writes after it ("'{...}" or "' voice=...").
                const qsizetype start = at + mark.size();
                qsizetype quote = line.lastIndexOf(QStringLiteral("'{"));
                if (quote < start) {
                    quote = line.lastIndexOf(QLatin1Char('\''));
                }
                FSpoken << line.mid(start, (quote > start ? quote : line.size()) - start);
            }
        }
    }
    return FSpoken;
}

QString ScreenReader::SaidSince(int mark) const
{
    return Spoken().mid(mark).join(QStringLiteral(" | "));
}

int ScreenReader::Queued() const
{
    Spoken();
    return int(FLengthAtQueued.size());
}

int ScreenReader::LongestQueueSince(int queuedMark) const
{
    Spoken();
    if (queuedMark < 0 || queuedMark >= int(FLengthAtQueued.size()))
        return 0;
    return *std::max_element(FLengthAtQueued.begin() + queuedMark, FLengthAtQueued.end());
}

int ScreenReader::FindFrom(int mark, const QStringList& words) const
{
    const QStringList said = Spoken();
    for (int i = mark; i < said.size(); ++i) {
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return said[i].contains(w); })) {
            return i;
        }
    }
    return -1;
}

bool ScreenReader::Handled(const QStringList& words, int milliseconds) const
{
    return WaitInEventLoop(
        [&] {
            Spoken();
            return std::any_of(FHandled.begin(), FHandled.end(), [&](const QString& line) {
                return std::all_of(words.begin(), words.end(), [&](const QString& w) { return line.contains(w); });
            });
        },
        milliseconds);
}

bool ScreenReader::Received(const QStringList& words, int milliseconds) const
{
    return WaitInEventLoop(
        [&] {
            Spoken();
            return std::any_of(FReceived.begin(), FReceived.end(), [&](const QString& line) {
                return std::all_of(words.begin(), words.end(), [&](const QString& w) { return line.contains(w); });
            });
        },
        milliseconds);
}

bool ScreenReader::Hears(int mark, const QStringList& words, int milliseconds) const
{
    return WaitInEventLoop([&] { return FindFrom(mark, words) >= 0; }, milliseconds);
}

bool WaitInEventLoop(const std::function<bool()>& condition, int milliseconds)
{
    if (condition()) {
        return true;
    }
    // The application answers the screen reader's calls from its event
    // loop: a loop that runs them as they come keeps the reader's queue
    // moving, where one that sleeps between rounds would slow every call.
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            loop.quit();
        }
    });
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return condition();
}

void ScreenReader::SaveLog(const QString& name) const
{
    const QString folder = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return;
    }
    const QString copy = folder + QLatin1Char('/') + name + QStringLiteral(".orca.log");
    QFile::remove(copy);
    QFile::copy(LogPath(), copy);
}

void ScreenReader::Stop()
{
    FOrca.Stop();
}
