#pragma once
// The test process's own X server with its window manager, for tests that
// make their windows in the test executable: a 1920 x 1080 screen, the
// commonest desktop's. The server and the window manager start once per
// test process, before the first test, and the test executable's
// application object is made on that display. When
// either cannot start, Ready() is false and Error() says why, and every
// test that needs them fails.
//
// A test executable that reads what a screen reader reads asks, before its
// first test, for an accessibility bus too: the application object is then
// made with its accessibility on, speaking to that bus.

#include <memory>

#include "support_AccessibilityBus.h"
#include "support_XServer.h"

class XSession : public XServer {
public:
    static XSession& Instance();
    // Called before the first test (from a static initialiser of the test).
    static void UseAccessibilityBus();
    // The accessibility bus; null unless asked for.
    const AccessibilityBus* Bus() const { return FBus.get(); }
    void Stop();

private:
    XSession();
    std::unique_ptr<AccessibilityBus> FBus;
};
