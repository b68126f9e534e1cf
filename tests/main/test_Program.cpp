// The shipped program as a user starts it. It takes nothing from the
// environment of its own: a variable that once made it leave after its first
// paint is ignored, and the program keeps running until it is ended. Under
// an X server its window carries the program's id as its class, and its
// icon; under a window manager on a screen smaller than the window, the
// window and its frame start inside the screen.
//
// The program scans the serial ports as it starts: every test starts it with
// a device folder of its own, which holds no port of the machine, only the
// ports the test gives it.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <cstring>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "link/QvtCodes.h"
#include "platform/PortList.h"
#include "support_AccessibilityBus.h"
#include "support_AtSpiReader.h"
#include "support_ChildProcess.h"
#include "support_TestUser.h"
#include "support_XServer.h"
#include "ProcessorEmulator.h"
#include "ProcessorRequests.h"

namespace {

const QString kTitle = QStringLiteral("Brimwell Sorvanta Karaoke Editor V3.0M");

// Starts the editor with the environment entries given, where /dev holds
// the ports given and no other.
bool StartEditor(ChildProcess& editor, const std::vector<std::string>& environment, PrivateDevices ports = {})
{
    editor.UsePrivateDevices(std::move(ports));
    return editor.Start({SORVANTA_EDITOR_EXE}, environment);
}

// The editor's start-up scan finds the one port the test gave it, an
// emulated processor under a serial adapter's name, and probes it; the
// editor's own /dev lists that port and no other.
TEST(ShippedProgram, ScansOnlyThePortItIsGiven)
{
    ProcessorEmulator unit;
    ASSERT_TRUE(unit.Start());
    ChildProcess editor;
    ASSERT_CHILD_STARTED(editor, StartEditor(editor, {"QT_QPA_PLATFORM=offscreen"}, {{{"ttyUSB0", unit.SlavePath()}}}));
    ASSERT_TRUE(unit.WaitForFrames(1, std::chrono::seconds(10))) << "the editor never probed the port it was given";
    EXPECT_EQ(unit.LoggedBytes().front(), ProcessorRequests::Command(1, ProcessorRequests::Code::kProbe));
    const std::string root = "/proc/" + std::to_string(editor.Pid()) + "/root";
    EXPECT_EQ(PortList::List(root + "/dev", root + "/sys/class/tty"), std::vector<std::string>{root + "/dev/ttyUSB0"});
}

// ---- The command line ----

// The whole of what a child wrote into its log.
std::string ReadLog(const QString& path)
{
    QFile log(path);
    return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
}

// The version cmake/package-version.sh tells of this checkout.
std::string CheckoutVersion()
{
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(SORVANTA_SOURCE_ROOT "/cmake/package-version.sh"),
        QStringLiteral(SORVANTA_PROJECT_VERSION), QStringLiteral(SORVANTA_SOURCE_ROOT)});
    if (!script.waitForFinished(30000) || script.exitCode() != 0) {
        return "(package-version.sh failed: " + script.readAllStandardError().toStdString() + ")";
    }
    return QString::fromUtf8(script.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toStdString();
}

// What the command answers, read from what it writes and how it ends, with
// no display at all (no X server, no Wayland compositor, no platform
// chosen) unless a row sets one.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    int exitCode;
    std::string output;   // the whole output; "@version" stands for the checkout's version,
                          // "@runtime" for XDG_RUNTIME_DIR; "@help": a help (see below)
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLine : public testing::TestWithParam<CommandCase> {};

const std::string kNoDisplayAdvice =
    ": set DISPLAY for X11 or WAYLAND_DISPLAY for Wayland, or QT_QPA_PLATFORM=offscreen to run without a screen\n";

