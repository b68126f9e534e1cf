#pragma once
// The test process's own X server with its window manager, for tests that
// make their windows in the test executable: a 1920 x 1080 screen, the
// commonest desktop's. The server and the window manager start once per
// test process, before the first test, and the test executable's
// application object is made on that display. When
// either cannot start, Ready() is false and Error() says why, and every
// test that needs them fails.

#include "support_XServer.h"

class XSession : public XServer {
public:
    static XSession& Instance();

private:
    XSession();
};
