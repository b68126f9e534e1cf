#pragma once
// The accessibility bus of a desktop, for the tests that read what a
// screen reader reads: a session bus of the test's own, and on it the
// accessibility bus launcher (at-spi2-core), which starts the bus that
// applications and screen readers meet on, and its registry. Both end when
// this goes out of scope.
//
// When either cannot start, Ready() is false and Error() says why; a test
// that needs them asserts Ready() with Error() as its message.

#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "support_ChildProcess.h"

class TestUser;

class AccessibilityBus {
public:
    // Starts both for the X display (":N"), on which the launcher also
    // announces the bus. With a user, both run as that user, in its home,
    // as in that user's desktop session, and let root (the test) in too:
    // the user's programs meet the test's reader there.
    explicit AccessibilityBus(const QString& display, const TestUser* user = nullptr);
    ~AccessibilityBus() { Stop(); }
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    bool Ready() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }

    // The session bus's address (DBUS_SESSION_BUS_ADDRESS).
    const QString& SessionAddress() const { return FSessionAddress; }
    // The environment entries that put a Qt program on this bus with its
    // accessibility on, as a running screen reader turns it on.
    std::vector<std::string> ClientEnvironment() const;

    void Stop();

private:
    QString FError;
    QString FSessionAddress;
    QTemporaryDir FDir;
    ChildProcess FSession;
    ChildProcess FLauncher;
};