TEST_P(CommandLine, AnswersWithoutAWindow)
{
    const CommandCase& c = GetParam();
    QTemporaryDir run;
    ASSERT_TRUE(run.isValid());
    // XDG_RUNTIME_DIR holds no Wayland compositor's socket.
    std::vector<std::string> environment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
        "XDG_RUNTIME_DIR=" + run.path().toStdString()};
    environment.insert(environment.begin(), c.environment.begin(), c.environment.end());
    std::vector<std::string> command = {SORVANTA_EDITOR_EXE};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const QString log = run.filePath(QStringLiteral("output"));
    ChildProcess editor;
    editor.UsePrivateDevices({});
    ASSERT_CHILD_STARTED(editor, editor.Start(command, environment, log));
    ASSERT_TRUE(editor.WaitForEnd(30000)) << "the command did not end: " << ReadLog(log);
    if (c.output == "@help") {
        // What the help says in its words is its own; it names the program,
        // its options and the display it needs.
        const std::string help = ReadLog(log);
        EXPECT_EQ(help.rfind("Usage: sorvanta-editor ", 0), 0u) << help;
        for (const char* word : {"-h, --help", "--version", "-platform NAME", "-display DISPLAY", "DISPLAY",
                 "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=offscreen"}) {
            EXPECT_NE(help.find(word), std::string::npos) << word << " is not in: " << help;
        }
        EXPECT_EQ(editor.ExitCode(), c.exitCode);
        return;
    }
    std::string expected = c.output;
    for (const auto& [mark, text] : {std::pair<std::string, std::string>{"@version", CheckoutVersion()},
             std::pair<std::string, std::string>{"@runtime", run.path().toStdString()}}) {
        if (const std::size_t at = expected.find(mark); at != std::string::npos) {
            expected.replace(at, mark.size(), text);
        }
    }
    EXPECT_EQ(ReadLog(log), expected);
    EXPECT_EQ(editor.ExitCode(), c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedProgram, CommandLine,
    testing::Values(
        CommandCase{"Version", {"--version"}, {}, 0, "sorvanta-editor @version\n"},
        CommandCase{"Help", {"--help"}, {}, 0, "@help"},
        CommandCase{"ShortHelp", {"-h"}, {}, 0, "@help"},
        CommandCase{"NoDisplay", {}, {}, 1, "sorvanta-editor: no display (DISPLAY is not set)" + kNoDisplayAdvice},
        CommandCase{"DisplayThatCannotBeOpened", {}, {"DISPLAY=:987"}, 1,
            "sorvanta-editor: no display (the display :987 cannot be opened)" + kNoDisplayAdvice},
        CommandCase{"X11ChosenWithoutADisplay", {"-platform", "xcb"}, {}, 1,
            "sorvanta-editor: no display (DISPLAY is not set)" + kNoDisplayAdvice},
        CommandCase{"DisplayOptionThatCannotBeOpened", {"-display", ":987"}, {}, 1,
            "sorvanta-editor: no display (the display :987 cannot be opened)" + kNoDisplayAdvice},
        CommandCase{"WaylandChosenWithoutACompositor", {"-platform", "wayland"}, {}, 1,
            "sorvanta-editor: no display (no Wayland compositor at @runtime/wayland-0)" + kNoDisplayAdvice},
        CommandCase{"WaylandSessionWithoutACompositor", {}, {"XDG_SESSION_TYPE=wayland"}, 1,
            "sorvanta-editor: no display (no Wayland compositor at @runtime/wayland-0; DISPLAY is not set)"
                + kNoDisplayAdvice},
        CommandCase{"UnknownArgument", {"--bogus"}, {"QT_QPA_PLATFORM=offscreen"}, 2,
            "sorvanta-editor: unknown argument '--bogus' (sorvanta-editor --help lists the options)\n"}),
    [](const testing::TestParamInfo<CommandCase>& i) { return std::string(i.param.name); });

uint32_t EditorWindow(const XServer& x);

// Each option and variable that the help lists is taken as the help says:
// the window comes up on the X server that -display or DISPLAY names, and
// -platform or QT_QPA_PLATFORM chooses the platform, the option over the
// variable; on a platform that has no use for -display it is passed over.
// "@display" stands for the test's X server.
enum class RunsOn { XServer, Offscreen };

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    RunsOn runsOn;
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineOption : public testing::TestWithParam<OptionCase> {};

