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

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "link/CM_QVT.h"
#include "link/LCmd.h"
#include "link/QvtCodes.h"
#include "platform/PortList.h"
#include "support_ChildProcess.h"
#include "support_XServer.h"
#include "tools/ProcessorEmulator.h"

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
    EXPECT_EQ(unit.LoggedBytes().front(), LCmd::BuildFrame(CM_QVT_CMD(1, QVT_PROBE), true));
    const std::string root = "/proc/" + std::to_string(editor.Pid()) + "/root";
    EXPECT_EQ(PortList::List(root + "/dev", root + "/sys/class/tty"), std::vector<std::string>{root + "/dev/ttyUSB0"});
}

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

} // namespace
