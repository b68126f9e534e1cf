#include "support_XSession.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The application of the test process, made on the session's display.
QApplication* app = nullptr;
int appArgc = 1;
char appName[] = "sorvanta-desktop-tests";
char* appArgv[] = {appName, nullptr};

class XSessionEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        XSession& session = XSession::Instance();
        if (session.Ready() && app == nullptr) {
            // Settings of the tests' own: what the machine's user has set
            // never reaches a test.
            static QTemporaryDir settings;
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
            app = new QApplication(appArgc, appArgv);
        }
    }
    void TearDown() override
    {
        delete app;
        app = nullptr;
        XSession::Instance().Stop();
    }
};
[[maybe_unused]] testing::Environment* const xSessionEnvironment =
    testing::AddGlobalTestEnvironment(new XSessionEnvironment);

} // namespace

namespace {
bool& AccessibilityBusWanted()
{
    static bool wanted = false;
    return wanted;
}
} // namespace

XSession& XSession::Instance()
{
    static XSession session;
    return session;
}

void XSession::UseAccessibilityBus()
{
    AccessibilityBusWanted() = true;
}

namespace {

// A crash in a window test happens amid the window system, the bus and
// the screen reader, and rarely twice the same way: the test's output
// keeps the stack of the crash (addresses to read with addr2line), then
// the signal ends the process as it would have.
void ReportCrash(int signal)
{
    static const char heading[] = "\n*** crashed; the stack:\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, heading, sizeof heading - 1);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    raise(signal);
}

void ReportCrashes()
{
    // backtrace() loads its unwinder on first use, which a signal handler
    // must not have to do.
    void* frame = nullptr;
    backtrace(&frame, 1);
    struct sigaction action {};
    action.sa_handler = ReportCrash;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

XSession::XSession()
    : XServer(QSize(1920, 1080))
{
    ReportCrashes();
    if (!Ready()) {
        return;
    }
    qputenv("DISPLAY", Display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (AccessibilityBusWanted()) {
        FBus = std::make_unique<AccessibilityBus>(Display());
        for (const std::string& entry : FBus->ClientEnvironment()) {
            const std::size_t eq = entry.find('=');
            qputenv(entry.substr(0, eq).c_str(), QByteArray::fromStdString(entry.substr(eq + 1)));
        }
    }
}

void XSession::Stop()
{
    FBus.reset();
    XServer::Stop();
}