std::vector<std::string> WithDisplay(std::vector<std::string> texts, const std::string& display)
{
    for (std::string& t : texts) {
        if (const std::size_t at = t.find("@display"); at != std::string::npos)
            t.replace(at, 8, display);
    }
    return texts;
}

TEST_P(CommandLineOption, IsTakenAsTheHelpSays)
{
    const OptionCase& c = GetParam();
    std::unique_ptr<XServer> x;
    std::string display = ":0";
    if (c.runsOn == RunsOn::XServer) {
        x = std::make_unique<XServer>(QSize(1280, 800));
        ASSERT_TRUE(x->Ready()) << x->Error().toStdString();
        display = x->Display().toStdString();
    }
    QTemporaryDir run;
    ASSERT_TRUE(run.isValid());
    // No display and no platform but those that the row names.
    std::vector<std::string> environment = WithDisplay(c.environment, display);
    for (const char* unset : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.emplace_back(unset);
    environment.push_back("XDG_RUNTIME_DIR=" + run.path().toStdString());
    std::vector<std::string> command = {SORVANTA_EDITOR_EXE};
    for (const std::string& a : WithDisplay(c.arguments, display))
        command.push_back(a);

    ProcessorEmulator unit;
    ASSERT_TRUE(unit.Start());
    const QString log = run.filePath(QStringLiteral("output"));
    ChildProcess editor;
    editor.UsePrivateDevices({{{"ttyUSB0", unit.SlavePath()}}});
    ASSERT_CHILD_STARTED(editor, editor.Start(command, environment, log));
    if (c.runsOn == RunsOn::XServer) {
        EXPECT_NE(EditorWindow(*x), 0u) << "the window did not come on " << display << ": " << ReadLog(log);
    } else {
        // Its start-up scan probes the port, from a timer the shown window armed.
        EXPECT_TRUE(unit.WaitForFrames(1, std::chrono::seconds(60))) << "the editor never probed its port: " << ReadLog(log);
    }
    EXPECT_TRUE(editor.Running()) << ReadLog(log);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedProgram, CommandLineOption,
    testing::Values(
        OptionCase{"DisplayOption", {"-display", "@display"}, {}, RunsOn::XServer},
        OptionCase{"DisplayOptionOverTheVariable", {"-display", "@display"}, {"DISPLAY=:987"}, RunsOn::XServer},
        OptionCase{"DisplayVariable", {}, {"DISPLAY=@display"}, RunsOn::XServer},
        OptionCase{"PlatformAndDisplayOptions", {"-platform", "xcb", "-display", "@display"}, {}, RunsOn::XServer},
        OptionCase{"PlatformOption", {"-platform", "offscreen"}, {}, RunsOn::Offscreen},
        OptionCase{"PlatformOptionOverTheVariable", {"-platform", "offscreen"}, {"QT_QPA_PLATFORM=xcb"}, RunsOn::Offscreen},
        OptionCase{"PlatformVariable", {}, {"QT_QPA_PLATFORM=offscreen"}, RunsOn::Offscreen},
        OptionCase{"DisplayOptionWhereNoDisplayIsUsed", {"-display", ":47"}, {"QT_QPA_PLATFORM=offscreen"},
                   RunsOn::Offscreen}),
    [](const testing::TestParamInfo<OptionCase>& i) { return std::string(i.param.name); });

TEST(ShippedProgram, IgnoresTheQuitAfterShowVariable)
{
    // The variable comes first, so it wins over any copy in the environment.
    ProcessorEmulator unit;
    ASSERT_TRUE(unit.Start());
    ChildProcess editor;
    ASSERT_CHILD_STARTED(editor, StartEditor(editor, {"SORVANTA_QUIT_AFTER_SHOW=1", "QT_QPA_PLATFORM=offscreen"},
                                             {{{"ttyUSB0", unit.SlavePath()}}}));
    // The start-up scan runs from a timer that the shown window armed: its
    // probe comes after the window has been painted.
    ASSERT_TRUE(unit.WaitForFrames(1, std::chrono::seconds(60))) << "the editor never probed its port";
    EXPECT_TRUE(editor.Running());
}

// The editor's main window on the server, once the window manager manages
// it; 0 when it does not come within thirty seconds.
uint32_t EditorWindow(const XServer& x)
{
    uint32_t window = 0;
    XServer::WaitUntil([&] { return (window = x.ManagedWindow(kTitle)) != 0; });
    return window;
}

TEST(ShippedProgram, UnderXItsWindowClassIsTheProgramIdAndItShowsItsIcon)
{
    XServer x(QSize(1280, 800));
    ASSERT_TRUE(x.Ready()) << x.Error().toStdString();
    ChildProcess editor;
    ASSERT_CHILD_STARTED(editor, StartEditor(editor, x.ClientEnvironment()));
    const uint32_t window = EditorWindow(x);
    ASSERT_NE(window, 0u) << "the window did not come";
    // The instance name comes from the executable's name, the class from
    // the program: neither carries a version.
    EXPECT_EQ(x.Strings(window, "WM_CLASS", "STRING").join(QStringLiteral(", ")).toStdString(),
        "sorvanta-editor, sorvanta-editor");
    const std::vector<QSize> icon = x.IconSizes(window);
    for (const QSize size : {QSize(16, 16), QSize(48, 48)}) {
        EXPECT_NE(std::find(icon.begin(), icon.end(), size), icon.end()) << size.width() << "x" << size.height();
    }
}

// On a 1366 x 768 screen at 1.25 the window (1118 x 700 at 1.25) is larger
// than the screen: it starts fitted into it, frame and all, as the window
// manager draws the frame, so that every control can be scrolled to.
TEST(ShippedProgram, OnASmallScreenUnderAWindowManagerTheWindowAndItsFrameFit)
{
    XServer x(QSize(1366, 768));
    ASSERT_TRUE(x.Ready()) << x.Error().toStdString();
    std::vector<std::string> environment = x.ClientEnvironment();
    environment.emplace_back("QT_SCALE_FACTOR=1.25");
    ChildProcess editor;
    ASSERT_CHILD_STARTED(editor, StartEditor(editor, environment));
    const uint32_t window = EditorWindow(x);
    ASSERT_NE(window, 0u) << "the window did not come";
    const QRect screen(0, 0, 1366, 768);
    XServer::WaitUntil([&] {
        const QRect frame = x.FrameOnScreen(window);
        return !frame.isEmpty() && screen.contains(frame);
    });
    // Settled, not passing through: the start-up scan's dialog, which a
    // timer armed at the end of the start-up opens, is managed too, so the
    // window manager has taken every request the start-up made before it.
    ASSERT_TRUE(XServer::WaitUntil(
        [&] {
            const std::vector<uint32_t> windows = x.Stacking();
            return std::any_of(windows.begin(), windows.end(), [&](uint32_t w) { return x.TransientFor(w) == window; });
        },
        60000))
        << "the start-up scan's dialog did not come";
    const QRect frame = x.FrameOnScreen(window);
    ASSERT_FALSE(frame.isEmpty()) << "the window manager gave the window no frame";
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.width() << "x" << frame.height() << "+" << frame.x() << "+"
                                        << frame.y() << " on 1366x768";
}

// ---- A port the user may not open ----

// The text of a key in the program's table of a language, read from the
// table's file.
QString TableText(const char* table, const char* key)
{
    QFile file(QStringLiteral(SORVANTA_SOURCE_ROOT "/resources/lang/%1.txt").arg(QString::fromLatin1(table)));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const qsizetype at = lines.indexOf(QString::fromLatin1(key));
    return at >= 0 && at + 1 < lines.size() ? lines.at(at + 1).trimmed() : QString();
}

// Every object of the application's windows, read as a screen reader reads
// them, that is named `name` or a name that starts with it; the names.
void NamesStartingWith(const AtSpiReader& reader, const AtSpiObject& root, const QString& start, QStringList& names)
{
    for (const AtSpiObject& child : reader.Children(root)) {
        const QString name = reader.Name(child);
        if (name.startsWith(start)) {
            names << name;
        }
        NamesStartingWith(reader, child, start, names);
    }
}

// A new user of the machine, made for the test (in no group but its own),
// starts the editor on a desktop of its own; the one serial port is root's
// and dialout's, mode 660, as a serial adapter's device is on Debian. The
// scan dialog says, in the interface language (Chinese, at start), that the
// port may not be opened, which group owns it, and that the user must join
// it and log in again: read as the user reads it, over the accessibility
// bus, as a screen reader reads the window. Standard error has the same
// line.
TEST(ShippedProgram, APortTheUserMayNotOpenNamesTheGroupToJoin)
{
    TestUser user;
    if (!user.Made()) {
        GTEST_SKIP() << "no user for the test: " << user.Error().toStdString();
    }
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr) << "no group dialout on this machine";
    ProcessorEmulator unit;
    ASSERT_TRUE(unit.Start());
    ASSERT_EQ(::chown(unit.SlavePath().c_str(), 0, dialout->gr_gid), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(unit.SlavePath().c_str(), 0660), 0) << std::strerror(errno);

    XServer x(QSize(1280, 800));
    ASSERT_TRUE(x.Ready()) << x.Error().toStdString();
    const AccessibilityBus bus(x.Display(), &user);
    ASSERT_TRUE(bus.Ready()) << bus.Error().toStdString();
    // The program where the user may run it; its output where the test keeps it.
    const QString program = user.Home() + QStringLiteral("/sorvanta-editor");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SORVANTA_EDITOR_EXE), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOther | QFileDevice::ReadOther));
    QTemporaryDir logs;
    ASSERT_TRUE(logs.isValid());
    const QString log = logs.filePath(QStringLiteral("editor.log"));
    std::vector<std::string> environment = x.ClientEnvironment();
    for (const std::string& entry : bus.ClientEnvironment()) {
        environment.push_back(entry);
    }
    environment.push_back("HOME=" + user.Home().toStdString());
    environment.push_back("XDG_RUNTIME_DIR=" + user.Home().toStdString() + "/run");

    ChildProcess editor;
    editor.RunAs(user.Uid(), user.Gid());
    editor.UsePrivateDevices({{{"ttyUSB0", unit.SlavePath()}}});
    ASSERT_CHILD_STARTED(editor, editor.Start({program.toStdString()}, environment, log));

    AtSpiReader reader(bus.SessionAddress());
    ASSERT_TRUE(reader.Ready()) << reader.Error().toStdString();
    const QString broken = TableText("ChineseGB", "SID_LINK_BROKEN");
    ASSERT_FALSE(broken.isEmpty());
    QStringList shown;
    XServer::WaitUntil(
        [&] {
            shown.clear();
            for (const AtSpiObject& app : reader.Applications()) {
                if (reader.Name(app) == QStringLiteral("sorvanta-editor")) {
                    NamesStartingWith(reader, app, broken + QStringLiteral(" \u2014 "), shown);
                }
            }
            return !shown.isEmpty();
        },
        30000);
    x.SaveScreenshot(QStringLiteral("scan_port_refused_to_a_new_user"));
    const QString expected = broken + QStringLiteral(" \u2014 /dev/ttyUSB0: 权限不够；该端口属于 dialout 组：请加入该组，然后重新登录");
    ASSERT_EQ(shown.size(), 1) << "the scan dialog never named the port: " << ReadLog(log);
    EXPECT_EQ(shown.front().toStdString(), expected.toStdString());
    EXPECT_TRUE(unit.LoggedBytes().empty()) << "the port was written to";
    editor.Stop();
    EXPECT_NE(ReadLog(log).find(expected.toStdString() + "\n"), std::string::npos) << ReadLog(log);
}

} // namespace
