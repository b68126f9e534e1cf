#pragma once
// An X server of the test's own (Xvfb, on a display number it picks itself,
// so tests that run side by side never share one) with a window manager
// (openbox) on it. Tests read what the window manager sees of a window
// through the server's properties and send the requests a taskbar or pager
// would send. The server and the window manager end when this goes out of
// scope.
//
// When either cannot start, Ready() is false and Error() says why; a test
// that needs them asserts Ready() with Error() as its message, so it fails
// with the reason and is never skipped.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support_ChildProcess.h"

class XServer {
public:
    // Starts the server with a screen of that many pixels and the window
    // manager on it; returns once the window manager manages windows.
    explicit XServer(QSize screen);
    ~XServer() { Stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Ready() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }

    // ":N".
    const QString& Display() const { return FDisplay; }
    // The environment entries that put a Qt program on this server.
    std::vector<std::string> ClientEnvironment() const;

    // Ends the window manager and the server.
    void Stop();

    // ICCCM window states of WM_STATE.
    static constexpr uint32_t NormalState = 1;
    static constexpr uint32_t IconicState = 3;

    // The window a window is transient for (WM_TRANSIENT_FOR), 0 for none.
    uint32_t TransientFor(uint32_t window) const;
    // The names of the atoms a property lists (_NET_WM_STATE, ...).
    QStringList AtomNames(uint32_t window, const char* property) const;
    // The 32-bit fields of a property of the given type, the property's own
    // name when the type is empty (_MOTIF_WM_HINTS).
    std::vector<uint32_t> Fields(uint32_t window, const char* property, const char* type = nullptr) const;
    // The strings of a text property of the given type (WM_CLASS, STRING);
    // empty when the window has no such property of that type.
    QStringList Strings(uint32_t window, const char* property, const char* type) const;
    // The sizes of the pictures in the window's icon (_NET_WM_ICON).
    std::vector<QSize> IconSizes(uint32_t window) const;
    // The window manager's state of a client window; 0 while it has none.
    uint32_t WmState(uint32_t window) const;
    // The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING).
    std::vector<uint32_t> Stacking() const;
    // The managed window with that title (_NET_WM_NAME), 0 while none.
    uint32_t ManagedWindow(const QString& title) const;
    // The window and the frame the window manager draws around it, on the
    // screen; empty while the window manager has not given it a frame.
    QRect FrameOnScreen(uint32_t window) const;
    // What the screen shows in that rectangle, as the user sees it; a null
    // image when the server cannot give it.
    QImage ScreenImage(const QRect& area) const;

    // Where the window's client area starts on the screen.
    QPoint ClientOrigin(uint32_t window) const;
    // The window that holds the keyboard's input focus; 0 for none.
    uint32_t InputFocus() const;
    // The window that the window manager calls active (_NET_ACTIVE_WINDOW);
    // 0 for none.
    uint32_t ActiveWindow() const;

    // The user's own input, through the server's test extension: the server
    // gives it to the window on top at that point, or to the window with the
    // input focus, exactly as it gives a real mouse's and keyboard's.
    // Moves the pointer to a point of the screen and clicks the left button.
    void Click(QPoint onScreen) const;
    // Presses and releases the key of an X key symbol (XK_Return is 0xff0d),
    // holding Shift where the symbol is on the key's shifted level.
    void Key(uint32_t keysym) const;
    // The same while a modifier key (XK_Control_L is 0xffe3) is held down.
    void KeyWith(uint32_t modifier, uint32_t keysym) const;
    // Types the text's printable ASCII characters one key after another.
    void Type(const QString& text) const;

    // Saves the whole screen, the window manager's frames included, as
    // <name>.png in the tests' screenshot folder (SORVANTA_SCREENSHOT_DIR);
    // returns the path, or an empty string when it could not be written.
    QString SaveScreenshot(const QString& name) const;

    // Asks the window manager to minimise the window, as a taskbar does.
    void RequestIconify(uint32_t window) const;
    // Asks the window manager to activate the window, as a taskbar does.
    void RequestActivate(uint32_t window) const;
    // Asks the window manager to close the window, as its close button does.
    void RequestClose(uint32_t window) const;

    // Waits until the condition holds or the time is up, running the
    // application's events meanwhile when the test process has one;
    // returns the condition's last value.
    static bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 30000);

private:
    QString FError;
    QString FDisplay;
    QTemporaryDir FLogs;
    ChildProcess FServer;
    ChildProcess FManager;
    void* FConnection = nullptr;
};
