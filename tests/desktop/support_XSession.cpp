/*
 * Runs a private Xvfb server and an openbox window manager for the test process, and reads or
 * changes window-manager state through raw xcb calls. Start reads the display number that Xvfb
 * writes into a pipe and connects to it. It then launches openbox and waits until openbox gives a
 * probe window a WM_STATE. Only after all that does it set DISPLAY and QT_QPA_PLATFORM, so the
 * QApplication that the gtest environment creates later opens on that server. Any failure stops
 * what has already started and leaves the reason in FError, which makes Ready false. The property
 * helpers read 32-bit properties, and the Request methods send client messages to the root window.
 */
#include "support_XSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct FreeDeleter {
    // xcb reply structures are allocated with malloc and belong to the caller, so they are
    // released with free.
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

constexpr int StartSeconds = 10;

QTemporaryDir& LogFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QString LogTail(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray all = log.readAll();
    // Only the last 600 bytes of the log are kept, enough for an error message.
    return QString::fromLocal8Bit(all.right(600)).trimmed();
}

// Starts a program found on the PATH with extra environment entries, its
// output going to a log file; `closeInChild` is closed in it. Returns its
// process id, or -1 with the reason in `error`.
int Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const QString& log,
    int closeInChild, QString& error)
{
    // The extra entries go ahead of the inherited environment in the child's list.
    std::vector<std::string> entries(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) {
        entries.emplace_back(*e);
    }
    std::vector<char*> env;
    for (std::string& entry : entries) {
        env.push_back(entry.data());
    }
    env.push_back(nullptr);
    // The copies give argv writable char pointers that stay alive until posix_spawnp returns.
    std::vector<std::string> argStore(args);
    std::vector<char*> argv;
    for (std::string& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray logPath = QFile::encodeName(log);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // stdout goes to the log, truncated each time, and stderr is duplicated onto it, so the log
    // holds both.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (closeInChild >= 0) {
        posix_spawn_file_actions_addclose(&actions, closeInChild);
    }
    pid_t pid = -1;
    // posix_spawnp searches the PATH and returns an error number instead of setting errno, which
    // is why strerror takes rc.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = QStringLiteral("cannot start %1: %2 (tools/test-packages.txt lists the packages the tests need)")
                    .arg(QString::fromStdString(args[0]), QString::fromLocal8Bit(std::strerror(rc)));
        return -1;
    }
    return pid;
}

bool Exited(int pid)
{
    // WNOHANG makes this a check that does not block. It is true only when the child has exited
    // and has now been reaped.
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid;
}

void End(int& pid)
{
    if (pid > 0) {
        // SIGTERM is followed by a blocking wait, which reaps the child. Resetting pid to -1 makes
        // a second End do nothing.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

xcb_connection_t* Conn(void* c)
{
    // FConnection is stored as void*, and this casts it back.
    return static_cast<xcb_connection_t*>(c);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t Root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::vector<uint32_t> Read32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    // A missing property, or one of another type or format, gives an empty vector.
    if (!reply || reply->format != 32 || reply->type != type) {
        return {};
    }
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length comes in bytes, so dividing by 4 gives the count of 32-bit values.
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

void SendToRoot(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data)
{
    // The event is zero-initialised, so data words the caller does not pass are sent as 0.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    for (uint32_t d : data) {
        event.data.data32[i++] = d;
    }
    // Sending with the substructure redirect and notify masks on the root window is how ICCCM/EWMH
    // client requests reach the window manager.
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// The application of the test process, made on the session's display.
QApplication* app = nullptr;
// QApplication keeps a reference to argc, so argc and argv are static.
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
            // The application is made once, and only when the server and window manager came up.
            app = new QApplication(appArgc, appArgv);
        }
    }
    void TearDown() override
    {
        // The application goes before Stop, so its display connection closes while the server is
        // still running.
        delete app;
        app = nullptr;
        XSession::Instance().Stop();
    }
};
// Registration happens during static initialisation, and gtest takes ownership of the environment.
[[maybe_unused]] testing::Environment* const xSessionEnvironment =
    testing::AddGlobalTestEnvironment(new XSessionEnvironment);

} // namespace

XSession& XSession::Instance()
{
    // Constructed on the first call, so Start runs once per process.
    static XSession session;
    return session;
}

XSession::XSession()
{
    Start();
}

