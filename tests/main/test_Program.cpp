// The shipped program as a user starts it. It takes nothing from the
// environment of its own: a variable that once made it leave after its first
// paint is ignored, and the program keeps running until it is ended. Under
// an X server its window carries the program's id as its class, and its
// icon; under a window manager on a screen smaller than the window, the
// window and its frame start inside the screen.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The editor started as a child process with extra environment entries; it
// is ended when this goes out of scope.
class EditorProcess {
public:
    explicit EditorProcess(const std::vector<std::string>& extraEnvironment)
    {
        std::vector<std::string> entries(extraEnvironment);
        for (char** e = environ; *e != nullptr; ++e) {
            entries.emplace_back(*e);
        }
        std::vector<char*> env;
        for (std::string& entry : entries) {
            env.push_back(entry.data());
        }
        env.push_back(nullptr);
        std::string path = SORVANTA_EDITOR_EXE;
        char* argv[] = {path.data(), nullptr};
        if (posix_spawn(&FPid, path.c_str(), nullptr, nullptr, argv, env.data()) != 0) {
            FPid = -1;
        }
    }

    ~EditorProcess()
    {
        if (Running()) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
    }

    bool Started() const { return FPid > 0; }

    // True while the process has not ended; an ended one is reaped.
    bool Running()
    {
        if (FPid <= 0 || FEnded) {
            return false;
        }
        if (waitpid(FPid, nullptr, WNOHANG) == FPid) {
            FEnded = true;
        }
        return !FEnded;
    }

private:
    pid_t FPid = -1;
    bool FEnded = false;
};

TEST(ShippedProgram, IgnoresTheQuitAfterShowVariable)
{
    // The variable comes first, so it wins over any copy in the environment.
    EditorProcess editor({"SORVANTA_QUIT_AFTER_SHOW=1", "QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(editor.Started());
    // The editor paints its window within a fraction of a second; watch it
    // well past that.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (editor.Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(editor.Running());
}

// An X server of the test's own, on a display number that it picks itself;
// ended when this goes out of scope.
class XServer {
public:
    explicit XServer(const QString& screen = QStringLiteral("1280x800"))
    {
        FServer.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), screen + QStringLiteral("x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        if (FServer.waitForStarted(10000)) {
            while (!number.contains('\n') && FServer.waitForReadyRead(10000)) {
                number += FServer.readAllStandardOutput();
            }
        }
        if (!number.trimmed().isEmpty()) {
            FDisplay = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        }
    }

    ~XServer()
    {
        FServer.kill();
        FServer.waitForFinished(5000);
    }

    // ":N", or empty when the server did not start.
    QString Display() const { return FDisplay; }

private:
    QProcess FServer;
    QString FDisplay;
};

// What xprop says of one property of the window with that title, as soon
// as the window exists; empty when it does not come within ten seconds.
QString WindowProperty(const QString& display, const QString& title, const char* property)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), display, QStringLiteral("-name"), title,
            QString::fromLatin1(property)});
        if (xprop.waitForFinished(10000) && xprop.exitStatus() == QProcess::NormalExit && xprop.exitCode() == 0) {
            return QString::fromUtf8(xprop.readAllStandardOutput());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

TEST(ShippedProgram, UnderXItsWindowClassIsTheProgramIdAndItShowsItsIcon)
{
    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    EditorProcess editor({"DISPLAY=" + x.Display().toStdString(), "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(editor.Started());
    const QString title = QStringLiteral("Brimwell Sorvanta Karaoke Editor V3.0M");
    // The instance name comes from the executable's name, the class from
    // the program: neither carries a version.
    EXPECT_EQ(WindowProperty(x.Display(), title, "WM_CLASS").trimmed().toStdString(),
        R"(WM_CLASS(STRING) = "sorvanta-editor", "sorvanta-editor")");
    const QString icon = WindowProperty(x.Display(), title, "_NET_WM_ICON");
    for (const char* size : {"Icon (16 x 16)", "Icon (48 x 48)"}) {
        EXPECT_TRUE(icon.contains(QString::fromLatin1(size))) << size;
    }
}

// A window manager on the X server; ended when this goes out of scope.
class WindowManager {
public:
    explicit WindowManager(const QString& display)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        FManager.setProcessEnvironment(env);
        FManager.start(QStringLiteral("openbox"), {});
        FStarted = FManager.waitForStarted(10000);
        // It takes over the screen within a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    ~WindowManager()
    {
        FManager.kill();
        FManager.waitForFinished(5000);
    }

    bool Started() const { return FStarted && FManager.state() == QProcess::Running; }

private:
    QProcess FManager;
    bool FStarted = false;
};

// The window's frame on the screen, from the window's place and size and
// the frame extents that the window manager gives it (left, right, top,
// bottom); empty while the window or its extents are not known.
QRect FrameOnScreen(const QString& display, const QString& title)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display, QStringLiteral("-name"), title});
    if (!info.waitForFinished(10000) || info.exitCode() != 0) {
        return {};
    }
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const auto field = [&text](const char* name) {
        const int at = text.indexOf(QLatin1String(name));
        return at < 0 ? -1 : text.mid(at + int(qstrlen(name))).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    const QString extents = WindowProperty(display, title, "_NET_FRAME_EXTENTS").section(QLatin1Char('='), 1).trimmed();
    const QStringList e = extents.split(QStringLiteral(", "));
    if (e.size() != 4) {
        return {};
    }
    const int x = field("Absolute upper-left X:");
    const int y = field("Absolute upper-left Y:");
    const int w = field("Width:");
    const int h = field("Height:");
    return QRect(x - e[0].toInt(), y - e[2].toInt(), w + e[0].toInt() + e[1].toInt(), h + e[2].toInt() + e[3].toInt());
}

// On a 1366 x 768 screen at 1.25 the window (1118 x 700 at 1.25) is larger
// than the screen: it starts fitted into it, frame and all, as the window
// manager draws the frame, so that every control can be scrolled to.
TEST(ShippedProgram, OnASmallScreenUnderAWindowManagerTheWindowAndItsFrameFit)
{
    XServer x(QStringLiteral("1366x768"));
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    WindowManager manager(x.Display());
    ASSERT_TRUE(manager.Started()) << "openbox did not start";
    EditorProcess editor({"DISPLAY=" + x.Display().toStdString(), "QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=1.25"});
    ASSERT_TRUE(editor.Started());
    const QString title = QStringLiteral("Brimwell Sorvanta Karaoke Editor V3.0M");
    const QRect screen(0, 0, 1366, 768);
    QRect frame;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        frame = FrameOnScreen(x.Display(), title);
        if (!frame.isEmpty() && screen.contains(frame)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Settled, not passing through.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    frame = FrameOnScreen(x.Display(), title);
    ASSERT_FALSE(frame.isEmpty()) << "the window did not come";
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.width() << "x" << frame.height() << "+" << frame.x() << "+"
                                        << frame.y() << " on 1366x768";
}

} // namespace
