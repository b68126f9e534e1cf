#include "support_QtApp.h"

#include <QEventLoop>
#include <QTimer>

QCoreApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    TestApp();
    // A short repeating timer wakes the blocking wait, so that the test
    // thread sleeps between events instead of spinning.
    QTimer tick;
    tick.start(1);
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