void XSession::Start()
{
    if (!LogFolder().isValid()) {
        FError = QStringLiteral("no folder for the server's log: ") + LogFolder().errorString();
        return;
    }
    // The server picks a free display and writes its number into the pipe,
    // so tests that run side by side never share one.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        FError = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const QString serverLog = LogFolder().filePath(QStringLiteral("xvfb.log"));
    // -displayfd makes Xvfb pick a free display and write its number to the given descriptor.
    // -noreset keeps the server from resetting when its last client disconnects. The read end of
    // the pipe is closed in the child.
    FServerPid = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1400x900x24", "-nolisten",
                           "tcp", "-noreset"},
        {}, serverLog, pipeFds[0], FError);
    // Once the parent closes its write end, only Xvfb holds it. If Xvfb dies, read returns 0 and
    // the loop ends early.
    close(pipeFds[1]);
    if (FServerPid < 0) {
        close(pipeFds[0]);
        return;
    }
    QByteArray number;
    pollfd pfd{pipeFds[0], POLLIN, 0};
    QElapsedTimer clock;
    clock.start();
    // The loop polls in 100 ms steps until a full line arrives or StartSeconds pass.
    while (!number.endsWith('\n') && clock.elapsed() < StartSeconds * 1000) {
        if (poll(&pfd, 1, 100) > 0) {
            char buf[16];
            const ssize_t n = read(pipeFds[0], buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            number.append(buf, n);
        }
    }
    close(pipeFds[0]);
    if (!number.endsWith('\n')) {
        FError = QStringLiteral("Xvfb did not start: ") + LogTail(serverLog);
        End(FServerPid);
        return;
    }
    // For example, "5\n" becomes ":5".
    FDisplay = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    xcb_connection_t* c = xcb_connect(FDisplay.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        FError = QStringLiteral("cannot connect to the test server on ") + FDisplay;
        xcb_disconnect(c);
        End(FServerPid);
        return;
    }
    FConnection = c;

    const QString managerLog = LogFolder().filePath(QStringLiteral("openbox.log"));
    // DISPLAY is given only to openbox here. The test process's own DISPLAY is set at the very
    // end.
    FManagerPid = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + FDisplay.toStdString()}, managerLog, -1, FError);
    if (FManagerPid < 0) {
        // Stop closes the connection and ends the server.
        Stop();
        return;
    }
    // The window manager is ready once it has taken on a window of ours:
    // it then gives the window a state.
    const xcb_window_t probe = xcb_generate_id(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 16, 16, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual, 0, nullptr);
    xcb_map_window(c, probe);
    xcb_flush(c);
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    clock.restart();
    while (Read32(c, probe, wmState, wmState).empty()) {
        // Exited has reaped openbox already, so its pid is cleared before Stop, which would
        // otherwise wait on it.
        if (Exited(FManagerPid) || clock.elapsed() > StartSeconds * 1000) {
            FManagerPid = -1;
            FError = QStringLiteral("openbox did not start on ") + FDisplay + QStringLiteral(": ") + LogTail(managerLog);
            Stop();
            return;
        }
        QThread::msleep(20);
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    // These are set only on success, so a failed start leaves the process's display settings
    // untouched.
    qputenv("DISPLAY", FDisplay.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
}

void XSession::Stop()
{
    // Each step checks its own state, so Stop can run more than once.
    if (FConnection != nullptr) {
        xcb_disconnect(Conn(FConnection));
        FConnection = nullptr;
    }
    End(FManagerPid);
    End(FServerPid);
}

uint32_t XSession::TransientFor(uint32_t window) const
{
    const std::vector<uint32_t> v = Read32(Conn(FConnection), window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    return v.empty() ? 0 : v.front();
}

QStringList XSession::AtomNames(uint32_t window, const char* property) const
{
    xcb_connection_t* c = Conn(FConnection);
    QStringList names;
    // Each atom name costs one round trip to the server. Atoms whose names cannot be fetched are
    // skipped.
    for (uint32_t atom : Read32(c, window, Atom(c, property), XCB_ATOM_ATOM)) {
        const Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
        if (reply) {
            names << QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
        }
    }
    return names;
}

std::vector<uint32_t> XSession::Fields(uint32_t window, const char* property, const char* type) const
{
    xcb_connection_t* c = Conn(FConnection);
    const xcb_atom_t name = Atom(c, property);
    // A null type uses the property's own atom as the type, as _MOTIF_WM_HINTS needs.
    return Read32(c, window, name, type != nullptr ? Atom(c, type) : name);
}

uint32_t XSession::WmState(uint32_t window) const
{
    const std::vector<uint32_t> v = Fields(window, "WM_STATE");
    return v.empty() ? 0 : v.front();
}

std::vector<uint32_t> XSession::Stacking() const
{
    xcb_connection_t* c = Conn(FConnection);
    return Read32(c, Root(c), Atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

void XSession::RequestIconify(uint32_t window) const
{
    xcb_connection_t* c = Conn(FConnection);
    // ICCCM asks for a WM_CHANGE_STATE message with IconicState to minimise a window.
    SendToRoot(c, window, Atom(c, "WM_CHANGE_STATE"), {IconicState});
}

void XSession::RequestActivate(uint32_t window) const
{
    xcb_connection_t* c = Conn(FConnection);
    // Source 2: a pager or taskbar, which the window manager obeys.
    SendToRoot(c, window, Atom(c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0});
}

bool XSession::WaitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) {
            // After the timeout the condition is checked once more, so one that became true during
            // the last wait still counts.
            return condition();
        }
        // Each pass runs the application's events for up to 10 ms, then sleeps 10 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}
