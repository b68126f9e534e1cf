#pragma once
// An X server of the tests' own (Xvfb, on a display number it picks itself)
// with a window manager (openbox) on it, and the test executable's
// application object made on that display. Tests read what the window
// manager sees of a window through the server's properties and send the
// requests a taskbar or pager would send.
//
// The server and the window manager start once per test process, before
// the first test; when either cannot start, Ready() is false and Error()
// says why, and every test that needs them fails.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class XSession {
public:
    static XSession& Instance();

    bool Ready() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }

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
    // The window manager's state of a client window; 0 while it has none.
    uint32_t WmState(uint32_t window) const;
    // The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING).
    std::vector<uint32_t> Stacking() const;

    // Asks the window manager to minimise the window, as a taskbar does.
    void RequestIconify(uint32_t window) const;
    // Asks the window manager to activate the window, as a taskbar does.
    void RequestActivate(uint32_t window) const;

    // Runs the application's events until the condition holds or the time
    // is up; returns the condition's last value.
    static bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 10000);

    // Ends the window manager and the server.
    void Stop();

private:
    XSession();
    void Start();

    QString FError;
    QString FDisplay;
    int FServerPid = -1;
    int FManagerPid = -1;
    void* FConnection = nullptr;
};
